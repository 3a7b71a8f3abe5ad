// The texts of the report engine that are the program's own: the product
// and version of titles and document information, and the settings that
// name the maker in RTF and PDF files.
#pragma once

#include <cstddef>

#include "common/lang_text.h"

namespace transfer {

extern const common::MultiLangText kReportProgramTitle;  // "VKT2+ Transfer Program"
extern const common::MultiLangText kReportVersionWord;   // "Ver "
extern const common::MultiLangText kReportPagePrefix;    // "Page "
inline constexpr char kReportProductName[] = "VKT2+";
inline constexpr char kReportProgramVersion[] = "5.58";

// The maker's names in the document information of RTF (company) and PDF
// (author, creator) files; placeholders until the maker's own are known.
inline constexpr size_t kReportSettingSize = 81;
extern char ReportCompanyName[kReportSettingSize];
extern char ReportCompanyShortName[kReportSettingSize];
extern char PdfCreatorText[kReportSettingSize];

// The three settings back to their placeholders.
void InitReportSettings();

}  // namespace transfer

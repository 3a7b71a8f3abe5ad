/*
 * Holds the report's fixed titles and words and the three maker settings.
 */
#include "transfer/report/report_texts.h"

#include "common/bounded_text.h"

namespace transfer {

const common::MultiLangText kReportProgramTitle{"VKT2+ Transfer Program"};
const common::MultiLangText kReportVersionWord{"Ver ", "Ver ", "Версия "};
const common::MultiLangText kReportPagePrefix{"Page ", "Seite ", "страница "};

char ReportCompanyName[kReportSettingSize];
char ReportCompanyShortName[kReportSettingSize];
char PdfCreatorText[kReportSettingSize];

// The settings are empty strings until this has run, so it belongs before the first report that
// uses them; a later call overwrites changed values.
void InitReportSettings() {
  common::CopyText(ReportCompanyName, "Instrument Maker Ltd.");
  common::CopyText(ReportCompanyShortName, "Instrument Maker");
  common::CopyText(PdfCreatorText, "VKT2+ Transfer Program");
}

}  // namespace transfer

/*
 * Writes a report as a PDF with libharu, as pages of text lines and pages of up to two window
 * pictures. Begin sets up the document, WriteLine and DrawWindowPicture open pages as needed, and
 * Finish saves the whole. Library errors arrive through PdfErrorHandler, which only sets a flag;
 * Check turns the flag into a lasting failure, after which the writing methods return false. Fonts
 * and pages belong to the document and are gone once it is freed.
 */
#include "transfer/report/pdf_output.h"

#include <hpdf_page_label.h>

#include <vector>

#include "common/file_blocks.h"
#include "common/file_replacement.h"
#include "common/lang_text.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/report/report_engine.h"
#include "transfer/report/report_texts.h"

namespace transfer {
namespace {

constexpr float kPdfMargin = 9.0f;
constexpr float kPdfTopMargin = 45.0f;
constexpr float kPdfLinePitch = 9.0f;
constexpr float kPdfFontSize = 9.0f;
constexpr char kCyrillicFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Countdowns shared by all PdfOutput objects: 1 strikes at the next line or picture, and a counter
// that has reached 0 stays off.
int failAtLine = 0;
int failAtPicture = 0;

bool Russian() { return common::LangIndex == 1; }

// A page label's prefix is a PDF text string, which a viewer reads as
// PDFDocEncoding or as UTF-16BE after its byte-order mark. libharu's own
// call writes the prefix's code-page bytes as they stand; a string that
// carries the code page's encoder is written as UTF-16BE with the mark.
// These are libharu's inner calls, which leave an error in the document
// without calling its handler: the handler is called here.
void AddPageLabel(HPDF_Doc doc, const char* prefix) {
  HPDF_Encoder encoder = HPDF_GetEncoder(doc, Russian() ? "CP1251" : "WinAnsiEncoding");
  if (!encoder) return;
  HPDF_Dict label = HPDF_PageLabel_New(doc, HPDF_PAGE_NUM_STYLE_DECIMAL, 1, nullptr);
  if (label && HPDF_Dict_Add(label, "P", HPDF_String_New(doc->mmgr, prefix, encoder)) != HPDF_OK) {
    // Until the catalog takes the label nothing else owns it, so it is freed here when the prefix
    // cannot be added.
    HPDF_Dict_Free(label);
    label = nullptr;
  }
  // Index 0 makes the label hold from the first page on, with decimal numbers starting at 1.
  if (label) HPDF_Catalog_AddPageLabel(doc->catalog, 0, label);
  HPDF_CheckError(&doc->error);
}

}  // namespace

// Only records the error, because libharu is still inside the failing call: freeing the document
// here would take it away from under the library. Check does that after the call has returned.
// When several errors come before a Check, the numbers of the last one remain.
void PdfErrorHandler(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void* userData) {
  auto* pdf = static_cast<PdfOutput*>(userData);
  if (!pdf) return;
  pdf->PdfErrorNo = static_cast<uint32_t>(errorNo);
  pdf->PdfErrorDetail = static_cast<uint32_t>(detailNo);
  pdf->raised_ = true;
}

void PdfOutput::FailAtLine(int nth) { failAtLine = nth; }
void PdfOutput::FailAtPicture(int nth) { failAtPicture = nth; }

PdfOutput::PdfOutput(const char* fileName) : fileName_(fileName ? fileName : "") {}

PdfOutput::~PdfOutput() {
  if (doc_) HPDF_Free(doc_);
}

// A failure already dealt with is tested first, so the document is freed and the error reported
// just once. The page pointer is cleared along with the document because the page dies with it.
bool PdfOutput::Check() {
  if (failed_) return false;
  if (!raised_) return true;
  failed_ = true;
  HPDF_Free(doc_);
  doc_ = nullptr;
  page_ = nullptr;
  PdfLastError = PdfErrorNo;
  ShellReportError(kErrorPdf);
  return false;
}

bool PdfOutput::Begin() {
  doc_ = HPDF_New(PdfErrorHandler, this);
  if (!doc_) {
    failed_ = true;
    ShellReportError(kErrorFileOpen);
    return false;
  }
  // Every stream deflated: page texts and the window pictures, which are
  // stored losslessly, so their pixels stay exact.
  HPDF_SetCompressionMode(doc_, HPDF_COMP_ALL);
  SetDate(false);
  // Russian texts are CP1251: the document's title is converted from it,
  // and the page font has its letters.
  if (Russian()) HPDF_SetCurrentEncoder(doc_, "CP1251");
  if (!Check()) return false;
  std::string title = common::GetLangText(kReportProgramTitle);
  title += ' ';
  title += common::GetLangText(kReportVersionWord);
  title += kReportProgramVersion;
  // These calls are not tested singly: the raised flag stays set, so the Check at the end catches
  // an error from any of them.
  HPDF_SetInfoAttr(doc_, HPDF_INFO_TITLE, title.c_str());
  HPDF_SetInfoAttr(doc_, HPDF_INFO_AUTHOR, ReportCompanyShortName);
  HPDF_SetInfoAttr(doc_, HPDF_INFO_CREATOR, PdfCreatorText);
  AddPageLabel(doc_, common::GetLangText(kReportPagePrefix));
  page_ = nullptr;
  PdfPageNumber = 1;
  return Check();
}

void PdfOutput::SetDate(bool modification) {
  // Without a clock hook the date is midnight on 1 January 2000.
  const LocalTime now = ReportPlatformHooks.LocalNow ? ReportPlatformHooks.LocalNow() : LocalTime{2000, 1, 1, 0, 0, 0};
  HPDF_Date date{};
  date.year = static_cast<HPDF_INT>(now.Year);
  date.month = static_cast<HPDF_INT>(now.Month);
  date.day = static_cast<HPDF_INT>(now.Day);
  date.hour = static_cast<HPDF_INT>(now.Hour);
  date.minutes = static_cast<HPDF_INT>(now.Minute);
  date.seconds = static_cast<HPDF_INT>(now.Second);
  // A blank indicator writes the date without a time zone.
  date.ind = ' ';
  HPDF_SetInfoDateAttr(doc_, modification ? HPDF_INFO_MOD_DATE : HPDF_INFO_CREATION_DATE, date);
}

// The font is loaded once and shared by text pages and footers. The Check between loading and
// fetching stops a failed load from passing a null name on.
HPDF_Font PdfOutput::TextFont() {
  if (font_) return font_;
  if (Russian()) {
    const char* name = HPDF_LoadTTFontFromFile(doc_, kCyrillicFontFile, HPDF_TRUE);
    if (!Check()) return nullptr;
    font_ = HPDF_GetFont(doc_, name, "CP1251");
  } else {
    font_ = HPDF_GetFont(doc_, "Courier", "WinAnsiEncoding");
  }
  return Check() ? font_ : nullptr;
}

// Returns at once when a page is open, whichever kind it is. With text, the page is left inside a
// text object, which FinishTextPage has to close.
bool PdfOutput::EnsurePage(bool withText) {
  if (failed_) return false;
  if (page_) return true;
  page_ = HPDF_AddPage(doc_);
  if (!Check()) return false;
  HPDF_Page_SetSize(page_, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
  pageHeight_ = HPDF_Page_GetHeight(page_);
  pageWidth_ = HPDF_Page_GetWidth(page_);
  if (!Check()) return false;
  if (!withText) return true;
  HPDF_Font font = TextFont();
  if (!font) return false;
  HPDF_Page_SetFontAndSize(page_, font, kPdfFontSize);
  HPDF_Page_BeginText(page_);
  lineCount_ = 0;
  return Check();
}

bool PdfOutput::PageFooter(bool ownText) {
  // Having no open page counts as success; only an earlier failure gives false.
  if (failed_ || !page_) return !failed_;
  if (ownText) {
    HPDF_Font font = TextFont();
    if (!font) return false;
    HPDF_Page_SetFontAndSize(page_, font, kPdfFontSize);
    HPDF_Page_BeginText(page_);
  }
  const size_t slash = fileName_.rfind('/');
  const std::string name = slash == std::string::npos ? fileName_ : fileName_.substr(slash + 1);
  HPDF_Page_TextOut(page_, kPdfMargin, kPdfMargin, name.c_str());
  const std::string number = std::to_string(PdfPageNumber++);
  // The width is measured in the font now set, to align the number with the right margin: "12" in
  // 9-point Courier is 10.8 wide, so on a page 595.28 wide it starts near 575.5.
  const float width = HPDF_Page_TextWidth(page_, number.c_str());
  HPDF_Page_TextOut(page_, pageWidth_ - width - kPdfMargin, kPdfMargin, number.c_str());
  if (ownText) HPDF_Page_EndText(page_);
  return Check();
}

bool PdfOutput::WriteLine(const std::string& line) {
  if (!EnsurePage(true)) return false;
  // A negative font size is refused by libharu, which raises a real error for the Check below to
  // find.
  if (failAtLine > 0 && --failAtLine == 0) HPDF_Page_SetFontAndSize(page_, font_, -1);
  HPDF_Page_TextOut(page_, kPdfMargin, pageHeight_ - kPdfTopMargin - kPdfLinePitch * static_cast<float>(lineCount_),
                    line.c_str());
  if (!Check()) return false;
  if (++lineCount_ == kPdfLinesPerPage) return FinishTextPage();
  return true;
}

bool PdfOutput::FinishTextPage() {
  if (failed_) return false;
  if (!page_) return true;
  // The footer goes in before the text object ends, since it is written into that same object.
  if (!PageFooter(false)) return false;
  HPDF_Page_EndText(page_);
  page_ = nullptr;
  return Check();
}

bool PdfOutput::DrawWindowPicture(const uint8_t* rgb, int width, int height) {
  if (failed_) return false;
  if (PdfPictureSlot == 0) {
    // Slot 1 is the upper half and starts a new page; the next picture finds 1, goes to slot 0 and
    // fills the lower half.
    PdfPictureSlot = 1;
    page_ = nullptr;
    if (!EnsurePage(false)) return false;
  } else {
    PdfPictureSlot = 0;
  }
  // Straight from memory: no temporary file.
  HPDF_Image image = HPDF_LoadRawImageFromMem(doc_, rgb, static_cast<HPDF_UINT>(width),
                                              static_cast<HPDF_UINT>(height), HPDF_CS_DEVICE_RGB, 8);
  if (!Check()) return false;
  if (failAtPicture > 0 && --failAtPicture == 0) image = nullptr;
  // On A4 the picture is about 523 by 331 points, its left edge at 36. Its bottom edge lies at 45
  // for slot 0 and near 466 for slot 1.
  HPDF_Page_DrawImage(page_, image, 4 * kPdfMargin, kPdfTopMargin + static_cast<float>(PdfPictureSlot) * pageHeight_ / 2,
                      pageWidth_ - 8 * kPdfMargin, pageHeight_ / 2 - 2 * kPdfTopMargin);
  if (!Check()) return false;
  return PdfPictureSlot == 1 || FinishPicturePage();
}

bool PdfOutput::FinishPicturePage() {
  if (failed_) return false;
  if (!page_) return true;
  if (!PageFooter(true)) return false;
  page_ = nullptr;
  return true;
}

// Writes no footer itself, so a page still open has to be ended with FinishTextPage or
// FinishPicturePage before this call.
bool PdfOutput::Finish() {
  if (failed_) return false;
  SetDate(true);
  // Saved through memory into a temporary file beside the target, so a
  // failed save leaves an earlier file as it was.
  HPDF_SaveToStream(doc_);
  if (!Check()) return false;
  std::vector<HPDF_BYTE> bytes(HPDF_GetStreamSize(doc_));
  HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
  // The size goes in as the room in the buffer and comes back as the bytes read, which is the
  // count written to the file.
  HPDF_ReadFromStream(doc_, bytes.data(), &size);
  if (!Check()) return false;
  HPDF_Free(doc_);
  doc_ = nullptr;
  common::FileReplacement file(fileName_.c_str());
  if (file.Handle() < 0 || !common::WriteBlock(file.Handle(), bytes.data(), size) || !file.Commit()) {
    failed_ = true;
    ShellReportError(kErrorFileOpen);
    return false;
  }
  return true;
}

}  // namespace transfer

// TToneResultForm: what the ADSL and the ADSL2+ result windows have alike
// on the shared frame: the summary group (line capacity and wideband noise
// down and up) beside the tables and the DMM group of the DMM page, with
// the same components under the same names, their labels and DMM values;
// the cells and layouts of a line's tone page and grid page; and the texts
// both windows show alike. Each window places the groups and fills them
// from its own area.
#pragma once

#include <array>
#include <cstdint>

#include "common/lang_text.h"
#include "gui/gui.h"
#include "transfer/decode/adsl2_result.h"
#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

namespace tone_texts {
extern const common::MultiLangText kDownStream, kUpStream, kLine1, kLine2, kRemote, kCentral, kFrequency, kBitload,
    kReturnLoss, kImpedance, kBalance, kN, kKhz, kDb, kDbm, kBpsHz, kOhm;
}  // namespace tone_texts

inline constexpr int kTonePageCells = 28;
inline constexpr int kGridPageCells = 22;
inline constexpr int kToneGraphCell = 11;  // "Loss" .. the second "Bitload": cells 11..17 of a tone page
inline constexpr int kGridGraphCell = 8;   // "Return loss", "Impedance", "Balance": cells 8..10 of a grid page

// The cells of a line's tone page, with the window's own texts of the
// quantities, and of its grid page; each page names its line.
std::array<HeaderCell, kTonePageCells> TonePageCells(const common::MultiLangText& line,
                                                     const common::MultiLangText& loss,
                                                     const common::MultiLangText& noise,
                                                     const common::MultiLangText& snr);
std::array<HeaderCell, kGridPageCells> GridPageCells(const common::MultiLangText& line);
constexpr ResultPageLayout TonePageLayout(int firstCell) {
  return {firstCell, {2, 8, 8, 9, 1}, {180, 0, 0, 0, 120}, 9, {57, 60, 60, 60, 60, 60, 60, 60, 60}};
}
constexpr ResultPageLayout GridPageLayout(int firstCell) {
  return {firstCell, {7, 4, 5, 6, 0}, {0, 0, 0, 120, 0}, 8, {57, 60, 60, 60, 60, 60, 60, 60}};
}

class TToneResultForm : public TAutoResultForm {
 public:
  TToneResultForm();

  // "PASS" for verdict 1, else "FAIL".
  static const char* Verdict(uint32_t verdict);

  gui::GroupBox GroupBox2{this};
  gui::StaticText StaticText10{&GroupBox2};
  gui::StaticText StaticText11{&GroupBox2};
  gui::StaticText StaticText12{&GroupBox2};
  gui::StaticText StaticText13{&GroupBox2};
  gui::StaticText StaticText14{&GroupBox2};
  gui::StaticText StaticText15{&GroupBox2};
  gui::StaticText StaticText16{&GroupBox2};
  gui::StaticText StaticText17{&GroupBox2};
  gui::StaticText StaticText18{&GroupBox2};
  gui::StaticText StaticText19{&GroupBox2};
  gui::Edit Edit9{&GroupBox2};
  gui::Edit Edit10{&GroupBox2};
  gui::Edit Edit11{&GroupBox2};
  gui::Edit Edit12{&GroupBox2};

  gui::GroupBox GroupBox3{this};
  gui::StaticText StaticText100{&GroupBox3};
  gui::StaticText StaticText101{&GroupBox3};
  gui::StaticText StaticText102{&GroupBox3};
  gui::StaticText StaticText103{&GroupBox3};
  gui::StaticText StaticText104{&GroupBox3};
  gui::StaticText StaticText105{&GroupBox3};
  gui::StaticText StaticText106{&GroupBox3};
  gui::StaticText StaticText107{&GroupBox3};
  gui::StaticText StaticText108{&GroupBox3};
  gui::StaticText StaticText109{&GroupBox3};
  gui::StaticText StaticText110{&GroupBox3};
  gui::StaticText StaticText111{&GroupBox3};
  gui::Edit Edit100{&GroupBox3};
  gui::Edit Edit101{&GroupBox3};
  gui::Edit Edit102{&GroupBox3};
  gui::Edit Edit103{&GroupBox3};
  gui::Edit Edit104{&GroupBox3};
  gui::Edit Edit105{&GroupBox3};
  gui::Edit Edit106{&GroupBox3};
  gui::Edit Edit107{&GroupBox3};

 protected:
  const gui::Control* ListGroup() const override { return &GroupBox2; }


  // The summary group's labels, with the window's own "Wideband noise".
  void SetSummaryLabels(const common::MultiLangText& widebandNoise);
  // The DMM group's title for the line and its labels; these types carry
  // no DC values, so the unit texts are empty. The group stands 40 to the
  // right of the header group, centred in the height below it.
  void SetDmmLabels(const common::MultiLangText& line);
  // The DC values of a line, failed ones red; the insulation paths in the
  // block's order a-b, b-e, a-e, shown a-b, a-e, b-e. The block has no
  // side texts.
  void ShowDmmValues(const Adsl2DcBlock& dc);
};

}  // namespace transfer

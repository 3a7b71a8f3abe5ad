// TResTovaForm: the window of one Tova loss-test result on the shared
// frame. It shows the estimated loss at 1 MHz with the receiving end, the
// line impedance and the gauge. A type-13 result shows its tables, list
// and loss and noise graphs only after an access code (level 1), and the
// parameters of the estimate over 511 tones at level 2; a type-14 result
// always shows its tables, and its fit parameters with the debug switch.
// The window takes its result type from its own slot's record.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "gui/gui.h"
#include "transfer/decode/tova_result.h"
#include "transfer/record/graph_request.h"
#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

inline constexpr int kTovaCells = 9;

class TResTovaForm : public TAutoResultForm {
 public:
  TResTovaForm();

  void ShowResultPage() override;
  void SetHeaderLabels();
  void SetInfoLabels();
  void SetButtonCaptions();
  // The type's tables (13: BuildResultTables, 14: BuildExpertTables), each
  // ending with its list and ArrangeControls.
  void BuildResultTables();
  void BuildExpertTables();
  void BuildResultList();
  void BuildExpertList();
  void ArrangeControls();
  void SetPanelLabels();
  void ShowExtrapolationText();

  // Opens the loss (kind 1) or noise (kind 11) graph of a graph code in
  // request ActiveGraphRequest of the current slot.
  void SetGraph(uint32_t code);
  void PwButtonClick();

  // The area of the window's own slot; null once freed.
  TovaResultArea* OwnTova() const;
  // Type 13 or 14 from the slot's record; 0 once freed.
  int ResultType() const;
  // The tables and the list: always for type 14, from access level 1 for
  // type 13.
  bool TablesShown() const;

  // EditN and StaticTextN of the two parameter panels (100.., 200..).
  gui::Edit* Edit(int number) const;
  gui::StaticText* StaticText(int number) const;

  gui::GroupBox GroupBox2{this};
  gui::StaticText StaticText10{&GroupBox2};
  gui::StaticText StaticText11{&GroupBox2};
  gui::Edit Edit11{&GroupBox2};
  gui::StaticText StaticText12{&GroupBox2};
  gui::StaticText StaticText13{&GroupBox2};
  gui::Edit Edit12{&GroupBox2};
  gui::StaticText StaticText14{&GroupBox2};

  gui::GroupBox ResGroupBox{this};
  gui::StaticText ResultText{&ResGroupBox};
  gui::StaticText StaticText1000{this};

  gui::Button PwButton{&ButtonPanel};

  gui::Panel OtherPanel{this};
  gui::Panel OtherPanel2{this};

 protected:
  const ResultPageLayout* Page(int page) const override;
  HeaderCell* Cells() override;
  void UpdateCellClickFlags() override;
  void FillResultList() override;
  void SectionClicked(int row, int column) override;
  int VerticalOffset() const override { return -20; }

 private:
  void BuildTables();
  void BuildList();
  void PlacePanelRow(gui::Panel& panel, int label, int edit, int unit, int left, int top);
  std::map<int, std::unique_ptr<gui::Edit>> edits_;
  std::map<int, std::unique_ptr<gui::StaticText>> labels_;
};

// Fills the request of a graph code from a Tova slot; false when the slot
// holds no curve for the kind.
bool FillTovaGraph(AutoResultSlot& slot, GraphRequest& request, uint32_t code);

}  // namespace transfer

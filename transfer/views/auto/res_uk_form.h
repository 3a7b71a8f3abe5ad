// TResUkForm: the window of one UK result on the shared frame. Page 1 lists
// Line 1 and page 2 Line 2 at the frequencies with a limit (loss per km and
// over the cable, impedance, return loss and balance at both ends) beside
// the line's conductor resistance and noise levels; page 3 lists the
// crosstalk from Line 1 into Line 2. A click on a graph cell of the tables
// opens the graph of that column, with its limit points marked.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "transfer/decode/uk_result.h"
#include "transfer/record/graph_request.h"
#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

inline constexpr int kUkCells = 72;

class TResUkForm : public TAutoResultForm {
 public:
  TResUkForm();

  // Opens the graph of a graph code (bits 24..27: the kind; bit 31: Line 2)
  // in request ActiveGraphRequest of the current slot.
  void SetGraph(uint32_t code);

  // The area of the window's own slot; null once freed.
  UkResultArea* OwnUk() const;

  gui::GroupBox GroupBox2{this};
  gui::StaticText StaticText100{&GroupBox2};
  gui::StaticText StaticText101{&GroupBox2};
  gui::Edit Edit100{&GroupBox2};
  gui::StaticText StaticText102{&GroupBox2};
  gui::StaticText StaticText103{&GroupBox2};
  gui::Edit Edit101{&GroupBox2};
  gui::StaticText StaticText104{&GroupBox2};
  gui::StaticText StaticText200{&GroupBox2};
  gui::StaticText StaticText201{&GroupBox2};
  gui::Edit Edit200{&GroupBox2};
  gui::StaticText StaticText202{&GroupBox2};
  gui::StaticText StaticText203{&GroupBox2};
  gui::Edit Edit201{&GroupBox2};
  gui::StaticText StaticText204{&GroupBox2};

 protected:
  const ResultPageLayout* Page(int page) const override;
  HeaderCell* Cells() override;
  void UpdateCellClickFlags() override;
  const char* VerdictCell(int row, int column) override;
  void SetTypeLabels() override;
  void FillResultList() override;
  void ArrangePage() override;
  const gui::Control* ListGroup() const override { return &GroupBox2; }
  int VerticalOffset() const override { return 0; }
  void SectionClicked(int row, int column) override;
  void SysparButtonClick() override;
  void CableButtonClick() override;

 private:
  // The line of the page: 0 on page 1, 1 on page 2, 2 on the crosstalk page.
  int PageLine() const;
  void SetSummaryLabels(const UkResultArea& a);
};

// Fills the request of a graph code from a UK slot; false when the slot
// holds no curve for the kind.
bool FillUkGraph(AutoResultSlot& slot, GraphRequest& request, uint32_t code);

}  // namespace transfer

// The window of free-test results (TResFreeForm) on the shared frame: the
// two-pair window's pages without a system to judge against. Pages 1 and 3
// show line 1 and line 2 (three header rows and the list of the band
// points), pages 2 and 4 their DC values, page 5 the crosstalk from line 1
// into line 2. No verdict, no cable table, no limit lines; a click on a
// graph cell opens the graph of its column.
#pragma once

#include <cstdint>
#include <string>

#include "transfer/decode/free_result.h"
#include "transfer/record/graph_request.h"
#include "transfer/views/auto/res_dsl_line_form.h"

namespace transfer {

// Two line runs of 10, 6 and 6 cells, then the crosstalk run.
inline constexpr int kFreeLineRunCells = 22;
inline constexpr int kFreeCells = 2 * kFreeLineRunCells + kCrosstalkRunCells;

class TResFreeForm : public TAutoResultForm {
 public:
  TResFreeForm();

  // Opens the graph of a graph code (bits 24..27: kind 1, 8 to 13; bit 31:
  // line 2) in request ActiveGraphRequest of the current slot.
  void SetGraph(uint32_t code);
  FreeResultArea* OwnFree() const;

  DslDmmGroup GroupBox2{this};

 protected:
  const ResultPageLayout* Page(int page) const override;
  HeaderCell* Cells() override;
  void UpdateCellClickFlags() override;
  void HidePageControls() override;
  void SetTypeLabels() override;
  void FillResultList() override;
  void ShowTypeValues() override;
  void ArrangePage() override;
  void SectionClicked(int row, int column) override;
  void SysparButtonClick() override;
  int VerticalOffset() const override { return 0; }
  std::string CaptionSubject(const AutoResultSlot& slot) const override;

 private:
  void PlaceFreeButtons(uint32_t page);
};

// Fills the request of a graph code from a free-test slot; false when the
// slot lacks a curve of the kind.
bool FillFreeGraph(AutoResultSlot& slot, GraphRequest& request, uint32_t code);

}  // namespace transfer

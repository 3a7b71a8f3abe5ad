// The window of DSL two-pair results (TResDsl2Form) on the shared frame.
// Pages 1 and 3 show line 1 and line 2 as the one-pair window does; pages 2
// and 4 their DC values; page 5 the crosstalk from line 1 into line 2: a
// table of the FEXT received at the master and at the slave and the NEXT
// at both ends over the band points, with their band averages beside it.
// A click on a graph cell opens the graph of its column.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "transfer/decode/dsl2_result.h"
#include "transfer/record/graph_request.h"
#include "transfer/views/auto/res_dsl_line_form.h"

namespace transfer {

// Two line runs, then the crosstalk run of 4, 3, 5 and 4 cells.
inline constexpr int kDsl2Cells = 2 * kDslLineRunCells + 16;

class TResDsl2Form : public TResDslLineForm {
 public:
  TResDsl2Form();

  void ShowResultPage() override;
  // Opens the graph of a graph code (bits 24..27: kind 1, 8 to 13; bit 31:
  // line 2) in request ActiveGraphRequest of the current slot.
  void SetGraph(uint32_t code);
  Dsl2ResultArea* OwnDsl2() const;

  // The crosstalk summary of page 5.
  gui::GroupBox GroupBox3{this};
  gui::StaticText StaticText30{&GroupBox3}, StaticText31{&GroupBox3}, StaticText32{&GroupBox3};
  gui::StaticText StaticText33{&GroupBox3}, StaticText34{&GroupBox3}, StaticText35{&GroupBox3};
  gui::StaticText StaticText36{&GroupBox3}, StaticText37{&GroupBox3}, StaticText38{&GroupBox3};
  gui::StaticText StaticText39{&GroupBox3};
  gui::Edit Edit17{&GroupBox3}, Edit18{&GroupBox3}, Edit19{&GroupBox3}, Edit20{&GroupBox3};

  DslDmmGroup GroupBox4{this};

 protected:
  const ResultPageLayout* Page(int page) const override;
  HeaderCell* Cells() override;
  void UpdateCellClickFlags() override;
  const char* VerdictCell(int row, int column) override;
  void HidePageControls() override;
  void SetTypeLabels() override;
  void FillResultList() override;
  void ShowTypeValues() override;
  const gui::Control* ListGroup() const override;
  void SectionClicked(int row, int column) override;
  void SysparButtonClick() override;
  void CableButtonClick() override;

 private:
  void SetCrosstalkLabels();
  uint32_t PageOf() const;
};

// Fills the request of a graph code from a two-pair slot; false when the
// slot lacks a curve of the kind.
bool FillDsl2Graph(AutoResultSlot& slot, GraphRequest& request, uint32_t code);

}  // namespace transfer

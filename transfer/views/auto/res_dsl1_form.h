// The windows of DSL one-pair (TResDsl1Form) and voice-band (TResVoiceForm)
// results on the shared frame: one design, two classes, each with its own
// header cell table. Page 1 shows line 1 and page 3 line 2: four header
// rows over a list of the band points (loss, then noise, return loss,
// impedance and balance at the master and the slave) with the summary of
// capacities, levels and S/N beside it; pages 2 and 4 hold the lines' DMM
// values. A click on a graph cell opens the graph of its column.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "transfer/decode/dsl1_result.h"
#include "transfer/record/graph_request.h"
#include "transfer/views/auto/res_dsl_line_form.h"

namespace transfer {

inline constexpr int kDsl1Cells = 2 * kDslLineRunCells;
inline constexpr int kDsl1RunCells = kDslLineRunCells;

class TResDslOnePairForm : public TResDslLineForm {
 public:
  void ShowResultPage() override;
  // Opens the graph of a graph code (bits 24..27: kind 1, 8, 9, 10 or 11;
  // bit 31: line 2) in request ActiveGraphRequest of the current slot.
  void SetGraph(uint32_t code);
  Dsl1ResultArea* OwnDsl1() const;
  // The line of the page shown: 0 on pages 1 and 2, 1 on pages 3 and 4.
  int PageLine() const;

  DslDmmGroup GroupBox3{this};

 protected:
  // cells: the class's own table of kDsl1Cells; voice: the voice views.
  TResDslOnePairForm(HeaderCell* cells, bool voice);

  const ResultPageLayout* Page(int page) const override;
  HeaderCell* Cells() override { return cells_; }
  void UpdateCellClickFlags() override;
  const char* VerdictCell(int row, int column) override;
  void HidePageControls() override;
  void SetTypeLabels() override;
  void FillResultList() override;
  void ShowTypeValues() override;
  void SectionClicked(int row, int column) override;
  void SysparButtonClick() override;
  void CableButtonClick() override;

 private:
  HeaderCell* cells_;
  bool voice_;
};

class TResDsl1Form : public TResDslOnePairForm {
 public:
  TResDsl1Form();
};

class TResVoiceForm : public TResDslOnePairForm {
 public:
  TResVoiceForm();
};

// Fills the request of a graph code from a one-pair or voice slot; false
// when the line lacks a curve of the kind.
bool FillDsl1Graph(AutoResultSlot& slot, GraphRequest& request, uint32_t code);

}  // namespace transfer

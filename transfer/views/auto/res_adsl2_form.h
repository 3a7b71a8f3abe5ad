// TResAdsl2Form: the window of one ADSL2+ result on the shared frame. Page 1
// lists the tones (loss, and noise, S/N and bit loading at the remote and
// the central end), page 2 the grid (return loss, impedance, balance at both
// ends), page 3 the DMM values. A click on a graph cell of the tables opens
// the graph of that column.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "transfer/decode/adsl2_result.h"
#include "transfer/record/graph_request.h"
#include "transfer/views/auto/tone_line_views.h"
#include "transfer/views/auto/tone_result_form.h"

namespace transfer {

inline constexpr int kAdsl2Cells = 50;
inline constexpr int kAdsl2GraphKinds = 10;

class TResAdsl2Form : public TToneResultForm {
 public:
  TResAdsl2Form();

  // Opens the graph of a graph code (bits 24..27: the kind 1..10) in
  // request ActiveGraphRequest of the current slot.
  void SetGraph(uint32_t code);

  // The area of the window's own slot; null once freed.
  Adsl2ResultArea* OwnAdsl2() const;

 protected:
  const ResultPageLayout* Page(int page) const override;
  HeaderCell* Cells() override;
  void UpdateCellClickFlags() override;
  const char* VerdictCell(int row, int column) override;
  void HidePageControls() override;
  void SetTypeLabels() override;
  void FillResultList() override;
  void ShowTypeValues() override;
  void SectionClicked(int row, int column) override;
  void SysparButtonClick() override;
  void CableButtonClick() override;

};

// Fills the request of a graph code from an ADSL2+ slot; false when the
// slot holds no curve for the kind. The loss graph spans both bands, all
// tones with the full tone range.
bool FillAdsl2Graph(AutoResultSlot& slot, GraphRequest& request, uint32_t code);

// The line's curves of an ADSL2+ area.
ToneLine<kAdsl2Tones, kAdsl2GridPoints> Adsl2Line(Adsl2ResultArea& a);

}  // namespace transfer

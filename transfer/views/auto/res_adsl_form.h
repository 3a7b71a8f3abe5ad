// TResAdslForm: the window of one ADSL result of one or two lines on the
// shared frame. Each line has three pages: the tones (loss, and noise, S/N
// and bit loading at the remote and the central end), the grid (return
// loss, impedance, balance at both ends) and the DMM values; pages 1 to 3
// belong to line 1, 4 to 6 to line 2. A click on a graph cell opens the
// graph of that column and line; line 2's graphs use their own requests,
// so the same graph of both lines can be open side by side.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "transfer/decode/adsl_result.h"
#include "transfer/record/graph_request.h"
#include "transfer/views/auto/tone_line_views.h"
#include "transfer/views/auto/tone_result_form.h"

namespace transfer {

inline constexpr int kAdslCells = 100;
inline constexpr uint32_t kLine2GraphBit = 1u << 31;

class TResAdslForm : public TToneResultForm {
 public:
  TResAdslForm();

  // Opens the graph of a graph code (bits 24..27: the kind 1..10; bit 31:
  // line 2) in request ActiveGraphRequest of the current slot.
  void SetGraph(uint32_t code);

  // The area of the window's own slot; null once freed.
  AdslResultArea* OwnAdsl() const;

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

// Fills the request of a graph code from an ADSL slot; false when the slot
// holds no curve for the kind and line. The loss graph spans both bands,
// 249 tones from index 0 with the full tone range.
bool FillAdslGraph(AutoResultSlot& slot, GraphRequest& request, uint32_t code);

// Line l's curves of an ADSL area.
ToneLine<kAdslTones, kAdslGridPoints> AdslLine(AdslResultArea& a, int l);

}  // namespace transfer

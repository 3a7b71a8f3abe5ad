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
#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

inline constexpr int kDsl1Cells = 62;
inline constexpr int kDsl1RunCells = 31;

class TResDslOnePairForm : public TAutoResultForm {
 public:
  void ShowResultPage() override;
  // Opens the graph of a graph code (bits 24..27: kind 1, 8, 9, 10 or 11;
  // bit 31: line 2) in request ActiveGraphRequest of the current slot.
  void SetGraph(uint32_t code);
  Dsl1ResultArea* OwnDsl1() const;
  // The line of the page shown: 0 on pages 1 and 2, 1 on pages 3 and 4.
  int PageLine() const;

  gui::GroupBox GroupBox2{this};
  gui::StaticText StaticText10{&GroupBox2}, StaticText11{&GroupBox2}, StaticText12{&GroupBox2};
  gui::StaticText StaticText13{&GroupBox2}, StaticText14{&GroupBox2}, StaticText15{&GroupBox2};
  gui::StaticText StaticText16{&GroupBox2}, StaticText17{&GroupBox2}, StaticText18{&GroupBox2};
  gui::StaticText StaticText19{&GroupBox2}, StaticText20{&GroupBox2}, StaticText21{&GroupBox2};
  gui::StaticText StaticText22{&GroupBox2}, StaticText23{&GroupBox2}, StaticText24{&GroupBox2};
  gui::StaticText StaticText25{&GroupBox2}, StaticText26{&GroupBox2}, StaticText27{&GroupBox2};
  gui::StaticText StaticText28{&GroupBox2};
  gui::Edit Edit9{&GroupBox2}, Edit10{&GroupBox2}, Edit11{&GroupBox2}, Edit12{&GroupBox2};
  gui::Edit Edit13{&GroupBox2}, Edit14{&GroupBox2}, Edit15{&GroupBox2}, Edit16{&GroupBox2};

  gui::GroupBox GroupBox3{this};
  gui::StaticText StaticText100{&GroupBox3}, StaticText101{&GroupBox3}, StaticText102{&GroupBox3};
  gui::StaticText StaticText103{&GroupBox3}, StaticText104{&GroupBox3}, StaticText105{&GroupBox3};
  gui::StaticText StaticText106{&GroupBox3}, StaticText107{&GroupBox3}, StaticText108{&GroupBox3};
  gui::StaticText StaticText109{&GroupBox3}, StaticText110{&GroupBox3}, StaticText111{&GroupBox3};
  gui::Edit Edit100{&GroupBox3}, Edit101{&GroupBox3}, Edit102{&GroupBox3}, Edit103{&GroupBox3};
  gui::Edit Edit104{&GroupBox3}, Edit105{&GroupBox3}, Edit106{&GroupBox3}, Edit107{&GroupBox3};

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
  const gui::Control* ListGroup() const override { return &GroupBox2; }
  int VerticalOffset() const override { return 0; }
  void SectionClicked(int row, int column) override;
  void SysparButtonClick() override;
  void CableButtonClick() override;

 private:
  void SetDmmLabels();
  void ShowDmmValues(const Dsl1ResultArea& a);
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

// The window of a modem-test result: the header, a two-row head whose
// HLOG, QLN, SNR and bit-load cells open per-tone graphs, the list of the
// tones 1..511 and the modem's report beside it. "See Setup" shows the
// modem's set-up. One page, no verdict.
#pragma once

#include <cstdint>

#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

class TResModemForm : public TAutoResultForm {
 public:
  TResModemForm();

  void ShowResultPage() override;
  void SetupButtonClick();

  gui::Button SetupButton{&ButtonPanel};
  gui::Memo Memo{this};

 protected:
  const ResultPageLayout* Page(int page) const override;
  HeaderCell* Cells() override;
  void FillResultList() override;
  void SectionClicked(int row, int column) override;

 private:
  void SetHeaderLabels();
  void BuildModemResultList();
  void PlaceModemButtons();
  void ShowModemReport();
  void OpenGraph(uint32_t graphCode);
};

// The modal view of the modem's set-up, created once at start.
class TSysModemForm : public gui::Form {
 public:
  TSysModemForm();

  void FormShow();
  void FillModemSetup();

  gui::GroupBox GroupBox{this};
  gui::GroupBox AdslGroupBox{&GroupBox};
  gui::StaticText AdslModulationLabel{&AdslGroupBox}, StaticText21{&AdslGroupBox};
  gui::StaticText AdslTestmodeLabel{&AdslGroupBox}, StaticText22{&AdslGroupBox};
  gui::StaticText AdslBitswLabel{&AdslGroupBox}, StaticText23{&AdslGroupBox};
  gui::StaticText AdslSraLabel{&AdslGroupBox}, StaticText24{&AdslGroupBox};
  gui::StaticText AdslTrellisLabel{&AdslGroupBox}, StaticText25{&AdslGroupBox};
  gui::GroupBox AtmGroupBox{&GroupBox};
  gui::StaticText AtmVpiLabel{&AtmGroupBox}, StaticText31{&AtmGroupBox};
  gui::StaticText AtmVciLabel{&AtmGroupBox}, StaticText32{&AtmGroupBox};
  gui::StaticText AtmTypeLabel{&AtmGroupBox}, StaticText33{&AtmGroupBox};
  gui::StaticText AtmEncapLabel{&AtmGroupBox}, StaticText34{&AtmGroupBox};
  gui::GroupBox WanGroupBox{&GroupBox};
  gui::StaticText WanConntypeLabel{&WanGroupBox}, StaticText41{&WanGroupBox};
  gui::StaticText WanEncapLabel{&WanGroupBox}, StaticText42{&WanGroupBox};
  gui::StaticText WanDhcpLabel{&WanGroupBox}, StaticText43{&WanGroupBox};
  gui::StaticText WanIpLabel{&WanGroupBox}, StaticText44{&WanGroupBox};
  gui::StaticText WanNetmaskLabel{&WanGroupBox}, StaticText45{&WanGroupBox};
  gui::StaticText WanGatewayLabel{&WanGroupBox}, StaticText46{&WanGroupBox};
  gui::StaticText WanUsernameLabel{&WanGroupBox}, StaticText47{&WanGroupBox};
  gui::StaticText WanPasswordLabel{&WanGroupBox}, StaticText48{&WanGroupBox};
  gui::GroupBox LanGroupBox{&GroupBox};
  gui::StaticText LanIpLabel{&LanGroupBox}, StaticText51{&LanGroupBox};
  gui::StaticText LanNetmaskLabel{&LanGroupBox}, StaticText52{&LanGroupBox};
  gui::StaticText LanDhcpLabel{&LanGroupBox}, StaticText53{&LanGroupBox};
  gui::StaticText LanStartLabel{&LanGroupBox}, StaticText54{&LanGroupBox};
  gui::StaticText LanEndLabel{&LanGroupBox}, StaticText55{&LanGroupBox};
  gui::StaticText LanLeasedLabel{&LanGroupBox}, StaticText56{&LanGroupBox};
  gui::StaticText LanHourLabel{&LanGroupBox};
  gui::Button CloseButton{this};
};

extern TSysModemForm* SysModemForm;

// The set-up view filled from the active slot, for the view and the report.
void FillSysModemForm();
// Fills and shows the set-up view modally between DisableCommands and
// UpdateCommands.
void ShowSysModemForm();

}  // namespace transfer

/*
 * Shows the set-up stored with a modem result as a modal dialog of four groups of label and value
 * rows. The constructor fixes the geometry once; FillModemSetup then reads the active slot and
 * writes captions and visibility, and FormShow centres the dialog each time it appears.
 * ShowSysModemForm runs these steps in order on the single shared instance, which must have been
 * created first.
 */
#include <memory>

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/decode/modem_result.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/res_modem_form.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

// Stays null until InitSmallAutoViews creates the dialog; the free functions below test it and do
// nothing before then.
TSysModemForm* SysModemForm = nullptr;

namespace {

using common::GetLangText;
using common::MultiLangText;

// The texts stand in the order English, German, Russian; several entries give the first one only.
const MultiLangText kCaption{"MODEM SETUP", " ", "УСТАНОВКИ МОДЕМА"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kAdslSetup{"ADSL SETUP"};
const MultiLangText kModulation{"MODULATION"};
const MultiLangText kTestMode{"TEST MODE"};
const MultiLangText kBitswap{"BITSW"};
const MultiLangText kSra{"SRA"};
const MultiLangText kTrellis{"TRELLIS CODE"};
const MultiLangText kAtmSetup{"ATM SETUP"};
const MultiLangText kVpi{"VPI"};
const MultiLangText kVci{"VCI"};
const MultiLangText kType{"TYPE"};
const MultiLangText kEncapsulation{"ENCAPSULATION"};
const MultiLangText kWanSetup{"WAN SETUP"};
const MultiLangText kConnectionType{"CONNECTION TYPE"};
const MultiLangText kDhcp{"DHCP"};
const MultiLangText kIpAddress{"IP ADDRESS"};
const MultiLangText kNetMask{"NET MASK"};
const MultiLangText kGateway{"GATEWAY"};
const MultiLangText kUserName{"USERNAME"};
const MultiLangText kPassword{"PASSWORD"};
const MultiLangText kLanSetup{"LAN SETUP"};
const MultiLangText kStartIp{"START IP ADDRESS"};
const MultiLangText kEndIp{"END IP ADDRESS"};
const MultiLangText kLeasedTime{"LEASED TIME"};
const MultiLangText kHours{"HOUR(S)"};

// In pixels. With the left margins used in Row, a value spans 142 to 252, which just fits the
// group width of 255.
constexpr int kRowHeight = 20, kLabelWidth = 130, kValueWidth = 110;

// Label and value of one row of a group, the row-th from the top; the
// value is read by its group and the row's name, an empty one too (the
// groups repeat rows: ENCAPSULATION, IP ADDRESS, NET MASK, DHCP).
void Row(gui::StaticText& label, gui::StaticText& value, int row) {
  // Rows count from 0 and the first starts 20 below the top of the group, clear of its caption.
  // Row 7, the last of the WAN group, lands at 20 + 7 * 20 = 160 and ends at 173, inside the
  // group's height of 205.
  label.SetBounds(10, 20 + row * kRowHeight, kLabelWidth, 13);
  value.SetBounds(12 + kLabelWidth, 20 + row * kRowHeight, kValueWidth, 13);
  value.SetNameLabels({&label});
  value.SetGroupInName(true);
}

// Label and value are switched together so that no name is left without its value. The rows below
// a hidden one do not move up.
void ShowRow(gui::StaticText& label, gui::StaticText& value, bool shown) {
  label.SetVisible(shown);
  value.SetVisible(shown);
}

}  // namespace

TSysModemForm::TSysModemForm() : gui::Form(gui::FormStyle::Normal) {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBounds(0, 0, 563, 472);
  // The outer box ends at 8 + 360 = 368, above the close button that FormShow puts at 472 - 65 =
  // 407. The four inner groups are placed relative to this box.
  GroupBox.SetBounds(11, 8, 535, 360);
  AdslGroupBox.SetBounds(8, 14, 255, 125);
  AtmGroupBox.SetBounds(272, 14, 255, 105);
  WanGroupBox.SetBounds(8, 145, 255, 205);
  LanGroupBox.SetBounds(272, 125, 255, 165);
  // The row index restarts at 0 in each group, because the bounds are relative to the group that
  // owns the controls. Moving a row means changing its index here; the order of the table in
  // FillModemSetup has no effect on the place.
  Row(AdslModulationLabel, StaticText21, 0);
  Row(AdslTestmodeLabel, StaticText22, 1);
  Row(AdslBitswLabel, StaticText23, 2);
  Row(AdslSraLabel, StaticText24, 3);
  Row(AdslTrellisLabel, StaticText25, 4);
  Row(AtmVpiLabel, StaticText31, 0);
  Row(AtmVciLabel, StaticText32, 1);
  Row(AtmTypeLabel, StaticText33, 2);
  Row(AtmEncapLabel, StaticText34, 3);
  Row(WanConntypeLabel, StaticText41, 0);
  Row(WanEncapLabel, StaticText42, 1);
  Row(WanDhcpLabel, StaticText43, 2);
  Row(WanIpLabel, StaticText44, 3);
  Row(WanNetmaskLabel, StaticText45, 4);
  Row(WanGatewayLabel, StaticText46, 5);
  Row(WanUsernameLabel, StaticText47, 6);
  Row(WanPasswordLabel, StaticText48, 7);
  Row(LanIpLabel, StaticText51, 0);
  Row(LanNetmaskLabel, StaticText52, 1);
  Row(LanDhcpLabel, StaticText53, 2);
  Row(LanStartLabel, StaticText54, 3);
  Row(LanEndLabel, StaticText55, 4);
  Row(LanLeasedLabel, StaticText56, 5);
  // Must follow the Row call, which set the width to 110. Narrowed to 40, the value ends at 182
  // and leaves room for the hours label at 12 + 130 + 45 = 187 on the same line.
  StaticText56.SetWidth(40);
  LanHourLabel.SetBounds(12 + kLabelWidth + 45, 20 + 5 * kRowHeight, 60, 13);
  // Row named this value by its left label alone; here the unit behind it becomes part of the name
  // too.
  StaticText56.SetNameLabels({&LanLeasedLabel, &LanHourLabel});
  CloseButton.SetBounds(0, 0, 75, 25);
  CloseButton.SetDefault(true);
  // The modal result lets the button end ShowModal without a click handler.
  CloseButton.SetModalResult(gui::mrOk);
  OnShow = [this](gui::Component*) { FormShow(); };
}

// Runs at each showing, so the close caption follows the current language and the position follows
// the main window if that was moved in between.
void TSysModemForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  CloseButton.SetCaption(GetLangText(kClose));
  // Centred across the form: with a width of 563 and a button of 75, the left edge is 488 / 2 =
  // 244.
  CloseButton.SetBounds((Width() - CloseButton.Width()) / 2, Height() - 65, CloseButton.Width(), CloseButton.Height());
  int left = Left(), top = Top();
  const gui::Application* app = gui::Application::Instance();
  // Without an application or main window, or if this form is itself the main window, the dialog
  // keeps its present position.
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    left = main->Left() + (main->ClientWidth() - Width()) / 2;
    top = main->Top() + (main->ClientHeight() - Height()) / 2 + 20;
  }
  SetBounds(left, top, Width(), Height());
}

// Writes the texts of the active slot's modem result into the dialog. It neither shows nor moves
// the form, so it can also be called to refresh the contents.
void TSysModemForm::FillModemSetup() {
  const AutoResultSlot* slot = ActiveAuto();
  const auto* area = slot ? dynamic_cast<const ModemResultArea*>(slot->TypeArea.get()) : nullptr;
  // An empty slot, a slot without an area and a result of another type all end here, and the
  // captions stay as they were.
  if (!area) return;
  const ModemSetupTexts t = ReadModemSetup(area->SetupBlock);
  SetCaption(GetLangText(kCaption));
  GroupBox.SetCaption("");

  AdslGroupBox.SetCaption(GetLangText(kAdslSetup));
  // The table holds references to the controls, the texts and the strings in t, so t has to live
  // until the loop is done. Each line pairs a label with its text and a value with its string; a
  // new row needs an entry here as well as a Row call in the constructor.
  const struct {
    gui::StaticText& label;
    const MultiLangText& text;
    gui::StaticText& value;
    const std::string& shown;
  } rows[] = {
      {AdslModulationLabel, kModulation, StaticText21, t.Modulation},
      {AdslTestmodeLabel, kTestMode, StaticText22, t.TestMode},
      {AdslBitswLabel, kBitswap, StaticText23, t.Bitswap},
      {AdslSraLabel, kSra, StaticText24, t.Sra},
      {AdslTrellisLabel, kTrellis, StaticText25, t.Trellis},
      {AtmVpiLabel, kVpi, StaticText31, t.Vpi},
      {AtmVciLabel, kVci, StaticText32, t.Vci},
      {AtmTypeLabel, kType, StaticText33, t.AalType},
      {AtmEncapLabel, kEncapsulation, StaticText34, t.AtmEncapsulation},
      {WanConntypeLabel, kConnectionType, StaticText41, t.ConnectionType},
      {WanEncapLabel, kEncapsulation, StaticText42, t.WanEncapsulation},
      {WanDhcpLabel, kDhcp, StaticText43, t.WanDhcp},
      {WanIpLabel, kIpAddress, StaticText44, t.WanIp},
      {WanNetmaskLabel, kNetMask, StaticText45, t.WanNetMask},
      {WanGatewayLabel, kGateway, StaticText46, t.WanGateway},
      {WanUsernameLabel, kUserName, StaticText47, t.WanUserName},
      {WanPasswordLabel, kPassword, StaticText48, t.WanPassword},
      {LanIpLabel, kIpAddress, StaticText51, t.LanIp},
      {LanNetmaskLabel, kNetMask, StaticText52, t.LanNetMask},
      {LanDhcpLabel, kDhcp, StaticText53, t.LanDhcp},
      {LanStartLabel, kStartIp, StaticText54, t.LanStartIp},
      {LanEndLabel, kEndIp, StaticText55, t.LanEndIp},
      {LanLeasedLabel, kLeasedTime, StaticText56, t.LeasedHours},
  };
  for (const auto& r : rows) {
    r.label.SetCaption(GetLangText(r.text));
    r.value.SetCaption(r.shown);
  }
  AtmGroupBox.SetCaption(GetLangText(kAtmSetup));
  WanGroupBox.SetCaption(GetLangText(kWanSetup));
  // Visibility is written for both outcomes on every fill, since the one dialog serves all
  // results: a row hidden for the last result must come back when the next one needs it.
  ShowRow(WanDhcpLabel, StaticText43, t.ShowWanDhcp);
  ShowRow(WanIpLabel, StaticText44, t.ShowWanAddresses);
  ShowRow(WanNetmaskLabel, StaticText45, t.ShowWanAddresses);
  ShowRow(WanGatewayLabel, StaticText46, t.ShowWanAddresses);
  ShowRow(WanUsernameLabel, StaticText47, t.ShowWanLogin);
  ShowRow(WanPasswordLabel, StaticText48, t.ShowWanLogin);
  LanGroupBox.SetCaption(GetLangText(kLanSetup));
  // The hours label belongs to no table entry, so its caption is set here and its visibility
  // further down, with the lease row it stands in.
  LanHourLabel.SetCaption(GetLangText(kHours));
  ShowRow(LanStartLabel, StaticText54, t.ShowLanRange);
  ShowRow(LanEndLabel, StaticText55, t.ShowLanRange);
  ShowRow(LanLeasedLabel, StaticText56, t.ShowLanRange);
  LanHourLabel.SetVisible(t.ShowLanRange);
}

void FillSysModemForm() {
  if (SysModemForm) SysModemForm->FillModemSetup();
}

void ShowSysModemForm() {
  if (!SysModemForm) return;
  // Order matters here: the commands are disabled before the dialog opens, the contents are filled
  // before it is seen, and ShowModal returns only after closing, when the command states are
  // updated again.
  ViewDisableCommands();
  FillSysModemForm();
  SysModemForm->ShowModal();
  ShellUpdateCommands();
}

}  // namespace transfer

/*
 * Checks the main window's menu, tool buttons and status bar as the language, the port, the open
 * results and the busy state change. Commands depend on shared globals such as PortChoice,
 * TdrResultsOpen and ResultWindowShown, so a test sets these and calls UpdateCommands before it
 * looks. Hooks in Services and a fake transport take the place of real loads, transfers and ports.
 * Tests that set the open-result globals put them back to zero at their end.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "link/fake_transport.h"
#include "link/transport.h"
#include "transfer/forms/com_form.h"
#include "transfer/forms/empty_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/tests/shell_fixture.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/shell/busy_state.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

// Flattens the menu depth first: an item comes before everything below it. Separators are skipped,
// and the pointers still belong to the menu.
std::vector<gui::MenuItem*> AllItems(gui::MenuItem* root) {
  std::vector<gui::MenuItem*> items;
  for (gui::MenuItem* item : root->Items()) {
    if (item->IsSeparator()) continue;
    items.push_back(item);
    for (gui::MenuItem* sub : AllItems(item)) items.push_back(sub);
  }
  return items;
}

// Keyed by the item and not by its text, so captions taken in two languages can be paired.
std::map<gui::MenuItem*, std::string> Captions() {
  std::map<gui::MenuItem*, std::string> captions;
  for (gui::MenuItem* item : AllItems(MainForm->MainMenu.Items())) captions[item] = item->Caption();
  return captions;
}

TEST_F(ShellTest, LanguageSwitchChangesEveryCaption) {
  StartAndShow();
  const auto english = Captions();
  // Counts the items of all levels without separators; adding a menu item changes this number.
  EXPECT_EQ(english.size(), 27u);
  MainForm->German.Choose();
  const auto german = Captions();
  // The Debug menu has no German words; "About" became "Info".
  const std::vector<gui::MenuItem*> same = {&MainForm->Debug, &MainForm->Info, &MainForm->Other};
  for (const auto& [item, caption] : german) {
    const bool keeps = std::find(same.begin(), same.end(), item) != same.end();
    // Works in both directions: a listed item must keep its English text and any other must have
    // changed, so a forgotten translation fails as well as an unexpected one.
    EXPECT_EQ(caption == english.at(item), keeps) << english.at(item);
  }
  EXPECT_EQ(MainForm->Exit.Caption(), "Beenden");
  EXPECT_EQ(MainForm->GetToolButton.Hint(), MainForm->Getresultfrominstrument.Caption());
  EXPECT_TRUE(MainForm->German.Checked());
  EXPECT_FALSE(MainForm->English.Checked());
  // The amount of free space varies, so only the fixed start of 22 characters is compared.
  EXPECT_EQ(MainForm->StatusBar.Panel(3)->Text.substr(0, 22), "Freier Speicherplatz: ");

  MainForm->Russian.Choose();
  EXPECT_EQ(MainForm->GetCharset(), gui::RUSSIAN_CHARSET);
  for (const auto& [item, caption] : Captions()) {
    const bool keeps = item == &MainForm->Debug || item == &MainForm->Info || item == &MainForm->Other ||
                       item == &MainForm->Comment;  // no Russian entry: English
    EXPECT_EQ(caption == english.at(item), keeps) << english.at(item);
  }
  EXPECT_EQ(common::LangIndex, 1);
}

TEST_F(ShellTest, CommandsOfAnIdleProgramAndWithResults) {
  StartAndShow();
  TMainForm& m = *MainForm;
  EXPECT_TRUE(m.Loadresultfromdisc.Enabled());
  EXPECT_FALSE(m.Getresultfrominstrument.Enabled()) << "no port in the settings";
  EXPECT_FALSE(m.Saveresulttodisc.Enabled());
  EXPECT_TRUE(m.Language.Enabled());
  EXPECT_TRUE(m.Setupcolors.Enabled());
  // The save button shows its state by its image, 7 while off and 6 while on, and by its drag
  // mode, Automatic while off and Manual while on.
  EXPECT_EQ(m.SaveToolButton.ImageIndex(), 7);
  EXPECT_EQ(m.SaveToolButton.GetDragMode(), gui::DragMode::Automatic);
  EXPECT_EQ(m.LoadToolButton.ImageIndex(), 4);

  common::PortChoice = 1;
  // Together these stand for an open result that is on show, without loading one. They turn Save
  // on and lock the language menu.
  TdrResultsOpen = 1;
  ResultWindowShown = 1;
  m.UpdateCommands();
  EXPECT_TRUE(m.Saveresulttodisc.Enabled());
  EXPECT_TRUE(m.Getresultfrominstrument.Enabled());
  EXPECT_FALSE(m.Language.Enabled());
  EXPECT_EQ(m.SaveToolButton.ImageIndex(), 6);
  EXPECT_EQ(m.SaveToolButton.GetDragMode(), gui::DragMode::Manual);
  EXPECT_EQ(m.CommentToolButton.ImageIndex(), 10);
  // One non-zero byte at the start of a text is enough to change the image from 10 to 11.
  CurrentRecord[rec::kCustomerName] = 'A';
  m.UpdateCommands();
  EXPECT_EQ(m.CommentToolButton.ImageIndex(), 11) << "a result with auxiliary texts";

  // An active graph window makes the two outputs differ: printing is off while the PDF export
  // stays on.
  SetActiveGraphWindow(GraphWindowKind::Tdr);
  m.UpdateCommands();
  EXPECT_FALSE(m.Printresult.Enabled());
  EXPECT_TRUE(m.ExportPdf.Enabled());
  EXPECT_EQ(m.PrintToolButton.ImageIndex(), 9);
  // These globals outlive the test, so they are put back for whichever test runs next.
  SetActiveGraphWindow(GraphWindowKind::None);
  TdrResultsOpen = 0;
  ResultWindowShown = 0;
}

TEST_F(ShellTest, BusyStateLeavesNothingReachable) {
  StartAndShow();
  TMainForm& m = *MainForm;
  // Static, so that the hook can count without capturing anything. It is set to 0 again because a
  // static initialiser runs once per process, even when the test is repeated.
  static int loads = 0;
  loads = 0;
  Services.LoadResultFromDisc = [] { ++loads; };
  m.SetBusyState(kBusyGet);
  EXPECT_EQ(m.StatusBar.Panel(3)->Text, "Get result");
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::HourGlass);
  for (gui::MenuItem* item : AllItems(m.MainMenu.Items())) EXPECT_FALSE(item->Reachable()) << item->Caption();
  EXPECT_EQ(m.LoadToolButton.ImageIndex(), 5);
  EXPECT_TRUE(m.LoadToolButton.Enabled()) << "raised, not greyed";
  // Both ways to the command are tried, button and menu, and neither may reach the hook. Once
  // idle, the same press counts 1.
  m.LoadToolButton.Press();
  m.Loadresultfromdisc.Choose();
  EXPECT_EQ(loads, 0);
  m.SetBusyState(kBusyStateIdle);
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Default);
  m.LoadToolButton.Press();
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(EmptyForm->Visible()) << "the curtain is down after the load";
}

TEST_F(ShellTest, DroppedFileInQuotes) {
  StartAndShow();
  // The path arrives in quotes and has to reach the dialog's FileName without them. The drop is
  // only posted, so nothing is loaded until the messages are delivered.
  MainForm->DropFiles({"\"" + dir + "my result.Vkt2PRes\""});
  gui::DeliverPostedMessages();
  EXPECT_EQ(MainForm->OpenDialog.FileName, dir + "my result.Vkt2PRes");
  // The file is missing: its one error, and no version check of a record
  // that was never loaded (which would refuse it with a second box).
  size_t boxes = 0;
  // Each modal run of MBoxForm adds 1; banners and other forms add 0.
  for (const gui::test::Asked& a : gui::test::Log()) boxes += a.kind == gui::test::Kind::Modal && a.form == MBoxForm;
  EXPECT_EQ(boxes, 1u);
  EXPECT_EQ(MBoxForm->StaticText1.Caption(), "File open error !");
}

TEST_F(ShellTest, PortDialogOpensTheChosenPortAndThePanelShowsIt) {
  StartAndShow();
  std::vector<int32_t> ports;
  // Notes each port number asked for, so the expected list of a single 3 also proves that the port
  // was opened just once.
  vkt_link::SetTransportFactory([&ports](int32_t port) {
    ports.push_back(port);
    return vkt_link::MakeFakeTransport(std::make_shared<vkt_link::FakeLine>());
  });
  gui::test::AnswerModal([](gui::Form& f) {
    // Items count from 0, so item 2 is port 3.
    static_cast<TComForm&>(f).RadioGroup.ClickItem(2);
    f.SetModalResult(gui::mrOk);
  });
  MainForm->Setupcommunication.Choose();
  EXPECT_EQ(ports, std::vector<int32_t>{3});
  EXPECT_EQ(common::PortChoice, 3);
  EXPECT_TRUE(MainForm->Getresultfrominstrument.Enabled());
  EXPECT_STREQ(PortPanelText(common::PortChoice), "COM: Com3");
  EXPECT_EQ(MainForm->PortPanelColor(), MainForm->StatusBar.GetColor());
}

TEST_F(ShellTest, GetAndPutStartTheIdentifyUnderTheCurtainAndStayBusy) {
  StartAndShow();
  static std::string sent;
  sent.clear();
  Services.SendIdentifyForGet = [] { sent += "get "; };
  Services.SendIdentifyForPut = [] { sent += "put "; };
  common::PortChoice = 1;
  TdrResultsOpen = 1;
  ResultWindowShown = 1;
  SetActiveGraphWindow(GraphWindowKind::Tdr);
  // Set by hand so that the zero after the Get is a real change.
  TdrSpecialPending = 1;
  MainForm->UpdateCommands();
  MainForm->Getresultfrominstrument.Choose();
  EXPECT_EQ(sent, "get ");
  EXPECT_EQ(TdrSpecialPending, 0u) << "the command's get ends the comparison";
  EXPECT_EQ(MainForm->StatusBar.Panel(3)->Text, "Get result");
  EXPECT_TRUE(EmptyForm->Visible()) << "the transfer's end takes the curtain down";
  EXPECT_FALSE(MainForm->File.Enabled());

  // The hooks only note their call, so no transfer runs that could end the busy state. The test
  // lowers the curtain and goes idle itself; otherwise Put would stay blocked.
  HideCurtain();
  MainForm->SetBusyState(kBusyStateIdle);
  MainForm->Putresulttoinstrument.Choose();
  // The text grows with each call, so this shows one Get and one Put, in that order.
  EXPECT_EQ(sent, "get put ");
  EXPECT_EQ(MainForm->StatusBar.Panel(3)->Text, "Put result");
  EXPECT_TRUE(EmptyForm->Visible());
  HideCurtain();
  SetActiveGraphWindow(GraphWindowKind::None);
  TdrResultsOpen = 0;
  ResultWindowShown = 0;
}

}  // namespace
}  // namespace transfer

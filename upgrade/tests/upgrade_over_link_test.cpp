// The state machine over the serial-only link driver on a pseudo-terminal,
// with the fake upgrade loader at the other end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "link/com_dlc.h"
#include "loader_pump.h"
#include "scripted_host.h"
#include "testing/upgrade_loader/fake_upgrade_loader.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"
#include "upgrade/image_file.h"
#include "upgrade/upgrade_machine.h"

namespace upgrade {
namespace {

using vkt_testing::FakeUpgradeLoader;
using vkt_testing::LoaderFault;
using vkt_testing::UpgradeImageBuilder;

// One object plays both parts: the upgrade host that sends and receives frames through the link,
// and the notifier that the link posts its events to. Post only stores an event, so replies are
// handled from Tick once the link tick has returned.
class LinkHost : public ScriptedHost, public vkt_link::ComDlcNotifier {
 public:
  std::vector<vkt_link::ComDlcEvents> events;
  int32_t SendFrame(const uint8_t* data, int32_t length) override {
    // A copy of each frame is kept whatever ComDlcSend then returns.
    sent.emplace_back(data, data + length);
    return vkt_link::ComDlcSend(UpgradePortId, data, length);
  }
  int32_t ReceiveFrame(uint8_t* buffer) override { return vkt_link::ComDlcReceive(UpgradePortId, buffer); }
  void Post(vkt_link::ComDlcOwner, uint32_t, int32_t, vkt_link::ComDlcEvents e) override { events.push_back(e); }
};

class UpgradeOverLink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loader.Open());
    // The port is found through this variable, so it has to be set before ComDlcOpen.
    setenv("VKT_COM1", loader.PortPath().c_str(), 1);
    InitUpgrade();
    SetUpgradeHost(&host);
    vkt_link::ComDlcInit(&host);
    UpgradePortId = vkt_link::ComDlcOpen(1, 38400, 8, 1, 0, 2056, 2056, 4096, 4096, 5, 0, &host, 0x400, nullptr);
    ASSERT_GE(UpgradePortId, 0);
    std::vector<uint8_t> bytes = image.Bytes();
    ReadImageBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(MainImageValid && DspImageValid);
  }
  void TearDown() override {
    vkt_link::ComDlcExit();
    SetUpgradeHost(nullptr);
  }

  // 100 ms of the program: the link tick, its events, every fifth tick the
  // reply timer; then the loader answers.
  void Tick() {
    vkt_link::ComDlcTick();
    std::vector<vkt_link::ComDlcEvents> events;
    // The swap takes the events out of the host before the loop: an event posted while a reply is
    // handled waits for the next tick and cannot upset the iteration.
    events.swap(host.events);
    for (vkt_link::ComDlcEvents e : events)
      if (e & vkt_link::kEventFrameReceived) HandleUpgradeReply();
    // At 100 ms a tick, the reply timer is stepped once in 500 ms of program time.
    if (++ticks % 5 == 0) UpgradeTimerTick();
    ServeLoader(loader);
  }

  void RunUntilIdle() {
    StartUpgradeRun();
    // The bound of 20000 ticks, 2000 s of program time, ends the loop if the machine never gets
    // back to idle, so the checks fail instead of the test hanging.
    for (int i = 0; i < 20000 && UpgradeState != kStateIdle; ++i) Tick();
  }

  UpgradeImageBuilder image = UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC");
  FakeUpgradeLoader loader;
  LinkHost host;
  int ticks = 0;
};

TEST_F(UpgradeOverLink, FullRunLeavesTheFlashEqualToTheImage) {
  loader.SetIdentity("ABC-9", "");
  // The first 0x8000 bytes of both flashes are copied before the run, since the upgrade must leave
  // them alone; the image is compared only from 0x8000 on.
  std::vector<uint8_t> boot(loader.MainFlash().begin(), loader.MainFlash().begin() + 0x8000);
  std::vector<uint8_t> dspBoot(loader.DspFlash().begin(), loader.DspFlash().begin() + 0x8000);
  RunUntilIdle();
  EXPECT_TRUE(loader.Violations().empty()) << loader.Violations().front();
  ASSERT_FALSE(host.boxes.empty());
  EXPECT_EQ(host.boxes.back().box.text, "Upgrade successfully completed.\n\nTurn off the instrument.");
  EXPECT_TRUE(std::equal(boot.begin(), boot.end(), loader.MainFlash().begin()));
  EXPECT_TRUE(std::equal(image.Main().begin() + 0x8000, image.Main().end(), loader.MainFlash().begin() + 0x8000));
  EXPECT_TRUE(std::equal(dspBoot.begin(), dspBoot.end(), loader.DspFlash().begin()));
  EXPECT_TRUE(std::equal(image.Dsp().begin() + 0x8000, image.Dsp().end(), loader.DspFlash().begin() + 0x8000));
  EXPECT_EQ(host.percents.back(), "100.0 %");
}

TEST_F(UpgradeOverLink, WrongArgumentInAWriteAcknowledgement) {
  loader.SetIdentity("ABC-9", "");
  loader.SetFault(LoaderFault::WrongArgument, 0x00010004, false);
  RunUntilIdle();
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].box.text, "Data transfer error");
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with these words.
  EXPECT_EQ(host.boxes[1].box.text.rfind("Upgrade failed.", 0), 0u);
  EXPECT_EQ(loader.Requests().back().command, 0x00010004u);
  // Fifty ticks are 5 s of program time and step the reply timer ten times.
  for (int i = 0; i < 50; ++i) Tick();  // nothing more is sent
  EXPECT_EQ(loader.Requests().back().command, 0x00010004u);
}

}  // namespace
}  // namespace upgrade

// The serial-only driver: the box's port does not exist, COM1..COM4 do.
#include <gtest/gtest.h>

#include "link/com_dlc.h"
#include "link/fake_transport.h"

namespace vkt_link {
namespace {

TEST(SerialOnlyDriver, RefusesTheBoxAndOpensSerialPorts) {
  ASSERT_EQ(ComDlcInit(nullptr), 0);
  std::vector<int32_t> asked;
  // The factory would supply a line for any port, so an empty list after the first open shows that
  // the box was refused before the factory was asked.
  SetTransportFactory([&asked](int32_t port) {
    asked.push_back(port);
    return MakeFakeTransport(std::make_shared<FakeLine>());
  });
  EXPECT_EQ(ComDlcOpen(kPortUsbBox, 38400, 8, 1, 0, 2056, 2056, 4096, 4096, 5, 0, nullptr, 1, nullptr), -1);
  EXPECT_TRUE(asked.empty());
  // The result is channel 0, so the refused open has not used up a channel.
  EXPECT_EQ(ComDlcOpen(2, 38400, 8, 1, 0, 2056, 2056, 4096, 4096, 5, 0, nullptr, 1, nullptr), 0);
  EXPECT_EQ(ComDlcFlush(0, 3), 0);
  EXPECT_EQ(ComDlcStatus(0), 0);
  ComDlcExit();
}

}  // namespace
}  // namespace vkt_link

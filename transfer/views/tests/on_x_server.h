// A fixture of the result window tests, run where an X server with XTEST
// is and skipped elsewhere, with the robot that drives the server.
#pragma once

#include <gtest/gtest.h>

#include "testing/x_robot/x_robot.h"

namespace transfer {

template <class Fixture>
class OnX : public Fixture {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    Fixture::SetUp();
  }
  void TearDown() override {
    if (robot.Connected()) Fixture::TearDown();
  }
  vkt_testing::XRobot robot;
};

// How long a window on a real X server takes to be mapped and painted.
inline constexpr int kXSettleMs = 150;

}  // namespace transfer

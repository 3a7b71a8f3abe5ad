// A clean firmware core on the headless host: every module reset as at
// program start, virtual time, scripted keys.
#pragma once

#include <gtest/gtest.h>

#include "firmware/bridge/dmm_card_data.h"
#include "firmware/bridge/measuring_banner.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/dsp_simulation.h"
#include "firmware/core/hardware.h"
#include "firmware/core/result_storage.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/single_test_settings.h"

namespace firmware::testing {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitHardwareLayer();
    InitDspSimulation();
    InitDspPort();
    InitResultStorage();
    InitDeviceIdentity();
    InitClock();
    InitBridgeSimulation();
    InitMeasuringBanner();
    InitDmmCardRecord();
    InitDmmCardData();
    InitSingleTestSettings();
  }

  bool MeasLedOn() const { return (LedPortImage & 0x04) != 0; }

  headless::HeadlessHost host;
};

}  // namespace firmware::testing

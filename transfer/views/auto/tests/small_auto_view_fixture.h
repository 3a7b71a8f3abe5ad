// Calibration, quick-test and modem-test results opened from records
// through the dispatcher, on the shared automatic window set-up.
#pragma once

#include "testing/record_builder/record_builder.h"
#include "transfer/decode/cal_result.h"
#include "transfer/decode/modem_result.h"
#include "transfer/decode/quick_result.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/small_auto_openers.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {

class SmallAutoViewTest : public AutoViewTest {
 public:
  void SetUp() override {
    AutoViewTest::SetUp();
    ResetResultDispatch();
    InitSmallAutoViews();
  }
  void TearDown() override {
    AutoViewTest::TearDown();
    ResetResultDispatch();
  }

  // A record of the type in CurrentRecord, with system name and object.
  static testing_records::RecordBuilder NewRecord(AutoTestType type) {
    CurrentRecord.fill(0);
    testing_records::RecordBuilder b(CurrentRecord.data(), CurrentRecord.size());
    b.Byte(rec::kFamily, 0).Byte(rec::kKind, static_cast<uint8_t>(type));
    b.Chars(rec::kAutoSystemName, "ADSL2+ Annex B").Chars(rec::kAutoObject, "Pair 7");
    return b;
  }
  // CurrentRecord opened into a new slot; its window when it is a W.
  template <typename W>
  static W* OpenCurrent() {
    const int before = AutoSlots.Count();
    OpenResultRecord();
    if (AutoSlots.Count() != before + 1) return nullptr;
    return dynamic_cast<W*>(AutoSlots.At(AutoSlots.Count() - 1)->Window);
  }
};

// A quick test at 1104 kHz with an impedance of 135 ohm and the near-end
// (51.2 and 52.3 dB) and far-end (60.1 and 61.2 dB) values where asked.
inline void QuickValues(testing_records::RecordBuilder& b, bool next, bool fext) {
  b.Word(quick::kFrequency, 11040).Word(quick::kImpedance, 2);
  b.SignedWord(quick::kCrosstalk[kNextMaster], next ? 5120 : NoValue);
  b.SignedWord(quick::kCrosstalk[kNextSlave], next ? 5230 : NoValue);
  b.SignedWord(quick::kCrosstalk[kFextMaster], fext ? 6010 : NoValue);
  b.SignedWord(quick::kCrosstalk[kFextSlave], fext ? 6120 : NoValue);
}

// A calibration block in mode 1 (check) or 2 (adjust) of Annex B with no
// gains and one frequency, 1104 kHz.
inline void CalBlock(testing_records::RecordBuilder& b, uint16_t mode) {
  const size_t block = cal::kBlock;
  b.Word(block + cal::kMode, mode).Chars(block + cal::kType, "ANNEX B");
  b.Words(block + cal::kTxGains, 4, 0).Words(block + cal::kRxGains, 10, 0);
  b.Words(block + cal::kFrequencies, 80, NoValue).SignedWord(block + cal::kFrequencies, 11040);
}

// Per-tone HLOG and SNR bytes of every tone and the modem's status text.
inline void ModemRecord(testing_records::RecordBuilder& b, const char* status = "Link up,Rate 8128\nMargin 6.0 dB") {
  for (int n = 1; n < 512; ++n) {
    b.Byte(modem::kHlog + n, static_cast<uint8_t>(n % 160)).Byte(modem::kSnr + n, static_cast<uint8_t>(n % 120));
  }
  b.Chars(modem::kReport, status);
}

// A set-up block as the instrument writes it into the record.
inline testing_records::RecordBuilder& ModemSetup(testing_records::RecordBuilder& b, uint8_t connection,
                                                  uint8_t wanDhcp, uint8_t lanDhcp, const char* password = "x") {
  const size_t s = modem::kSetup;
  b.Byte(s + modem::kConnectionType, connection).Byte(s + modem::kWanDhcp, wanDhcp);
  b.Byte(s + modem::kLanDhcp, lanDhcp).Chars(s + modem::kWanUserName, "field").Chars(s + modem::kWanPassword, password);
  b.Byte(s + modem::kWanIp, 10).Byte(s + modem::kWanIp + 3, 1).Word(s + modem::kLeasedHours, 12);
  return b;
}

}  // namespace transfer

/*
 * Checks the identity, options and version lines for two sources: the current result and a reply
 * from a connected instrument. The result case needs a filled record and an active slot, while the
 * reply is a plain byte buffer with fields at fixed offsets. Both give their lines in the same
 * structure.
 */
#include "transfer/shell/instrument_info_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_order.h"
#include "common/lang_text.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

TEST(InstrumentInfoText, OptionFlags) {
  // The names run from bit 8 down to bit 0. 0x0014 has bits 4 and 2 set, which are DMM and TDR.
  EXPECT_EQ(FormatOptionFlags(0x0014), "TOVASYS:0, TOVAM:0, UKSYS:0, ADSL2P:0, DMM:1, BRIDGE:0, TDR:1, HIGHZ:0, Z150:0");
  EXPECT_EQ(FormatOptionFlags(0x01FF), "TOVASYS:1, TOVAM:1, UKSYS:1, ADSL2P:1, DMM:1, BRIDGE:1, TDR:1, HIGHZ:1, Z150:1");
  EXPECT_EQ(FormatOptionFlags(0), "TOVASYS:0, TOVAM:0, UKSYS:0, ADSL2P:0, DMM:0, BRIDGE:0, TDR:0, HIGHZ:0, Z150:0");
}

TEST(InstrumentInfoText, LinesOfTheResultAndOfTheInstrument) {
  common::LangIndex = 0;
  InitResultRecord();
  ClearSlots();
  CurrentRecord[rec::kFamily] = 0;
  CurrentRecord[rec::kKind] = static_cast<uint8_t>(AutoTestType::Adsl2);
  // Sixteen characters leave no room for a closing zero, so the reader has to stop at the field
  // width.
  std::memcpy(CurrentRecord.data() + rec::kInstrument1Serial, "A-0000000000001X", 16);  // full width
  std::memcpy(CurrentRecord.data() + rec::kInstrument2Serial, "B-2", 3);
  std::memcpy(CurrentRecord.data() + rec::kSoftwareVersion, "V5.58-01", 8);
  // The numbers are stored in the record with the high byte first.
  common::WriteU16BE(CurrentRecord.data() + rec::kMaxFrequency, 2208);
  common::WriteU16BE(CurrentRecord.data() + rec::kInstrumentFlags, 0x0014);
  common::WriteU16BE(CurrentRecord.data() + rec::kUserImpedance, 600);
  ASSERT_TRUE(TryAllocSlotForFamily());
  ActiveAutoSlot = NewAutoSlot;  // as the dispatcher leaves it
  CommitNewSlotForFamily();
  ActiveAuto()->Record = CurrentRecord;

  InstrumentInfoLines lines = ResultInstrumentInfo();
  EXPECT_EQ(lines.Identity, "Instrument 1 (Central):A-0000000000001X,  Instrument 2 (Remote):B-2");
  EXPECT_EQ(lines.Options,
            "Maxfreq:2208,  Flag1:TOVASYS:0, TOVAM:0, UKSYS:0, ADSL2P:0, DMM:1, BRIDGE:0, TDR:1, HIGHZ:0, Z150:0,  "
            "VarImp:600");
  EXPECT_EQ(lines.Version, "V5.58-01");

  // Only the slot index changes and the record keeps its serials, so the empty line comes from the
  // missing slot.
  ActiveAutoSlot = -1;
  EXPECT_EQ(ResultInstrumentInfo().Identity, "") << "no active slot, no identity line";

  // The zeroed buffer ends the short texts and leaves all option flags at 0.
  uint8_t info[kInstrumentInfoReplySize] = {};
  std::memcpy(info + 20, "SN77", 4);
  std::memcpy(info + 36, "V5.60", 5);
  common::WriteU16BE(info + 88, 1104);
  common::WriteU16BE(info + 92, 135);
  lines = ConnectedInstrumentInfo(info);
  EXPECT_EQ(lines.Identity, "Instrument:SN77");
  // Only the start and the end of the line are compared, which is where the maximum frequency and
  // the impedance stand.
  EXPECT_EQ(lines.Options.substr(0, 20), "Maxfreq:1104,  Flag1");
  EXPECT_EQ(lines.Options.substr(lines.Options.size() - 10), "VarImp:135");
  EXPECT_EQ(lines.Version, "V5.60");
  ClearSlots();
}

}  // namespace
}  // namespace transfer

/*
 * Composes the identity, options and version lines of an instrument from either of two sources: a
 * result or the raw reply of a connected instrument. Both go through the same helpers, so the
 * lines have the same form and can be compared side by side. For a result, the family in
 * CurrentRecord selects the pool whose active slot supplies the identity, while options and
 * version come from CurrentRecord itself.
 */
#include "transfer/shell/instrument_info_text.h"

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/lang_text.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kInstrument{"Instrument", "Gerät", "Прибор"};
const MultiLangText kMaster{"Instrument 1 (Master)", "Gerät 1 (Master)", "Прибор 1 (Ведущий)"};
const MultiLangText kSlave{"Instrument 2 (Slave)", "Gerät 2 (Slave)", "Прибор 2 (Ведомый)"};
const MultiLangText kCentral{"Instrument 1 (Central)", "Gerät 1 (Zentrale)", "Прибор 1 (Станция)"};
const MultiLangText kRemote{"Instrument 2 (Remote)", "Gerät 2 (Gegenstelle)", "Прибор 2 (Абонент)"};
const MultiLangText kModemTester{"VKT 2M"};

// A text field of the record that may fill its width without a terminator.
std::string FieldText(const uint8_t* field, size_t size) {
  // The local buffer has room for a terminator that the field may lack; the returned string is a
  // copy of it.
  char text[64];
  common::ReadFixedText(field, size, text, sizeof text);
  return text;
}

std::string Named(const char* name, const std::string& value) { return std::string(name) + ":" + value; }

// Takes three separate pointers because a record and an identify reply keep these values at
// different offsets. Each is two bytes, high byte first: 0x01 0x2C reads as 300.
std::string OptionsLine(const uint8_t* maxFreq, const uint8_t* flags, const uint8_t* varImp) {
  return "Maxfreq:" + std::to_string(common::ReadU16BE(maxFreq)) + ",  Flag1:" +
         FormatOptionFlags(common::ReadU16BE(flags)) + ",  VarImp:" + std::to_string(common::ReadU16BE(varImp));
}

std::string AutoIdentity(const ResultRecord& r) {
  // Both serials are read before the type is known; a calibration then uses only the first.
  const std::string id1 = FieldText(r.data() + rec::kInstrument1Serial, rec::kSerialSize);
  const std::string id2 = FieldText(r.data() + rec::kInstrument2Serial, rec::kSerialSize);
  // The type decides what the two instruments are called: master and slave, central and remote, or
  // instrument and modem tester. A type not listed gives an empty identity.
  switch (AutoTypeOf(r)) {
    case AutoTestType::Dsl1:
    case AutoTestType::Dsl2:
    case AutoTestType::Voice:
    case AutoTestType::Free:
    case AutoTestType::Uk:
    case AutoTestType::Tova:
    case AutoTestType::Tova2:
    case AutoTestType::Quick:
    case AutoTestType::Uk40:
      return Named(GetLangText(kMaster), id1) + ",  " + Named(GetLangText(kSlave), id2);
    case AutoTestType::Adsl:
    case AutoTestType::Adsl2:
      return Named(GetLangText(kCentral), id1) + ",  " + Named(GetLangText(kRemote), id2);
    case AutoTestType::Calibration: return Named(GetLangText(kInstrument), id1);
    case AutoTestType::Modem:
      return Named(GetLangText(kInstrument), id1) + ",  " + Named(GetLangText(kModemTester), id2);
    default: return "";
  }
}

std::string SerialIdentity(const ResultRecord& r) {
  // These records keep a single serial in their body, not the pair that AutoIdentity reads.
  return Named(GetLangText(kInstrument), FieldText(r.data() + rec::kBodySerial, rec::kSerialSize));
}

}  // namespace

// The names run from the highest bit down, so bit b has the name at index 8 - b. For 0x0005, bits
// 2 and 0 are set and the text ends in "TDR:1, HIGHZ:0, Z150:1". Bits 9 to 15 are ignored.
std::string FormatOptionFlags(uint16_t flags) {
  static const char* const kNames[] = {"TOVASYS:", "TOVAM:", "UKSYS:", "ADSL2P:", "DMM:",
                                       "BRIDGE:",  "TDR:",   "HIGHZ:", "Z150:"};
  std::string text;
  for (int bit = 8; bit >= 0; --bit) {
    text += kNames[8 - bit];
    text += (flags >> bit) & 1 ? "1" : "0";
    if (bit > 0) text += ", ";
  }
  return text;
}

InstrumentInfoLines ResultInstrumentInfo() {
  InstrumentInfoLines lines;
  const ResultRecord& r = CurrentRecord;
  switch (FamilyOf(r)) {
    case ResultFamily::Auto:
    case ResultFamily::OldAuto:
      // Without an active slot the identity stays empty, but the options and version below are
      // still filled in.
      if (const AutoResultSlot* slot = ActiveAuto()) lines.Identity = AutoIdentity(slot->Record);
      break;
    case ResultFamily::Single:
    case ResultFamily::OldSingle:
      if (const SingleResultSlot* slot = ActiveSingle()) lines.Identity = SerialIdentity(slot->Record);
      break;
    case ResultFamily::Dmm:
    case ResultFamily::Bridge:
    case ResultFamily::OldBridgeDmm:
      if (const BridgeResultSlot* slot = ActiveBridge()) lines.Identity = SerialIdentity(slot->Record);
      break;
    // A TDR result gets no identity line.
    case ResultFamily::Tdr: break;
  }
  lines.Options = OptionsLine(r.data() + rec::kMaxFrequency, r.data() + rec::kInstrumentFlags,
                              r.data() + rec::kUserImpedance);
  lines.Version = FieldText(r.data() + rec::kSoftwareVersion, rec::kSoftwareVersionSize);
  return lines;
}

// The caller must pass at least kInstrumentInfoReplySize bytes: the last value read occupies bytes
// 92 and 93. The serial takes bytes 20 to 35 and the version bytes 36 to 43.
InstrumentInfoLines ConnectedInstrumentInfo(const uint8_t* info) {
  InstrumentInfoLines lines;
  lines.Identity = Named(GetLangText(kInstrument), FieldText(info + 20, 16));
  lines.Options = OptionsLine(info + 88, info + 90, info + 92);
  lines.Version = FieldText(info + 36, 8);
  return lines;
}

}  // namespace transfer

// The result record: the raw form of one measurement result, exactly as the
// instrument delivers it and result files keep it. It is a file and wire
// format of 13,581 bytes; every multi-byte number in it is big-endian and is
// read and written through common/byte_order.h at the offsets below.
//
// Two layouts share the record. The current one is what the instrument sends;
// the older one is what result files of an earlier format hold. A record of
// the older layout carries family 16, 17 or 20 and is moved into the current
// places (ConvertAltRecordLayout) before anything decodes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace transfer {

inline constexpr size_t kResultRecordSize = 13581;
using ResultRecord = std::array<uint8_t, kResultRecordSize>;

// The record of the result being fetched, loaded, opened or saved.
extern ResultRecord CurrentRecord;

// Clears CurrentRecord.
void InitResultRecord();

// Byte 0 of the record.
enum class ResultFamily : uint8_t {
  Auto = 0,
  Single = 1,
  Dmm = 2,
  Tdr = 3,
  Bridge = 4,
  OldAuto = 16,
  OldSingle = 17,
  OldBridgeDmm = 20,
};

// Byte 1 of the records of families 0 and 16.
enum class AutoTestType : uint8_t {
  None = 0,
  Dsl1 = 1,
  Adsl = 2,
  Dsl2 = 3,
  Voice = 8,
  Free = 9,
  Calibration = 10,
  Adsl2 = 11,
  Uk = 12,
  Tova = 13,
  Tova2 = 14,
  Quick = 15,
  Uk40 = 16,
  Modem = 17,
};
inline constexpr int kAutoTestTypeCount = 18;  // codes 0..17

// Absent measured value or limit; -200.0 after scaling by 0.01.
inline constexpr int16_t NoValue = -20000;
// Entry not used, or the end of a list; -210.0 after scaling.
inline constexpr int16_t ListEndValue = -21000;
// As limits, these (after scaling by 0.01) and their unscaled ohm forms mean
// that a row has no limit.
inline constexpr double kNoLimitDb = 200.0;
inline constexpr double kNoLimitEndDb = 210.0;
inline constexpr double kNoLimitOhm = 20000.0;
inline constexpr double kNoLimitEndOhm = 21000.0;

namespace rec {

inline constexpr size_t kFamily = 0;
inline constexpr size_t kKind = 1;  // AutoTestType, or in files the family mark

// Copy of the delivering instrument's identity reply.
inline constexpr size_t kInstrumentInfo = 2;
inline constexpr size_t kInstrumentInfoSize = 94;
inline constexpr size_t kSoftwareVersion = 38;  // 8 characters, not terminated
inline constexpr size_t kSoftwareVersionSize = 8;
inline constexpr size_t kMaxFrequency = 90;     // word
inline constexpr size_t kInstrumentFlags = 92;  // word
inline constexpr size_t kUserImpedance = 94;    // word, ohms

// Directory entry.
inline constexpr size_t kEntry = 96;
inline constexpr size_t kAutoTestEntrySize = 101;
inline constexpr size_t kResultEntrySize = 45;

// AutoTestEntry fields (families 0 and 16).
inline constexpr size_t kAutoResultKind = 96;
inline constexpr size_t kAutoSystemName = 97;
inline constexpr size_t kAutoSystemNameSize = 34;
inline constexpr size_t kAutoProgramName = 131;
inline constexpr size_t kAutoProgramNameSize = 21;
inline constexpr size_t kAutoObject = 152;
inline constexpr size_t kAutoObjectSize = 17;
inline constexpr size_t kAutoOperator = 169;
inline constexpr size_t kAutoOperatorSize = 21;
inline constexpr size_t kAutoDateTime = 190;  // long, seconds since 2000-01-01
inline constexpr size_t kAutoSecondPair = 195;
inline constexpr size_t kAutoEntryChecksum = 196;

// ResultEntry fields (single, TDR, bridge and DMM).
inline constexpr size_t kResultKind = 96;
inline constexpr size_t kEntryObject = 97;
inline constexpr size_t kEntryObjectSize = 17;
inline constexpr size_t kEntryOperator = 114;
inline constexpr size_t kEntryOperatorSize = 21;
inline constexpr size_t kEntryDateTime = 136;  // long, seconds since 2000-01-01
inline constexpr size_t kEntryChecksum = 140;

// AutoTestParams: reply header, then the type's system parameters.
inline constexpr size_t kAutoTestParams = 298;
inline constexpr size_t kAutoTestParamsSize = 48;
inline constexpr size_t kUkCheckWord1 = 302;
inline constexpr size_t kUkCheckWord2 = 310;
inline constexpr size_t kSystemUpperFrequency = 314;  // word: DSL one/two pair, voice
inline constexpr size_t kAdsl2SystemCode = 344;

// CableLimitBlock.
inline constexpr size_t kCableLimitBlock = 346;
inline constexpr size_t kCableLimitBlockSize = 309;
inline constexpr size_t kCableLimitBlockShortSize = 237;  // files of the first current size
inline constexpr size_t kCableReplyCode = 346;
inline constexpr size_t kCableReplyStatus = 348;
inline constexpr size_t kLineCode = 350;
inline constexpr int kLimitRows = 12;
// Column 0 is the boundary frequency of each row; columns 1 to 8 are the limit
// columns: 1 loss max, 2 unused, 3 return loss min, 4 impedance min,
// 5 impedance max, 6 balance min, 7 NEXT min, 8 FEXT min.
inline constexpr int kLimitColumns = 9;
inline constexpr size_t kLimitColumn0 = 351;
inline constexpr size_t kLimitColumnStride = 24;
inline constexpr size_t kLimitLong1 = 567;
inline constexpr size_t kLimitLong2 = 571;
inline constexpr size_t kMusLevel = 575;
inline constexpr size_t kAdluTone = 577;
inline constexpr size_t kLimitClearedBytes = 579;
inline constexpr size_t kLimitClearedBytesSize = 8;

// Offset of row r (0..11) of column c (0..8) of the limit table.
constexpr size_t LimitCell(int column, int row) {
  return kLimitColumn0 + static_cast<size_t>(column) * kLimitColumnStride + static_cast<size_t>(row) * 2;
}

// Body area: the body reply exactly as received.
inline constexpr size_t kBody = 884;
inline constexpr size_t kBodyAreaSize = 5583;
inline constexpr size_t kAutoTestBodySize = 4234;
inline constexpr size_t kSingleTestBodySize = 1083;
inline constexpr size_t kTdrBodySize = 4042;
inline constexpr size_t kBridgeDmmBodySize = 275;
// Common body header.
inline constexpr size_t kBodyReplyCode = 884;
inline constexpr size_t kBodyReplyStatus = 886;
inline constexpr size_t kBodyVersion = 888;  // 8 characters
inline constexpr size_t kBodyVersionSize = 8;
inline constexpr size_t kBodyIdentityWord = 896;  // single, TDR, bridge/DMM
inline constexpr size_t kBandWord = 896;          // automatic: band or range word
inline constexpr size_t kBodySerial = 898;        // 16 characters
inline constexpr size_t kSerialSize = 16;
inline constexpr size_t kBodyCode = 914;  // single code, TDR mode or bridge kind
// Instrument identities at the end of an automatic body.
inline constexpr size_t kInstrument1Identity = 5074;
inline constexpr size_t kInstrument1Serial = 5076;
inline constexpr size_t kInstrument2Identity = 5092;
inline constexpr size_t kInstrument2Serial = 5094;

// Texts that the PC adds.
inline constexpr size_t kComment = 11711;
inline constexpr size_t kCommentSize = 1025;
inline constexpr size_t kRemark = 12736;
inline constexpr size_t kRemarkSize = 81;
inline constexpr size_t kCustomerName = 12817;
inline constexpr size_t kLocation = 12898;
inline constexpr size_t kObjectUnderTest = 12979;
inline constexpr size_t kInfoFieldSize = 81;
inline constexpr size_t kResultName = 13060;
inline constexpr size_t kResultNameSize = 521;

// Older layout (families 16, 17 and 20).
inline constexpr size_t kOldEntry = 197;
inline constexpr size_t kOldAutoTestParams = 655;
inline constexpr size_t kOldCableBlock = 703;
inline constexpr size_t kOldCableBlockSize = 181;
inline constexpr size_t kOldCableReplyCode = 703;
inline constexpr size_t kOldCableReplyStatus = 705;
inline constexpr size_t kOldLineCode = 707;
inline constexpr int kOldLimitRows = 10;
inline constexpr size_t kOldRowFrequency = 708;
inline constexpr size_t kOldLimitColumns = 728;  // seven columns of 10 words
inline constexpr size_t kOldLimitColumnStride = 20;
inline constexpr size_t kOldLimitLong1 = 868;
inline constexpr size_t kOldLimitLong2 = 872;
inline constexpr size_t kOldBody = 6467;
inline constexpr size_t kOldAutoBodySize = 4138;
inline constexpr size_t kOldBodyVersion = 6471;
inline constexpr size_t kOldBodyIdentityWord = 6479;
inline constexpr size_t kOldBodySerial = 6481;
inline constexpr size_t kOldBodyCode = 6497;
inline constexpr size_t kOldInstrument1Identity = 10561;
inline constexpr size_t kOldInstrument1Serial = 10563;
inline constexpr size_t kOldInstrument2Identity = 10579;
inline constexpr size_t kOldInstrument2Serial = 10581;

}  // namespace rec

inline ResultFamily FamilyOf(const ResultRecord& record) {
  return static_cast<ResultFamily>(record[rec::kFamily]);
}
inline AutoTestType AutoTypeOf(const ResultRecord& record) {
  return static_cast<AutoTestType>(record[rec::kKind]);
}
inline bool IsOldLayout(ResultFamily family) {
  return family == ResultFamily::OldAuto || family == ResultFamily::OldSingle ||
         family == ResultFamily::OldBridgeDmm;
}
// True when the record's software version begins with the four characters given.
bool VersionBeginsWith(const ResultRecord& record, const char* prefix4);

}  // namespace transfer

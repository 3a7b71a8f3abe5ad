/*
 * Decodes the active slot's record into a new UkResultArea, judges it and stores it in the slot.
 * The steps share that one area and depend on their order: unpacking fills values, limit rows and
 * presence flags, the limit curves are then built for quantities that were measured, the judging
 * compares against those curves, and the texts come last. Presence flags steer everything after
 * unpacking, since an absent curve is neither judged nor formatted. Verdicts are 1 for pass and
 * are combined with a bitwise and, so they must stay 0 or 1.
 */
#include "transfer/decode/uk_result.h"

#include <memory>

#include "common/byte_order.h"
#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/raw_values.h"
#include "transfer/decode/record_blocks.h"
#include "transfer/store/result_slots.h"

namespace transfer {

namespace {

// Record offsets of the fields this type reads.
constexpr size_t kSystemCode = 302;
constexpr size_t kLineImpedanceCode = 318;
constexpr size_t kFilterCode = 320;
constexpr size_t kWireResistanceMax = 322;
constexpr size_t kCoilResistance = 324;
constexpr size_t kNoiseLevelMax = 326;
constexpr size_t kGroundTemperature = 328;
constexpr size_t kCoilCount = 330;
constexpr size_t kCableLength = 332;
constexpr size_t kConductorResistanceMax = 351;
constexpr size_t kNoiseCheckSwitch = 353;
// Six lists of 25 words follow one another here, 50 bytes each: 355 + 50 = 405 is the start of the
// loss limits, and so on up to the balance limits at 605.
constexpr size_t kFrequencies = 355;
constexpr size_t kLossMax = 405;
constexpr size_t kImpedanceMin = 455;
constexpr size_t kImpedanceMax = 505;
constexpr size_t kReturnLossMin = 555;
constexpr size_t kBalanceMin = 605;
constexpr size_t kLoss = 898;  // + 110 per line
constexpr size_t kLossLineStep = 110;
constexpr size_t kLineStep = 220;  // the other curves and values, per line
constexpr size_t kNoiseMaster = 1118;
constexpr size_t kNoiseSlave = 1228;
constexpr size_t kReturnLossMaster = 1558;
constexpr size_t kReturnLossSlave = 1668;
constexpr size_t kImpedanceMaster = 1998;
constexpr size_t kImpedanceSlave = 2108;
constexpr size_t kBalanceMaster = 2438;
constexpr size_t kBalanceSlave = 2548;
constexpr size_t kFextMaster = 2878;
constexpr size_t kFextSlave = 2988;
constexpr size_t kNextMaster = 3098;
constexpr size_t kNextSlave = 3208;
constexpr size_t kConductorResistance = 3326;  // + 4 per line
constexpr size_t kConductorResistanceCorrected = 3361;

// Which lines the instrument measured (byte 195).
constexpr uint8_t kLine1Only = 0, kLine2Only = 1, kBothLines = 2;

// Cast to the type that Word returns. Compared as plain ints, a negative marker would never equal
// an unsigned 16-bit word.
constexpr uint16_t kNoValueWord = static_cast<uint16_t>(NoValue);
constexpr uint16_t kListEndWord = static_cast<uint16_t>(ListEndValue);

uint16_t Word(const ResultRecord& r, size_t offset) { return ReadRawWord(r.data() + offset); }

// True as soon as one row holds a real limit. The unit matters because the values meaning "none"
// differ between decibel and ohm.
bool AnyRowLimit(const UkLimitRows& rows, LimitUnit unit) {
  for (float v : rows.Values) {
    if (!IsNoLimit(v, unit)) return true;
  }
  return false;
}

// The converter and the unit must match. A raw 20000 read in hundredths is 200 dB and read
// unscaled is 20000 ohm, and each means no limit only in its own unit.
void ReadLimitList(const ResultRecord& r, size_t offset, WordConverter convert, LimitUnit unit, UkLimitRows& rows) {
  ReadLimitValues(r.data() + offset, kUkFrequencies, convert, rows.Values);
  rows.Present = AnyRowLimit(rows, unit) ? 1 : 0;
}

// The values of a curve read with another one, which alone tells whether
// the pair was measured.
template <typename Curve>
void ReadCurveValues(const ResultRecord& r, size_t offset, WordConverter convert, Curve& curve) {
  // Sets Present without looking at the values, so the caller must have checked the block first.
  // Each point takes two bytes.
  for (int k = 0; k < kUkFrequencies; ++k) {
    curve.Values[k] = static_cast<float>(convert(r.data() + offset + 2 * k));
  }
  curve.Present = 1;
}

// A master-end curve with its slave-end curve, both present when the
// master's first word holds a value.
template <typename Curve>
bool ReadCurvePair(const ResultRecord& r, size_t master, size_t slave, WordConverter convert, Curve& m, Curve& s) {
  // When the master block is absent neither curve is touched, so both keep the Present of 0 that
  // the reset of the line gave them.
  if (!RecordBlockPresent(r, master)) return false;
  ReadCurveValues(r, master, convert, m);
  ReadCurveValues(r, slave, convert, s);
  return true;
}

void ReadResistance(const ResultRecord& r, size_t offset, UkSingleValue<20>& value) {
  value.Value = common::ReadF32BE(r.data() + offset);
  // A negative reading marks the resistance as not measured, and NaN fails the comparison too.
  // Zero counts as a measured value.
  value.Present = value.Value >= 0.0f ? 1 : 0;
}

// Expects l freshly reset, because only blocks found in the record set their Present flag, and
// a.CableLength already read, because the total loss is derived from it.
void ReadLine(const ResultRecord& r, const UkResultArea& a, int line, UkLine& l) {
  const size_t step = kLineStep * static_cast<size_t>(line);
  const size_t loss = kLoss + kLossLineStep * static_cast<size_t>(line);
  if (RecordBlockPresent(r, loss)) {
    ReadCurveValues(r, loss, ReadLossHundredths, l.UkLoss);
    l.TotalLoss.Present = 1;
    for (int k = 0; k < kUkFrequencies; ++k) {
      // Written as a negated comparison so that NaN becomes 0 along with negative losses. It has
      // to come before the total loss, which would otherwise inherit the bad value.
      if (!(l.UkLoss.Values[k] > 0.0f)) l.UkLoss.Values[k] = 0.0f;
      // Loss is per km and the length is in metres, hence the 0.001. With 12.00 dB/km over 2500 m
      // the total is 0.001 * 2500 * 12 = 30 dB.
      l.TotalLoss.Values[k] = static_cast<float>(0.001 * a.CableLength * l.UkLoss.Values[k]);
    }
  }
  ReadCurvePair(r, kImpedanceMaster + step, kImpedanceSlave + step, ReadTenths, l.UkImpedanceMaster,
                l.UkImpedanceSlave);
  ReadCurvePair(r, kReturnLossMaster + step, kReturnLossSlave + step, ReadLossHundredths, l.UkReturnLossMaster,
                l.UkReturnLossSlave);
  ReadCurvePair(r, kBalanceMaster + step, kBalanceSlave + step, ReadLossHundredths, l.UkBalanceMaster,
                l.UkBalanceSlave);
  const size_t resistance = 4 * static_cast<size_t>(line);
  ReadResistance(r, kConductorResistance + resistance, l.ConductorResistance);
  ReadResistance(r, kConductorResistanceCorrected + resistance, l.ConductorResistanceCorrected);
  // The master word alone decides for both ends, as with the curve pairs.
  if (RecordBlockPresent(r, kNoiseMaster + step)) {
    l.UkNoiseMaster.Value = static_cast<float>(ReadHundredths(r.data() + kNoiseMaster + step));
    l.UkNoiseSlave.Value = static_cast<float>(ReadHundredths(r.data() + kNoiseSlave + step));
    l.UkNoiseMaster.Present = l.UkNoiseSlave.Present = 1;
  }
  // The corrected resistance does not count here, and the slave curves need not, since they are
  // present only with their master. The flag decides whether the line gets a page, a verdict and
  // texts.
  l.LinePresent = (l.UkLoss.Present | l.UkImpedanceMaster.Present | l.UkReturnLossMaster.Present |
                   l.UkBalanceMaster.Present | l.ConductorResistance.Present | l.UkNoiseMaster.Present) != 0;
}

void ReadCrosstalk(const ResultRecord& r, UkResultArea& a) {
  // The slave-end curve only with its master-end curve.
  const struct {
    // The references tie each pair of offsets to its curves in the area, so the loop writes
    // straight into it.
    size_t master, slave;
    UkCurve<uint8_t, 7>& m;
    UkCurve<uint8_t, 7>& s;
  } pairs[] = {{kNextMaster, kNextSlave, a.UkNextMaster, a.UkNextSlave},
               {kFextMaster, kFextSlave, a.UkFextMaster, a.UkFextSlave}};
  for (const auto& p : pairs) {
    ReadRecordBlock(r, p.master, ReadLevelHundredths, p.m);
    // The slave block is tested by ReadRecordBlock on its own, so a present master curve does not
    // by itself make the slave curve present.
    if (p.m.Present == 1) ReadRecordBlock(r, p.slave, ReadLevelHundredths, p.s);
  }
  a.CrosstalkPresent = (a.UkNextMaster.Present | a.UkNextSlave.Present | a.UkFextMaster.Present |
                        a.UkFextSlave.Present) != 0;
}

// Marks the points of a curve outside its limits; the marks of points not
// judged stay 0.
template <typename Mark, int W>
void CheckCurve(UkCurve<Mark, W>& c, int points, const float* lower, bool lowerOn, const float* upper, bool upperOn) {
  // An absent curve passes, so a quantity that was not measured cannot fail the line.
  c.Verdict = 1;
  if (c.Present != 1) return;
  for (int k = 0; k < points; ++k) {
    // The flags are tested before the arrays are indexed, which is why callers may pass nullptr
    // for a side that is off. Both comparisons are strict: a value equal to its limit passes.
    const bool fails = (lowerOn && c.Values[k] < lower[k]) || (upperOn && c.Values[k] > upper[k]);
    // The mark is cast to the curve's own type: 1.0 or 0.0 for impedance, a byte for the others.
    c.Marks[k] = static_cast<Mark>(fails ? 1 : 0);
    if (fails) c.Verdict = 0;
  }
}

// Relies on BuildUkLimitCurves having run. A limit is applied when its list is present and the
// curve was measured, which are the conditions under which that limit curve was built.
void EvaluateLine(UkResultArea& a, UkLine& l) {
  // Bounds the loop by the array size, whatever count the limit table gave.
  const int n = a.PointCount < kUkFrequencies ? a.PointCount : kUkFrequencies;
  CheckCurve(l.UkLoss, n, nullptr, false, a.UkLossLimit, a.UkLossMax.Present == 1);
  // TotalLossMax is never present, so the total loss always passes and its limit curve is not
  // read.
  CheckCurve(l.TotalLoss, n, nullptr, false, a.TotalLossLimit, a.TotalLossMax.Present == 1);
  for (auto* c : {&l.UkReturnLossMaster, &l.UkReturnLossSlave}) {
    CheckCurve(*c, n, a.UkReturnLossLimit, a.UkReturnLossMin.Present == 1, nullptr, false);
  }
  for (auto* c : {&l.UkBalanceMaster, &l.UkBalanceSlave}) {
    CheckCurve(*c, n, a.UkBalanceLimit, a.UkBalanceMin.Present == 1, nullptr, false);
  }
  for (auto* c : {&l.UkImpedanceMaster, &l.UkImpedanceSlave}) {
    CheckCurve(*c, n, a.UkImpedanceMinCurve, a.UkImpedanceMin.Present == 1, a.UkImpedanceMaxCurve,
               a.UkImpedanceMax.Present == 1);
  }
  // Fails only when both the value and the limit exist and the value is larger. The corrected
  // resistance takes no part.
  l.ConductorResistance.Verdict = !(l.ConductorResistance.Present == 1 && a.ConductorResistanceMaxPresent == 1 &&
                                    l.ConductorResistance.Value > a.ConductorResistanceMax);
  l.UkNoiseMaster.Verdict = l.UkNoiseSlave.Verdict = 1;
  // With the check off both ends keep the pass set above, even if a noise value is shown.
  if (l.UkNoiseMaster.Present == 1 && a.NoiseCheckOn == 1) {
    l.UkNoiseMaster.Verdict = !(l.UkNoiseMaster.Value > a.NoiseLevelMax);
    l.UkNoiseSlave.Verdict = !(l.UkNoiseSlave.Value > a.NoiseLevelMax);
  }
  l.UkLineVerdict = l.UkLoss.Verdict & l.TotalLoss.Verdict & l.UkReturnLossMaster.Verdict &
                    l.UkReturnLossSlave.Verdict & l.UkBalanceMaster.Verdict & l.UkBalanceSlave.Verdict &
                    l.UkImpedanceMaster.Verdict & l.UkImpedanceSlave.Verdict & l.ConductorResistance.Verdict &
                    l.UkNoiseMaster.Verdict & l.UkNoiseSlave.Verdict;
}

}  // namespace

// Pages count from 1 while Lines counts from 0. Any other page number is reported as absent.
bool UkResultArea::PagePresent(int page) const {
  switch (page) {
    case 1: return Lines[0].LinePresent == 1;
    case 2: return Lines[1].LinePresent == 1;
    case 3: return CrosstalkPresent == 1;
    default: return false;
  }
}

UkResultArea* ActiveUkArea() {
  AutoResultSlot* slot = ActiveAuto();
  // dynamic_cast gives null both for an area of another result type and for a slot without an
  // area, so callers need only one null test.
  return slot ? dynamic_cast<UkResultArea*>(slot->TypeArea.get()) : nullptr;
}

// Fills values and presence flags but judges nothing. The general fields come first because
// ReadLine needs the cable length.
void UnpackUkRecord(const ResultRecord& r, UkResultArea& a) {
  a.UkSystemCode = Word(r, kSystemCode);
  a.LineImpedance = LineImpedanceFromCode(r.data() + kLineImpedanceCode);
  a.FilterIndex = FilterIndexFromCode(r.data() + kFilterCode);
  // Integer division drops the remainder: a stored 1689 becomes 168.
  a.WireResistanceMax = static_cast<uint16_t>(Word(r, kWireResistanceMax) / 10);
  a.LoadingCoilResistance = static_cast<float>(ReadSignedValue(r.data() + kCoilResistance) * 0.1);
  a.NoiseLevelMax = static_cast<float>(ReadHundredths(r.data() + kNoiseLevelMax));
  a.GroundTemperature = static_cast<float>(ReadUnsignedValue(r.data() + kGroundTemperature) * 0.1);
  a.LoadingCoilCount = Word(r, kCoilCount);
  // The record counts in tens of metres, so 250 stands for 2500 m.
  a.CableLength = static_cast<float>(ReadUnsignedValue(r.data() + kCableLength) * 10);
  const uint16_t resistanceMax = Word(r, kConductorResistanceMax);
  // The flag is what tells a limit from none. The value below is computed either way and must not
  // be used when the flag is 0.
  a.ConductorResistanceMaxPresent = resistanceMax != kNoValueWord;
  a.ConductorResistanceMax = static_cast<float>(resistanceMax * 0.1);
  // Any switch word other than the no-value word turns the check on, zero included, unless the
  // system code rules it out.
  a.NoiseCheckOn = a.UkSystemCode != kUkCodeNoNoiseCheck && Word(r, kNoiseCheckSwitch) != kNoValueWord;

  for (int k = 0; k < kUkFrequencies; ++k) {
    const uint16_t f = Word(r, kFrequencies + 2 * static_cast<size_t>(k));
    // The end marker becomes 0.0, the value that means an unused row throughout. Other words are
    // tenths of a kHz: 400 gives 40.0.
    a.UkFreq[k] = f == kListEndWord ? 0.0f : static_cast<float>(static_cast<int16_t>(f) * 0.1);
  }
  ReadLimitList(r, kLossMax, ReadHundredths, LimitUnit::Decibel, a.UkLossMax);
  ReadLimitList(r, kImpedanceMin, ReadSignedValue, LimitUnit::Ohm, a.UkImpedanceMin);
  ReadLimitList(r, kImpedanceMax, ReadSignedValue, LimitUnit::Ohm, a.UkImpedanceMax);
  ReadLimitList(r, kReturnLossMin, ReadHundredths, LimitUnit::Decibel, a.UkReturnLossMin);
  ReadLimitList(r, kBalanceMin, ReadHundredths, LimitUnit::Decibel, a.UkBalanceMin);
  a.TotalLossMax.Present = 0;

  // The axis is the table's own frequencies; the flags say which rows limit.
  for (int k = 0; k < kUkFrequencies; ++k) a.UkFreqAxis[k] = a.UkFreq[k];
  // The position in these arrays fixes which flag a list gets, so the order has to agree with
  // UkLimitList.
  const float* const dbLists[3] = {a.UkLossMax.Values, a.UkReturnLossMin.Values, a.UkBalanceMin.Values};
  const float* const ohmLists[2] = {a.UkImpedanceMin.Values, a.UkImpedanceMax.Values};
  uint32_t flags[kUkFrequencies][kUkLimitFlags];
  a.FirstPoint = 0;
  a.PointCount = static_cast<uint16_t>(ComputeUkLimitFlags(a.UkFreq, dbLists, ohmLists, flags, a.AnyLimit));
  for (int k = 0; k < kUkFrequencies; ++k) {
    // Swaps the indices: the computation works by row and then list, the area stores by list and
    // then row.
    for (int j = 0; j < kUkLimitFlags; ++j) a.LimitFlags[j][k] = flags[k][j];
  }

  // Line 2 is decoded alone when the instrument measured it alone, and
  // after a present Line 1 when it measured both.
  for (UkLine& l : a.Lines) l = UkLine{};
  const uint8_t lines = r[rec::kAutoSecondPair];
  if (lines == kLine1Only || lines == kBothLines) ReadLine(r, a, 0, a.Lines[0]);
  // With any other value of this byte neither line is read, and both stay absent.
  if (lines == kLine2Only || (lines == kBothLines && a.Lines[0].LinePresent == 1)) ReadLine(r, a, 1, a.Lines[1]);

  ReadCrosstalk(r, a);
  if (a.CrosstalkPresent == 1) UkCrosstalkHook();
}

void BuildUkLimitCurves(UkResultArea& a) {
  // The limit curves are shared by both lines, so one line with the measurement is enough to need
  // them.
  auto anyLine = [&a](auto present) { return present(a.Lines[0]) || present(a.Lines[1]); };
  const bool loss = anyLine([](const UkLine& l) { return l.UkLoss.Present == 1; });
  const bool returnLoss = anyLine([](const UkLine& l) { return l.UkReturnLossMaster.Present == 1; });
  const bool balance = anyLine([](const UkLine& l) { return l.UkBalanceMaster.Present == 1; });
  const bool impedance = anyLine([](const UkLine& l) { return l.UkImpedanceMaster.Present == 1; });
  const struct {
    const UkLimitRows& list;
    bool measured;
    LimitUnit unit;
    float substitute;
    TieRule tie;
    float* curve;
  } curves[] = {
      {a.UkLossMax, loss, LimitUnit::Decibel, 6000, TieRule::Smaller, a.UkLossLimit},
      {a.UkReturnLossMin, returnLoss, LimitUnit::Decibel, 0, TieRule::Larger, a.UkReturnLossLimit},
      {a.UkBalanceMin, balance, LimitUnit::Decibel, 0, TieRule::Larger, a.UkBalanceLimit},
      {a.UkImpedanceMin, impedance, LimitUnit::Ohm, 0, TieRule::Larger, a.UkImpedanceMinCurve},
      {a.UkImpedanceMax, impedance, LimitUnit::Ohm, 2400, TieRule::Smaller, a.UkImpedanceMaxCurve},
  };
  for (const auto& c : curves) {
    // Skipped curves are left unwritten. EvaluateLine does not read them, since it asks for the
    // same list flag and a present measurement.
    if (c.list.Present != 1 || !c.measured) continue;
    ExpandCarriedSteps(a.UkFreq, kUkFrequencies, {c.list.Values, c.unit, c.substitute, c.tie}, a.UkFreqAxis,
                       kUkFrequencies, c.curve);
  }
}

// Only present lines are judged. An absent line keeps a UkLineVerdict of 0 that does not reach the
// overall verdict, and a result without any line passes.
void EvaluateUkResult(UkResultArea& a) {
  a.Verdict = 1;
  for (UkLine& l : a.Lines) {
    if (l.LinePresent != 1) continue;
    EvaluateLine(a, l);
    a.Verdict &= l.UkLineVerdict;
  }
}

void PrepareUkResult() {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return;
  // make_unique value-initialises the area, so flags, marks and texts start at zero and the steps
  // need to write only what the record holds.
  auto area = std::make_unique<UkResultArea>();
  UnpackUkRecord(slot->Record, *area);
  BuildUkLimitCurves(*area);
  EvaluateUkResult(*area);
  FormatUkTexts(*area);
  // Stored last, so the slot keeps its former area until the new one is complete. Until then
  // ActiveUkArea still returns the old area, and a pointer taken before this call must be fetched
  // again afterwards.
  slot->TypeArea = std::move(area);
}

// Kept empty; UnpackUkRecord calls it after the crosstalk flag is set.
void UkCrosstalkHook() {}

void PrepareUk40Result() {}

}  // namespace transfer

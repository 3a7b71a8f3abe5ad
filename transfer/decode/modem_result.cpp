/*
 * Decodes an automatic modem test and prepares what its views show. PrepareModemResult turns the
 * active slot's record into a new ModemResultArea: per-tone curves, their texts, the report, and a
 * raw copy of the set-up block. The area is handed to the slot only once complete.
 * SplitModemReport and ReadModemSetup do the second half on demand, from the stored report and
 * block, so language-dependent texts are looked up at each call rather than kept in the area.
 */
#include "transfer/decode/modem_result.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/lang_text.h"
#include "transfer/store/result_slots.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

// In this table and those below, an entry's position is its code in the set-up block, so
// reordering entries changes what a stored code means.
const MultiLangText kModulations[] = {
    MultiLangText{"ALL", " ", "ВСЕ"}, MultiLangText{"ADSL G-LITE"},    MultiLangText{"ADSL G.DMT"},
    MultiLangText{"ADSL2"},           MultiLangText{"ADSL2 ANNEX M"},  MultiLangText{"ADSL2 ANNEX L"},
    MultiLangText{"ADSL2+"},          MultiLangText{"ADSL2+ ANNEX M"}, MultiLangText{"T1.413"},
};
const MultiLangText kTestModes[] = {MultiLangText{"NORMAL"}, MultiLangText{"REVERB"}, MultiLangText{"MEDLEY"},
                                    MultiLangText{"NO RETRAIN"}, MultiLangText{"L3"}};
const MultiLangText kSwitches[] = {MultiLangText{"DISABLED", " ", "НЕ РАЗРЕШЕН"},
                                   MultiLangText{"ENABLED", " ", "РАЗРЕШЕН"}};
const MultiLangText kAalTypes[] = {MultiLangText{"AAL 5"}, MultiLangText{"AAL 2"}, MultiLangText{"AAL 0PKT"},
                                   MultiLangText{"AAL 0CELL"}, MultiLangText{"AAL TRANSPARENT"}};
const MultiLangText kAtmEncapsulations[] = {MultiLangText{"VCMUX ROUTED"}, MultiLangText{"VCMUX BRIDGED"},
                                            MultiLangText{"LLC"}};
const MultiLangText kConnectionTypes[] = {MultiLangText{"BRIDGING"}, MultiLangText{"PPPoE"}, MultiLangText{"PPPoA"},
                                          MultiLangText{"MER"}, MultiLangText{"IPoA"}};
const MultiLangText kWanEncapsulations[] = {MultiLangText{"LLC"}, MultiLangText{"VCMUX"}};

// Must keep the order of kConnectionTypes, since both are applied to the same byte.
enum ConnectionType { kBridging, kPppoe, kPppoa, kMer, kIpoa };

// The text of a code in its table; a code the table does not hold shows
// as "?" rather than as a neighbour's text.
template <size_t N>
std::string CodeText(const MultiLangText (&table)[N], unsigned code) {
  return code < N ? GetLangText(table[code]) : "?";
}

std::string Unsigned(unsigned value) { return std::to_string(value); }

}  // namespace

bool PrepareModemResult() {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return false;
  const uint8_t* r = slot->Record.data();
  // make_unique value-initialises the area, so position 0 of every tone array, which the loops
  // below skip, holds zeros and empty texts.
  auto area = std::make_unique<ModemResultArea>();
  ModemResultArea& a = *area;
  std::memcpy(a.SetupBlock, r + modem::kSetup, sizeof a.SetupBlock);
  BuildModemAxis(a.ModemToneNumber, a.ModemFrequency);
  a.BandStart = 1;
  a.BandCount = kModemTones - 1;
  // Each curve stores one byte per tone in half-unit steps with its own offset. A raw 100 gives
  // HLOG 44.0, QLN -73.0 and S/N 18.0.
  for (int n = 1; n < kModemTones; ++n) {
    a.ModemHlog[n] = static_cast<float>(0.5 * r[modem::kHlog + n] - 6.0);
    a.ModemQln[n] = static_cast<float>(-23.0 - 0.5 * r[modem::kQln + n]);
    a.ModemSnr[n] = static_cast<float>(0.5 * r[modem::kSnr + n] - 32.0);
    // Two tones share a byte, the even one in the low nibble. Tones 4 and 5 both come from byte 2
    // of the block: 0x73 gives tone 4 three bits and tone 5 seven.
    const uint8_t pair = r[modem::kBits + n / 2];
    a.ModemBits[n] = static_cast<float>(n % 2 == 0 ? pair & 0x0F : pair >> 4);
  }
  common::ReadFixedText(r + modem::kReport, kModemReportSize - 1, a.ModemReport, sizeof a.ModemReport);
  FormatModemTexts(a);
  slot->TypeArea = std::move(area);
  return true;
}

// Reads only the numeric arrays, so these must be filled first. The buffers are sized closely to
// the ranges: tone 511 gives "2203.688", which with its NUL fills all nine characters of the
// frequency text, and a bit load of at most 15 fits in three.
void FormatModemTexts(ModemResultArea& a) {
  for (int n = 1; n < kModemTones; ++n) {
    common::FormatText(a.ModemToneText[n], sizeof a.ModemToneText[n], "%u", a.ModemToneNumber[n]);
    common::FormatText(a.ModemFrequencyText[n], sizeof a.ModemFrequencyText[n], "%.3f", a.ModemFrequency[n]);
    common::FormatText(a.ModemHlogText[n], sizeof a.ModemHlogText[n], "%.1f", a.ModemHlog[n]);
    common::FormatText(a.ModemQlnText[n], sizeof a.ModemQlnText[n], "%.1f", a.ModemQln[n]);
    common::FormatText(a.ModemSnrText[n], sizeof a.ModemSnrText[n], "%.1f", std::fabs(a.ModemSnr[n]));
    common::FormatText(a.ModemBitsText[n], sizeof a.ModemBitsText[n], "%.0f", a.ModemBits[n]);
  }
}

std::vector<std::string> SplitModemReport(const char* report, size_t size) {
  std::vector<std::string> lines;
  std::string piece;
  const size_t limit = size < kModemReportSize ? size : kModemReportSize;
  for (size_t i = 0; i < limit && report[i] != '\0'; ++i) {
    if (report[i] == '\n' || report[i] == ',') {
      // Pushed even when empty, so adjacent separators keep a blank line: "A,\nB" gives "A", ""
      // and "B".
      lines.push_back(piece);
      piece.clear();
    } else {
      piece += report[i];
    }
  }
  if (!piece.empty()) lines.push_back(piece);
  return lines;
}

std::string FormatIpAddress(const uint8_t* bytes) {
  char text[16];
  common::FormatText(text, sizeof text, "%.3u.%.3u.%.3u.%.3u", bytes[0], bytes[1], bytes[2], bytes[3]);
  return text;
}

ModemSetupTexts ReadModemSetup(const uint8_t (&b)[kModemSetupSize]) {
  using namespace modem;
  // Value-initialised, so texts of rows that are not shown stay empty.
  ModemSetupTexts t{};
  t.Modulation = CodeText(kModulations, common::ReadU16BE(b + kModulation));
  t.TestMode = CodeText(kTestModes, common::ReadU16BE(b + kTestMode));
  t.Bitswap = CodeText(kSwitches, common::ReadU16BE(b + kBitswap));
  t.Sra = CodeText(kSwitches, common::ReadU16BE(b + kSra));
  t.Trellis = CodeText(kSwitches, common::ReadU16BE(b + kTrellis));
  t.Vpi = Unsigned(common::ReadU16BE(b + kVpi));
  t.Vci = Unsigned(common::ReadU16BE(b + kVci));
  t.AalType = CodeText(kAalTypes, b[kAalType]);
  t.AtmEncapsulation = CodeText(kAtmEncapsulations, b[kAtmEncapsulation]);

  const uint8_t connection = b[kConnectionType];
  t.ConnectionType = CodeText(kConnectionTypes, connection);
  t.WanEncapsulation = CodeText(kWanEncapsulations, b[kWanEncapsulation]);
  t.ShowWanLogin = connection == kPppoe || connection == kPppoa;
  t.ShowWanDhcp = connection == kMer;
  // MER shows fixed addresses only when its DHCP byte is 0, while IPoA shows them whatever that
  // byte holds. PPPoE and PPPoA show the login instead, and bridging shows none of these rows.
  t.ShowWanAddresses = (connection == kMer && b[kWanDhcp] == 0) || connection == kIpoa;
  if (t.ShowWanDhcp) t.WanDhcp = CodeText(kSwitches, b[kWanDhcp]);
  if (t.ShowWanAddresses) {
    t.WanIp = FormatIpAddress(b + kWanIp);
    t.WanNetMask = FormatIpAddress(b + kWanNetMask);
    t.WanGateway = FormatIpAddress(b + kWanGateway);
  }
  if (t.ShowWanLogin) {
    char text[kWanTextSize];
    common::ReadFixedText(b + kWanUserName, kWanTextLength, text, sizeof text);
    t.WanUserName = text;
    // The password is never shown: a fixed mask says that one is set
    // without telling its length.
    common::ReadFixedText(b + kWanPassword, kWanTextLength, text, sizeof text);
    t.WanPassword = text[0] != '\0' ? "********" : "";
  }

  t.LanIp = FormatIpAddress(b + kLanIp);
  t.LanNetMask = FormatIpAddress(b + kLanNetMask);
  t.LanDhcp = CodeText(kSwitches, b[kLanDhcp]);
  // Only code 1 opens the range; an unknown code shows "?" above and hides it.
  t.ShowLanRange = b[kLanDhcp] == 1;
  if (t.ShowLanRange) {
    t.LanStartIp = FormatIpAddress(b + kLanStartIp);
    t.LanEndIp = FormatIpAddress(b + kLanEndIp);
    t.LeasedHours = Unsigned(common::ReadU16BE(b + kLeasedHours));
  }
  return t;
}

}  // namespace transfer

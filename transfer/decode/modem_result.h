// Modem test results (automatic type 17): an ADSL connection the instrument
// made with its modem: per tone 1..511 the channel characteristic (HLOG),
// quiet-line noise (QLN), S/N and bit load, the modem's report text and the
// set-up block of its ADSL, ATM, WAN and LAN settings. One page, no verdict.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "transfer/decode/frequency_axes.h"
#include "transfer/record/auto_result_slot.h"

namespace transfer {

inline constexpr int kModemReportSize = 2048;
inline constexpr int kModemSetupSize = 92;

// The record's places and the layout of the set-up block. The block is kept
// as the instrument wrote it; every word in it is big-endian, the codes of
// the ADSL settings and the VPI included.
namespace modem {
inline constexpr size_t kSetup = 346;
inline constexpr size_t kHlog = 898;
inline constexpr size_t kQln = 1410;
inline constexpr size_t kSnr = 1922;
inline constexpr size_t kBits = 2434;
inline constexpr size_t kReport = 2690;

inline constexpr size_t kModulation = 0;
inline constexpr size_t kTestMode = 2;
inline constexpr size_t kBitswap = 4;
inline constexpr size_t kSra = 6;
inline constexpr size_t kTrellis = 8;
inline constexpr size_t kVpi = 10;
inline constexpr size_t kVci = 12;
inline constexpr size_t kAalType = 14;
inline constexpr size_t kAtmEncapsulation = 15;
inline constexpr size_t kConnectionType = 16;
inline constexpr size_t kWanEncapsulation = 17;
inline constexpr size_t kWanDhcp = 18;
inline constexpr size_t kWanIp = 19;
inline constexpr size_t kWanNetMask = 23;
inline constexpr size_t kWanGateway = 27;
inline constexpr size_t kWanUserName = 31;
inline constexpr size_t kWanPassword = 52;
inline constexpr size_t kWanTextSize = 21;
inline constexpr size_t kWanTextLength = 20;
inline constexpr size_t kLanIp = 73;
inline constexpr size_t kLanNetMask = 77;
inline constexpr size_t kLanDhcp = 81;
inline constexpr size_t kLanStartIp = 82;
inline constexpr size_t kLanEndIp = 86;
inline constexpr size_t kLeasedHours = 90;
}  // namespace modem

struct ModemResultArea : AutoTypeArea {
  uint8_t SetupBlock[kModemSetupSize];
  uint16_t BandStart, BandCount;
  // Position n holds tone n for n 1..511; position 0 is not used.
  uint16_t ModemToneNumber[kModemTones];
  char ModemToneText[kModemTones][4];
  float ModemFrequency[kModemTones];
  char ModemFrequencyText[kModemTones][9];
  float ModemHlog[kModemTones];
  char ModemHlogText[kModemTones][8];
  float ModemQln[kModemTones];
  char ModemQlnText[kModemTones][8];
  float ModemSnr[kModemTones];
  char ModemSnrText[kModemTones][8];
  float ModemBits[kModemTones];
  char ModemBitsText[kModemTones][3];
  char ModemReport[kModemReportSize];
  uint32_t Verdict = 1, Page = 1;

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return 1; }
  bool PagePresent(int page) const override { return page == 1; }
};

// Decodes the active slot's record into its modem area.
bool PrepareModemResult();
void FormatModemTexts(ModemResultArea& area);

// The report as memo lines: a line feed or a comma ends a piece (dropped),
// at most kModemReportSize characters, up to the first NUL; an unfinished
// piece at the end is a line only when it is not empty.
std::vector<std::string> SplitModemReport(const char* report, size_t size);

// Four address bytes, first byte first, as "%.3u" joined by ".".
std::string FormatIpAddress(const uint8_t* bytes);

// What the set-up view shows of a set-up block: the value texts of its
// rows in the current language and which optional rows are shown.
struct ModemSetupTexts {
  std::string Modulation, TestMode, Bitswap, Sra, Trellis;
  std::string Vpi, Vci, AalType, AtmEncapsulation;
  std::string ConnectionType, WanEncapsulation, WanDhcp, WanIp, WanNetMask, WanGateway, WanUserName, WanPassword;
  std::string LanIp, LanNetMask, LanDhcp, LanStartIp, LanEndIp, LeasedHours;
  bool ShowWanDhcp, ShowWanAddresses, ShowWanLogin;
  bool ShowLanRange;  // start, end, leased time and its unit
};
ModemSetupTexts ReadModemSetup(const uint8_t (&block)[kModemSetupSize]);

}  // namespace transfer

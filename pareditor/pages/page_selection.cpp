/*
 * Translates the state of the chooser's radio groups into a page: its kind, title, boxes, system
 * codes and the applier for its template. SelectPage hands the choice to one branch per kind of
 * system; the branch looks up tables by button index and writes through a Builder, which adds to
 * the title and ORs codes together. RunTemplateApplier then passes the codes to the matching
 * function in Appliers. A loaded set takes another way in: SelectUserDefinedEntry puts Chooser
 * into the user-defined state. Chooser and Appliers are shared globals that InitPageSelection
 * resets.
 */
#include "pareditor/pages/page_selection.h"

#include <cstddef>
#include <vector>

#include "common/lang_text.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

ChooserSelection Chooser;
TemplateAppliers Appliers{};

namespace {

using common::GetLangText;
using common::MultiLangText;

// An item text with the code it ORs into a system code.
struct Coded {
  MultiLangText text;
  uint32_t code;
};

const MultiLangText kModify{"Modify parameters", "Anwenderspezifische Systeme", "Изменить параметры"};
const MultiLangText kAnnexAb{"ITU-T G.992.1 (ANNEX A,B)"};
const MultiLangText kAdslOverIsdn{"ADSL OVER ISDN (B)", "ADSL ÜBER ISDN (B)", "ADSL ВЫШЕ ISDN (B)"};
const MultiLangText kAdslOverPots{"ADSL OVER POTS (A)", "ADSL ÜBER POTS (A)", "ADSL ВЫШЕ POTS (A)"};
const MultiLangText kRate{"RATE", " ", "СКОРОСТЬ"};
const MultiLangText kDown{"DOWN", " ", "ВНИЗ"};
const MultiLangText kUp{"UP", " ", "ВВЕРХ"};
const MultiLangText kAllDigital{"ALL DIGITAL PARALLEL WITH", "VOLLDIGITAL PARALLEL ZU", "ПОЛНОСТЬЮ ЦИФРОВАЯ С"};

// Rows stand in button order, because the radio index is the row index; both band groups of
// AdslBranch use this one table. EC rows carry 0x100000 and FDD rows 0x200000, the same bits as in
// kDuplex.
const Coded kAdslRates[] = {
    {MultiLangText{"EC 6 MBPS"}, 0x100800},  {MultiLangText{"EC 4 MBPS"}, 0x101000},
    {MultiLangText{"EC 2 MBPS"}, 0x101800},  {MultiLangText{"FDD 6 MBPS"}, 0x200800},
    {MultiLangText{"FDD 4 MBPS"}, 0x201000}, {MultiLangText{"FDD 2 MBPS"}, 0x201800},
};
const Coded kLowRates[] = {
    {MultiLangText{"EC 1.5 MBPS"}, 0x102000},  {MultiLangText{"EC 1.0 MBPS"}, 0x102800},
    {MultiLangText{"EC 0.8 MBPS"}, 0x103000},  {MultiLangText{"FDD 1.5 MBPS"}, 0x202000},
    {MultiLangText{"FDD 1.0 MBPS"}, 0x202800}, {MultiLangText{"FDD 0.8 MBPS"}, 0x203000},
};

// ADSL2 and ADSL2+: band plans, with whether an upstream rate is chosen.
enum class Upstream { None, AnnexM, AnnexJ };
struct BandPlan {
  MultiLangText lead;  // "ALL DIGITAL PARALLEL WITH" or empty
  MultiLangText text;
  uint32_t code;
  Upstream upstream;
};
// Rows 0 to 2 belong to RadioGroup3 and rows 3 and 4 to RadioGroup4, so a row added or moved also
// affects the bounds and the offset in Adsl2Branch.
const BandPlan kAdsl2Bands[] = {
    {MultiLangText{""}, MultiLangText{"ADSL2 OVER ISDN (B)", "ADSL2 ÜBER ISDN (B)", "ADSL2 ВЫШЕ ISDN (B)"}, 0x1000000,
     Upstream::None},
    {MultiLangText{""}, MultiLangText{"ADSL2 OVER POTS (A)", "ADSL2 ÜBER POTS (A)", "ADSL2 ВЫШЕ POTS (A)"}, 0x3000000,
     Upstream::None},
    {MultiLangText{""}, MultiLangText{"ADSL2 OVER POTS (M)", "ADSL2 ÜBER POTS (M)", "ADSL2 ВЫШЕ POTS (M)"}, 0x4000000,
     Upstream::AnnexM},
    {kAllDigital, MultiLangText{"ADSL2 OVER ISDN (J)", "ADSL2 ÜBER ISDN (J)", "ADSL2 ВЫШЕ ISDN (J)"}, 0x2000000,
     Upstream::AnnexJ},
    {kAllDigital, MultiLangText{"ADSL2 OVER POTS (I)", "ADSL2 ÜBER POTS (I)", "ADSL2 ВЫШЕ POTS (I)"}, 0x5000000,
     Upstream::None},
};
// Must keep the order and the number of rows of kAdsl2Bands, as Adsl2Branch picks between the two
// with one expression and one index. The codes are equal too; the leading digit of the system code
// tells ADSL2 from ADSL2+.
const BandPlan kAdsl2PlusBands[] = {
    {MultiLangText{""}, MultiLangText{"ADSL2+ OVER ISDN (B)", "ADSL2+ ÜBER ISDN (B)", "ADSL2+ ВЫШЕ ISDN (B)"},
     0x1000000, Upstream::None},
    {MultiLangText{""}, MultiLangText{"ADSL2+ OVER POTS (A)", "ADSL2+ ÜBER POTS (A)", "ADSL2+ ВЫШЕ POTS (A)"},
     0x3000000, Upstream::None},
    {MultiLangText{""}, MultiLangText{"ADSL2+ OVER POTS (M)", "ADSL2+ ÜBER POTS (M)", "ADSL2+ ВЫШЕ POTS (M)"},
     0x4000000, Upstream::AnnexM},
    {kAllDigital, MultiLangText{"ADSL2+ OVER ISDN (J)", "ADSL2+ ÜBER ISDN (J)", "ADSL2+ ВЫШЕ ISDN (J)"}, 0x2000000,
     Upstream::AnnexJ},
    {kAllDigital, MultiLangText{"ADSL2+ OVER POTS (I)", "ADSL2+ ÜBER POTS (I)", "ADSL2+ ВЫШЕ POTS (I)"}, 0x5000000,
     Upstream::None},
};
const Coded kDuplex[] = {{MultiLangText{"EC"}, 0x100000}, {MultiLangText{"FDD"}, 0x200000}};
const Coded kAdsl2Down[] = {
    {MultiLangText{"4096 KBPS"}, 0x100}, {MultiLangText{"6144 KBPS"}, 0x200}, {MultiLangText{"8192 KBPS"}, 0x300}};
const Coded kAdsl2PlusDown[] = {
    {MultiLangText{"8192 KBPS"}, 0x300}, {MultiLangText{"16.4 MBPS"}, 0x400}, {MultiLangText{"24.6 MBPS"}, 0x500}};
// The three upstream tables share one code sequence that rises by 4 with the rate across all of
// them: 996 KBPS is 0x08 here, 1024 KBPS is 0x0C in kUpAnnexJ, 1224 KBPS is 0x10 here again. They
// need equal row counts for the choice in Adsl2Branch to compile.
const Coded kUpAnnexM[] = {
    {MultiLangText{"768 KBPS"}, 0x04},  {MultiLangText{"996 KBPS"}, 0x08},  {MultiLangText{"1224 KBPS"}, 0x10},
    {MultiLangText{"1452 KBPS"}, 0x18}, {MultiLangText{"1680 KBPS"}, 0x20}, {MultiLangText{"1908 KBPS"}, 0x28},
    {MultiLangText{"2136 KBPS"}, 0x30}, {MultiLangText{"2364 KBPS"}, 0x38}, {MultiLangText{"2592 KBPS"}, 0x40},
};
const Coded kUpAnnexJ[] = {
    {MultiLangText{"768 KBPS"}, 0x04},  {MultiLangText{"1024 KBPS"}, 0x0C}, {MultiLangText{"1280 KBPS"}, 0x14},
    {MultiLangText{"1536 KBPS"}, 0x1C}, {MultiLangText{"1792 KBPS"}, 0x24}, {MultiLangText{"2048 KBPS"}, 0x2C},
    {MultiLangText{"2304 KBPS"}, 0x34}, {MultiLangText{"2560 KBPS"}, 0x3C}, {MultiLangText{"2816 KBPS"}, 0x44},
};
const Coded kUpAdsl2Plus[] = {
    {MultiLangText{"1024 KBPS"}, 0x0C}, {MultiLangText{"1280 KBPS"}, 0x14}, {MultiLangText{"1536 KBPS"}, 0x1C},
    {MultiLangText{"1792 KBPS"}, 0x24}, {MultiLangText{"2048 KBPS"}, 0x2C}, {MultiLangText{"2304 KBPS"}, 0x34},
    {MultiLangText{"2560 KBPS"}, 0x3C}, {MultiLangText{"2816 KBPS"}, 0x44}, {MultiLangText{"3072 KBPS"}, 0x48},
};

struct HdslVariant {
  MultiLangText text;
  int32_t pageKind;
  uint32_t code;
  uint32_t subCode;
};
const HdslVariant kHdsl[] = {
    {MultiLangText{"HDSL 1 PAIR 2B1Q", "HDSL 1 PAAR 2B1Q", "HDSL 1 ПАРА 2B1Q"}, 1, 1, 0x10000000},
    {MultiLangText{"HDSL 1 PAIR CAP", "HDSL 1 PAAR CAP", "HDSL 1 ПАРА CAP"}, 1, 1, 0x20000000},
    {MultiLangText{"HDSL 2 PAIR 2B1Q", "HDSL 2 PAAR 2B1Q", "HDSL 2 ПАРЫ 2B1Q"}, 3, 2, 0x10000000},
    {MultiLangText{"HDSL 2 PAIR CAP", "HDSL 2 PAAR CAP", "HDSL 2 ПАРЫ CAP"}, 3, 2, 0x20000000},
};

// One SHDSL mode with its own rate list, as the lists differ in length and content. The field
// pairs holds the number from the 2W or 4W of the text: 2 opens the one-pair page, 4 the two-pair
// page.
struct ShdslMode {
  MultiLangText text;
  int32_t pairs;
  uint32_t mode;
  std::vector<Coded> rates;
};
// Rows 0 and 1 are reached through RadioGroup3, rows 2 to 5 through RadioGroup4. The code of a
// rate depends on the wire count: 1024 KBPS is 0x400 in a 2W mode and 0x1000 in a 4W mode.
const ShdslMode kShdslModes[] = {
    {MultiLangText{"16-TCPAM 2W"}, 2, 1,
     {{MultiLangText{"256 KBPS"}, 0x100}, {MultiLangText{"512 KBPS"}, 0x200}, {MultiLangText{"768 KBPS"}, 0x300},
      {MultiLangText{"1024 KBPS"}, 0x400}, {MultiLangText{"1280 KBPS"}, 0x500}, {MultiLangText{"1536 KBPS"}, 0x600},
      {MultiLangText{"2048 KBPS"}, 0x700}, {MultiLangText{"2304 KBPS"}, 0x800}}},
    {MultiLangText{"16-TCPAM 4W"}, 4, 2,
     {{MultiLangText{"512 KBPS"}, 0xF00}, {MultiLangText{"1024 KBPS"}, 0x1000}, {MultiLangText{"1536 KBPS"}, 0x1100},
      {MultiLangText{"2048 KBPS"}, 0x1200}, {MultiLangText{"2560 KBPS"}, 0x1300}, {MultiLangText{"3072 KBPS"}, 0x1400},
      {MultiLangText{"4096 KBPS"}, 0x1500}, {MultiLangText{"4608 KBPS"}, 0x1600}}},
    {MultiLangText{"16-UCPAM 2W"}, 2, 3,
     {{MultiLangText{"512 KBPS"}, 0x200}, {MultiLangText{"1024 KBPS"}, 0x400}, {MultiLangText{"2048 KBPS"}, 0x700},
      {MultiLangText{"3848 KBPS"}, 0xB00}}},
    {MultiLangText{"16-UCPAM 4W"}, 4, 4,
     {{MultiLangText{"1024 KBPS"}, 0x1000}, {MultiLangText{"2048 KBPS"}, 0x1200}, {MultiLangText{"4096 KBPS"}, 0x1500},
      {MultiLangText{"7696 KBPS"}, 0x1800}}},
    {MultiLangText{"32-UCPAM 2W"}, 2, 5,
     {{MultiLangText{"768 KBPS"}, 0x300}, {MultiLangText{"1536 KBPS"}, 0x600}, {MultiLangText{"3840 KBPS"}, 0xA00},
      {MultiLangText{"5696 KBPS"}, 0xC00}}},
    {MultiLangText{"32-UCPAM 4W"}, 4, 6,
     {{MultiLangText{"1536 KBPS"}, 0x1100}, {MultiLangText{"3072 KBPS"}, 0x1400}, {MultiLangText{"7680 KBPS"}, 0x1700},
      {MultiLangText{"11392 KBPS"}, 0x1900}}},
};
// These digits lie between the mode, 1 to 6, and the rate codes from 0x100 up, so the three can be
// ORed into one sub code without overlapping.
const Coded kGauges[] = {{MultiLangText{"0.4 mm"}, 0x10},
                         {MultiLangText{"0.5 mm"}, 0x20},
                         {MultiLangText{"0.6 mm"}, 0x30},
                         {MultiLangText{"0.9 mm"}, 0x40}};

const Coded kVoiceModems[] = {
    {MultiLangText{"POTS OR MODEM ITU-T V.26 2.4 kbit/s"}, 0x10000},
    {MultiLangText{"FAXIMILIE MODEM ITU-T V.17 14.4 kbit/s"}, 0x20000},
    {MultiLangText{"ANALOGUE MODEM ITU-T V.92 56 kbit/s"}, 0x30000},
};

const Coded kDtAdslRates[] = {
    {MultiLangText{"FDD 6656 KBPS"}, 0x4C}, {MultiLangText{"FDD 3456 KBPS"}, 0x50},
    {MultiLangText{"FDD 2304 KBPS"}, 0x54}, {MultiLangText{"FDD 1728 KBPS"}, 0x58},
    {MultiLangText{"FDD 1184 KBPS"}, 0x5C}, {MultiLangText{"FDD  864 KBPS"}, 0x60},
    {MultiLangText{"FDD  448 KBPS"}, 0x64},
};
const Coded kDtAdsl2PlusRates[] = {
    {MultiLangText{"17696 KBPS"}, 0x68}, {MultiLangText{"12096 KBPS"}, 0x6C}, {MultiLangText{"6656 KBPS"}, 0x70},
    {MultiLangText{"3456 KBPS"}, 0x74},  {MultiLangText{"2304 KBPS"}, 0x78},  {MultiLangText{"1728 KBPS"}, 0x7C},
    {MultiLangText{"1184 KBPS"}, 0x80},  {MultiLangText{"864 KBPS"}, 0x84},   {MultiLangText{"448 KBPS"}, 0x88},
};

// The user-defined state: title piece and page of each set type item.
struct UserPage {
  MultiLangText text;
  int32_t pageKind;
  uint16_t boxes;
};
// Row order must match kTypes in SelectUserDefinedEntry, since SetTypeItem indexes both, and each
// page kind must agree with PageKindOfSetType; otherwise a loaded set would get the title and
// boxes of another page.
const UserPage kUserPages[] = {
    {MultiLangText{"ADSL DMT"}, 2, kAdslBoxes},
    {MultiLangText{"DSL 1 PAIR", "DSL 1 PAAR", "DSL 1 ПАРА"}, 1, kSysParBox | kCableBox1},
    {MultiLangText{"DSL 2 PAIR", "DSL 2 PAAR", "DSL 2 ПАРЫ"}, 3, kDslBoxes},
    {MultiLangText{"VOICE FR.", "TONEFR.", "ТОНАЛЬНОЙ Ч."}, 7, kSysParBox | kCableBox1},
    {MultiLangText{"UK SYSTEM"}, 12, kUkSysParBox | kUkCableBox1 | kUkCableBox3},
};

const MultiLangText kDtAdsl{"ADSL OVER ISDN DT SYSTEMS", "ADSL ÜBER ISDN DT SYSTEME", "ADSL ВЫШЕ ISDN DT СИСТЕМЫ"};
const MultiLangText kDtG9921{"ITU-T G.992.1 (B)"};
const MultiLangText kDtAdsl2Plus{"ADSL2+ OVER ISDN (B) DT SYSTEMS", "ADSL2+ ÜBER ISDN (B) DT SYSTEME",
                                 "ADSL2+ ВЫШЕ ISDN (B) DT СИСТЕМЫ"};
const MultiLangText kReadsl2{"READSL2"};
const MultiLangText kWideBand{"WIDE BAND UP", "BREITBAND UP", "ШИРОКАЯ ПОЛОСА UP"};
const MultiLangText kNarrowBand{"NARROW BAND UP", "SCHMALBAND UP", "УЗКАЯ ПОЛОСА UP"};
const MultiLangText kGlite{"ADSL G-LITE"};
const MultiLangText kAllDigitalI{"ALL DIGITAL (I)", "VOLLDIGITAL (I)", "ПОЛНОСТЬЮ ЦИФРОВАЯ (I)"};
const MultiLangText kShdsl{"SHDSL SYSTEMS", "SHDSL SYSTEME", "СИСТЕМЫ SHDSL"};
const MultiLangText kIsdn{"ISDN SYSTEMS", "ISDN SYSTEME", "СИСТЕМЫ ISDN"};
const MultiLangText kBasicRate{"BASIC RATE", "BASISANSCHLUSS", "БАЗОВЫЙ ДОСТУП"};
const MultiLangText kPrimaryRate{"PRIMARY RATE", "PRIMÄRMULTIPLEXANSCHLUSS", "ПЕРВИЧНЫЙ ДОСТУП"};
const MultiLangText kVoice{"VOICE FR. SYSTEMS", "TONFREQUENZ SYSTEME", "СИСТЕМЫ ТОНАЛЬНОЙ Ч."};

// Null for -1, a group without a selection, and for an index past the table, so callers can pass a
// raw radio index and test or forward the result.
template <class T, size_t N>
const T* Item(const T (&table)[N], int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < N ? &table[index] : nullptr;
}

// Writes into the PageSelection it was given, which must outlive it. The title grows in call
// order, while codes are ORed, so their order is free but a bit once set stays set.
class Builder {
 public:
  explicit Builder(PageSelection& s) : s_(s) {}
  void Add(const MultiLangText& piece) { s_.title += GetLangText(piece); }
  // The separators are the same in every language.
  void Plain(const char* separator) { s_.title += separator; }
  // A coded item: its text in the title, its code into field.
  void Add(const Coded* item, uint32_t& field) {
    if (!item) return;
    Add(item->text);
    field |= item->code;
  }
  // These boxes shown, every other page box hidden.
  void Boxes(uint16_t shown) {
    s_.showBoxes = shown;
    s_.hideBoxes = static_cast<uint16_t>((kDslBoxes | kAdslBoxes | kUkBoxes) & ~shown);
  }

 private:
  PageSelection& s_;
};

// Unless RadioGroup2 is 0 or 1, the page kind, code and applier stay as they were, yet the ADSL
// boxes are still set. With RadioGroup2 at 1 and RadioGroup5 at 2 the code is 0x30000000 | 0x70 =
// 0x30000070 and the page is 9.
void DtBranch(const ChooserSelection& c, PageSelection& s, Builder& b) {
  if (c.RadioGroup2 == 0) {
    s.pageKind = 2;
    s.dtSystemCode |= 0x10000000;
    b.Add(kDtAdsl);
    b.Plain(" ");
    b.Add(kDtG9921);
    b.Plain(" ");
    b.Add(Item(kDtAdslRates, c.RadioGroup5), s.dtSystemCode);
    s.applier = TemplateApplier::Dt;
  } else if (c.RadioGroup2 == 1) {
    s.pageKind = 9;
    s.dtSystemCode |= 0x30000000;
    b.Add(kDtAdsl2Plus);
    b.Plain(" ");
    b.Add(Item(kDtAdsl2PlusRates, c.RadioGroup5), s.dtSystemCode);
    s.applier = TemplateApplier::Dt;
  }
  b.Boxes(kAdslBoxes);
}

void UserDefinedBranch(const ChooserSelection& c, PageSelection& s, Builder& b) {
  // SelectPage has already put in the prefix with two blanks; the title is begun anew with one.
  s.title.clear();
  b.Add(kModify);
  b.Plain(": ");
  if (const UserPage* page = Item(kUserPages, c.SetTypeItem)) {
    b.Add(page->text);
    s.pageKind = page->pageKind;
    b.Boxes(page->boxes);
  } else {
    s.hideBoxes = kUkBoxes;
  }
}

// RadioGroup3 decides the band: a selection in it means ISDN, and -1 turns to RadioGroup4 and
// POTS. With RadioGroup2 at 0 and RadioGroup3 at 1 the code becomes 0x10000000 | 0x10000 |
// 0x1000000 | 0x101000 = 0x11111000, and the title ends in EC 4 MBPS.
void AdslBranch(const ChooserSelection& c, PageSelection& s, Builder& b) {
  s.pageKind = 2;
  s.systemCode |= 0x10000000;
  if (c.RadioGroup2 == 0 || c.RadioGroup2 == 1) {
    s.systemCode |= c.RadioGroup2 == 0 ? 0x10000u : 0x20000u;
    const Coded* rate = nullptr;
    const MultiLangText* band = nullptr;
    uint32_t bandCode = 0;
    if (c.RadioGroup3 != -1) {
      rate = Item(kAdslRates, c.RadioGroup3);
      band = &kAdslOverIsdn;
      bandCode = 0x1000000;
    } else {
      rate = Item(kAdslRates, c.RadioGroup4);
      band = &kAdslOverPots;
      bandCode = 0x3000000;
    }
    if (rate) {
      b.Add(kAnnexAb);
      b.Plain(" ");
      b.Add(*band);
      b.Plain(" ");
      b.Add(rate, s.systemCode);
      s.systemCode |= bandCode;
    }
  }
  s.applier = TemplateApplier::Adsl;
  b.Boxes(kAdslBoxes);
}

// ADSL2 and ADSL2+.
void Adsl2Branch(const ChooserSelection& c, PageSelection& s, Builder& b, bool plus) {
  // Example for ADSL2+: RadioGroup3 at 2 gives 0x4000000, RadioGroup2 at 0 gives 0x100000 for EC,
  // RadioGroup5 at 1 gives 0x400 for 16.4 MBPS and RadioGroup6 at 0 gives 0x0C for 1024 KBPS.
  // Together with 0x30000000 the code is 0x3410040C.
  s.pageKind = plus ? 9 : 8;
  s.systemCode |= plus ? 0x30000000u : 0x20000000u;
  const auto& bands = plus ? kAdsl2PlusBands : kAdsl2Bands;
  // Both bounds are needed because the table holds the rows of both groups: RadioGroup3 at 3 would
  // run into the RadioGroup4 rows, and RadioGroup4 at -1 would become row 2, the annex M plan.
  const BandPlan* band = c.RadioGroup3 != -1 ? (c.RadioGroup3 <= 2 ? Item(bands, c.RadioGroup3) : nullptr)
                                             : (c.RadioGroup4 >= 0 ? Item(bands, c.RadioGroup4 + 3) : nullptr);
  if (band) {
    if (band->lead.Record()[0] != '\0') {
      b.Add(band->lead);
      b.Plain(" ");
    }
    b.Add(band->text);
    s.systemCode |= band->code;
  }
  b.Plain(" ");
  b.Add(Item(kDuplex, c.RadioGroup2), s.systemCode);
  b.Plain(" ");
  b.Add(kRate);
  b.Plain("_");
  b.Add(kDown);
  b.Plain(" ");
  b.Add(Item(plus ? kAdsl2PlusDown : kAdsl2Down, c.RadioGroup5), s.systemCode);
  if (band && band->upstream != Upstream::None) {
    b.Plain(" ");
    b.Add(kRate);
    b.Plain("_");
    b.Add(kUp);
    b.Plain(" ");
    const auto& up = plus ? kUpAdsl2Plus : band->upstream == Upstream::AnnexM ? kUpAnnexM : kUpAnnexJ;
    b.Add(Item(up, c.RadioGroup6), s.systemCode);
  }
  s.applier = plus ? TemplateApplier::Adsl2Plus : TemplateApplier::Adsl2;
  b.Boxes(kAdslBoxes);
}

// READSL2 and ADSL G-LITE: a band from either variant group, then its rate.
void LowRateBranch(const ChooserSelection& c, PageSelection& s, Builder& b, bool glite) {
  s.pageKind = glite ? 11 : 10;
  s.systemCode |= glite ? 0x50000000u : 0x40000000u;
  b.Add(glite ? kGlite : kReadsl2);
  b.Plain(" ");
  // The group that holds the selection decides the band, the index in it the rate. READSL2 with
  // RadioGroup3 at -1 and RadioGroup4 at 4 gives 0x40000000 | 0x8000000 | 0x202800 = 0x48202800,
  // narrow band with FDD 1.0 MBPS.
  const bool first = c.RadioGroup3 != -1;
  const Coded* rate = Item(kLowRates, first ? c.RadioGroup3 : c.RadioGroup4);
  if (rate) {
    if (glite) {
      b.Add(first ? kAdslOverPots : kAllDigitalI);
      s.systemCode |= first ? 0x3000000u : 0x6000000u;
    } else {
      b.Add(first ? kWideBand : kNarrowBand);
      s.systemCode |= first ? 0x7000000u : 0x8000000u;
    }
    b.Plain(" ");
    b.Add(rate, s.systemCode);
  }
  s.applier = glite ? TemplateApplier::Glite : TemplateApplier::Readsl2;
  b.Boxes(kAdslBoxes);
}

// Without a variant the page kind stays as it came in and the one-pair boxes are shown.
void HdslBranch(const ChooserSelection& c, PageSelection& s, Builder& b) {
  s.systemCode |= 0x60000000;
  const HdslVariant* v = Item(kHdsl, c.RadioGroup3);
  if (v) {
    b.Add(v->text);
    s.pageKind = v->pageKind;
    s.systemCode |= v->code;
    s.systemSubCode |= v->subCode;
  }
  s.applier = TemplateApplier::Hdsl;
  b.Boxes(v && v->pageKind == 3 ? kDslBoxes : kSysParBox | kCableBox1);
}

// The sub code is put together from mode, rate and gauge. With RadioGroup3 at -1, RadioGroup4 at 1
// picks 16-UCPAM 4W with mode 4, RadioGroup5 at 2 adds 0x1500 and RadioGroup6 at 1 adds 0x20,
// which makes 0x1524 on page 3.
void ShdslBranch(const ChooserSelection& c, PageSelection& s, Builder& b) {
  s.systemCode |= 0x70000000;
  b.Add(kShdsl);
  b.Plain(" ");
  const bool tcpam = c.RadioGroup3 != -1;
  // RadioGroup3 stops at row 1, and RadioGroup4 at -1 must be refused, since adding 2 would turn
  // it into row 1, 16-TCPAM 4W.
  const ShdslMode* mode = tcpam ? (c.RadioGroup3 <= 1 ? Item(kShdslModes, c.RadioGroup3) : nullptr)
                                : (c.RadioGroup4 >= 0 ? Item(kShdslModes, c.RadioGroup4 + 2) : nullptr);
  if (mode) {
    b.Add(mode->text);
    s.pageKind = mode->pairs == 4 ? 3 : 1;
    s.shdslPairs = mode->pairs;
    s.systemSubCode |= mode->mode;
    b.Plain(" ");
    if (c.RadioGroup5 >= 0 && static_cast<size_t>(c.RadioGroup5) < mode->rates.size()) {
      b.Add(&mode->rates[c.RadioGroup5], s.systemSubCode);
    }
    b.Plain(" ");
    if (!tcpam) b.Add(Item(kGauges, c.RadioGroup6), s.systemSubCode);
  }
  s.applier = TemplateApplier::Shdsl;
  b.Boxes(mode && mode->pairs == 4 ? kDslBoxes : kSysParBox | kCableBox1);
}

void IsdnBranch(const ChooserSelection& c, PageSelection& s, Builder& b) {
  s.systemCode |= 0x80000000;
  b.Add(kIsdn);
  b.Plain(" ");
  bool primary = false;
  if (c.RadioGroup3 == 0) {
    b.Add(kBasicRate);
    s.pageKind = 1;
    s.systemSubCode |= 0x100000;
  } else if (c.RadioGroup3 == -1) {
    // Here -1 is a choice of its own, primary rate, not a missing one. Indexes other than 0 and -1
    // leave the page kind and sub code alone and get the one-pair boxes.
    b.Add(kPrimaryRate);
    s.pageKind = 3;
    s.systemSubCode |= 0x200000;
    primary = true;
  }
  s.applier = TemplateApplier::Isdn;
  b.Boxes(primary ? kDslBoxes : kSysParBox | kCableBox1);
}

void VoiceBranch(const ChooserSelection& c, PageSelection& s, Builder& b) {
  s.pageKind = 7;
  s.systemCode |= 0x90000000;
  b.Add(kVoice);
  b.Plain(" ");
  b.Add(Item(kVoiceModems, c.RadioGroup3), s.systemSubCode);
  s.applier = TemplateApplier::Voice;
  b.Boxes(kSysParBox | kCableBox1);
}

}  // namespace

// Takes the chooser to the user-defined state for a set type. With DTAGRadioGroup and RadioGroup1
// both at -1, SelectPage ends up in UserDefinedBranch, which reads SetTypeItem. A type not in the
// list gives false and changes nothing.
bool SelectUserDefinedEntry(int32_t setType) {
  static constexpr int32_t kTypes[] = {kSetTypeAdsl, kSetTypeDsl1, kSetTypeDsl2, kSetTypeVoice, kSetTypeUk};
  for (int32_t item = 0; item < 5; ++item) {
    if (kTypes[item] != setType) continue;
    if (Editor.SelectChooserEntry) Editor.SelectChooserEntry(item);
    Chooser.DTAGRadioGroup = -1;
    Chooser.RadioGroup1 = -1;
    Chooser.SetTypeItem = item;
    return true;
  }
  return false;
}

// 0 means no page. ADSL gives 2 whatever page the set was made on, so this does not undo
// SetTypeOfPage: page 9 becomes the ADSL type, and that type becomes page 2.
int32_t PageKindOfSetType(int32_t setType) {
  switch (setType) {
    case kSetTypeAdsl: return 2;
    case kSetTypeDsl1: return 1;
    case kSetTypeDsl2: return 3;
    case kSetTypeVoice: return 7;
    case kSetTypeUk: return 12;
    default: return 0;
  }
}

int32_t SetTypeOfPage(int32_t pageKind, int32_t current) {
  switch (pageKind) {
    case 1: return kSetTypeDsl1;
    case 2:
    case 8:
    case 9:
    case 10:
    case 11: return kSetTypeAdsl;
    case 3: return kSetTypeDsl2;
    case 7: return kSetTypeVoice;
    case 12: return kSetTypeUk;
    default: return current;
  }
}

// Computes the result from its arguments and the current language, leaving Chooser and Appliers
// alone. The page kind starts as the current one, so a branch that finds no valid choice can keep
// it. A selection in DTAGRadioGroup outranks RadioGroup1.
PageSelection SelectPage(const ChooserSelection& c, int32_t currentPageKind) {
  PageSelection s;
  s.pageKind = currentPageKind;
  Builder b(s);
  b.Add(kModify);
  b.Plain(": ");
  b.Plain(" ");
  if (c.DTAGRadioGroup != -1) {
    DtBranch(c, s, b);
    return s;
  }
  switch (c.RadioGroup1) {
    case -1: UserDefinedBranch(c, s, b); break;
    case 0: AdslBranch(c, s, b); break;
    case 1: Adsl2Branch(c, s, b, false); break;
    case 2: Adsl2Branch(c, s, b, true); break;
    case 3: LowRateBranch(c, s, b, false); break;
    case 4: LowRateBranch(c, s, b, true); break;
    case 5: HdslBranch(c, s, b); break;
    case 6: ShdslBranch(c, s, b); break;
    case 7: IsdnBranch(c, s, b); break;
    case 8: VoiceBranch(c, s, b); break;
    default: break;
  }
  return s;
}

// Runs the applier that SelectPage chose, with the code that belongs to it: the system code for
// the ADSL kinds, the sub code for ISDN and voice, both for HDSL, and the wire count with the sub
// code for SHDSL.
void RunTemplateApplier(const PageSelection& s, int32_t keepName) {
  const TemplateAppliers& a = Appliers;
  const uint32_t code = s.systemCode;
  // Covers the appliers that take a single code; one that is not connected is reported instead of
  // being called through a null pointer.
  auto one = [&](void (*apply)(uint32_t, int32_t), uint32_t value) {
    if (apply) {
      apply(value, keepName);
    } else {
      ReportError(kErrorProgram);
    }
  };
  switch (s.applier) {
    case TemplateApplier::None: break;
    case TemplateApplier::Adsl: one(a.ApplyAdslTemplate, code); break;
    case TemplateApplier::Adsl2: one(a.ApplyAdsl2Template, code); break;
    case TemplateApplier::Adsl2Plus: one(a.ApplyAdsl2PlusTemplate, code); break;
    case TemplateApplier::Readsl2: one(a.ApplyReadsl2Template, code); break;
    case TemplateApplier::Glite: one(a.ApplyGliteTemplate, code); break;
    case TemplateApplier::Isdn: one(a.ApplyIsdnTemplate, s.systemSubCode); break;
    case TemplateApplier::Voice: one(a.ApplyVoiceTemplate, s.systemSubCode); break;
    case TemplateApplier::Dt: one(a.ApplyDtTemplate, s.dtSystemCode); break;
    case TemplateApplier::Hdsl:
      if (a.ApplyHdslTemplate) {
        a.ApplyHdslTemplate(code, s.systemSubCode, keepName);
      } else {
        ReportError(kErrorProgram);
      }
      break;
    case TemplateApplier::Shdsl:
      if (a.ApplyShdslTemplate) {
        a.ApplyShdslTemplate(s.shdslPairs, s.systemSubCode, keepName);
      } else {
        ReportError(kErrorProgram);
      }
      break;
  }
}

// Must run before the appliers are connected, as it drops all connections.
void InitPageSelection() {
  Chooser = ChooserSelection{};
  Appliers = TemplateAppliers{};
}

}  // namespace pareditor

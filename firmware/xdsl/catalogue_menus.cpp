/*
 * Defines the catalogue menus as constant tables and opens them. A table row joins a position and
 * a text with a start action and, for most systems, a function that draws the row's details; these
 * functions are templates, so the row's indexes are fixed at compile time. The Run functions hand
 * a table to RunMenu. Where a soft key can change the standard or the number of wires, they loop
 * and choose the table again as long as kReopenMenu is set in the shared switches.
 */
#include "firmware/xdsl/catalogue_menus.h"

#include "firmware/core/hardware.h"
#include "firmware/core/lcd_literal.h"
#include "firmware/core/menu_records.h"
#include "firmware/xdsl/band_plan_pictures.h"
#include "firmware/xdsl/fixed_systems.h"
#include "firmware/xdsl/system_catalogue.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace {

using namespace menu_records;

// A group of the ADSL, READSL2 and G-LITE menus: its EC / FDD entry pair,
// the rates of its rows (FDD rows first, then EC, in the same order) and the
// band pictures of its FDD and EC rows.
struct AdslMenuGroup {
  // Index of the EC entry in SystemCatalogue; the FDD entry has to follow directly after it.
  int entry;
  // Indexed by the row modulo 3, so an FDD row and the EC row three places below it share their
  // rates.
  std::uint16_t down[3];
  std::uint16_t up[3];
  std::uint8_t pictureFdd;
  std::uint8_t pictureEc;
};
// The first index is the menu constant and the second the group's position on the screen, upper
// group first. AdslRowLimits is indexed the same way, so reordering one table means reordering the
// other.
constexpr AdslMenuGroup kAdslGroups[kAdslMenuCount][2] = {
    {{kEntryAdslIsdn, {2048, 4096, 6144}, {256, 384, 640}, 6, 1},
     {kEntryAdslPots, {2048, 4096, 6144}, {256, 384, 640}, 7, 2}},
    {{kEntryEtsiIsdn, {2048, 4096, 6144}, {256, 384, 640}, 17, 1},
     {kEntryEtsiPots, {2048, 4096, 6144}, {256, 384, 640}, 7, 2}},
    {{kEntryReadsl2Wide, {768, 1024, 1536}, {384, 416, 448}, 6, 1},
     {kEntryReadsl2Narrow, {768, 1024, 1536}, {192, 192, 192}, 6, 1}},
    {{kEntryGLitePots, {768, 1024, 1536}, {160, 192, 256}, 7, 2},
     {kEntryGLiteDigital, {768, 1024, 1536}, {384, 512, 640}, 7, 2}},
};

// Rows 0 to 2 are FDD and 3 to 5 EC. Row 4 of the first ITU-T group uses the EC entry itself,
// rates 4096 and 384, and picture 1. The limits are taken by the full row number, since FDD and EC
// have separate sets.
template <int Menu, int Group, int Row>
void AdslRowKind() {
  const AdslMenuGroup& group = kAdslGroups[Menu][Group];
  constexpr bool fdd = Row < 3;
  DrawAdslSystemItem(0, &SystemCatalogue[static_cast<std::size_t>(group.entry + (fdd ? 1 : 0))],
                     &AdslRowLimits[Menu][Group][Row], group.down[Row % 3], group.up[Row % 3],
                     fdd ? group.pictureFdd : group.pictureEc);
}

// The ADSL2 and ADSL2+ rows B, A, M, J, I by their code; pictures 11-15
// stand for the row's EC / FDD pair.
template <std::uint8_t Code>
void AdslRowKind() {
  // The last digit of the code selects the picture: 21 and 31 give 11, 23 and 33 give 15, 25 and
  // 35 give 13. A code ending in 0 or in 6 to 9 would fall outside the array.
  static constexpr std::uint8_t kPictures[5] = {11, 12, 15, 14, 13};
  // Applies to the ADSL2+ codes only, and comes before the drawing call so that the preset is in
  // place when the item is drawn.
  if (Code >= 31) ApplySubversionPreset();
  DrawAdslSystemItem(Code, nullptr, nullptr, 0, 0, kPictures[Code % 10 - 1]);
}

// Itu 1: the ITU-T table and sets; 0: the ETSI table, sets by gauge.
template <int Itu, int Entry>
void ShdslRowKind() {
  if (Itu != 0) {
    DrawShdslSystemItem(ShdslItuCatalogue[Entry], ShdslItuLimits[Entry]);
  } else {
    // A gauge outside the table falls back to the first set, which keeps the index into the ETSI
    // limits valid.
    const int gauge = ShdslGauge >= 0 && ShdslGauge < kShdslGauges ? ShdslGauge : 0;
    DrawShdslSystemItem(ShdslEtsiCatalogue[Entry], ShdslEtsiLimits[gauge][Entry]);
  }
}

// The HDSL and ISDN rows show their band over the generic picture.
template <int Row>
void HdslIsdnRowKind() {
  // Rows 0 to 3 belong to the HDSL menu and 4 and 5 to the ISDN menu; the order has to match the
  // row numbers used in those tables.
  static constexpr const char* kBands[6] = {
      "0 - 485¦3kHz¦8"_lcd,  "33 - 420¦3kHz¦8"_lcd, "0 - 292¦3kHz¦8"_lcd,
      "22 - 255¦3kHz¦8"_lcd, "10 - 50¦3kHz¦8"_lcd,  "0 - 2048¦3kHz¦8"_lcd,
  };
  // The picture is drawn first because the band text is placed on top of it.
  DrawPackedBitmap(GenericBandPicture(), 23, 80, kPlane0);
  DrawPlane = kPlane0;
  SetTextPosition(210, 135);
  LcdPrintf("%s", kBands[Row]);
}

// Gives the rows of all four menus the same start action, so that only position, text and drawing
// function differ.
template <int Menu, int Group, int Row>
constexpr MenuItem AdslRow(std::int32_t x, std::uint8_t y, TextId id) {
  return At(x, y, id, StartCatalogueAdsl, AdslRowKind<Menu, Group, Row>);
}

// FDD 2, 4, 6 then EC 2, 4, 6 (or the READSL2 and G-LITE rates).
#define VKT_ADSL_GROUP(menu, group, y, text)                                                                   \
  AdslRow<menu, group, 0>(30, y, text), AdslRow<menu, group, 1>(30, kNext, text + 1),                         \
      AdslRow<menu, group, 2>(30, kNext, text + 2), AdslRow<menu, group, 3>(30, kNext, text + 3),              \
      AdslRow<menu, group, 4>(30, kNext, text + 4), AdslRow<menu, group, 5>(30, kNext, text + 5)

// The ADSL2 and ADSL2+ rows B, A, M (from y 60), J, I (from y 160) by code.
#define VKT_ADSL2_ROWS(first, text)                                                                                    \
  At(20, 60, text, StartCatalogueAdsl, AdslRowKind<first>),                                                            \
      At(20, kNext, text + 1, StartCatalogueAdsl, AdslRowKind<first + 1>),                                             \
      At(20, kNext, text + 2, StartCatalogueAdsl, AdslRowKind<first + 2>),                                             \
      At(20, 160, text + 3, StartCatalogueAdsl, AdslRowKind<first + 3>),                                               \
      At(20, kNext, text + 4, StartCatalogueAdsl, AdslRowKind<first + 4>)

}  // namespace

// Each group takes six consecutive text ids starting at the one given, so inserting a text between
// them would shift the labels. Both groups reuse the same six texts; the label above each group
// tells them apart.
const MenuItem kAdslItuMenu[] = {
    VKT_ADSL_GROUP(kMenuAdslItu, 0, 48, kTextFdd2Mbps),
    VKT_ADSL_GROUP(kMenuAdslItu, 1, 143, kTextFdd2Mbps),
    SoftKey(5, kKeyF5, kTextEtsiKey, SwitchStandard),
    Label(45, 11, kTextAdslItuTitle),
    Label(18, 34, kTextAdslOverIsdnB),
    Label(18, 129, kTextAdslOverPotsA),
    kEnd,
};

// Has the same layout as the ITU-T table, but its own group entries and limits. The F5 key is
// labelled with the other standard in both tables.
const MenuItem kAdslEtsiMenu[] = {
    VKT_ADSL_GROUP(kMenuAdslEtsi, 0, 48, kTextFdd2Mbps),
    VKT_ADSL_GROUP(kMenuAdslEtsi, 1, 143, kTextFdd2Mbps),
    SoftKey(5, kKeyF5, kTextItuKey, SwitchStandard),
    Label(45, 11, kTextAdslEtsiTitle),
    Label(18, 34, kTextAdslOverIsdnGroup),
    Label(18, 129, kTextAdslOverPotsGroup),
    kEnd,
};

// The two groups differ in their upstream rates: 384 to 448 in the wide band, a constant 192 in
// the narrow one. There is no standard key, so the menu needs no reopening loop.
const MenuItem kReadsl2Menu[] = {
    VKT_ADSL_GROUP(kMenuReadsl2, 0, 48, kTextFdd08Mbps),
    VKT_ADSL_GROUP(kMenuReadsl2, 1, 143, kTextFdd08Mbps),
    Label(45, 11, kTextReadsl2Title),
    Label(18, 34, kTextWideBandUp),
    Label(18, 129, kTextNarrowBandUp),
    kEnd,
};

// Uses the same row texts as the READSL2 menu because the downstream rates are equal; the upstream
// rates come from the group table.
const MenuItem kGLiteMenu[] = {
    VKT_ADSL_GROUP(kMenuGLite, 0, 48, kTextFdd08Mbps),
    VKT_ADSL_GROUP(kMenuGLite, 1, 143, kTextFdd08Mbps),
    Label(45, 11, kTextGLiteTitle),
    Label(18, 34, kTextAdslOverPotsA),
    Label(18, 129, kTextAllDigitalI),
    kEnd,
};

#undef VKT_ADSL_GROUP

// The soft keys of the ADSL2 and ADSL2+ menus have no text: the row draws
// their labels.
const MenuItem kAdsl2Menu[] = {
    VKT_ADSL2_ROWS(21, kTextAdsl2RowB),
    SoftKey(2, kKeyF2, kUnlabelled, CycleAdslRateChoice),
    SoftKey(4, kKeyF4, kUnlabelled, CycleUpstreamMask),
    SoftKey(6, kKeyF6, kUnlabelled, ToggleAdslDuplex),
    Label(45, 12, kTextAdsl2Title),
    Label(20, 134, kTextAllDigitalAdsl2),
    Label(32, kNext, kTextParalelWith),
    kEnd,
};

// Uses codes 31 to 35, whose drawing function applies the preset first. The rows are otherwise
// laid out as in the ADSL2 menu, codes 21 to 25.
const MenuItem kAdsl2PlusMenu[] = {
    VKT_ADSL2_ROWS(31, kTextAdsl2PlusRowB),
    SoftKey(2, kKeyF2, kUnlabelled, CycleAdslRateChoice),
    SoftKey(4, kKeyF4, kUnlabelled, CycleUpstreamMask),
    SoftKey(6, kKeyF6, kUnlabelled, ToggleAdslDuplex),
    Label(45, 12, kTextAdsl2PlusTitle),
    Label(20, 134, kTextAllDigitalAdsl2Plus),
    At3(30, kNext, 38, kNext, 30, kNext, kTextParalelWith, MenuNoAction),
    kEnd,
};

#undef VKT_ADSL2_ROWS

namespace {

// The start action is a parameter here because two-wire rows start a one-pair measurement and
// four-wire rows a two-pair one.
template <int Itu, int Entry>
constexpr MenuItem ShdslRow(std::int32_t x, std::uint8_t y, TextId id, MenuAction start) {
  return At(x, y, id, start, ShdslRowKind<Itu, Entry>);
}

// The eight rows of an SHDSL menu, entries first, first + step, ... of its
// table from y 55: the fifth row at fifthY, the eighth at lastX.
#define VKT_SHDSL_ROWS(itu, first, step, fifthY, lastX, text, start)                                                   \
  ShdslRow<itu, first>(15, 55, text, start), ShdslRow<itu, first + step>(15, kNext, text + 1, start),                  \
      ShdslRow<itu, first + 2 * step>(15, kNext, text + 2, start),                                                     \
      ShdslRow<itu, first + 3 * step>(15, kNext, text + 3, start),                                                     \
      ShdslRow<itu, first + 4 * step>(15, fifthY, text + 4, start),                                                    \
      ShdslRow<itu, first + 5 * step>(15, kNext, text + 5, start),                                                     \
      ShdslRow<itu, first + 6 * step>(15, kNext, text + 6, start),                                                     \
      ShdslRow<itu, first + 7 * step>(lastX, kNext, text + 7, start)

}  // namespace

// Covers entries 0 to 7 of the ITU-T table. There is no gauge key, since the ITU-T limits do not
// depend on the gauge.
const MenuItem kShdslItu2WireMenu[] = {
    VKT_SHDSL_ROWS(1, 0, 1, kNext, 15, kTextItuShdslRow2W, StartCatalogueOnePair),
    SoftKey(3, kKeyF3, kTextEtsiKey, SwitchStandard),
    SoftKey(4, kKeyF4, kTextWiresKey, SwitchShdslWires),
    At3(25, 12, 60, 12, 25, 12, kTextShdslItu2WTitle, MenuNoAction),
    kEnd,
};

// Continues with entries 8 to 15 of the same table, so the four-wire systems have to stay behind
// the eight two-wire ones.
const MenuItem kShdslItu4WireMenu[] = {
    VKT_SHDSL_ROWS(1, 8, 1, kNext, 15, kTextItuShdslRow4W, StartCatalogueTwoPair),
    SoftKey(3, kKeyF3, kTextEtsiKey, SwitchStandard),
    SoftKey(4, kKeyF4, kTextWiresKey, SwitchShdslWires),
    At3(25, 12, 60, 12, 25, 12, kTextShdslItu4WTitle, MenuNoAction),
    kEnd,
};

// ETSI entries come in pairs {two-wire, four-wire}; the 32-level rows stand
// 24 pixels below the 16-level ones.
const MenuItem kShdslEtsi2WireMenu[] = {
    VKT_SHDSL_ROWS(0, 0, 2, kNextButOne, 15, kTextEtsiShdslRow2W, StartCatalogueOnePair),
    SoftKey(3, kKeyF3, kTextItuKey, SwitchStandard),
    SoftKey(4, kKeyF4, kTextWiresKey, SwitchShdslWires),
    SoftKey(5, kKeyF5, kTextGaugeKey, CycleShdslGauge),
    At3(25, 12, 60, 12, 25, 12, kTextShdslEtsi2WTitle, MenuNoAction),
    kEnd,
};

// Starts at entry 1 with a step of 2, which picks the odd entries 1 to 15, the four-wire halves of
// the pairs. The eighth row begins 6 pixels further left than the others.
const MenuItem kShdslEtsi4WireMenu[] = {
    VKT_SHDSL_ROWS(0, 1, 2, kNextButOne, 9, kTextEtsiShdslRow4W, StartCatalogueTwoPair),
    SoftKey(3, kKeyF3, kTextItuKey, SwitchStandard),
    SoftKey(4, kKeyF4, kTextWiresKey, SwitchShdslWires),
    SoftKey(5, kKeyF5, kTextGaugeKey, CycleShdslGauge),
    At3(25, 12, 60, 12, 25, 12, kTextShdslEtsi4WTitle, MenuNoAction),
    kEnd,
};

#undef VKT_SHDSL_ROWS

// Every row has its own start function, unlike the ADSL and SHDSL menus. The template number
// selects the band text and must follow the order of kBands.
const MenuItem kHdslMenu[] = {
    At(30, 74, kTextHdsl1Pair2B1Q, RunHdslOnePair2B1Q, HdslIsdnRowKind<0>),
    At(30, 86, kTextHdsl1PairCap, RunHdslOnePairCap, HdslIsdnRowKind<1>),
    At(30, 110, kTextHdsl2Pair2B1Q, RunHdslTwoPair2B1Q, HdslIsdnRowKind<2>),
    At(30, 122, kTextHdsl2PairCap, RunHdslTwoPairCap, HdslIsdnRowKind<3>),
    Label(80, 12, kTextHdslSystems),
    Label(18, 60, kTextItuG9911),
    kEnd,
};

// Continues the band numbering of the HDSL menu with 4 and 5.
const MenuItem kIsdnMenu[] = {
    At(30, 94, kTextBasicRate, RunIsdnBasicRate, HdslIsdnRowKind<4>),
    At(30, 128, kTextPrimaryRate, RunIsdnPrimaryRate, HdslIsdnRowKind<5>),
    Label(70, 12, kTextIsdnSystems),
    Label(18, 80, kTextEtsiEtr080),
    Label(18, 114, kTextItuG962),
    kEnd,
};

// These rows name no drawing function, so they bring no picture or band text of their own.
const MenuItem kVoiceMenu[] = {
    At3(30, 94, 18, 94, 30, 94, kTextV26Row, RunModemV26),
    At3(30, 106, 18, 106, 30, 106, kTextV17Row, RunModemV17),
    At3(30, 118, 18, 118, 30, 118, kTextV92Row, RunModemV92),
    At3(65, 12, 65, 12, 80, 12, kTextVoiceTitle, MenuNoAction),
    kEnd,
};

// --- The MASTER MODE MENU's entries ---

void RunAdslCatalogue() {
  // The mask keeps the standard bit and drops a reopen request left from the previous pass.
  // Without it the loop could not end once a request had been made, and the test for 0 could pick
  // the wrong table.
  do {
    StandardSwitch &= 1;
    RunMenu(StandardSwitch == 0 ? kAdslItuMenu : kAdslEtsiMenu);
  } while ((StandardSwitch & kReopenMenu) != 0);
}

// Sets the duplex choice back to 1 at each opening, so a change made with F6 on an earlier visit
// does not carry over.
void RunAdsl2Catalogue() {
  AdslDuplex = 1;
  RunMenu(kAdsl2Menu);
}

void RunAdsl2PlusCatalogue() {
  AdslDuplex = 1;
  RunMenu(kAdsl2PlusMenu);
}

void RunReadsl2Catalogue() { RunMenu(kReadsl2Menu); }
void RunGLiteCatalogue() { RunMenu(kGLiteMenu); }
void RunHdslCatalogue() { RunMenu(kHdslMenu); }
void RunIsdnCatalogue() { RunMenu(kIsdnMenu); }
void RunVoiceCatalogue() { RunMenu(kVoiceMenu); }

// The standard bit is shared with the ADSL menus, where 0 is ITU-T.
void RunShdslCatalogue() {
  // Either switch can ask for the menu again, so both are masked before each pass and both are
  // tested at the end. Their low bits choose among four tables: wires 1 with standard 0 opens the
  // ETSI two-wire menu, wires 0 with standard 1 the ITU-T four-wire one.
  do {
    ShdslWires &= 1;
    StandardSwitch &= 1;
    const bool twoWire = ShdslWires == 1;
    if (StandardSwitch == 0)
      RunMenu(twoWire ? kShdslEtsi2WireMenu : kShdslEtsi4WireMenu);
    else
      RunMenu(twoWire ? kShdslItu2WireMenu : kShdslItu4WireMenu);
  } while (((ShdslWires | StandardSwitch) & kReopenMenu) != 0);
}

}  // namespace firmware

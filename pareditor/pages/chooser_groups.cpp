/*
 * Describes the chooser's radio groups for a given selection, with their captions, items and
 * sizes. The first call of Words() builds all texts once into a shared Vocabulary; the group
 * functions then pick from it and copy the item lists into their results. StandardGroupsOf gives
 * the groups of a family, and RateGroupsOf those that depend on what is selected in them. Item
 * positions carry meaning: RateGroupsOf and ChooserBandPlan read the selection by index, so
 * reordering a list here changes their answers too.
 */
#include "pareditor/pages/chooser_groups.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/lang_text.h"

namespace pareditor {
namespace {

using Swaps = std::initializer_list<std::pair<const char*, const char*>>;

// Applies the pairs one after the other, so a later pair also sees what an earlier one wrote. With
// kRate, "8192 KBPS" becomes "8192 КБ/С".
std::string Swapped(std::string text, Swaps swaps) {
  // The search goes on behind the inserted text, so a replacement that contained its own search
  // word could not loop, and one longer than the word it replaces is stepped over in full.
  for (const auto& [from, to] : swaps)
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + std::string(to).size()))
      text.replace(at, std::string(from).size(), to);
  return text;
}

// A record that lives as long as the program.
const char* Record(const std::string& english, const std::string& german = " ", const std::string& russian = " ") {
  // A deque does not move its elements when one is added at the end, so pointers into earlier
  // records stay valid; a vector would move them as it grows. Each call adds an entry, even for a
  // text already present, so this belongs in the one-time build of Vocabulary and not in code that
  // runs per selection.
  static std::deque<common::MultiLangText> records;
  return records.emplace_back(english.c_str(), german.c_str(), russian.c_str()).Record();
}
// A record whose German and Russian texts differ from the English one by
// word swaps; a text a swap does not change shows the English one.
const char* Derived(const char* english, Swaps german, Swaps russian) {
  // An empty swap list leaves the copy equal to the English text, and so does a text without the
  // swap word; both end as the single blank.
  const std::string de = Swapped(english, german);
  const std::string ru = Swapped(english, russian);
  return Record(english, de == english ? " " : de, ru == english ? " " : ru);
}
// Over, Pair and Plain share one signature, so Items can take each of them as its make function.
const char* Over(const char* english) { return Derived(english, {{"OVER", "ÜBER"}}, {{"OVER", "ВЫШЕ"}}); }
const char* Pair(const char* english) { return Derived(english, {{"PAIR", "PAAR"}}, {{"PAIR", "ПАРА"}}); }
const char* Plain(const char* english) { return Record(english); }

// No German swaps are passed, so "512 KBPS" with kRate gets a blank for German and "512 КБ/С" for
// Russian.
std::vector<const char*> Items(std::initializer_list<const char*> english, Swaps russian) {
  std::vector<const char*> items;
  for (const char* e : english) items.push_back(Derived(e, {}, russian));
  return items;
}
// The second argument picks the overload: a function name lands here, a Swaps constant in the one
// above.
std::vector<const char*> Items(std::initializer_list<const char*> english, const char* (*make)(const char*)) {
  std::vector<const char*> items;
  for (const char* e : english) items.push_back(make(e));
  return items;
}

constexpr Swaps kMbitPerSecond = {{"MBPS", "МБ/СЕК"}};
constexpr Swaps kDtRate = {{"KBPS", "КБИТ/С"}};
constexpr Swaps kRate = {{"KBPS", "КБ/С"}, {"MBPS", "МБ/С"}};
constexpr Swaps kGauge = {{" mm", " мм"}};

// Marks the group as shown and leaves fixedTop at 0; a caller that wants a fixed place sets it
// afterwards. The items come by value, so each result owns its vector while the texts stay those
// of the Vocabulary.
ChooserGroup Group(const char* caption, int width, int height, std::vector<const char*> items) {
  return ChooserGroup{true, caption, width, height, std::move(items), 0};
}

// Members are initialised in the order of their declaration, so one that reads another must stand
// after it, as adslOverPotsA does after adslOptions.
struct Vocabulary {
  const char* empty = Plain("");
  // Indexed by family number. The entries must number kChooserFamilies: a missing one would be a
  // null pointer that StandardFamilyItem hands out.
  const char* families[kChooserFamilies] = {
      Plain("ADSL"), Plain("ADSL2"), Plain("ADSL2+"), Plain("READSL2"),
      Record("ADSL G-LITE", " ", "ADSL БЕЗ Ф."),
      Record("HDSL SYSTEMS", "HDSL SYSTEME", "HDSL СИСТЕМЫ"),
      Record("SHDSL SYSTEMS", "SHDSL SYSTEME", "SHDSL СИСТЕМЫ"),
      Record("ISDN SYSTEMS", "ISDN SYSTEME", "ISDN СИСТЕМЫ"),
      Record("VOICE FR. SYSTEMS", "TONFR. SYSTEME", "ТЧ. СИСТЕМЫ")};
  const char* standardSystems = Record("STANDARD SYSTEMS", "STANDARD SYSTEME", "СТАНДАРТНЫЕ СИСТЕМЫ");
  const char* dtSystems = Record("DT SYSTEMS", "DT SYSTEME");
  const char* ukSystems = Record("UK SYSTEMS", "UK SYSTEME");
  const char* title = Record("System parameter editor", "Parameter Editor", "Редактор сист. параметров");
  const char* modify = Record("Modify", "Ändern", "Изменить");
  const char* close = Record("Close", "Abbrechen", "Закрыть");
  const char* spectrum = Record("SPECTRUM", "SPEKTRUM", "СПЕКТР");
  const char* allDigital = Record("ALL DIGITAL PARALLEL WITH", "ALL DIGITAL PARALLEL MIT");
  const char* rate = Record("RATE", " ", "СКОР.");
  const char* down = Plain("DOWN");
  const char* up = Plain("UP");
  const char* gauge = Plain("GAUGE");
  // The first index is 1 for the ETSI variant and 0 otherwise, the second 0 for RadioGroup3 and 1
  // for RadioGroup4.
  const char* adslOptions[2][2] = {{Over("ADSL OVER ISDN (B)"), Over("ADSL OVER POTS (A)")},
                                   {Over("ADSL OVER ISDN"), Over("ADSL OVER POTS")}};
  std::vector<const char*> ecFdd = Items({"EC", "FDD"}, Plain);
  // The band plan takes items 0 to 2 as EC and 3 to 5 as FDD, so this split must hold here and in
  // lowRates.
  std::vector<const char*> adslRates =
      Items({"EC 6 MBPS", "EC 4 MBPS", "EC 2 MBPS", "FDD 6 MBPS", "FDD 4 MBPS", "FDD 2 MBPS"}, kMbitPerSecond);
  std::vector<const char*> lowRates =
      Items({"EC 1.5 MBPS", "EC 1.0 MBPS", "EC 0.8 MBPS", "FDD 1.5 MBPS", "FDD 1.0 MBPS", "FDD 0.8 MBPS"}, kMbitPerSecond);
  std::vector<const char*> dtVariants = Items({"ADSL OVER ISDN", "ADSL2+ OVER ISDN (B)"}, Over);
  std::vector<const char*> adslRecommendations = Items({"ITU-T G.992.1 (ANNEX A,B)", "ETSI TS 101 388 v1.3.1"}, Plain);
  // Index 0 is ADSL2, 1 is ADSL2+. RateGroupsOf and Adsl2Plan test for Annex M as item 2 here and
  // for Annex J as item 0 of adsl2AllDigital, so both must keep their places.
  std::vector<const char*> adsl2Annexes[2] = {
      Items({"ADSL2 OVER ISDN (B)", "ADSL2 OVER POTS (A)", "ADSL2 OVER POTS (M)"}, Over),
      Items({"ADSL2+ OVER ISDN (B)", "ADSL2+ OVER POTS (A)", "ADSL2+ OVER POTS (M)"}, Over)};
  std::vector<const char*> adsl2AllDigital[2] = {Items({"ADSL2 OVER ISDN (J)", "ADSL2 OVER POTS (I)"}, Over),
                                                 Items({"ADSL2+ OVER ISDN (J)", "ADSL2+ OVER POTS (I)"}, Over)};
  const char* adsl2Standards[2] = {Plain("ITU-T G.992.3 (ANNEX A...M)"), Plain("ITU-T G.992.5 (ANNEX A...M)")};
  // HdslPlan finds the band text by the same position, item 2 giving "0 - 292 kHz", so the two
  // lists must change together.
  std::vector<const char*> hdsl = Items({"HDSL 1 PAIR 2B1Q", "HDSL 1 PAIR CAP", "HDSL 2 PAIR 2B1Q", "HDSL 2 PAIR CAP"}, Pair);
  std::vector<const char*> tcpam = Items({"16-TCPAM 2W", "16-TCPAM 4W"}, Plain);
  // ShdslPlan takes items 0 and 1 as 16-UCPAM and 2 and 3 as 32-UCPAM; the item also selects the
  // rate list.
  std::vector<const char*> ucpam = Items({"16-UCPAM 2W", "16-UCPAM 4W", "32-UCPAM 2W", "32-UCPAM 4W"}, Plain);
  std::vector<const char*> voice = {
      Record("POTS OR MODEM ITU-T V.26 2.4 kbit/s", "POTS ODER MODEM ITU-T V.26 2.4 kbit/s",
             "ТЕЛ. АППАРАТ ИЛИ МОДЕМ ITU-T V.26 2.4 КБИТ/С"),
      Record("FAXIMILIE MODEM ITU-T V.17 14.4 kbit/s", "FAXMODEM ITU-T V.17 14.4 kbit/s",
             "ФАКС МОДЕМ ITU-T V.17 14.4 КБИТ/С"),
      Record("ANALOGUE MODEM ITU-T V.92 56 kbit/s", "ANALOGE MODEM ITU-T V.92 56 kbit/s", "АНАЛОГ МОДЕМ ITU-T V.92 56 КБИТ/С")};
  std::vector<const char*> dtRates[2] = {
      Items({"FDD 6656 KBPS", "FDD 3456 KBPS", "FDD 2304 KBPS", "FDD 1728 KBPS", "FDD 1184 KBPS", "FDD  864 KBPS",
             "FDD  448 KBPS"},
            kDtRate),
      Items({"17696 KBPS", "12096 KBPS", "6656 KBPS", "3456 KBPS", "2304 KBPS", "1728 KBPS", "1184 KBPS", "864 KBPS",
             "448 KBPS"},
            Plain)};
  std::vector<const char*> adsl2Down[2] = {Items({"4096 KBPS", "6144 KBPS", "8192 KBPS"}, kRate),
                                           Items({"8192 KBPS", "16.4 MBPS", "24.6 MBPS"}, kRate)};
  // Nine items, one for each edge in the band plan's UpEdge: item 0 puts the upstream edge at 138
  // kHz, item 8 at 276 kHz. The Annex J and ADSL2+ lists below follow the same rule.
  std::vector<const char*> adsl2UpAnnexM = Items({"768 KBPS", "996 KBPS", "1224 KBPS", "1452 KBPS", "1680 KBPS",
                                                  "1908 KBPS", "2136 KBPS", "2364 KBPS", "2592 KBPS"},
                                                 kRate);
  std::vector<const char*> adsl2UpAnnexJ = Items({"768 KBPS", "1024 KBPS", "1280 KBPS", "1536 KBPS", "1792 KBPS",
                                                  "2048 KBPS", "2304 KBPS", "2560 KBPS", "2816 KBPS"},
                                                 kRate);
  std::vector<const char*> adsl2PlusUp = Items({"1024 KBPS", "1280 KBPS", "1536 KBPS", "1792 KBPS", "2048 KBPS",
                                                "2304 KBPS", "2560 KBPS", "2816 KBPS", "3072 KBPS"},
                                               kRate);
  // Lists 0 and 1 belong to the RadioGroup3 items, 2 to 5 to those of RadioGroup4. The 2W and 4W
  // lists of a line code share their band texts by position, so their rates must stay in step:
  // item 3 is 1024 KBPS in list 0 and 2048 KBPS in list 1, both "0 - 172 kHz".
  std::vector<const char*> shdslRates[6] = {
      Items({"256 KBPS", "512 KBPS", "768 KBPS", "1024 KBPS", "1280 KBPS", "1536 KBPS", "2048 KBPS", "2304 KBPS"}, kRate),
      Items({"512 KBPS", "1024 KBPS", "1536 KBPS", "2048 KBPS", "2560 KBPS", "3072 KBPS", "4096 KBPS", "4608 KBPS"},
            kRate),
      Items({"512 KBPS", "1024 KBPS", "2048 KBPS", "3848 KBPS"}, kRate),
      Items({"1024 KBPS", "2048 KBPS", "4096 KBPS", "7696 KBPS"}, kRate),
      Items({"768 KBPS", "1536 KBPS", "3840 KBPS", "5696 KBPS"}, kRate),
      Items({"1536 KBPS", "3072 KBPS", "7680 KBPS", "11392 KBPS"}, kRate)};
  std::vector<const char*> gauges = Items({"0.4 mm", "0.5 mm", "0.6 mm", "0.9 mm"}, kGauge);
  const char* dtRateCaption = Plain("ITU-T G.992.1 (B)");
  const char* readsl2Standard = Plain("ITU-T G.992.3 (ANNEX L)");
  const char* wideBand = Record("WIDE BAND UP", "BREITBAND UP");
  const char* narrowBand = Record("NARROW BAND UP", "SCHMALBAND UP");
  const char* gliteStandard = Plain("G-LITE ITU-T G.992.4 (ANNEX A,I)");
  const char* gliteAllDigital = Plain("ALL DIGITAL (I)");
  const char* adslOverPotsA = adslOptions[0][1];
  const char* hdslStandard = Plain("ITU-T G.991.1");
  const char* shdslItu = Plain("ITU-T G.991.2");
  const char* shdslEtsi = Plain("ETSI TS 101 524");
  const char* isdnBasicStandard = Plain("ETSI ETR 080");
  const char* isdnPrimaryStandard = Plain("ITU-T G.962");
  std::vector<const char*> isdnBasic = {Record("BASIC RATE", " ", "НА БАЗОВОЙ СКОРОСТИ")};
  std::vector<const char*> isdnPrimary = {Record("PRIMARY RATE", " ", "НА ПЕРВИЧН.СКОРОСТИ")};
};

// A function-local static is built on first use, so the records do not depend on the order in
// which static objects of other files are initialised.
const Vocabulary& Words() {
  static const Vocabulary words;
  return words;
}

}  // namespace

// A number out of range gets the record of the empty text, not a null pointer.
const char* StandardFamilyItem(int32_t family) {
  return family >= 0 && family < kChooserFamilies ? Words().families[family] : Words().empty;
}
const char* StandardSystemsCaption() { return Words().standardSystems; }
const char* DtSystemsItem() { return Words().dtSystems; }
const char* UkSystemsItem() { return Words().ukSystems; }
const char* ChooserTitle() { return Words().title; }
const char* ModifyCaption() { return Words().modify; }
const char* CloseCaption() { return Words().close; }

// A variant other than 1, also a negative one for no selection, gets the captions with the annex
// letters. Group 4 with variant 1 reads adslOptions[1][1], "ADSL OVER POTS".
const char* AdslOptionCaption(int32_t group, int32_t variant) {
  return Words().adslOptions[variant == 1 ? 1 : 0][group == 4 ? 1 : 0];
}

// Groups start hidden, and only those the choice has are filled in; HDSL, for instance, leaves
// variant and option2 with shown false.
StandardGroups StandardGroupsOf(bool dt, int32_t family) {
  const Vocabulary& w = Words();
  StandardGroups g;
  g.boxCaption = w.empty;
  // dt is tested first, so family has no effect with it. There are no option groups here; the DT
  // rates come from RateGroupsOf.
  if (dt) {
    g.variant = Group(w.empty, 170, 60, w.dtVariants);
    return g;
  }
  switch (family) {
    case 0:
      g.variant = Group(w.empty, 170, 60, w.adslRecommendations);
      // These are the captions of variant 0. For another variant AdslOptionCaption supplies them,
      // while the items stay the same.
      g.option1 = Group(AdslOptionCaption(3, 0), 170, 140, w.adslRates);
      g.option2 = Group(AdslOptionCaption(4, 0), 170, 140, w.adslRates);
      break;
    case 1:
    case 2:
      g.boxCaption = w.adsl2Standards[family - 1];
      g.variant = Group(w.spectrum, 170, 60, w.ecFdd);
      g.option1 = Group(w.empty, 170, 80, w.adsl2Annexes[family - 1]);
      g.option2 = Group(w.allDigital, 170, 60, w.adsl2AllDigital[family - 1]);
      break;
    case 3:
      g.boxCaption = w.readsl2Standard;
      g.option1 = Group(w.wideBand, 150, 140, w.lowRates);
      g.option2 = Group(w.narrowBand, 150, 140, w.lowRates);
      break;
    case 4:
      g.boxCaption = w.gliteStandard;
      g.option1 = Group(w.adslOverPotsA, 150, 140, w.lowRates);
      g.option2 = Group(w.gliteAllDigital, 150, 140, w.lowRates);
      break;
    case 5: g.option1 = Group(w.hdslStandard, 150, 100, w.hdsl); break;
    case 6:
      g.option1 = Group(w.shdslItu, 110, 60, w.tcpam);
      g.option2 = Group(w.shdslEtsi, 110, 100, w.ucpam);
      // Set after Group, which leaves 0. The group above is only 60 high, so stacking would place
      // this one higher than 140.
      g.option2.fixedTop = 140;
      break;
    case 7:
      g.option1 = Group(w.isdnBasicStandard, 150, 40, w.isdnBasic);
      g.option2 = Group(w.isdnPrimaryStandard, 150, 40, w.isdnPrimary);
      break;
    case kVoiceFamily: g.option1 = Group(w.empty, 280, 80, w.voice); break;
    default: break;
  }
  return g;
}

// A DT selection is tested first and wins over RadioGroup1. When no branch applies, shown stays
// false, but boxCaption is still a valid record.
RateGroups RateGroupsOf(const ChooserSelection& c) {
  const Vocabulary& w = Words();
  RateGroups r;
  r.boxCaption = w.empty;
  if (c.DTAGRadioGroup >= 0) {
    r.shown = true;
    if (c.RadioGroup2 == 0) r.rate = Group(w.dtRateCaption, 120, 160, w.dtRates[0]);
    if (c.RadioGroup2 == 1) r.rate = Group(w.empty, 120, 200, w.dtRates[1]);
    // Before a variant is chosen the group is present but has no items and no height.
    if (c.RadioGroup2 < 0) r.rate = Group(w.empty, 120, 0, {});
    return r;
  }
  if (c.RadioGroup1 == 1 || c.RadioGroup1 == 2) {
    const bool plus = c.RadioGroup1 == 2;
    r.shown = true;
    r.boxCaption = w.rate;
    r.rate = Group(w.down, 110, 80, w.adsl2Down[plus ? 1 : 0]);
    // An upstream rate is offered only for Annex M and Annex J, the two options whose band picture
    // has a movable upstream edge. ADSL2+ uses one list for both.
    if (c.RadioGroup3 == 2)
      r.second = Group(w.up, 110, 200, plus ? w.adsl2PlusUp : w.adsl2UpAnnexM);
    else if (c.RadioGroup4 == 0)
      r.second = Group(w.up, 110, 200, plus ? w.adsl2PlusUp : w.adsl2UpAnnexJ);
    return r;
  }
  if (c.RadioGroup1 == 6) {
    if (c.RadioGroup3 == 0 || c.RadioGroup3 == 1) {
      r.shown = true;
      r.rate = Group(w.rate, 110, 180, w.shdslRates[c.RadioGroup3]);
    } else if (c.RadioGroup4 >= 0 && c.RadioGroup4 <= 3) {
      r.shown = true;
      // 32-UCPAM 2W is item 2 and so reads shdslRates[4], 768 to 5696 KBPS. Only the UC-PAM
      // options get a gauge group.
      r.rate = Group(w.rate, 110, 100, w.shdslRates[2 + c.RadioGroup4]);
      r.second = Group(w.gauge, 110, 100, w.gauges);
    }
  }
  return r;
}

}  // namespace pareditor

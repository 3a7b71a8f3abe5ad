/*
 * Supplies the program's texts in English and German by id. The table keeps both wordings of a
 * text in one row; Tables converts them all at the first UpgradeString call and files them by
 * language and id, so later calls are plain lookups. UpgradeLanguage is read at each call, so a
 * language change needs no reload, but texts already on display stay as they are until they are
 * fetched and set again.
 */
#include "upgrade/upgrade_texts.h"

#include <array>
#include <string>

#include "common/code_page.h"

namespace upgrade {

// 1 selects German and any other value English. InitUpgrade sets it back to 0.
int UpgradeLanguage = 0;

namespace {

// Used as array size and as the expected number of rows, which works as long as the ids run from 0
// without gaps and Count comes last.
constexpr size_t kTextCount = static_cast<size_t>(UpgradeText::Count);

// One text in both languages. Callers pass the same arguments whatever the language is, so the two
// wordings must hold the same format specifiers in the same order: CannotInitComText has one %d in
// both, and the version texts have the image's version first and the instrument's second. A
// differing specifier would make FormatText read an argument as the wrong type.
struct TextPair {
  // Decides where the row is stored, so the rows may stand in any order.
  UpgradeText id;
  // In menu and button texts the character after & is the access key. Each language sets its own,
  // so keys must be chosen per language to stay distinct within a menu.
  const char* english;
  const char* german;
};

// Source literals are UTF-8; they are converted to code page 1252 once.
constexpr TextPair kTexts[] = {
    {UpgradeText::AboutCaption, "About", "Upgradeprogrammversion"},
    {UpgradeText::HowToUseCaption, "How to use", "Bedienung"},
    {UpgradeText::InstructionsCaption, "Software upgrade", "Upgrade der Software"},
    {UpgradeText::CheckVersionCaption, "Check version", "Kontrolle der Gerätesoftwareversion"},
    {UpgradeText::ErrorCaption, "Error", "Fehler"},
    {UpgradeText::CompleteCaption, "Upgrade complete", "Der Upgradevorgang ist beendet."},
    {UpgradeText::FailedCaption, "Upgrade failed", "Das Upgrade ist nicht gelungen."},
    {UpgradeText::AboutText, "%s\n\nSoftware upgrade program for the %s copper-pair test instruments\n\nVersion: %s",
     "%s\n\nProgramm für das Software-Upgrade der Kupferdoppelader-Messgeräte %s\n\nVersion: %s"},
    {UpgradeText::HowToUseText,
     "This program writes new software into an %s.\n\nChoose the port the instrument is connected to, then choose "
     "\"Software upgrade\" and follow the instructions.",
     "Dieses Programm schreibt neue Software in ein %s.\n\nWählen Sie den Port, an dem das Gerät angeschlossen ist, "
     "dann \"Upgrade der Software\", und folgen Sie den Anweisungen."},
    {UpgradeText::InstructionsText,
     "Saving data from the instrument to the PC is recommended before upgrade.\n\nConnect the instrument to the "
     "PC.\n\nCheck the Port setting in the Upgrade program.\n\nConnect the mains adapter to the instrument.\n\nNow "
     "the MAINS LED is lighting on the instrument.\n\nTurn on the instrument while pressing the F1 or TALK key on "
     "it.\n\nNow the instrument is in the UPGRADE MODE.",
     "Bevor Sie das Upgrade durchführen, sollen Sie die gespeicherte Messungen und geänderte Templates auf einem "
     "PC sichern!!!\n\nVerbinden Sie das Gerät mit dem PC.\n\nKontrollieren Sie die Port-Einstellung im "
     "Upgradeprogramm.\n\nSchließen Sie das Netzteil an das Gerät an.\n\nJetzt leuchtet die MAINS-LED am "
     "Gerät.\n\nHalten Sie die Taste F1 oder TALK gedrückt und schalten Sie das Gerät ein.\n\nDas Gerät startet "
     "im 'UPGRADE MODE', Sie können die Tasten wieder loslassen!"},
    {UpgradeText::VersionOlderText,
     "Software version to download: %s\n\nSoftware version in the instrument: %s\n\nThe version to download is "
     "older than the version in the instrument.\n\nUpgrade NOT recommended.\n\nDownload the software?",
     "Upgrade Softwareversion: %s\n\nAktuell im Gerät vorhandene Softwareversion: %s\n\nDie Upgrade "
     "Softwareversion ist älter als die im Gerät vorhandene Version!\n\nWollen Sie das Upgrade durchführen?"},
    {UpgradeText::VersionSameText,
     "Software version to download: %s\n\nSoftware version in the instrument: %s\n\nThe version to download is "
     "the same as the version in the instrument.\n\nUpgrade NOT recommended.\n\nDownload the software?",
     "Upgrade Softwareversion: %s\n\nAktuell im Gerät vorhandene Softwareversion: %s\n\nDiese Version ist "
     "bereits im Gerät vorhanden!\n\nWollen Sie das Upgrade trotzdem durchführen?"},
    {UpgradeText::VersionNewerText,
     "Software version to download: %s\n\nSoftware version in the instrument: %s\n\nThe version to download is "
     "newer than the version in the instrument.\n\nUpgrade recommended.\n\nDownload the software?",
     "Upgrade Softwareversion: %s\n\nAktuell im Gerät vorhandene Softwareversion: %s\n\nDie Upgrade "
     "Softwareversion ist neuer als die im Gerät vorhandene Version!\n\nWollen Sie das Upgrade durchführen?"},
    {UpgradeText::TooOldText, "This software version is too old for the connected device.\n\nCannot upgrade.",
     "Diese Softwareversion ist zu alt für das angeschlossene Gerät.\n\nEs kann nicht upgradet werden."},
    {UpgradeText::NotModelText, "The connected device is not an %s.\n\nCannot upgrade.",
     "Das angeschlossene Gerät ist kein %s.\n\nDas Upgrade kann nicht durchgeführt werden."},
    {UpgradeText::NoIdentityText,
     "The connected device did not report its identity, so it cannot be checked against the data "
     "file.\n\nCannot upgrade.",
     "Das angeschlossene Gerät hat seine Kennung nicht gemeldet und kann nicht mit der Datei verglichen "
     "werden.\n\nDas Upgrade kann nicht durchgeführt werden."},
    {UpgradeText::CompleteText, "Upgrade successfully completed.\n\nTurn off the instrument.",
     "Das Upgrade ist gelungen!\n\nSchalten Sie das Gerät ab!"},
    {UpgradeText::FailedText,
     "Upgrade failed.\n\nNow the instrument may be non-functional.\n\nStart the upgrade again!\n\nThe display may "
     "be dead now.",
     "Das Upgrade ist nicht gelungen.\nEventuell funktioniert das Gerät nicht richtig!\nStarten Sie das Upgrade "
     "erneut!\nDas Display des Gerätes kann jetzt dunkel sein.\nDas ist aber kein Problem, nach einem gelungenen "
     "Upgrade ist es wieder in Ordnung!"},
    {UpgradeText::CannotStartText, "Upgrade cannot start.", "Das Upgrade kann nicht gestartet werden."},
    {UpgradeText::TransferErrorText, "Data transfer error", "Datenübertragungsfehler"},
    {UpgradeText::NotRespondingText, "Device not responding.", "Das Gerät antwortet nicht!"},
    {UpgradeText::CannotInitComText, "Cannot initialize COM%d", "COM%d ist nicht benutzbar."},
    {UpgradeText::CorruptText, "Data file '%s' corrupt.", "Fehler in Datei '%s'."},
    {UpgradeText::NoFileText, "No data file found.", "Datei nicht gefunden."},
    {UpgradeText::FileMenu, "&File", "&Datei"},
    {UpgradeText::ExitItem, "E&xit", "&Programm verlassen"},
    {UpgradeText::LanguageMenu, "&Language", "&Sprache"},
    {UpgradeText::EnglishItem, "&English", "&Englisch"},
    {UpgradeText::GermanItem, "&German", "&Deutsch"},
    {UpgradeText::HelpMenu, "&Help", "&Hilfe"},
    {UpgradeText::HowToUseItem, "&How to use", "&Bedienung"},
    {UpgradeText::AboutItem, "&About", "&Upgradeprogrammversion"},
    {UpgradeText::SoftwareVersionLabel, "Software version: %s", "Gerätesoftwareversion: %s"},
    {UpgradeText::PortGroup, "Port", "Port"},
    {UpgradeText::Com1Radio, "Com&1", "Com&1"},
    {UpgradeText::Com2Radio, "Com&2", "Com&2"},
    {UpgradeText::UpgradeButton, "&Software upgrade", "Upgrade der &Software"},
    {UpgradeText::InProgressStatus, "Upgrade is in progress...", "Upgrade läuft..."},
    {UpgradeText::TitleFormat, "%s  Upgrade", "%s  Upgrade"},
};
// Stops the build when an id is added without its row, or a row without its id. Only the number is
// compared, so each id must still occur exactly once: a row that repeats an id would overwrite the
// earlier text and leave the id it should have had with an empty string.
static_assert(std::size(kTexts) == kTextCount);

// Owns the converted strings for the rest of the program's run. Nothing changes them after the
// constructor, which is what keeps the pointers handed out by UpgradeString valid.
struct Tables {
  // The first index is the language, 0 for English and 1 for German, and the second is the text
  // id.
  std::array<std::array<std::string, kTextCount>, 2> text;
  Tables() {
    for (const TextPair& pair : kTexts) {
      size_t i = static_cast<size_t>(pair.id);
      // Conversion changes the length of texts with umlauts: "ü" is the two bytes C3 BC in UTF-8
      // and the single byte FC in code page 1252. Sizes must therefore be taken from the converted
      // string and not from the literal.
      text[0][i] = common::FromUtf8(pair.english, common::CodePage::Windows1252);
      text[1][i] = common::FromUtf8(pair.german, common::CodePage::Windows1252);
    }
  }
};

}  // namespace

// Returns a text that the caller must neither free nor change. The pointer stays valid after a
// language change and then still shows the earlier language. Pass real ids only: Count lies one
// past the end of the array, and the index is not checked.
const char* UpgradeString(UpgradeText id) {
  // Built at the first call and not at program start, so a text can be fetched even while other
  // globals are still being initialized. The language initializes this object once, also when
  // several threads make the first call together.
  static const Tables tables;
  // Limits the index to the two languages present; a value such as 2 or -1 falls back to English
  // instead of reading outside the array.
  size_t language = UpgradeLanguage == 1 ? 1 : 0;
  return tables.text[language][static_cast<size_t>(id)].c_str();
}

}  // namespace upgrade

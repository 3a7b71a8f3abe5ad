// Every text of vkt_upgrade, in an English and a German table. Texts are
// 8-bit in code page 1252, as the window shows them; some are formats whose
// arguments the callers name.
#pragma once

namespace upgrade {

// 0 English, 1 German.
extern int UpgradeLanguage;

enum class UpgradeText {
  // Box captions.
  AboutCaption,
  HowToUseCaption,
  InstructionsCaption,
  CheckVersionCaption,
  ErrorCaption,
  CompleteCaption,
  FailedCaption,
  // Box texts.
  AboutText,        // %s title, %s model, %s program version
  HowToUseText,     // %s model
  InstructionsText,
  VersionOlderText,  // %s image version, %s instrument version
  VersionSameText,
  VersionNewerText,
  TooOldText,
  NotModelText,  // %s model
  NoIdentityText,
  CompleteText,
  FailedText,
  CannotStartText,
  TransferErrorText,
  NotRespondingText,
  CannotInitComText,  // %d port
  CorruptText,        // %s file name
  NoFileText,
  // Menus.
  FileMenu,
  ExitItem,
  LanguageMenu,
  EnglishItem,
  GermanItem,
  HelpMenu,
  HowToUseItem,
  AboutItem,
  // Controls and title.
  SoftwareVersionLabel,  // %s image version
  PortGroup,
  Com1Radio,
  Com2Radio,
  UpgradeButton,
  InProgressStatus,
  TitleFormat,  // %s model
  Count
};

// The text in the current UpgradeLanguage.
const char* UpgradeString(UpgradeText id);

}  // namespace upgrade

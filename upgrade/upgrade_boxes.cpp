/*
 * Builds the text of each user message and hands it to the current host as an UpgradeBox. The
 * wrappers take language-dependent strings from UpgradeString, fill in model, version, port or
 * file name where the text needs them, and pass the result to Show. Only the two questions return
 * the user's answer; the other functions drop it.
 */
#include "upgrade/upgrade_boxes.h"

#include "common/bounded_text.h"
#include "upgrade/image_file.h"
#include "upgrade/upgrade_state.h"

namespace upgrade {
namespace {

constexpr size_t kBoxTextSize = 1024;

// Returns true only when the host reports OK or Yes. Without a host it returns false, so both
// questions then count as declined and no upgrade starts from them.
bool Show(UpgradeText caption, const char* text, BoxButtons buttons, BoxIcon icon, bool defaultNo = false) {
  UpgradeHost* host = CurrentUpgradeHost();
  if (!host) return false;
  UpgradeBox box;
  box.caption = caption;
  box.text = text;
  box.buttons = buttons;
  box.icon = icon;
  box.defaultNo = defaultNo;
  return host->ShowBox(box);
}

void ShowError(UpgradeText text) { Show(UpgradeText::ErrorCaption, UpgradeString(text), BoxButtons::Ok, BoxIcon::Error); }

}  // namespace

void ShowAboutBox() {
  // The 16 extra bytes hold what TitleFormat adds to the name: "  Upgrade" is 9 characters, so a
  // 63-character name needs 73 bytes with its terminator, out of 80.
  char title[kModelNameSize + 16];
  common::FormatText(title, sizeof title, UpgradeString(UpgradeText::TitleFormat), ModelName);
  char text[kBoxTextSize];
  // The order must match the three %s of AboutText in both languages: title, model, program
  // version.
  common::FormatText(text, sizeof text, UpgradeString(UpgradeText::AboutText), title, ModelName, kProgramVersion);
  Show(UpgradeText::AboutCaption, text, BoxButtons::Ok, BoxIcon::Information);
}

void ShowHowToUse() {
  char text[kBoxTextSize];
  common::FormatText(text, sizeof text, UpgradeString(UpgradeText::HowToUseText), ModelName);
  Show(UpgradeText::HowToUseCaption, text, BoxButtons::Ok, BoxIcon::None);
}

bool ConfirmUpgradeInstructions() {
  return Show(UpgradeText::InstructionsCaption, UpgradeString(UpgradeText::InstructionsText), BoxButtons::OkCancel,
              BoxIcon::Information);
}

bool CompareVersions(const char* imageVersion, const char* instrumentVersion) {
  double image = VersionNumber(imageVersion);
  double instrument = VersionNumber(instrumentVersion);
  // The comparison is numeric, on the values from VersionNumber. With 4.5 in the image and 4.6 in
  // the instrument the older text is chosen, so the box gets the warning icon and No as its
  // default button. An equal version is treated the same way; only a newer one makes Yes the
  // default.
  UpgradeText which = image < instrument    ? UpgradeText::VersionOlderText
                      : image == instrument ? UpgradeText::VersionSameText
                                            : UpgradeText::VersionNewerText;
  bool newer = which == UpgradeText::VersionNewerText;
  // Both versions are arguments, never part of the format.
  char text[kBoxTextSize];
  common::FormatText(text, sizeof text, UpgradeString(which), imageVersion, instrumentVersion);
  return Show(UpgradeText::CheckVersionCaption, text, BoxButtons::YesNo, newer ? BoxIcon::Information : BoxIcon::Warning,
              !newer);
}

void ShowTooOldMessage() {
  Show(UpgradeText::ErrorCaption, UpgradeString(UpgradeText::TooOldText), BoxButtons::Ok, BoxIcon::Information);
}

void ShowNotModelMessage() {
  char text[kBoxTextSize];
  common::FormatText(text, sizeof text, UpgradeString(UpgradeText::NotModelText), ModelName);
  Show(UpgradeText::ErrorCaption, text, BoxButtons::Ok, BoxIcon::Error);
}

void ShowNoIdentityMessage() { ShowError(UpgradeText::NoIdentityText); }

void ShowUpgradeCompleteMessage() {
  Show(UpgradeText::CompleteCaption, UpgradeString(UpgradeText::CompleteText), BoxButtons::Ok, BoxIcon::Information);
}

void ShowUpgradeFailedMessage() {
  Show(UpgradeText::FailedCaption, UpgradeString(UpgradeText::FailedText), BoxButtons::Ok, BoxIcon::Error);
}

void ShowCannotStartMessage() {
  Show(UpgradeText::FailedCaption, UpgradeString(UpgradeText::CannotStartText), BoxButtons::Ok, BoxIcon::Error);
}

void ShowTransferErrorMessage() { ShowError(UpgradeText::TransferErrorText); }

void ShowNotRespondingMessage() { ShowError(UpgradeText::NotRespondingText); }

void ShowCannotInitComMessage(int port) {
  char text[kBoxTextSize];
  common::FormatText(text, sizeof text, UpgradeString(UpgradeText::CannotInitComText), port);
  Show(UpgradeText::ErrorCaption, text, BoxButtons::Ok, BoxIcon::Error);
}

void ShowCorruptFileMessage(const char* fileName) {
  char text[kBoxTextSize];
  common::FormatText(text, sizeof text, UpgradeString(UpgradeText::CorruptText), fileName);
  Show(UpgradeText::ErrorCaption, text, BoxButtons::Ok, BoxIcon::Error);
}

void ShowNoFileMessage() { ShowError(UpgradeText::NoFileText); }

}  // namespace upgrade

// The message boxes of vkt_upgrade, in the current language.
#pragma once

namespace upgrade {

void ShowAboutBox();
void ShowHowToUse();
bool ConfirmUpgradeInstructions();
// Asks whether to write the image's version over the instrument's; true on Yes.
bool CompareVersions(const char* imageVersion, const char* instrumentVersion);
void ShowTooOldMessage();
void ShowNotModelMessage();
void ShowNoIdentityMessage();
void ShowUpgradeCompleteMessage();
void ShowUpgradeFailedMessage();
void ShowCannotStartMessage();
void ShowTransferErrorMessage();
void ShowNotRespondingMessage();
void ShowCannotInitComMessage(int port);
void ShowCorruptFileMessage(const char* fileName);
void ShowNoFileMessage();

}  // namespace upgrade

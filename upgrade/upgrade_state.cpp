/*
 * Holds the globals shared by the window and the state machine and loads the image file that a run
 * needs. InitUpgrade comes first and SetUpgradeHost after it, since InitUpgrade clears the host.
 * LoadUpgradeImage then sets the validity flags on which UpgradeCommandEnabled depends.
 */
#include "upgrade/upgrade_state.h"

#include "common/bounded_text.h"
#include "upgrade/image_file.h"
#include "upgrade/upgrade_boxes.h"

namespace upgrade {

char ModelName[kModelNameSize];
// Negative means no port; UpgradeCommandEnabled needs zero or more.
int UpgradePortId = -1;
int UpgradeState = kStateIdle;
int ReplyTimeout = 0;
uint32_t EraseCommand = kEraseMainType2;
uint32_t ProgressTotal = 0;
uint32_t ProgressCount = 0;
std::array<uint8_t, kDataFrameSize> UpgradeRequest;
int32_t UpgradeRequestLength = 0;

namespace {
UpgradeHost* host = nullptr;
}

void InitUpgrade() {
  common::CopyText(ModelName, kDefaultModelName);
  UpgradeLanguage = 0;
  UpgradePortId = -1;
  UpgradeState = kStateIdle;
  ReplyTimeout = 0;
  EraseCommand = kEraseMainType2;
  ProgressTotal = 0;
  ProgressCount = 0;
  UpgradeRequest.fill(0);
  UpgradeRequestLength = 0;
  host = nullptr;
  InitUpgradeImage();
}

void SetUpgradeHost(UpgradeHost* newHost) { host = newHost; }

UpgradeHost* CurrentUpgradeHost() { return host; }

void SetUpgradeTitle() {
  char title[kModelNameSize + 16];
  common::FormatText(title, sizeof title, UpgradeString(UpgradeText::TitleFormat), ModelName);
  if (host) host->SetTitle(title);
}

bool UpgradeBusy() { return UpgradeState != kStateIdle; }

bool UpgradeCommandEnabled() {
  return UpgradePortId >= 0 && MainImageValid && DspImageValid && !UpgradeBusy();
}

void ShowImageModel() {
  if (MainImageValid) {
    char model[kInfoTextSize];
    ImageInfoText(model, kInfoModel);
    // An image that names no model leaves the current name in place.
    if (model[0] != '\0') common::CopyText(ModelName, model);
  }
  SetUpgradeTitle();
}

void LoadUpgradeImage() {
  bool opened = ReadImageFile(kImageFileName);
  if (opened) {
    if (!MainImageValid || !DspImageValid) {
      ShowCorruptFileMessage(kImageFileName);
    } else {
      ShowImageModel();
      char version[kInfoTextSize];
      ImageVersion(version);
      // Starts empty so that an image without a version clears the text shown for an earlier one.
      char label[kInfoTextSize + 64] = "";
      if (version[0] != '\0')
        common::FormatText(label, sizeof label, UpgradeString(UpgradeText::SoftwareVersionLabel), version);
      if (host) host->SetVersionText(label);
    }
  }
  if (host) host->UpdateControls();
  // Shown last, so the controls already reflect the failed load while the box is open.
  if (!opened) ShowNoFileMessage();
}

}  // namespace upgrade

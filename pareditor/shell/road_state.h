// The flags through which the main window's 100-ms pump carries each road
// (get, file, new set, save) one step further after an event.
#pragma once

#include <cstdint>

namespace pareditor {

// A set list or a set waits to be opened.
extern int32_t DataReady;
// The identify reply of a get / a save arrived.
extern int32_t IdentifyForGetDone;
extern int32_t IdentifyForPutDone;
inline constexpr uint8_t kTransferSave = 0;
inline constexpr uint8_t kTransferGet = 1;
extern uint8_t TransferMode;
// The next editor command opens the editor window directly.
extern int32_t AutoMode;
// A dialog or banner covers the main window.
extern int32_t DialogUp;
// The editor holds unsaved changes.
extern int32_t EditorModified;
// The reply state of the parameter memory protocol: 255 once all slots of
// a get or save were read.
inline constexpr uint8_t kAllSlotsRead = 255;
extern uint8_t ReplyState;

// The roads' steps that the editor window, the chooser and the parameter
// memory protocol own; an unset step does nothing (a modal run unset
// answers Cancel).
struct EditorSteps {
  // The editor window modally on the working copy; its modal result.
  int (*ShowEditorWindow)();
  // The standard-system chooser prepared and shown modally; its result.
  int (*ShowChooser)();
  // A loaded set's entry put into the chooser's groups, their click
  // handlers running as for a user's click: for UK (item 4) first the UK
  // group, then neither the DT systems nor a standard, and RadioGroup4 on
  // the set type item (0 ADSL, 1 DSL 1 pair, 2 DSL 2 pair, 3 VOICE FR.).
  void (*SelectChooserEntry)(int32_t setTypeItem);
  void (*SendIdentifyForGet)();
  void (*SendIdentifyForPut)();
  // After a failed save: the editor again on the unsaved set.
  void (*ReturnToEditor)();
};
extern EditorSteps Editor;

// Flags at 0, steps unset.
void InitRoadState();

}  // namespace pareditor

/*
 * Holds the flags and step hooks shared by the pump, the slot list and the file code.
 */
#include "pareditor/shell/road_state.h"

namespace pareditor {

int32_t DataReady;
int32_t IdentifyForGetDone;
int32_t IdentifyForPutDone;
uint8_t TransferMode;
int32_t AutoMode;
int32_t DialogUp;
int32_t EditorModified;
uint8_t ReplyState;
EditorSteps Editor{};

void InitRoadState() {
  DataReady = 0;
  IdentifyForGetDone = 0;
  IdentifyForPutDone = 0;
  // 0 is also kTransferSave, so a reset selects the save direction.
  TransferMode = 0;
  AutoMode = 0;
  DialogUp = 0;
  EditorModified = 0;
  ReplyState = 0;
  Editor = EditorSteps{};
}

}  // namespace pareditor

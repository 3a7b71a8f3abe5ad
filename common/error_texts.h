// The error texts both programs show alike: the link's errors and the few
// general ones. Each program's error table puts them under its own codes.
#pragma once

#include "common/lang_text.h"

namespace common {

extern const MultiLangText kInitComError;
extern const MultiLangText kPortNotAvailable;
// Follows kPortNotAvailable when the USB box is the chosen port.
extern const MultiLangText kConnectUsbBox;
extern const MultiLangText kTxError;
extern const MultiLangText kRxError;
extern const MultiLangText kRxOverrun;
extern const MultiLangText kTimeoutError;
extern const MultiLangText kUsbBoxDisconnected;
extern const MultiLangText kComProgramError;
extern const MultiLangText kDirectoryEmpty;
extern const MultiLangText kProgramError;
extern const MultiLangText kIncompatibleVersion;
extern const MultiLangText kDefaultsUsed;
// The caption of the error box and banner.
extern const MultiLangText kErrorCaption;

}  // namespace common

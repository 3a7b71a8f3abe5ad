// The texts of the three transfer dialogs: the result-type choice, the
// directory window and the naming query of a transfer of all entries, and
// the test names of the single, TDR, bridge and DMM entries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/lang_text.h"

namespace transfer {

namespace dirtext {
extern const common::MultiLangText kAutoCaption, kSingleCaption, kTdrCaption, kBridgeCaption, kDmmCaption;
extern const common::MultiLangText kObjectHeader, kDateHeader, kTimeHeader, kProgramHeader, kSystemHeader,
    kOperatorHeader;
extern const common::MultiLangText kGetResult, kPutResult, kDelete, kDeleteAll, kCancel, kSaveToDisc,
    kSaveAllToDisc;
extern const common::MultiLangText kTypeCaption, kSelect, kOk, kClose;
extern const common::MultiLangText kAutomatic, kSingle, kBridge, kDmm, kTdr;
extern const common::MultiLangText kQueryCaption, kSeparateNames, kFirstName, kSameDirectory, kAutomaticNames;
}  // namespace dirtext

inline constexpr size_t kResultTypeTextSize = 64;
// The test name CreateResultType gave last, in the current language.
extern char ResultTypeText[kResultTypeTextSize];

// The test name of an entry kind into ResultTypeText, which it returns; a
// single blank for a kind without a name.
const char* CreateResultType(uint8_t kind);

// The directory window's caption for the record in CurrentRecord, or null
// when its family and test code name none (the caption stays as it was).
const char* DirectoryCaption();

}  // namespace transfer

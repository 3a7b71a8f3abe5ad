// Stored results: the savers that complete and store a new bridge/DMM or
// automatic result, the STORED TEST RESULTS menu with its viewers, and the
// power-on checks that remove damaged directory entries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "firmware/core/menu_interpreter.h"

namespace firmware {

// The last object name typed in a store dialogue: 16 characters and a NUL.
inline constexpr int kObjectNameSize = 17;
extern char ObjectName[kObjectNameSize];

extern const MenuItem kStoredResultsMenu[];

void InitStoredResults();

// Completes the bridge/DMM record image (date, operator, object, identity,
// version) and stores it in the slot the user picks.
void SaveBridgeResult();
// Completes the automatic record image and stores it in the slot the user
// picks; true when stored.
bool SaveAutoResult();
// Stores the automatic record image behind the used entries, or over the
// last used one with replaceLast; false when no slot is free to take it.
bool StoreAutoResultChecked(bool replaceLast);
int CountFreeAutoSlots();

// MAIN MENU action: the STORED TEST RESULTS menu.
void StoredResultsMenu();
std::uint8_t StoredAutoResults();
std::uint8_t StoredTdrResults();
std::uint8_t StoredBridgeResults();
// Says for 2 s (or until a key, which stays queued) that the chosen result
// cannot be shown: a stored setting lies outside its range.
void ShowResultCannotBeShown();
// Browses the TDR directory; the entry taken with Enter is loaded and its
// settings and trace restored. Returns the row chosen (CurrentKey tells how).
std::int8_t BrowseTdrResults(std::int8_t start = 0);

// The unit's identity and the firmware version in the common head of a
// result body.
void WriteBodyIdentity(std::uint8_t* body);
// Removes the used entries of a wrong kind or sum; the entry that moves into
// a removed slot is checked there in turn.
void ValidateResultDirectory(std::uint8_t* entries, std::size_t entrySize, int slotCount,
                             bool (*kindValid)(std::uint8_t), void (*deleteEntry)(std::uint8_t));

// Power-on checks of the automatic and the bridge/DMM directories.
void ValidateAutoDirectory();
void ValidateBridgeDirectory();

}  // namespace firmware

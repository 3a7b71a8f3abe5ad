// The list screen of a result directory: browse mode pages through the
// entries, deletes one or empties the directory; store mode picks the free
// slot for a new result and takes its object name there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "firmware/core/record_layouts.h"
#include "firmware/core/text_ids.h"

namespace firmware {

// MODE column texts by ResultKind 10-77 (0: nothing shown).
inline constexpr int kFirstModeKind = 10;
inline constexpr int kLastModeKind = 77;
extern const std::array<TextId, kLastModeKind - kFirstModeKind + 1> ResultModeNames;
TextId ResultModeName(std::uint8_t kind);

using DeleteEntryFunction = void (*)(std::uint8_t slot);

// Over slotCount ResultEntry records. recordImage is the entry of the
// family's record image: store mode shows its operator and writes the object
// name into it. Returns the row chosen; CurrentKey tells how the screen
// ended (Enter, Esc, or the power key). In store mode a full directory shows
// "MEMORY FULL" for 2 s and ends with Esc.
std::int8_t BrowseResultDirectory(std::uint8_t (*entries)[result_entry::kSize], int slotCount,
                                  std::uint8_t* recordImage, DeleteEntryFunction deleteEntry, TextId title,
                                  bool storeMode, std::int8_t start);
// The same over the automatic directory (AutoCapacity slots, AutoEntryImage),
// with the system, program and operator lines and the LENGTH column.
std::int8_t BrowseAutoResults(bool storeMode, std::int8_t start);

// The LENGTH column of a program field of size bytes (which may lack its
// terminator): what follows its first blank when a character other than a
// blank follows it, else the whole text. Gives the start and the length.
const std::uint8_t* ProgramLengthText(const std::uint8_t* program, std::size_t size, std::size_t& length);

}  // namespace firmware

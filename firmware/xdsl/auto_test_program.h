// The automatic test program: the master side of every automatic test. The
// caller prepares the automatic record image (kind, system parameters, cable
// limits); RunAutoTest shows the program screen with its table of steps,
// watches the far end, and runs the DISCRETE, SHORT or LONG program through
// the measurement engine into the record.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr std::uint8_t kProgramDiscrete = 1;
inline constexpr std::uint8_t kProgramShort = 2;
inline constexpr std::uint8_t kProgramLong = 3;
inline constexpr std::uint8_t kProgramFree = 4;

// The mode of a user-defined system; every other mode is treated alike.
inline constexpr std::uint8_t kAutoModeUser = 100;

// Program state, reset at every entry of RunAutoTest.
extern std::uint8_t AutoProgram;
extern std::uint8_t MasterAtRemoteEnd;
extern std::int8_t AutoCursorRow;
extern std::uint8_t AutoCursorLine;
extern std::int8_t AutoRowCount;
extern std::uint8_t ProgramLine;
extern std::uint8_t DiscreteRunning;
inline constexpr int kStepValueWords = 520;
extern std::int16_t StepValuesA[kStepValueWords];
extern std::int16_t StepValuesB[kStepValueWords];

// Resets the automatic tests: link, slave mode, engine and program.
void InitAutoTests();

// Returns 0 when the user leaves with Esc (or the power key).
std::uint8_t RunAutoTest(std::uint8_t mode);

// The record's system name: a user system's own name (mode 100) or the texts
// of the system's name parts joined by one blank, cut to 33 characters.
void ComposeSystemName(std::uint8_t mode, char (&name)[34]);
// The program name by AutoProgram into the entry, and after "PROGRAM:".
void SetProgramName(std::uint8_t mode);
void SetAutoRowCount();
void DrawProgramMarks();
// The test sequence's band and impedance into the system parameters.
void ApplySequenceBand();
// The far-end status box: 0 communication error, 1 ready, 2 incompatible,
// 3 nothing, 4 please wait, 5 measuring, 6 loop error.
void ShowFarEndStatus(std::uint8_t code);

// Passes of SHORT and LONG on one line: 0 when the far end is absent or
// Start stopped a step, else 1.
std::uint8_t RunAdslProgramPass(std::uint8_t line, std::uint8_t program);
std::uint8_t RunDslProgramPass(std::uint8_t line, std::uint8_t program);
std::uint8_t RunTwoPairProgramPass(std::uint8_t line, std::uint8_t program);
// The running and done marks of a table row in a line's column.
void MarkStepRunning(std::uint8_t line, std::uint8_t row);
void MarkStepDone(std::uint8_t line, std::uint8_t row);
// One DISCRETE step on the cursor row; repeat 1 when Start repeats it.
void RunAdslDiscreteStep(std::uint8_t repeat);
void RunDslDiscreteStep(std::uint8_t repeat);

// Layout questions of the record image.
bool IsAdslKind();
bool IsSequenceKind();
std::uint8_t LineFlag();

}  // namespace firmware

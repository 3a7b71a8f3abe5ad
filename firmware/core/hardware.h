// The firmware's hardware layer: display drawing, glyph output, ticks, keys,
// backlight, output ports, flash memory, real-time clock, version, battery
// charger and the hooks of hardware the demo does not simulate.
//
// The firmware draws through DrawPlane / LayerSetBase into the display
// planes; every pixel outside the 320 x 240 panel is clipped here, so no
// caller can write past a plane.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace firmware {

// Drawing plane by its controller offset; any other value draws nothing.
inline constexpr std::int32_t kPlane0 = 0;
inline constexpr std::int32_t kPlane1 = 9728;
inline constexpr std::int32_t kPlane2 = 19456;

extern std::int32_t DrawPlane;
// 0 normal screen (bitmaps 0-2) or 3 overlay (bitmaps 3-5).
extern std::uint8_t LayerSetBase;
extern std::int32_t TextX;
extern std::uint8_t TextY;
// Where the next text, value or glyph is drawn: column x, pixel row y.
inline void SetTextPosition(std::int32_t x, std::int32_t y) {
  TextX = x;
  TextY = static_cast<std::uint8_t>(y);
}
// 50-ms ticks since power-on.
extern std::uint32_t TickCounter;
// Last FirmwareKeyCode read by the screens (0 = none).
extern std::uint8_t CurrentKey;
// 0 off, 1 on, 2 on after a toggle.
extern std::uint8_t BacklightState;
extern std::uint8_t DebugFlag;
// Image of output port 0xFFC8: bit 2 MEAS LED, bit 3 REMOTE LED.
extern std::uint8_t LedPortImage;

// Resets every global of the layer, the display, the keys, the movie and the
// flash, as at program start. Tests start clean with it.
void InitHardwareLayer();

// --- Drawing (current layer set, plane DrawPlane unless given) ---

void PixelOn(std::int32_t x, std::int32_t y);
void PixelOff(std::int32_t x, std::int32_t y);
// length pixels x .. x + length - 1 of row y; colour nonzero = on.
void DrawHLine(std::int32_t x, std::int32_t y, std::int32_t length, int colour);
// Turns off rows y .. y + 10 over the whole width (one text line).
void ClearLine(std::int32_t y);
// 0: plane 0 whole; 9728: plane 1 rows 0-222 (the status line stays);
// 19456: plane 2 whole; other values nothing.
void ClearLayer(std::int32_t planeOffset);
void ClearLayer1Full();
// Switches drawing and display to the overlay set, cleared, with the status
// line frame; EndOverlay shows the normal screen again, unchanged.
void BeginOverlay();
void EndOverlay();

// PackedImage: +0 width (16-bit little-endian), +2 rows, +3 unused, +4 run
// mask, +5 run marker, +6 data. Rows of ceil(width / 8) bytes, bit 7
// leftmost; a byte b with (b & mask) == marker repeats the next byte
// (b & ~mask) + 1 times, and a run may cross rows.
using PackedImage = std::span<const std::uint8_t>;
inline constexpr std::size_t kPackedImageHeader = 6;
// Top-left corner at x = column * 8, y = row; planeOffset 0, 9728 or 19456.
// Reading stops at the end of the image's bytes.
void DrawPackedBitmap(PackedImage image, std::int32_t column, std::int32_t row, std::int32_t planeOffset);

// --- Text ---

// A font as the text engine selects it. Glyphs are stored glyph after glyph,
// height rows each; a narrow row is one byte, a wide row two bytes (high byte
// first). Bit 7 (bit 15) is the leftmost column.
struct FontEntry {
  std::span<const std::uint8_t> glyphsLow;    // codes 0-191
  std::span<const std::uint8_t> glyphsHigh;   // codes 192-255
  std::span<const std::uint8_t> widthsLow;    // one byte per code 0-191
  std::span<const std::uint8_t> widthsHigh;   // one byte per code 192-255
  std::uint8_t height = 0;
  std::uint8_t spacing = 0;
  void (*draw)(std::uint8_t code) = nullptr;  // DrawGlyphNarrow or DrawGlyphWide
};
// The current font; the text engine's SelectLcdFont fills it.
extern FontEntry CurrentFont;

// Draw code c of CurrentFont at (TextX, TextY) and advance TextX; columns
// beyond 319 wrap to the next pixel row.
void DrawGlyphNarrow(std::uint8_t code);
void DrawGlyphWide(std::uint8_t code);
// Glyph width of a code in CurrentFont (without spacing).
std::uint8_t GlyphWidth(std::uint8_t code);

void PutChar(std::uint8_t code);
// printf into a 64-byte buffer, cut at 63 characters, each byte drawn with
// PutChar; returns the number of characters drawn.
int LcdPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Told once of each whole text drawn, with its bytes, just before its first
// glyph: TextX, TextY, the font, DrawPlane and LayerSetBase then stand where
// the text starts. LcdPrintf reports its output, the text engine each text it
// draws by id; single glyphs and empty texts are not reported. The headless
// host keeps a log of them; without an observer nothing happens.
using TextDrawObserver = void (*)(std::string_view bytes);
void SetTextDrawObserver(TextDrawObserver observer);
void ReportTextDrawn(std::string_view bytes);
// Told of each area the firmware erases: a cleared plane or line, or a row
// of a box drawn off (bitmap 0-5, right and bottom exclusive). For the same
// test hosts; without an observer nothing happens.
using EraseObserver = void (*)(int bitmap, int left, int top, int right, int bottom);
void SetEraseObserver(EraseObserver observer);

// --- Time and keys ---

void TimerTick();
// Pumps once (through KeyAvailable) and returns TickCounter.
std::uint32_t GetTicks();
void ResetKeyState();

// What GetKey returns.
enum FirmwareKeyCode : std::uint8_t {
  kKeyNone = 0,
  kKeyPower = 64,
  kKeyF1 = 'A', kKeyF2 = 'B', kKeyF3 = 'C', kKeyF4 = 'D', kKeyF5 = 'E', kKeyF6 = 'F',
  kKeyHelp = '!',
  kKeyDigit0 = '0',  // digits '0'-'9'
  kKeyUp = '#',
  kKeyMinus = '"',
  kKeyLeft = '%',
  kKeyEnter = '\'',
  kKeyRight = '&',
  kKeyEsc = '(',
  kKeyDown = '$',
  kKeyStartStop = ')',
  kKeyUpLong = 163,
  kKeyDownLong = 164,
  kKeyLeftLong = 165,
  kKeyRightLong = 166,
};
// The code of a queued panel key index, or kKeyNone for the backlight,
// contrast and every value that is no key.
std::uint8_t FirmwareKeyOf(std::int32_t panelKeyIndex);

// KeyPending of the signal-processor port is every wait's key poll and
// background tick; until the firmware installs it, the key ring alone answers.
using KeyPendingFunction = bool (*)();
void SetKeyPendingFunction(KeyPendingFunction function);
bool KeyPending();
// Status-line picture of the overlay, drawn on plane 1 by the firmware's
// drawing helpers; nothing is drawn until one is installed.
using StatusLineFrameFunction = void (*)();
void SetStatusLineFrameFunction(StatusLineFrameFunction function);

// Waits for a key: the backlight key toggles the backlight, the contrast key
// and values that are no key are discarded.
std::uint8_t GetKey();
// Sleeps ms in slices of ms / 10, returning early (key left queued) as soon as
// a key is pending.
void DelayMs(std::uint32_t ms);
// Second key source of KeyPending; none in the demo.
std::uint8_t PollExternalKey();

// --- Backlight ---

void ToggleBacklight();
void ApplyBacklight();

// --- Ports, flash, clock, version ---

inline constexpr std::uint16_t kLedPort = 0xFFC8;
void WritePort(std::uint16_t port, std::uint8_t value);

inline constexpr std::size_t kFlashBankSize = 65280;
inline constexpr int kFlashBankCount = 8;
inline constexpr std::size_t kFlashSize = kFlashBankSize * kFlashBankCount;
// Bank number that stands for working memory in FlashCopyRequest.
inline constexpr std::uint8_t kWorkingMemoryBank = 1;
extern std::uint8_t FlashMemory[kFlashSize];

// For bank 1 the memory pointer is used, for any other bank the address is an
// offset within the bank.
struct FlashCopyRequest {
  std::uint32_t sourceAddress = 0;
  std::uint32_t destinationAddress = 0;
  const std::uint8_t* sourceMemory = nullptr;
  std::uint8_t* destinationMemory = nullptr;
  std::uint8_t sourceBank = 0;
  std::uint8_t destinationBank = 0;
  std::uint32_t length = 0;
};
// Copies byte by byte, ascending; bank 1 to bank 1 copies nothing. A copy
// stops at the end of the flash; a bank above 7 or a missing memory pointer
// copies nothing. Returns the number of bytes copied.
std::uint32_t FlashCopy(const FlashCopyRequest& request);

// The clock register of the firmware's clock (seconds since 2000-01-01).
void ReadRtc(std::uint32_t& clockSeconds);
void WriteRtc(std::uint32_t clockSeconds);

extern std::uint8_t HardwareVersionBytes[4];
extern std::uint16_t HardwareVersionWord;
extern char HardwareVariant;
void SetHardwareVersion();

// --- Battery charger ---

extern std::uint8_t BatteryFull;
extern std::uint8_t BatteryLevel;
extern std::uint8_t BatteryStatus;
// Mains voltage, battery voltage, offset voltage, current, temperature, sixth value.
extern std::uint8_t BatteryAnalog[6];
extern std::uint8_t LastChargerCommand;
void ReadBatteryStatus();
void ReadBatteryCapacity();
void ReadBatteryLevel();
void ReadBatteryAnalog();
void ChargerCommand(std::uint8_t command);
bool ChargerEventPending();
void HandleChargerEvent();

// --- Hooks of hardware the demo does not simulate (call points are the contract) ---

void SetLineRelays(int code);
void IdleTask();
void ApplyPowerOffTime();
void LcdTextPutChar(std::uint8_t character);
void LcdTextGotoXY(int x, int y);
void MicrophoneOn();
void MicrophoneOff();
void SpeakerOn();
void SpeakerOff();
void PowerOnHardwareHook();
void SwitchAdapterReleaseHook();
void ClearDebugFlag();

}  // namespace firmware

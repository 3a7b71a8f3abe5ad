// Bitrate and margin prediction of the automatic test: the per-tone bit
// loading of the ADSL systems, the capacity of the one-pair, two-pair and
// voice systems over their 55-point curves, the evaluation that judges a
// record and draws its verdict, and the MARGIN table.
#pragma once

#include <cstdint>

namespace firmware {

extern std::int16_t PredictedRateDown[2];  // kbps per line
extern std::int16_t PredictedRateUp[2];
extern std::int16_t TotalBitsDown;         // bits per symbol of the last prediction
extern std::int16_t TotalBitsUp;
// Index k = tone k + 1.
extern std::int16_t ToneSnrDown[2][511];
extern std::int16_t ToneBitsDown[2][511];
extern std::int16_t ToneSnrUp[2][128];
extern std::int16_t ToneBitsUp[2][128];
extern float ToneTxPsd[512];
// [direction][line]; direction p uses the noise of part p.
extern float DslNoiseLevel[2][2];
extern float DslSignalLevel[2][2];
extern float DslPredictedRate[2][2];
extern std::uint8_t EvaluationDone;
// dBm per tone; 0 = the built-in floor.
extern float NoiseFloorSetting;

void InitBitratePrediction();

void PredictAdslDown(std::int16_t line);
void PredictAdslUp(std::int16_t line);
void PredictAdslDownAlt(std::int16_t line);
void PredictAdslUpAlt(std::int16_t line);
void PredictDslBitrate(std::int8_t line, std::int8_t direction);

// Waits up to ms; true when a key ended the wait (the key stays queued).
bool WaitMsOrKey(std::uint32_t ms);
void ShowEvaluationBusy();
// Judges the record once per viewing and draws the marks and the verdict of
// a result list with rows rows.
void EvaluateAutoTest(std::int32_t ignored, std::uint8_t rows);
// 20 downstream, any other value upstream.
void ShowMarginTable(std::int32_t which);

}  // namespace firmware

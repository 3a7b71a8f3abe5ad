#include "firmware/core/movie.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/tests/named_pipe.h"
#include "firmware/core/init_keys.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/shell_state.h"
#include "firmware_test_support.h"

namespace {

using namespace firmware;

class MovieTest : public firmware::testing::FirmwareTest {
 protected:
  void SetUp() override {
    FirmwareTest::SetUp();
    common::CopyText(MovieFileName, Path("movie.dat").c_str());
  }
  using Replayed = std::vector<std::pair<PanelKeyIndex, std::int32_t>>;
  // Runs tick by tick, noting every key queued with the tick it appeared at.
  Replayed Replay(int ticks) {
    Replayed keys;
    for (int i = 0; i < ticks; ++i) {
      host->RunFor(50);
      for (PanelKeyIndex key : DrainRing()) keys.emplace_back(key, MovieTicks);
    }
    return keys;
  }
  static std::vector<std::uint8_t> Record(PanelKeyIndex key, std::int32_t tick) {
    std::vector<std::uint8_t> r(kMovieRecordSize);
    r[0] = static_cast<std::uint8_t>(key);
    common::WriteU32LE(r.data() + 1, static_cast<std::uint32_t>(tick));
    return r;
  }
};

TEST_F(MovieTest, RecordedKeysReplayAtTheirTicks) {
  MovieRecord();
  ASSERT_EQ(MovieMode, kMovieRecording);
  host->ClickKey(120, 3);   // tick 2
  host->ClickKey(480, 10);  // tick 9
  host->ClickKey(710, 11);  // both at tick 14
  host->ClickKey(710, 12);
  host->RunFor(1000);
  MovieRecord();
  EXPECT_EQ(MovieMode, kMovieOff);
  std::vector<std::uint8_t> expected;
  for (auto [key, tick] : Replayed{{3, 2}, {10, 9}, {11, 14}, {12, 14}}) {
    const auto r = Record(key, tick);
    expected.insert(expected.end(), r.begin(), r.end());
  }
  EXPECT_EQ(ReadBytes(MovieFileName), expected);

  DrainRing();
  MoviePlay();
  ASSERT_EQ(MovieMode, kMoviePlaying);
  host->ClickKey(host->NowMs() + 10, 5);  // the user's keys are ignored while playing
  // Same-tick keys come 50 ms apart; the tick of the last key, 15, also
  // finds the end of the file and starts the movie again from tick 0.
  EXPECT_EQ(Replay(14), (Replayed{{3, 2}, {10, 9}, {11, 14}}));
  EXPECT_EQ(Replay(1), (Replayed{{12, 0}}));
  EXPECT_EQ(Replay(2), (Replayed{{3, 2}}));
  MoviePlay();
  EXPECT_EQ(MovieMode, kMovieOff);
}

TEST_F(MovieTest, EndOfMovieSwitchesARunningInstrumentOff) {
  auto bytes = Record(4, 2);
  const auto last = Record(6, 4);
  bytes.insert(bytes.end(), last.begin(), last.end());
  WriteBytes(MovieFileName, bytes);
  FirmwareState = kFirmwareRunning;
  MoviePlay();  // switches off first
  EXPECT_EQ(FirmwareState, kFirmwarePoweringOff);
  EXPECT_EQ(DrainRing().back(), kPanelPower);
  FirmwareState = kFirmwareRunning;
  const Replayed keys = Replay(4);
  ASSERT_EQ(keys.size(), 17u);  // the last key gives way to the power-off
  EXPECT_EQ(keys[0], (std::pair<PanelKeyIndex, std::int32_t>{4, 2}));
  EXPECT_EQ(keys[1].first, kPanelEsc);
  EXPECT_EQ(keys.back().first, kPanelPower);
}

TEST_F(MovieTest, RecordCutShortEndsTheMovie) {
  auto bytes = Record(4, 2);
  const auto second = Record(7, 3);
  bytes.insert(bytes.end(), second.begin(), second.end());
  const std::vector<std::uint8_t> partial = {9, 0x05, 0x00};
  bytes.insert(bytes.end(), partial.begin(), partial.end());
  WriteBytes(MovieFileName, bytes);
  MoviePlay();
  FirmwareState = kFirmwareRunning;
  const Replayed keys = Replay(4);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys[0], (std::pair<PanelKeyIndex, std::int32_t>{4, 2}));
  for (const auto& k : keys) EXPECT_NE(k.first, 9);
  EXPECT_EQ(keys.back().first, kPanelPower);
}

// A named pipe in place of the movie or the key-sequence file is no such
// file, given up at once rather than waited on.
TEST_F(MovieTest, ANamedPipeIsNoMovieAndNoKeySequence) {
  common::CopyText(InitKeyFileName, MovieFileName);
  common_test::NamedPipe pipe(MovieFileName);
  ASSERT_TRUE(pipe.Made());
  DisplayMode = true;
  EXPECT_TRUE(pipe.ReturnsWithinASecond([] {
    MoviePlay();
    ReadInitKeys();
  }));
  DisplayMode = false;
  EXPECT_EQ(MovieMode, kMovieOff);
  EXPECT_EQ(host->messages(), (std::vector<std::string>{"Warning: Movie not found."}));
  EXPECT_EQ(KeyRingCount(), 0);
}

TEST_F(MovieTest, MenuRulesAskAndWarn) {
  MoviePlay();
  EXPECT_EQ(MovieMode, kMovieOff);
  EXPECT_EQ(host->messages(), (std::vector<std::string>{"Warning: Movie not found."}));

  WriteBytes(MovieFileName, Record(1, 1));
  MovieRecord();  // answered No: nothing changes
  EXPECT_EQ(MovieMode, kMovieOff);
  EXPECT_EQ(ReadBytes(MovieFileName).size(), 5u);
  MovieDelete();
  EXPECT_EQ(host->questions().size(), 2u);
  EXPECT_EQ(host->questions()[0], "Warning: Delete existing movie?");
  EXPECT_EQ(ReadBytes(MovieFileName).size(), 5u);

  host->AnswerNextQuestion(true);
  FirmwareState = kFirmwareRunning;
  MovieRecord();  // deletes, switches off unrecorded, records
  EXPECT_EQ(MovieMode, kMovieRecording);
  EXPECT_TRUE(ReadBytes(MovieFileName).empty());
  EXPECT_EQ(DrainRing().back(), kPanelPower);
  MoviePlay();  // ignored while recording
  MovieDelete();
  EXPECT_EQ(MovieMode, kMovieRecording);
  EXPECT_EQ(host->questions().size(), 3u);
  MovieRecord();

  WriteBytes(MovieFileName, Record(1, 1));
  host->AnswerNextQuestion(true);
  MovieDelete();
  EXPECT_TRUE(ReadBytes(MovieFileName).empty());
  MovieDelete();  // no file: nothing asked
  EXPECT_EQ(host->questions().size(), 4u);
}

}  // namespace

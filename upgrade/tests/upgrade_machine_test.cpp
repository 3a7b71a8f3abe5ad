/*
 * Drives the upgrade state machine without a link or a window and checks the requests it sends,
 * the boxes it shows and the state it ends in. StartUpgradeRun sends the first request through the
 * scripted host; a reply put into the host's queue is taken by HandleUpgradeReply, which sends the
 * next request. The Instrument class works out the fitting reply, either at once for a whole run
 * or one step at a time, so that a test can slip in a wrong reply, a late one or none. Image,
 * state, time-out and progress are globals, so the fixture and the case loops initialise them
 * before loading an image.
 */
#include "upgrade/upgrade_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_host.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"
#include "upgrade/image_file.h"
#include "upgrade/upgrade_state.h"

// gcc 12 at -O3 warns falsely of reads out of bounds inside the standard
// library's vector code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif

namespace upgrade {
namespace {

using vkt_testing::UpgradeImageBuilder;

// Reads four bytes with the highest first, the order of the command and argument words in a frame.
// The frame must hold at least at + 4 bytes.
uint32_t Long(const std::vector<uint8_t>& f, size_t at) {
  return static_cast<uint32_t>(f[at]) << 24 | static_cast<uint32_t>(f[at + 1]) << 16 |
         static_cast<uint32_t>(f[at + 2]) << 8 | f[at + 3];
}

// Builds the eight-byte header of code and argument and brings the frame to the length asked for.
// A longer frame is filled up with zeros; one shorter than 8 loses the end of its header, which
// the test of bad replies uses to get a frame of 4 bytes.
std::vector<uint8_t> Frame(uint32_t code, uint32_t argument, size_t length) {
  std::vector<uint8_t> f(8, 0);
  for (int i = 0; i < 4; ++i) {
    f[i] = static_cast<uint8_t>(code >> (24 - 8 * i));
    f[4 + i] = static_cast<uint8_t>(argument >> (24 - 8 * i));
  }
  f.resize(length, 0);
  return f;
}

// Overwrites bytes in place and adds no terminator; the text has to fit into the frame, as the
// frame does not grow.
void PutText(std::vector<uint8_t>& frame, size_t at, const std::string& text) {
  std::copy(text.begin(), text.end(), frame.begin() + static_cast<std::ptrdiff_t>(at));
}

// Answers every request as a well-behaved instrument would, from fields the
// test sets.
class Instrument {
 public:
  // Sent back as the argument of the identify reply. The tests use 0x10000 and 0x20000 as the two
  // accepted device types.
  uint32_t deviceWord = 0x20000;
  // An empty identity is not written into the block, which then reads 0xFF at its place, as if it
  // had never been set.
  std::string firstIdentity;
  std::string secondIdentity;
  std::string version;  // empty: the area reads 0xFF

  // Identify and block reads are answered with 2056 bytes, the 8-byte header and 2048 of data.
  // Other commands get a bare header that repeats the argument. The reply code is the request's
  // code with 0x8000 added, so the erase 0x20003 is acknowledged with 0x28003.
  std::vector<uint8_t> Answer(const std::vector<uint8_t>& request) const {
    uint32_t command = Long(request, 0), argument = Long(request, 4);
    if (command == 0) return Frame(0x8000, deviceWord, 2056);
    if (command != 0x00010005) return Frame(command | 0x8000, argument, 8);
    std::vector<uint8_t> reply = Frame(command | 0x8000, argument, 2056);
    if (argument == 0x6000) {
      std::fill(reply.begin() + 8, reply.end(), 0xFF);
      // The identities lie at offsets 32 and 48 of the block, so the first has room for 15
      // characters and its terminator before the second begins.
      if (!firstIdentity.empty()) PutText(reply, 8 + 32, firstIdentity + '\0');
      if (!secondIdentity.empty()) PutText(reply, 8 + 48, secondIdentity + '\0');
    } else if (version.empty()) {
      std::fill(reply.begin() + 8, reply.end(), 0xFF);
    } else {
      // The rest of the frame is zero already, which terminates the version.
      PutText(reply, 8, version);
    }
    return reply;
  }
};

class UpgradeMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    InitUpgrade();
    // The machine keeps a pointer to the host, so it is set before a test can send anything and
    // taken back in TearDown, before the host member is destroyed.
    SetUpgradeHost(&host);
    UpgradePortId = 0;
  }
  void TearDown() override { SetUpgradeHost(nullptr); }

  // A failed ASSERT here leaves only this helper, not the test that called it; the failure is
  // recorded all the same.
  void LoadImage(const UpgradeImageBuilder& image) {
    std::vector<uint8_t> bytes = image.Bytes();
    ReadImageBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(MainImageValid && DspImageValid);
  }

  // The instrument answers every request at once.
  void AnswerAll() {
    // The reply is queued while the machine is still inside its send call, so the next read
    // already finds it.
    host.onSend = [this](const std::vector<uint8_t>& request) { host.replies.push_back(instrument.Answer(request)); };
  }

  // Runs the machine until nothing is left to answer.
  void Run() {
    // The start only sends the identify request. HandleUpgradeReply then goes on reading as long
    // as frames are queued, and as each new request queues its own reply under AnswerAll, this one
    // call carries the run to its end.
    StartUpgradeRun();
    HandleUpgradeReply();
  }

  // Answers only the request in flight, one step.
  void AnswerLast() {
    // Needs a request already sent, as it answers the last one recorded. Used without AnswerAll,
    // it moves the run on by one request and leaves the next one unanswered.
    host.replies.push_back(instrument.Answer(host.sent.back()));
    HandleUpgradeReply();
  }

  uint32_t LastCommand() const { return Long(host.sent.back(), 0); }
  uint32_t LastArgument() const { return Long(host.sent.back(), 4); }

  ScriptedHost host;
  Instrument instrument;
};

TEST_F(UpgradeMachine, FullRunErasesAndWritesInOrderWithProgressToTheEnd) {
  LoadImage(UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC"));
  instrument.firstIdentity = "ABC-123";
  instrument.version = "4.6";
  AnswerAll();
  Run();

  // The host's answer script is empty, so the version question is answered with yes and the run
  // goes on to the success box.
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].box.caption, UpgradeText::CheckVersionCaption);
  EXPECT_EQ(host.boxes[1].box.text, "Upgrade successfully completed.\n\nTurn off the instrument.");
  EXPECT_EQ(host.boxes[1].stateWhenShown, kStateIdle);
  EXPECT_EQ(UpgradeState, kStateIdle);
  EXPECT_EQ(ReplyTimeout, 0);

  // identify, identity block, version, 19 main erases, writes, 8 DSP erases, writes
  std::vector<std::pair<uint32_t, uint32_t>> requests;
  for (const auto& f : host.sent) requests.emplace_back(Long(f, 0), Long(f, 4));
  // Guards the fixed indices used below: three requests before the first erase, then 19 erases for
  // the main part and 8 for the DSP part.
  ASSERT_GT(requests.size(), 3u + 19 + 8);
  EXPECT_EQ(requests[0], std::make_pair(0u, 0u));
  EXPECT_EQ(requests[1], std::make_pair(0x10005u, 0x6000u));
  EXPECT_EQ(requests[2], std::make_pair(0x10005u, 0xFFC0u));
  for (size_t i = 0; i < 19; ++i) EXPECT_EQ(requests[3 + i], std::make_pair(0x20003u, MainSectorTable[i].start));
  size_t i = 3 + 19;
  uint32_t mainWrites = 0;
  for (uint32_t a = 0x8000; a < 0x100000; a += 2048) {
    // Blocks that hold only 0xFF are not sent, since an erased sector reads that way already. The
    // index therefore moves on only for written blocks, and the comparison at the end shows that
    // nothing else was sent.
    if (IsErasedBlock(MainImage.data() + a)) continue;
    ASSERT_EQ(requests[i], std::make_pair(0x10004u, a));
    ASSERT_EQ(host.sent[i].size(), 2056u);
    EXPECT_TRUE(std::equal(host.sent[i].begin() + 8, host.sent[i].end(), MainImage.begin() + a));
    ++i, ++mainWrites;
  }
  for (const FlashSector& sector : DspSectorTable) EXPECT_EQ(requests[i++], std::make_pair(0x10009u, sector.start));
  for (uint32_t a = 0x8000; a < 0x80000; a += 2048) {
    if (IsErasedBlock(DspImage.data() + a)) continue;
    ASSERT_EQ(requests[i], std::make_pair(0x1000Au, a));
    EXPECT_TRUE(std::equal(host.sent[i].begin() + 8, host.sent[i].end(), DspImage.begin() + a));
    ++i;
  }
  EXPECT_EQ(i, requests.size());
  EXPECT_GE(mainWrites, 4u);

  // Progress counts one step for each erase and each written block of both parts, so a complete
  // run ends exactly at the total.
  EXPECT_EQ(host.lastTotal, CountMainBlocks() + CountDspBlocks());
  EXPECT_EQ(host.lastPosition, host.lastTotal);
  EXPECT_EQ(host.percents.front(), "0 %");
  EXPECT_EQ(host.percents.back(), "100.0 %");
  EXPECT_EQ(ProgressCount, ProgressTotal);
}

TEST_F(UpgradeMachine, DeviceTypeSelectsTheEraseCommandAndTheMinimumVersion) {
  struct Case {
    uint32_t deviceWord;
    const char* version;
    bool refused;
    uint32_t erase;
  };
  // Type 0x20000 needs an image of at least version 4.6, so 4.59 and an image without a version
  // are refused, while 0x10000 takes both. The last case sets the top byte as well, which must not
  // change the type: 0xFF020000 still selects the erase command 0x20003.
  for (const Case& c : {Case{0x20000, "4.6", false, 0x20003}, Case{0x20000, "4.59", true, 0},
                        Case{0x20000, "", true, 0}, Case{0x10000, "4.59", false, 0x10003},
                        Case{0x10000, "", false, 0x10003}, Case{0xFF020000, "4.6", false, 0x20003}}) {
    SCOPED_TRACE(std::string(c.version) + " on " + std::to_string(c.deviceWord));
    InitUpgrade();
    SetUpgradeHost(&host);
    // Assigns a fresh host to the same object, so the pointer given to the machine stays valid
    // while the records, the script and the callbacks of the previous case are cleared.
    host = ScriptedHost();
    LoadImage(UpgradeImageBuilder::Typical(c.version));
    instrument.deviceWord = c.deviceWord;
    StartUpgradeRun();
    AnswerLast();  // identify
    if (c.refused) {
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_EQ(host.boxes[0].box.text,
                "This software version is too old for the connected device.\n\nCannot upgrade.");
      EXPECT_EQ(host.boxes[0].stateWhenShown, kStateIdle);
      // Only the identify request went out: the refusal comes before anything on the instrument is
      // changed.
      EXPECT_EQ(host.sent.size(), 1u);
      continue;
    }
    AnswerLast();  // identity block: empty, the image names no prefixes
    // The installed version is read only when the image names one. The instrument's area is 0xFF
    // here, so there is nothing to compare and no question is asked.
    if (c.version[0] != '\0') AnswerLast();  // installed version: unknown
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(LastCommand(), c.erase);
    EXPECT_EQ(LastArgument(), 0x8000u);
    EXPECT_EQ(UpgradeState, kStateMainFlash);
  }
}

TEST_F(UpgradeMachine, UnknownDeviceTypeIsNotTheModel) {
  UpgradeImageBuilder image = UpgradeImageBuilder::Typical("4.7", "VKT3");
  LoadImage(image);
  ShowImageModel();
  // Neither of the accepted types, so the run ends after the identify reply with a box that names
  // the model from the image.
  instrument.deviceWord = 0x30000;
  StartUpgradeRun();
  AnswerLast();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].box.text, "The connected device is not an VKT3.\n\nCannot upgrade.");
  EXPECT_EQ(host.boxes[0].stateWhenShown, kStateIdle);
  EXPECT_EQ(host.sent.size(), 1u);
}

// The identity must begin with the image's prefix, and an empty prefix fits everything. A prefix
// longer than the identity fails: "ABC-1234" against "ABC-123". If the image names a prefix and
// the first identity is blank, the run is refused even when the second one fits. A blank second
// identity is passed over when the first one fits.
TEST_F(UpgradeMachine, IdentityStringsMustBeginWithTheImagePrefixes) {
  struct Case {
    const char* firstPrefix;
    const char* secondPrefix;
    const char* first;
    const char* second;
    const char* refusal;  // null: accepted
  };
  const char* notModel = "The connected device is not an VKT2.\n\nCannot upgrade.";
  const char* noIdentity =
      "The connected device did not report its identity, so it cannot be checked against the data "
      "file.\n\nCannot upgrade.";
  for (const Case& c : {
           Case{"ABC", "", "ABC-123", "", nullptr},
           Case{"ABC-1234", "", "ABC-123", "", notModel},
           Case{"ABD", "", "ABC-123", "", notModel},
           Case{"", "", "ABC-123", "", nullptr},
           Case{"ABC", "S1", "ABC-123", "S1-77", nullptr},
           Case{"ABC", "S1", "ABC-123", "S2-77", notModel},
           Case{"ABC", "S1", "ABC-123", "", nullptr},
           Case{"", "", "", "", nullptr},
           Case{"ABC", "", "", "", noIdentity},
           Case{"", "S1", "", "S1-77", noIdentity},
       }) {
    SCOPED_TRACE(std::string(c.firstPrefix) + "/" + c.secondPrefix + " vs " + c.first + "/" + c.second);
    InitUpgrade();
    SetUpgradeHost(&host);
    host = ScriptedHost();
    // The image has no version, and the device type below accepts that. An accepted identity is
    // therefore followed directly by the first erase, with no version read or question in between.
    LoadImage(UpgradeImageBuilder::Typical("", "VKT2", c.firstPrefix, c.secondPrefix));
    instrument.deviceWord = 0x10000;
    instrument.firstIdentity = c.first;
    instrument.secondIdentity = c.second;
    StartUpgradeRun();
    AnswerLast();
    AnswerLast();
    if (c.refusal) {
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_EQ(host.boxes[0].box.text, c.refusal);
      EXPECT_EQ(host.boxes[0].stateWhenShown, kStateIdle);
      EXPECT_EQ(host.sent.size(), 2u);
    } else {
      EXPECT_TRUE(host.boxes.empty());
      EXPECT_EQ(LastCommand(), 0x10003u);  // an image without version goes straight to the erase
    }
  }
}

TEST_F(UpgradeMachine, VersionQuestion) {
  struct Case {
    const char* image;
    const char* installed;
    bool answer;
    const char* phrase;
    BoxIcon icon;
    bool defaultNo;
  };
  // Versions are compared as numbers: 4.7 and 4.70 are the same, and 4.65 is below 4.7. Only a
  // newer image gets the information icon and yes as the default; the same or an older version
  // warns and defaults to no.
  for (const Case& c : {Case{"4.7", "4.7", false, "is the same as", BoxIcon::Warning, true},
                        Case{"4.7", "4.70", true, "is the same as", BoxIcon::Warning, true},
                        Case{"4.7", "4.8", true, "is older than", BoxIcon::Warning, true},
                        Case{"4.7", "4.65", false, "is newer than", BoxIcon::Information, false}}) {
    SCOPED_TRACE(std::string(c.image) + " over " + c.installed);
    InitUpgrade();
    SetUpgradeHost(&host);
    host = ScriptedHost();
    LoadImage(UpgradeImageBuilder::Typical(c.image));
    instrument.version = c.installed;
    // Given after the host is replaced, which would have cleared the script.
    host.answers = {c.answer};
    StartUpgradeRun();
    AnswerLast();
    AnswerLast();
    AnswerLast();
    ASSERT_EQ(host.boxes.size(), 1u);
    const UpgradeBox& box = host.boxes[0].box;
    EXPECT_EQ(box.caption, UpgradeText::CheckVersionCaption);
    EXPECT_EQ(box.buttons, BoxButtons::YesNo);
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.defaultNo, c.defaultNo);
    EXPECT_EQ(box.text.rfind("Software version to download: " + std::string(c.image) +
                                 "\n\nSoftware version in the instrument: " + c.installed,
                             0),
              0u);
    EXPECT_NE(box.text.find(c.phrase), std::string::npos);
    if (c.answer) {
      EXPECT_EQ(LastCommand(), 0x20003u);
      // Identify, identity block, version read and the first erase: a yes sends the erase at once,
      // with no further reply needed.
      EXPECT_EQ(host.sent.size(), 4u);
    } else {
      EXPECT_EQ(host.sent.size(), 3u);  // No sends nothing more
      EXPECT_EQ(UpgradeState, kStateIdle);
      EXPECT_EQ(ReplyTimeout, 0);
    }
  }
}

// While the question is open, its message loop can still deliver frames and timer ticks. A second
// copy of the version reply must then neither open another question nor start the erase, and must
// not be left in the queue for later.
TEST_F(UpgradeMachine, RepeatedVersionReplyWhileTheQuestionIsOpenIsDropped) {
  LoadImage(UpgradeImageBuilder::Typical("4.7"));
  instrument.version = "4.6";
  StartUpgradeRun();
  AnswerLast();
  AnswerLast();
  std::vector<uint8_t> versionReply = instrument.Answer(host.sent.back());
  host.whileBoxOpen = [&] {
    host.whileBoxOpen = nullptr;
    host.replies.push_back(versionReply);
    HandleUpgradeReply();
    // More than the 15 ticks of the reply time-out: the wait for the user must not count as a
    // silent instrument.
    for (int i = 0; i < 20; ++i) UpgradeTimerTick();
  };
  host.replies.push_back(versionReply);
  // Opens the question from inside this call; the callback above runs before it returns, so the
  // machine is entered a second time.
  HandleUpgradeReply();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].box.caption, UpgradeText::CheckVersionCaption);
  ASSERT_EQ(host.sent.size(), 4u);  // one erase, started by the answer
  EXPECT_EQ(LastCommand(), 0x20003u);
  EXPECT_EQ(LastArgument(), 0x8000u);
  EXPECT_EQ(UpgradeState, kStateMainFlash);
  EXPECT_TRUE(host.replies.empty());
}

TEST_F(UpgradeMachine, InstrumentTextsAreBoundedAndNeverFormats) {
  LoadImage(UpgradeImageBuilder::Typical("4.7"));
  StartUpgradeRun();
  AnswerLast();
  AnswerLast();
  std::vector<uint8_t> reply = Frame(0x18005, 0xFFC0, 2056);
  // Fills all 2048 data bytes, so the version area has no terminator to stop at.
  std::fill(reply.begin() + 8, reply.end(), '%');
  PutText(reply, 8, "%s%n%s");
  host.replies.push_back(reply);
  HandleUpgradeReply();
  ASSERT_EQ(host.boxes.size(), 1u);
  // The six characters put in and 54 of the filling make 60, the size of the version area. The
  // line breaks looked for right after them show that the text is cut there and that the percent
  // signs are shown as they came.
  std::string installed = "%s%n%s" + std::string(54, '%');
  EXPECT_NE(host.boxes[0].box.text.find("in the instrument: " + installed + "\n\n"), std::string::npos);
}

TEST_F(UpgradeMachine, RepliesThatDoNotFitAreTransferErrors) {
  struct Case {
    const char* name;
    size_t answered;  // well-answered requests before the bad reply
    std::vector<uint8_t> reply;
    const char* second;
  };
  const char* cannotStart = "Upgrade cannot start.";
  const char* failed =
      "Upgrade failed.\n\nNow the instrument may be non-functional.\n\nStart the upgrade again!\n\nThe display may "
      "be dead now.";
  // A reply must have the code, the argument and the length that fit the request in flight. After
  // three answers the first erase is waiting, and after 3 + 19 the first write. An error before
  // the identify reply is accepted says that the upgrade cannot start; from then on the long
  // failure text is shown, even though nothing is erased yet at the identity block.
  for (const Case& c : {
           Case{"identify of 8 bytes", 0, Frame(0x8000, 0x20000, 8), cannotStart},
           Case{"identify of 4 bytes", 0, Frame(0x8000, 0x20000, 4), cannotStart},
           Case{"wrong code to identify", 0, Frame(0x18005, 0, 2056), cannotStart},
           Case{"identify again while erasing", 3, Frame(0x8000, 0x20000, 2056), failed},
           Case{"erase ack of wrong sector", 3, Frame(0x28003, 0x10000, 8), failed},
           Case{"erase ack with data", 3, Frame(0x28003, 0x8000, 2056), failed},
           Case{"identity block of 8 bytes", 1, Frame(0x18005, 0x6000, 8), failed},
           Case{"write ack of another address", 3 + 19, Frame(0x18004, 0x8800, 8), failed},
       }) {
    SCOPED_TRACE(c.name);
    InitUpgrade();
    SetUpgradeHost(&host);
    host = ScriptedHost();
    LoadImage(UpgradeImageBuilder::Typical("4.7"));
    StartUpgradeRun();
    for (size_t i = 0; i < c.answered; ++i) AnswerLast();
    size_t sent = host.sent.size();
    host.replies.push_back(c.reply);
    // Queued behind the bad reply, this correct answer must not bring the run back to life: the
    // machine is idle by the time it is read.
    host.replies.push_back(instrument.Answer(host.sent.back()));  // too late: dropped
    HandleUpgradeReply();
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].box.text, "Data transfer error");
    EXPECT_EQ(host.boxes[0].box.caption, UpgradeText::ErrorCaption);
    // State and time-out are cleared before the box opens, so that frames or ticks arriving while
    // it is open find no run to act on.
    EXPECT_EQ(host.boxes[0].stateWhenShown, kStateIdle);
    EXPECT_EQ(host.boxes[0].timeoutWhenShown, 0);
    EXPECT_EQ(host.boxes[1].box.text, c.second);
    EXPECT_EQ(host.boxes[1].box.caption, UpgradeText::FailedCaption);
    HandleUpgradeReply();
    EXPECT_EQ(host.sent.size(), sent);
    EXPECT_EQ(UpgradeState, kStateIdle);
  }
}

TEST_F(UpgradeMachine, ReplyTimeOutAfterFifteenTicks) {
  LoadImage(UpgradeImageBuilder::Typical("4.7"));
  StartUpgradeRun();
  // The time-out falls on the fifteenth tick, so 14 ticks must pass without a box.
  for (int i = 0; i < 14; ++i) UpgradeTimerTick();
  EXPECT_TRUE(host.boxes.empty());
  UpgradeTimerTick();
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].box.text, "Device not responding.");
  EXPECT_EQ(host.boxes[0].stateWhenShown, kStateIdle);
  EXPECT_EQ(host.boxes[1].box.text, "Upgrade cannot start.");
  // The time-out is reported once; with the machine idle, further ticks add no boxes.
  UpgradeTimerTick();
  EXPECT_EQ(host.boxes.size(), 2u);

  // Later in the run the second box is the long failure text.
  host = ScriptedHost();
  StartUpgradeRun();
  AnswerLast();
  AnswerLast();
  AnswerLast();
  AnswerLast();  // first erase acknowledged
  for (int i = 0; i < 15; ++i) UpgradeTimerTick();
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].box.text, "Device not responding.");
  EXPECT_EQ(host.boxes[1].box.caption, UpgradeText::FailedCaption);
  EXPECT_EQ(host.boxes[1].box.text.rfind("Upgrade failed.", 0), 0u);
}

// The loaded image's checks keep such images out; should a part still hold
// nothing to write, the run ends with the failure box after its erases, not
// silently and not with the success box.
TEST_F(UpgradeMachine, APartWithNothingToWriteEndsInTheFailureBox) {
  struct Case {
    const char* name;
    bool mainEmpty;
    uint32_t lastCommand;
  };
  for (const Case& c : {Case{"main image", true, 0x10003}, Case{"DSP image", false, 0x10009}}) {
    SCOPED_TRACE(c.name);
    InitUpgrade();
    SetUpgradeHost(&host);
    host = ScriptedHost();
    LoadImage(UpgradeImageBuilder::Typical(""));
    instrument.deviceWord = 0x10000;  // takes an image without version
    // The arrays are blanked after LoadImage, as an image built this way would not pass its
    // checks. The first 0x8000 bytes can stay, since they are not written.
    if (c.mainEmpty)
      std::fill(MainImage.begin() + 0x8000, MainImage.end(), 0xFF);
    else
      std::fill(DspImage.begin() + 0x8000, DspImage.end(), 0xFF);
    AnswerAll();
    Run();
    // The image names no version, so no question comes first and the failure box is the only one.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].box.caption, UpgradeText::FailedCaption);
    EXPECT_EQ(host.boxes[0].box.text.rfind("Upgrade failed.", 0), 0u);
    EXPECT_EQ(host.boxes[0].stateWhenShown, kStateIdle);
    // The last request is an erase of the blank part, so no write followed it. In the DSP case the
    // main part has been written in full by then.
    EXPECT_EQ(LastCommand(), c.lastCommand);
    EXPECT_EQ(ReplyTimeout, 0);
  }
}

TEST_F(UpgradeMachine, RestartFlagStartsTheProgressAgain) {
  LoadImage(UpgradeImageBuilder::Typical("4.7"));
  StartUpgradeRun();
  // Pretends that some progress was made already, so that the reset to 0 can be seen.
  ProgressCount = 5;
  // The word holds the type 0x20000 and the flag 0x01000000. The flag restarts the count, and the
  // run still goes on to read the identity block.
  host.replies.push_back(Frame(0x8000, 0x01020000, 2056));
  HandleUpgradeReply();
  EXPECT_EQ(ProgressCount, 0u);
  EXPECT_EQ(ProgressTotal, CountMainBlocks() + CountDspBlocks());
  EXPECT_EQ(LastArgument(), 0x6000u);
}

TEST_F(UpgradeMachine, FramesWhileIdleAreDropped) {
  LoadImage(UpgradeImageBuilder::Typical("4.7"));
  // Both frames are well formed and would fit a run in progress, so it is only the idle state that
  // makes the machine drop them. They must still be taken from the queue, or a later run would
  // read them as its own replies.
  host.replies.push_back(Frame(0x8000, 0x20000, 2056));
  host.replies.push_back(Frame(0x18004, 0x8000, 8));
  HandleUpgradeReply();
  EXPECT_TRUE(host.replies.empty());
  EXPECT_TRUE(host.sent.empty());
  EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
}  // namespace upgrade

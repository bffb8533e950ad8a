// The simulator's protocol core: framing of what it receives and the bytes it answers.
#include "sim_monitor.h"

#include <gtest/gtest.h>

#include <vector>

#include "link/frame.h"
#include "sim_commands.h"

namespace varno::sim {
namespace {

// Tests for SimMonitor's protocol handling. Feed cuts a byte stream into whole command frames and
// keeps counts of dropped and still-pending bytes. Reply answers one frame, or returns empty for a
// malformed or unknown one. The SimProfile fields shape the header, the name reply layout, the
// options and the bulk log, and SimFaults can corrupt checksums or silence every answer.
// SetCommand adds or removes a handler, which changes both framing and replies. Each reply ends
// with a checksum byte chosen so the whole frame sums to 255 mod 256. Bytes keeps only the low
// byte of each int.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

// Base profile that the tests copy and adjust. The name "MAIN ST" is seven bytes, which the
// padding checks below subtract from each field width.
SimProfile Mmu() {
  SimProfile p;
  p.ModelCode = 10;
  p.CommVersion = 56;
  p.FirmwareType = 0x21;
  p.FirmwareVersion = 0x61;
  p.MonitorId = 1234;
  p.MonitorName = "MAIN ST";
  p.UserName = "DISTRICT 4";
  p.Options = {{4, 0x31}, {5, 0x12}, {11, 0x24}, {12, 0x10}};
  return p;
}

// Skips Feed, so these tests reach Reply's own length and checksum checks.
QByteArray Ask(SimMonitor& m, const QByteArray& frame) { return m.Reply(frame); }

// ---- Framing -------------------------------------------------------------------------------

struct FeedCase {
  const char* Name;
  std::vector<QByteArray> Chunks;
  std::vector<QByteArray> Frames;
  // Bytes discarded while looking for a frame start; Pending counts bytes held while waiting for
  // the rest of a frame.
  int Dropped;
  int Pending;
};

class SimFeed : public ::testing::TestWithParam<FeedCase> {};

TEST_P(SimFeed, SplitsTheStreamIntoCommandFrames) {
  const FeedCase& c = GetParam();
  SimMonitor m(Mmu());
  std::vector<QByteArray> got;
  // Frames from every chunk are gathered in order, so a frame split across chunks must appear
  // exactly once, when its last byte arrives.
  for (const QByteArray& chunk : c.Chunks) {
    const auto frames = m.Feed(chunk);
    got.insert(got.end(), frames.begin(), frames.end());
  }
  EXPECT_EQ(got, c.Frames);
  EXPECT_EQ(m.DroppedBytes(), c.Dropped);
  EXPECT_EQ(m.PendingBytes(), c.Pending);
}

// 140 + 115 = 255, so the second byte alone is the checksum of a bare command code.
const QByteArray kIdentity = Bytes({140, 115});
// Four bytes: code, the two arguments, and the checksum. FrameAcrossChunks feeds them as 1, 2 and
// 1 bytes, and PartialFrameWaits leaves 3 pending.
const QByteArray kGetOption4 = BuildFrame(cmd::kGetOption, {4, 0});

// In StrayKnownCodeResynchronises, 151 opens a two-byte frame with 140, and 151 + 140 = 291, which
// is 35 mod 256, not 255. So only 151 is dropped, and 140 115 still frames. The log record request
// {152, 148, 1} sums to 301, which is 45 mod 256, so its checksum is 255 - 45 = 210.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimFeed,
    ::testing::Values(
        FeedCase{"TwoFramesInOneChunk", {kIdentity + kGetOption4}, {kIdentity, kGetOption4}, 0, 0},
        FeedCase{"FrameAcrossChunks",
                 {kGetOption4.left(1), kGetOption4.mid(1, 2), kGetOption4.mid(3)},
                 {kGetOption4},
                 0,
                 0},
        FeedCase{"PartialFrameWaits", {kGetOption4.left(3)}, {}, 0, 3},
        FeedCase{"UnknownCodeSkipped", {Bytes({129, 126, 0, 7}) + kIdentity}, {kIdentity}, 4, 0},
        FeedCase{"BadChecksumDropped",
                 {Bytes({140, 114}) + kGetOption4},
                 {kGetOption4},
                 2,  // 140 fails its checksum, then 114 is not a command
                 0},
        // A stray byte that happens to be a known code swallows the start of the next frame
        // until the checksum fails; the stream must still recover that frame.
        FeedCase{"StrayKnownCodeResynchronises", {Bytes({151}) + kIdentity}, {kIdentity}, 1, 0},
        // The event-log commands are known: the record request is four bytes long.
        FeedCase{"LogRecordRequestIsFourBytes",
                 {Bytes({148, 107}) + BuildFrame(cmd::kGetLogRecord, {148, 1})},
                 {Bytes({148, 107}), Bytes({152, 148, 1, 210})},
                 0,
                 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Replies -------------------------------------------------------------------------------

TEST(SimReply, IdentityIsTheHeaderAndChecksum) {
  // The header is the echoed code, comm version, model, firmware type, firmware version, the
  // 16-bit ID, and then the checksum. Byte and Word take 1-based positions, and Word reads the low
  // byte first.
  SimMonitor m(Mmu());
  // 1234 = 0x04D2, low byte first; 140+56+10+33+97+210+4 = 550, 550 mod 256 = 38.
  EXPECT_EQ(Ask(m, kIdentity), Bytes({140, 56, 10, 0x21, 0x61, 0xD2, 0x04, 255 - 38}));
}

TEST(SimReply, HeaderCarriesLow16BitsOrUnassignedMarker) {
  SimProfile p = Mmu();
  p.MonitorId = 70000;  // 0x11170
  SimMonitor big(p);
  const QByteArray r = Ask(big, kIdentity);
  // 70000 does not fit in 16 bits, so the header keeps 70000 mod 65536 = 4464 (0x1170).
  EXPECT_EQ(Word(r, 6), 70000 % 65536);

  p.MonitorId.reset();
  SimMonitor none(p);
  const QByteArray u = Ask(none, kIdentity);
  // With no ID, the ID word reads 0xFFFE.
  EXPECT_EQ(Byte(u, 6), 0xFE);
  EXPECT_EQ(Byte(u, 7), 0xFF);
  EXPECT_TRUE(FrameChecksumOk(u));
}

struct NameCase {
  const char* Name;
  uint8_t ModelCode;
  uint8_t FirmwareVersion;
  int Length;     // whole reply
  int NameAt;     // 1-based position of the name field
  int NameField;  // bytes of the name field
  bool FullId;    // bytes 6-9 carry the 32-bit ID
};

class SimNameReply : public ::testing::TestWithParam<NameCase> {};

TEST_P(SimNameReply, LayoutFollowsTheFamily) {
  const NameCase& c = GetParam();
  SimProfile p = Mmu();
  p.ModelCode = c.ModelCode;
  p.FirmwareVersion = c.FirmwareVersion;
  p.MonitorId = 70000;
  SimMonitor m(p);
  // 151 + 104 = 255 makes this the name request with a valid checksum. A 70000 ID shows whether
  // the upper half is present.
  const QByteArray r = Ask(m, Bytes({151, 104}));
  ASSERT_EQ(r.size(), c.Length);
  EXPECT_TRUE(FrameChecksumOk(r));
  EXPECT_EQ(Byte(r, 1), 151);
  EXPECT_EQ(Byte(r, 3), c.ModelCode);
  // The name is padded with zero bytes to the field width. For the 30-byte field that is "MAIN ST"
  // followed by 23 zeros, starting at byte 8.
  EXPECT_EQ(r.mid(c.NameAt - 1, c.NameField),
            QByteArray("MAIN ST") + QByteArray(c.NameField - 7, '\0'));
  if (c.FullId) {
    // 0x1170 | (1 << 16) = 70000.
    EXPECT_EQ(Word(r, 6) | (Word(r, 8) << 16), 70000u);
  } else {
    EXPECT_EQ(Word(r, 6), 70000 % 65536);
  }
}

// The lengths split as 7 header bytes, then the name field, then 1 checksum byte: 7 + 30 + 1 = 38
// and 7 + 40 + 1 = 48. The full-ID layouts add two ID bytes, so 9 + 40 + 1 = 50 and the name
// starts at byte 10. Model 54 keeps the short layout even though model 50 uses the long one.
// Conflict monitors switch layout between firmware 79 and 80.
INSTANTIATE_TEST_SUITE_P(Families, SimNameReply,
                         ::testing::Values(NameCase{"Mmu", 10, 0x61, 38, 8, 30, false},
                                           NameCase{"SmallMonitor", 24, 0x41, 38, 8, 30, false},
                                           NameCase{"Cmu", 40, 0x35, 48, 8, 40, false},
                                           NameCase{"Cmu2", 50, 0x12, 48, 8, 40, false},
                                           NameCase{"Cmu2VeryHighVoltage", 54, 0x12, 38, 8, 30,
                                                    false},
                                           NameCase{"ConflictMonitorOld", 3, 79, 38, 8, 30, false},
                                           NameCase{"ConflictMonitorNew", 3, 80, 50, 10, 40, true},
                                           NameCase{"Orval", 7, 0x30, 50, 10, 40, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SimReply, UnassignedIdInTheFullIdNameReply) {
  SimProfile p = Mmu();
  p.ModelCode = 7;
  p.MonitorId.reset();
  SimMonitor m(p);
  const QByteArray r = Ask(m, Bytes({151, 104}));
  // Model 7 keeps the 50-byte full-ID layout even when it has no ID.
  ASSERT_EQ(r.size(), 50);
  // A top ID byte above 5 is how such a reply says "no ID".
  EXPECT_GT(Byte(r, 9), 5);
}

// Names longer than their field are cut to it: 35 bytes become 30 in the name reply, and 45 become
// 40 in the 48-byte reply to 155.
TEST(SimReply, NamesAreCutToTheirField) {
  SimProfile p = Mmu();
  p.MonitorName = QByteArray(35, 'N');
  p.UserName = QByteArray(45, 'U');
  SimMonitor m(p);
  const QByteArray name = Ask(m, Bytes({151, 104}));
  ASSERT_EQ(name.size(), 38);
  EXPECT_EQ(name.mid(7, 30), QByteArray(30, 'N'));
  const QByteArray user = Ask(m, Bytes({155, 100}));
  ASSERT_EQ(user.size(), 48);
  EXPECT_EQ(user.mid(7, 40), QByteArray(40, 'U'));
  EXPECT_TRUE(FrameChecksumOk(user));
}

// An option reply is 10 bytes with the value at byte 9, and an option that was never set reads 0.
// A write is acknowledged with a bare 8-byte header. It changes the live profile, so later reads
// and Profile() both see the new value.
TEST(SimReply, OptionsReadAndWrite) {
  SimMonitor m(Mmu());
  const QByteArray mesra = Ask(m, BuildFrame(cmd::kGetOption, {4, 0}));
  ASSERT_EQ(mesra.size(), 10);
  EXPECT_EQ(Byte(mesra, 9), 0x31);
  EXPECT_TRUE(FrameChecksumOk(mesra));
  EXPECT_EQ(Byte(Ask(m, BuildFrame(cmd::kGetOption, {12, 0})), 9), 0x10);
  EXPECT_EQ(Byte(Ask(m, BuildFrame(cmd::kGetOption, {9, 0})), 9), 0);  // never set

  const QByteArray ack = Ask(m, BuildFrame(cmd::kSetOption, {9, 139}));
  ASSERT_EQ(ack.size(), 8);
  EXPECT_EQ(Byte(ack, 1), cmd::kSetOption);
  EXPECT_TRUE(FrameChecksumOk(ack));
  EXPECT_EQ(Byte(Ask(m, BuildFrame(cmd::kGetOption, {9, 0})), 9), 139);
  EXPECT_EQ(m.Profile().Options.at(9), 139);
}

// Each rejected frame leaves RepliesSent at zero, so the counter only counts answered frames.
TEST(SimReply, MalformedFramesGetNoAnswer) {
  SimMonitor m(Mmu());
  EXPECT_TRUE(Ask(m, {}).isEmpty());
  EXPECT_TRUE(Ask(m, Bytes({140, 114})).isEmpty());                 // checksum
  EXPECT_TRUE(Ask(m, Bytes({145, 4, 0})).isEmpty());                // short
  EXPECT_TRUE(Ask(m, BuildFrame(129)).isEmpty());                   // unknown
  EXPECT_TRUE(Ask(m, BuildFrame(cmd::kGetOption, {4})).isEmpty());  // wrong length
  EXPECT_EQ(m.RepliesSent(), 0);
}

// ---- Faults --------------------------------------------------------------------------------

struct BadChecksumCase {
  int Setting;
  std::vector<bool> Bad;  // per reply, in order
};

class SimBadChecksum : public ::testing::TestWithParam<BadChecksumCase> {};

// A setting of -1 corrupts no replies, 0 corrupts every reply, and 2 corrupts only the first two.
// A corrupted frame sums to 254 instead of 255.
TEST_P(SimBadChecksum, CountsRepliesNotCommands) {
  SimFaults faults;
  faults.BadChecksumReplies = GetParam().Setting;
  SimMonitor m(Mmu(), faults);
  // An unanswered command in between must not use up a bad reply.
  EXPECT_TRUE(Ask(m, BuildFrame(129)).isEmpty());
  for (size_t i = 0; i < GetParam().Bad.size(); ++i) {
    const QByteArray r = Ask(m, kIdentity);
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(SumMod256(r), GetParam().Bad[i] ? 254 : 255) << "reply " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, SimBadChecksum,
                         ::testing::Values(BadChecksumCase{-1, {false, false}},
                                           BadChecksumCase{0, {true, true, true, true}},
                                           BadChecksumCase{2, {true, true, false, false}}));

TEST(SimFaults, SilentMonitorStillFramesButNeverAnswers) {
  SimFaults faults;
  faults.Silent = true;
  // Silence only affects Reply; Feed still cuts out the frame.
  SimMonitor m(Mmu(), faults);
  const auto frames = m.Feed(kIdentity);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(m.Reply(frames[0]).isEmpty());
}

// ---- Bulk log and added commands ----------------------------------------------------------

TEST(SimBulk, CountedResponseOfDeterministicRecords) {
  // The reply is 8 header bytes, with the record count at byte 8, then the records, then the
  // checksum. 255 records give 8 + 1275 + 1 = 1284 bytes, and 0 records give 9.
  for (int records : {0, 3, 255}) {
    SimProfile p = Mmu();
    p.BulkRecords = records;
    p.BulkRecordLength = 5;
    SimMonitor m(p);
    const auto frames = m.Feed(Bytes({148, 107}));
    ASSERT_EQ(frames.size(), 1u);
    const QByteArray r = m.Reply(frames[0]);
    ASSERT_EQ(r.size(), 8 + records * 5 + 1) << records;
    EXPECT_EQ(Byte(r, 8), records);
    EXPECT_TRUE(FrameChecksumOk(r));
    for (int rec = 1; rec <= records; ++rec)
      for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(Byte(r, 8 + (rec - 1) * 5 + i), BulkRecordByte(rec, i));
  }
  // Records differ from each other, so swapped or repeated records would fail the byte-by-byte
  // check.
  EXPECT_NE(BulkRecordByte(1, 1), BulkRecordByte(2, 1));
}

TEST(SimCommands, AnAddedHandlerIsFramedAndAnswered) {
  SimMonitor m(Mmu());
  // The 4 is the frame length Feed uses for this code. The handler stores the 16-bit argument, so
  // bytes 0x39, 0x05 become ID 0x0539, and it answers with the standard header.
  m.SetCommand(cmd::kSetMonitorId, 4, [](SimMonitor& mon, const QByteArray& frame) {
    mon.Profile().MonitorId = Word(frame, 2);
    return std::optional<QByteArray>(mon.Header(Byte(frame, 1)));
  });
  const auto frames = m.Feed(BuildFrame(cmd::kSetMonitorId, {0x39, 0x05}) + kIdentity);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(m.Reply(frames[0]).size(), 8);
  EXPECT_EQ(Word(m.Reply(frames[1]), 6), 0x0539);

  // A null handler removes the command, so Feed no longer recognises the code and returns no
  // frame.
  m.SetCommand(cmd::kSetMonitorId, 4, nullptr);
  EXPECT_TRUE(m.Feed(BuildFrame(cmd::kSetMonitorId, {1, 0})).empty());
}

}  // namespace
}  // namespace varno::sim

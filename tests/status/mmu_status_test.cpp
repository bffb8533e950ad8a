// The MMU and small-monitor status decoder, the decoder choice and the report text.
#include "status/mmu_status.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "scripted_ui.h"
#include "status/mmu_status_layout.h"
#include "status/status_choice.h"
#include "status/status_text.h"
#include "status_bytes.h"

namespace varno {
namespace {

using test::StatusBytes;

// Builds an identity for the MMU decoder. DeriveFlags is run last so that flags computed from
// model, firmware type and comm version match the fields set here.
MonitorIdentity Identity(int model = 10, int fwType = 0x21, int comm = 56) {
  MonitorIdentity id;
  id.CommVersion = comm;
  id.ModelCode = model;
  id.FirmwareType = fwType;
  id.FirmwareVersion = 0x61;
  id.MonitorId = 1234;
  DeriveFlags(id);
  return id;
}

// Lists faulted channels as 1-based numbers, so a bitmap of 0x0005 reads {1, 3}.
QList<int> Faulted(const MmuStatus& st) {
  QList<int> out;
  for (int i = 0; i < kMmuChannels; ++i)
    if (st.channels[i].faulted) out << i + 1;
  return out;
}

// Indices into each channel's per-colour arrays: red, yellow, green, walk.
constexpr int R = 0, Y = 1, G = 2, W = 3;

// --- faults ---

struct FaultCase {
  int code;
  int value;  // bytes 9-10
  int comm;
  const char* text;
  const char* second;
  QList<int> faulted;
  bool timeShown;
};

class FaultTable : public ::testing::TestWithParam<FaultCase> {};

// Writes the fault code at byte 8 and its value word at 9. Byte 35 = 0x02 selects the 16-channel
// display, so channel 16 can be reported.
TEST_P(FaultTable, TextsChannelsAndClock) {
  const FaultCase& c = GetParam();
  StatusBytes rx(c.comm);
  rx.Set(8, c.code).SetWord(9, c.value).Set(35, 0x02);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(10, 0x21, c.comm), {});
  ASSERT_TRUE(st.clockValid);
  EXPECT_TRUE(st.faultTypeKnown);
  EXPECT_EQ(st.faultText, QString::fromLatin1(c.text));
  EXPECT_EQ(st.faultStatusText, QString::fromLatin1(c.second));
  EXPECT_EQ(Faulted(st), c.faulted);
  EXPECT_EQ(st.timeShown, c.timeShown);
  EXPECT_EQ(st.faultActive, c.code != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Mmu, FaultTable,
    ::testing::Values(
        FaultCase{0, 0x0005, 56, "No Fault", "", {}, true},
        FaultCase{32, 0x0005, 56, "Conflict Fault", "", {1, 3}, true},
        FaultCase{40, 0x8000, 56, "Red Fail Fault", "", {16}, true},
        // Faults that name no channel leave the bitmap unused.
        FaultCase{1, 0x0005, 56, "CVM Fault", "", {}, true},
        FaultCase{24, 0xFFFF, 56, "Program Card Ajar", "", {}, true},
        FaultCase{80, 40, 56, "Diagnostic Fault", "(Mesra comm error)", {}, false},
        FaultCase{80, 200, 56, "Diagnostic Fault", "(Program card serial path error)", {}, false},
        FaultCase{80, 41, 56, "Diagnostic Fault", "", {}, false},
        FaultCase{120, 0x1234, 50, "Configuration Change Fault", "Check Value = 4660", {}, true},
        FaultCase{120, 0x1234, 49, "Configuration Change Fault", "", {}, true},
        FaultCase{176, 0x0003, 56, "Conflict Fault", "FYA Yellow Trap", {1, 2}, true},
        FaultCase{184, 0x0001, 56, "Recurrent Pulse Conflict Fault", "FYA Yellow Trap", {1}, true},
        FaultCase{168, 0x0100, 56, "FYA Flash Rate Fault", "", {9}, true}));

// Code 9 is not in the fault table. The fault still counts as active with fault captions, but no
// channels are marked faulted, and the rest of the frame is still decoded.
TEST(MmuStatus, UndefinedFaultTypeKeepsDecoding) {
  StatusBytes rx;
  rx.Set(8, 9).SetWord(9, 0x0001).SetWord(31, 0x0001);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(), {});
  EXPECT_FALSE(st.faultTypeKnown);
  EXPECT_TRUE(st.faultActive);
  EXPECT_EQ(st.timeFrameCaption, QStringLiteral("Fault at"));
  EXPECT_EQ(st.cabinetFrameCaption, QStringLiteral("At Fault"));
  EXPECT_TRUE(Faulted(st).isEmpty());
  EXPECT_TRUE(st.clockValid);
  // Bit 0 of the word at 31 turns on channel 1's red lamp.
  EXPECT_TRUE(st.channels[0].on[R]);
}

// --- clock ---

struct ClockCase {
  int s, mi, h, d, mo, y;
  bool valid;
  QTime time;
  QDate date;
};

class ClockTable : public ::testing::TestWithParam<ClockCase> {};

// Each clock byte is BCD. A non-decimal nibble or an out-of-range field, on its own, makes the
// whole clock invalid.
TEST_P(ClockTable, BcdFields) {
  const ClockCase& c = GetParam();
  StatusBytes rx;
  rx.Clock(c.s, c.mi, c.h, c.d, c.mo, c.y);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(), {});
  EXPECT_EQ(st.clockValid, c.valid);
  if (c.valid) {
    EXPECT_EQ(st.time, c.time);
    EXPECT_EQ(st.date, c.date);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mmu, ClockTable,
    ::testing::Values(
        ClockCase{0x59, 0x59, 0x23, 0x31, 0x12, 0x49, true, {23, 59, 59}, {2049, 12, 31}},
        ClockCase{0x00, 0x00, 0x00, 0x01, 0x01, 0x50, true, {0, 0, 0}, {1950, 1, 1}},
        ClockCase{0x00, 0x00, 0x00, 0x29, 0x02, 0x24, true, {0, 0, 0}, {2024, 2, 29}},
        ClockCase{0x00, 0x00, 0x24, 0x01, 0x01, 0x24, false, {}, {}},
        ClockCase{0x60, 0x00, 0x10, 0x01, 0x01, 0x24, false, {}, {}},
        ClockCase{0x1A, 0x00, 0x10, 0x01, 0x01, 0x24, false, {}, {}},
        ClockCase{0x00, 0x00, 0x10, 0x29, 0x02, 0x23, false, {}, {}},
        ClockCase{0x00, 0x00, 0x10, 0x00, 0x00, 0x00, false, {}, {}},
        ClockCase{0x00, 0x00, 0x10, 0x01, 0x13, 0x24, false, {}, {}}));

// Model 21 accepts an all-zero clock as valid and shows midnight on 1 January 2000. The general
// clock table rejects that same all-zero date.
TEST(MmuStatus, MonitorsWithoutClockShowTheStartOf2000) {
  StatusBytes rx(56, 21);
  rx.Clock(0, 0, 0, 0, 0, 0);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(21), {});
  EXPECT_TRUE(st.clockValid);
  EXPECT_EQ(st.date, QDate(2000, 1, 1));
  EXPECT_EQ(st.time, QTime(0, 0, 0));
}

// --- field check and recurrent pulse ---

TEST(MmuStatus, WalkFieldCheckBitsLeaveTheGreenBitmap) {
  StatusBytes rx;
  // Byte 35 = 0x06 adds the walk flag to 0x02. In the word at 11, bit 0 is channel 1's green field
  // check, and bit 15 moves to channel 8's walk instead of channel 16's green.
  rx.Set(35, 0x06).SetWord(11, 0x8001);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(), {});
  EXPECT_TRUE(st.channels[0].fc[G]);
  EXPECT_TRUE(st.channels[7].fc[W]);
  EXPECT_FALSE(st.channels[15].fc[G]);
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8}) EXPECT_FALSE(st.channels[i].fc[W]) << i;
  // Any field-check bit shows the legend and sets the second fault line.
  EXPECT_TRUE(st.legendShown);
  EXPECT_EQ(st.faultStatusText, QStringLiteral("with FC Status"));
}

TEST(MmuStatus, WithoutTheWalkFlagTheTopGreenBitsAreGreen) {
  StatusBytes rx;
  // Without the walk flag, bits 12-15 stay green field-check bits for channels 13-16, and no walk
  // bit is set.
  rx.Set(35, 0x02).SetWord(11, 0xF000);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(), {});
  for (int i = 12; i < 16; ++i) EXPECT_TRUE(st.channels[i].fc[G]);
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(st.channels[i].fc[W]);
}

struct SecondLineCase {
  int fault, diag;
  int fcRed, rpYellow, rpWalk;
  const char* second;
  bool legend;
};

class SecondLineTable : public ::testing::TestWithParam<SecondLineCase> {};

TEST_P(SecondLineTable, ErrorsOverrideTheFaultLine) {
  const SecondLineCase& c = GetParam();
  StatusBytes rx;
  // Word 15 holds the red field-check bits, 19 the yellow recurrent-pulse bits, and 23 the walk
  // recurrent-pulse bits.
  rx.Set(8, c.fault)
      .SetWord(9, c.diag)
      .SetWord(15, c.fcRed)
      .SetWord(19, c.rpYellow)
      .SetWord(23, c.rpWalk);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(), {});
  EXPECT_EQ(st.faultStatusText, QString::fromLatin1(c.second));
  EXPECT_EQ(st.legendShown, c.legend);
}

INSTANTIATE_TEST_SUITE_P(
    Mmu, SecondLineTable,
    ::testing::Values(SecondLineCase{0, 0, 0, 0, 0, "", false},
                      SecondLineCase{0, 0, 0x0004, 0, 0, "with FC Status", true},
                      SecondLineCase{0, 0, 0, 0x0010, 0, "with RP Status", true},
                      SecondLineCase{0, 0, 0x0004, 0x0010, 0, "with FC & RP Status", true},
                      SecondLineCase{80, 40, 0, 0, 0x0002, "with RP Status", true},
                      SecondLineCase{80, 40, 0, 0, 0, "(Mesra comm error)", false}));

TEST(MmuStatus, SymbolsPerColour) {
  StatusBytes rx;
  // Word 21 is the red recurrent-pulse map: 0x0003 covers channels 1 and 2. Bit 2 of word 19 is
  // channel 3's yellow pulse. Bit 11 of word 23 is channel 12's walk pulse.
  rx.SetWord(15, 0x0001).SetWord(21, 0x0003).SetWord(19, 0x0004).SetWord(23, 0x0800);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(), {});
  EXPECT_TRUE(st.channels[0].fc[R] && st.channels[0].rp[R]);
  EXPECT_TRUE(!st.channels[1].fc[R] && st.channels[1].rp[R]);
  EXPECT_TRUE(st.channels[2].rp[Y] && !st.channels[2].rp[R]);
  EXPECT_TRUE(st.channels[11].rp[W]);
}

// --- display modes, indicators and voltages ---

TEST(MmuStatus, SixteenChannelDisplay) {
  StatusBytes rx;
  // Byte 35 adds 0x40 to 0x02. The word at 31 marks channels 1 and 16 red, and the word at 27
  // marks channel 2 green.
  rx.Set(35, 0x02 | 0x40).SetWord(31, 0x8001).SetWord(27, 0x0002).SetWord(33, 0xFFFF);
  // Channel n's red, yellow and green voltages are at 96 - n, 80 - n and 64 - n. The three bytes
  // written are channel 16's red, channel 1's yellow and channel 2's green.
  rx.Set(96 - 16, 118).Set(80 - 1, 7).Set(64 - 2, 121);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(), {});
  EXPECT_EQ(st.channelCount, 16);
  EXPECT_FALSE(st.walkRowShown);
  EXPECT_TRUE(st.channels[0].on[R] && st.channels[15].on[R] && st.channels[1].on[G]);
  for (const auto& ch : st.channels) EXPECT_FALSE(ch.hasWalk || ch.on[W]);
  EXPECT_EQ(st.channels[15].volts[R], QStringLiteral("118"));
  EXPECT_EQ(st.channels[0].volts[Y], QStringLiteral("7"));
  EXPECT_EQ(st.channels[1].volts[G], QStringLiteral("121"));
  EXPECT_TRUE(st.channels[0].volts[W].isEmpty());
  EXPECT_TRUE(st.cuLoadSwitchFlashShown);
  EXPECT_EQ(st.cuLoadSwitchFlash, QStringLiteral("Set"));
}

TEST(MmuStatus, Model13HasFourWalks) {
  StatusBytes rx(56, 13);
  // Model 13 has walks only on channels 2, 4, 6 and 8. Their voltages come from bytes 99 down to
  // 96.
  rx.Set(35, 0x02).SetWord(33, 0x00FF).Set(99, 11).Set(98, 12).Set(97, 13).Set(96, 14);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(13), {});
  EXPECT_TRUE(st.walkRowShown);
  for (int i = 0; i < 16; ++i) {
    const bool walk = i == 1 || i == 3 || i == 5 || i == 7;
    EXPECT_EQ(st.channels[i].hasWalk, walk) << i;
    EXPECT_EQ(st.channels[i].on[W], walk) << i;
  }
  EXPECT_EQ(st.channels[1].volts[W], QStringLiteral("11"));
  EXPECT_EQ(st.channels[7].volts[W], QStringLiteral("14"));
  EXPECT_TRUE(st.channels[0].volts[W].isEmpty());
}

struct WalkRowCase {
  int model;
  int channels;                 // channels with voltages
  QList<int> walkVoltageBytes;  // walks 1.. with voltages
};

class WalkRowTable : public ::testing::TestWithParam<WalkRowCase> {};

TEST_P(WalkRowTable, VoltageBoxes) {
  const WalkRowCase& c = GetParam();
  StatusBytes rx(56, c.model);
  // Every byte from 48 to 99 holds its own position, so each voltage text shows which byte it was
  // read from.
  for (int pos = 48; pos <= 99; ++pos) rx.Set(pos, pos);
  // The word at 33 = 0x0FFF covers channels 1-12.
  rx.SetWord(33, 0x0FFF);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(c.model), {});
  EXPECT_EQ(st.channelCount, 12);
  EXPECT_TRUE(st.walkRowShown);
  EXPECT_FALSE(st.cuLoadSwitchFlashShown);
  for (int n = 1; n <= 16; ++n) {
    const ChannelStatus& ch = st.channels[n - 1];
    if (n <= c.channels) {
      EXPECT_EQ(ch.volts[R], QString::number(96 - n)) << n;
      EXPECT_EQ(ch.volts[Y], QString::number(80 - n)) << n;
      EXPECT_EQ(ch.volts[G], QString::number(64 - n)) << n;
    } else {
      EXPECT_TRUE(ch.volts[R].isEmpty() && ch.volts[Y].isEmpty() && ch.volts[G].isEmpty()) << n;
    }
    const QString walk =
        n <= c.walkVoltageBytes.size() ? QString::number(c.walkVoltageBytes[n - 1]) : QString();
    EXPECT_EQ(ch.volts[W], walk) << n;
    EXPECT_EQ(ch.on[W], n <= 12) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mmu, WalkRowTable,
    ::testing::Values(WalkRowCase{21, 6, {51, 50, 49, 48, 67, 66}},
                      WalkRowCase{33, 6, {51, 50, 49, 48, 67, 66}},
                      WalkRowCase{26, 3, {51, 50, 49}},
                      WalkRowCase{24, 12, {51, 50, 49, 48, 67, 66, 65, 64, 99, 98, 97, 96}},
                      WalkRowCase{10, 12, {51, 50, 49, 48, 67, 66, 65, 64, 99, 98, 97, 96}}));

struct ScaleCase {
  int fwType;
  int model;
  int byte;
  const char* channel;
  const char* acLine;
  bool dc48;
};

class ScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTable, VoltageScaling) {
  const ScaleCase& c = GetParam();
  StatusBytes rx(56, c.model, c.fwType);
  // Byte 95 is channel 1's red voltage and byte 38 is the AC line. Both come through the same
  // scaling as byte 47.
  rx.Set(35, 0x02).Set(95, c.byte).Set(38, c.byte).Set(47, c.byte).Set(46, 99);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(c.model, c.fwType), {});
  EXPECT_EQ(st.channels[0].volts[R], QString::fromLatin1(c.channel));
  EXPECT_EQ(st.acLine, QString::fromLatin1(c.acLine));
  EXPECT_EQ(st.redEnableVolts, st.acLine.trimmed());
  EXPECT_EQ(st.dc48Shown, c.dc48);
  EXPECT_EQ(st.dc48Supply, QStringLiteral("24"));
}

INSTANTIATE_TEST_SUITE_P(Mmu, ScaleTable,
                         ::testing::Values(ScaleCase{0x21, 10, 99, "99", "99 ", false},
                                           ScaleCase{48, 10, 60, "120", "120 ", false},
                                           ScaleCase{49, 12, 99, "24", "99 ", true},
                                           ScaleCase{72, 32, 99, "24", "99 ", true}));

TEST(MmuStatus, TemperatureAndCabinetFlags) {
  StatusBytes rx;
  // Byte 39 = 112 reads as 72 in Fahrenheit and 22 in Celsius.
  rx.Set(39, 112).Set(35, 0x80);
  const MmuStatus f = DecodeMmuStatus(rx.Frame(), Identity(), {.Fahrenheit = true});
  EXPECT_EQ(f.temperature, 72);
  EXPECT_EQ(f.temperatureUnit, QStringLiteral("F"));
  const MmuStatus c = DecodeMmuStatus(rx.Frame(), Identity(), {.Fahrenheit = false});
  EXPECT_EQ(c.temperature, 22);
  EXPECT_EQ(c.temperatureUnit, QStringLiteral("C"));
  // Below 72 the integer part rounds down, as the monitor's tools always showed it.
  rx.Set(39, 60);
  EXPECT_EQ(DecodeMmuStatus(rx.Frame(), Identity(), {.Fahrenheit = false}).temperature, -7);

  EXPECT_EQ(f.redEnable, QStringLiteral("Active"));
  EXPECT_EQ(f.redFailMonitor, QStringLiteral("Active"));
  EXPECT_TRUE(f.cuLoadSwitchFlash.isEmpty());  // walk-row mode
  // 0xC2 turns the red-fail monitor Off and sets the CU load switch flash. With 0x02 alone, red
  // enable reads Off, so 0x80 is what makes it Active.
  rx.Set(35, 0xC2);
  const MmuStatus both = DecodeMmuStatus(rx.Frame(), Identity(), {});
  EXPECT_EQ(both.redFailMonitor, QStringLiteral("Off"));
  EXPECT_EQ(both.cuLoadSwitchFlash, QStringLiteral("Set"));
  rx.Set(35, 0x02);
  EXPECT_EQ(DecodeMmuStatus(rx.Frame(), Identity(), {}).redEnable, QStringLiteral("Off"));
}

TEST(MmuStatus, ShortOrGarbageResponsesNeverReadPastTheEnd) {
  // Covers an empty reply, a seven-byte reply, and an oversized reply whose 0x99 bytes are not
  // valid BCD. Each must decode with an invalid clock and without reading out of bounds.
  for (const QByteArray& rx : {QByteArray(), QByteArray(7, '\xFF'), QByteArray(300, '\x99')}) {
    const MmuStatus st = DecodeMmuStatus(rx, Identity(13), {});
    EXPECT_FALSE(st.clockValid);
  }
}

// --- choice of decoder ---

struct ChoiceCase {
  int comm, model, fwVersion;
  StatusTrigger trigger;
  StatusDecoder decoder;
  int command, length;
  bool available;
};

class ChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

// The choice depends only on comm version, model, firmware version and trigger. recordLength is 0
// in every case here.
TEST_P(ChoiceTable, ByFamilyAndVersion) {
  const ChoiceCase& c = GetParam();
  MonitorIdentity id;
  id.CommVersion = c.comm;
  id.ModelCode = c.model;
  id.FirmwareVersion = c.fwVersion;
  const StatusChoice ch = ChooseStatusDecoder(id, c.trigger);
  EXPECT_EQ(ch.decoder, c.decoder);
  EXPECT_EQ(ch.command, c.command);
  EXPECT_EQ(ch.headerLength, c.length);
  EXPECT_EQ(ch.recordLength, 0);
  EXPECT_EQ(ch.available, c.available);
}

constexpr auto M = StatusTrigger::Menu;
constexpr auto T = StatusTrigger::RefreshTimer;
using D = StatusDecoder;

INSTANTIATE_TEST_SUITE_P(
    All, ChoiceTable,
    ::testing::Values(ChoiceCase{56, 10, 0x61, M, D::Mmu, 147, 106, true},
                      ChoiceCase{37, 13, 0x61, T, D::Mmu, 147, 106, true},
                      ChoiceCase{50, 26, 0x20, M, D::Mmu, 147, 106, true},
                      ChoiceCase{50, 34, 0x20, M, D::Mmu, 147, 106, true},
                      // Old firmware: the short status from the menu for every model, from the
                      // timer only for the conflict monitors.
                      ChoiceCase{36, 10, 0x61, M, D::ShortStatus, 132, 26, true},
                      ChoiceCase{36, 10, 0x61, T, D::Mmu, 147, 106, true},
                      ChoiceCase{36, 3, 0x20, T, D::ShortStatus, 132, 26, true},
                      ChoiceCase{38, 3, 79, M, D::Model210, 147, 79, true},
                      ChoiceCase{39, 3, 79, M, D::Model210, 147, 85, true},
                      ChoiceCase{55, 7, 80, M, D::Orval, 157, 103, true},
                      ChoiceCase{56, 40, 0x35, M, D::Cmu, 147, 198, false},
                      ChoiceCase{65, 54, 0x12, M, D::Cmu2, 147, 286, false},
                      ChoiceCase{65, 54, 0x12, T, D::None, 0, 0, false},
                      ChoiceCase{65, 55, 0x12, T, D::Cmu2, 147, 286, false},
                      ChoiceCase{56, 14, 0x61, M, D::None, 0, 0, false},
                      ChoiceCase{56, 27, 0x61, M, D::None, 0, 0, false}));

// --- texts ---

TEST(StatusText, CaptionAndClockMessage) {
  EXPECT_EQ(StatusCaption(1234), QStringLiteral("Monitor Status - Monitor ID# 1234"));
  // A negative ID is printed with no space after the '#'.
  EXPECT_EQ(StatusCaption(-1), QStringLiteral("Monitor Status - Monitor ID#-1"));
  EXPECT_EQ(BadClockText(),
            QStringLiteral("Bad Data Error\nvbError = 13\n\nPlease Reintialize Monitor Clock"));
  EXPECT_EQ(LongTimeText(QTime(22, 5, 9), QLocale(QLocale::English, QLocale::UnitedStates)),
            QStringLiteral("10:05:09 PM"));
}

TEST(StatusText, ReportLines) {
  StatusBytes rx;
  // Fault 32 on channels 1 and 3, with channel 1 red and a red field-check bit, is what adds "with
  // FC Status" and the R in the FC column.
  rx.Set(8, 32).SetWord(9, 0x0005).Set(35, 0x02).SetWord(31, 0x0001).SetWord(15, 0x0001);
  rx.Set(95, 118);
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const MmuStatus st = DecodeMmuStatus(rx.Frame(), Identity(), {.Fahrenheit = true});
  const QStringList lines = FormatMmuStatusText(st, StatusCaption(1234), us).split(u'\n');
  ASSERT_GE(lines.size(), 12);
  EXPECT_EQ(lines.mid(0, 9),
            QStringList({"Monitor Status - Monitor ID# 1234", "Fault: Conflict Fault",
                         "Fault Status: with FC Status", "Fault Channels: 1,3", "Time: 10:15:30 AM",
                         "Date: Tuesday, March 5, 2024", "AC Line: 120 Vrms", "Frequency: 60 Hz",
                         "Temperature: 72 F"}));
  EXPECT_TRUE(lines.contains(QStringLiteral("CU Load Switch Flash: Clear")));
  const int table = lines.indexOf(QStringLiteral("Ch  R Y G W   Red  Yel  Grn  Walk  FC    RP"));
  ASSERT_GT(table, 0);
  // Channel 1's row: red lamp on, 118 V red, no walk voltage, an FC symbol in red, and no RP
  // symbol.
  EXPECT_EQ(lines[table + 1], QStringLiteral(" 1  R . .     118    0    0     -  R     -"));
  EXPECT_EQ(lines.size(), table + 1 + 16 + 1);  // 16 rows and the final empty piece
}

TEST(StatusText, DiagnosticFaultHidesTheClockLines) {
  StatusBytes rx;
  rx.Set(8, 80).SetWord(9, 40);
  const QString text = FormatMmuStatusText(DecodeMmuStatus(rx.Frame(), Identity(), {}),
                                           StatusCaption(1), QLocale::c());
  EXPECT_FALSE(text.contains(QStringLiteral("\nTime: ")));
  EXPECT_FALSE(text.contains(QStringLiteral("\nDate: ")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("\nFault Status: (Mesra comm error)\nFault Channels: none\n")));
}

// --- layout ---

TEST(MmuStatusLayout, FollowsTheDisplayMode) {
  StatusBytes wide;
  // Byte 35 = 0x02 on model 10 gives 16 channels with three lamps each and no walk row. With no
  // field-check or recurrent-pulse bits, there is no legend.
  wide.Set(35, 0x02).Set(8, 32).SetWord(9, 0x0004);
  const MmuStatus st16 = DecodeMmuStatus(wide.Frame(), Identity(), {});
  const StatusLayout l16 = LayoutMmuStatus(st16);
  EXPECT_EQ(l16.lamps.size(), 16u * 3);
  ASSERT_TRUE(l16.Text("lblCh16"));
  // Bit 2 of the fault value is channel 3, so channel 3 is alerted and channel 1 is not.
  EXPECT_TRUE(l16.Text("lblCh3")->alert);
  EXPECT_FALSE(l16.Text("lblCh1")->alert);
  EXPECT_TRUE(l16.pictureShown);
  EXPECT_FALSE(l16.Frame("fraLegend"));
  ASSERT_TRUE(l16.Text("txtCULoadSwitchFlash"));

  StatusBytes small(56, 21);
  // Model 21 uses the walk-row display. A red field-check bit brings the legend frame.
  small.SetWord(15, 0x0001);
  const StatusLayout l12 = LayoutMmuStatus(DecodeMmuStatus(small.Frame(), Identity(21), {}));
  EXPECT_EQ(l12.lamps.size(), 12u * 4);
  EXPECT_FALSE(l12.Text("lblCh13"));
  EXPECT_FALSE(l12.Text("txtCULoadSwitchFlash"));
  EXPECT_TRUE(l12.Frame("fraLegend"));
  EXPECT_FALSE(l12.pictureShown);
  // Only the first six walk voltage boxes are filled for model 21, so box 7 stays empty.
  EXPECT_EQ(l12.Text("txtWChVolt6")->text, QStringLiteral("0"));
  EXPECT_TRUE(l12.Text("txtWChVolt7")->text.isEmpty());
  EXPECT_GT(l12.size.height(), l16.size.height());  // the walk row

  // Everything lies inside the window and no two value boxes overlap.
  for (const StatusLayout* l : {&l16, &l12}) {
    const QRectF all(QPointF(0, 0), l->size);
    for (const LayoutText& a : l->texts) {
      EXPECT_TRUE(all.contains(a.rect)) << a.name.toStdString();
      if (!a.boxed) continue;
      for (const LayoutText& b : l->texts)
        if (&a != &b && b.boxed) EXPECT_FALSE(a.rect.intersects(b.rect)) << a.name.toStdString();
    }
  }
}

TEST(MmuStatusLayout, WithoutDataEveryBoxIsEmpty) {
  StatusBytes rx;
  rx.Set(8, 32).SetWord(9, 0x0001).SetWord(31, 0xFFFF);
  // The false argument blanks every box and lamp and clears alerts, even though the frame has a
  // fault and all red lamps on.
  const StatusLayout l = LayoutMmuStatus(DecodeMmuStatus(rx.Frame(), Identity(), {}), false);
  for (const LayoutText& t : l.texts)
    if (t.boxed) EXPECT_TRUE(t.text.isEmpty()) << t.name.toStdString();
  for (const LayoutLamp& lamp : l.lamps) EXPECT_FALSE(lamp.on);
  EXPECT_FALSE(l.pictureShown);
  EXPECT_FALSE(l.Text("lblCh1")->alert);
}

}  // namespace
}  // namespace varno

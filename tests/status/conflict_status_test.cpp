// The conflict monitors' status decoders (Model 210 style, Orval style, short status), their
// report text and their window layout.
#include "status/conflict_status.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "conflict_status_fixture.h"

namespace varno {
namespace {

using namespace test::conflict;

// --- faults ---

struct FaultCase {
  // One row of the fault table: the response style and comm version, the fault code, the fault
  // value that SetFault writes where that style keeps it, and the previous-watchdog flag; every
  // later field is what the decoder must produce from them.
  S style;
  int comm;
  int code;
  uint32_t value;
  bool previousWatchdog;
  const char* text;
  // The expected second line (faultStatusText). Its visibility is checked on its own: several
  // Orval rows expect it shown while empty.
  const char* second;
  bool secondShown;
  // 1-based channel numbers, in the form Faulted returns them.
  QList<int> faulted;
  bool timeShown;
  // Defaults to false, so only the recurrent pulse rows need to name it.
  bool legend = false;
};

class ConflictFaultTable : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ConflictFaultTable, TextsChannelsAndClock) {
  const FaultCase& c = GetParam();
  // Comm version 45 for the Model 210 and Orval rows and 36 for the short rows is what the table
  // mostly uses. Monitor writes the same model and firmware version into the bytes and into the
  // identity, so the decoder never sees the two disagree.
  Monitor m(c.style, c.comm);
  SetFault(m.rx, c.code, c.value, c.previousWatchdog);
  const ConflictStatus st = m.Decode();
  // No row touches the clock bytes, so a fault must never spoil the clock, even where the time is
  // hidden.
  ASSERT_TRUE(st.clockValid);
  EXPECT_TRUE(st.faultTypeKnown);
  EXPECT_EQ(st.faultText, QString::fromLatin1(c.text));
  EXPECT_EQ(st.faultStatusText, QString::fromLatin1(c.second));
  EXPECT_EQ(st.faultStatusShown, c.secondShown);
  EXPECT_EQ(Faulted(st), c.faulted);
  EXPECT_EQ(st.timeShown, c.timeShown);
  EXPECT_EQ(st.legendShown, c.legend);
  // Only the code decides whether a fault is active. Code 0 is "No Fault" even with a nonzero
  // value or the previous watchdog flag set.
  EXPECT_EQ(st.faultActive, c.code != 0);
  EXPECT_EQ(st.timeFrameCaption, c.code ? QStringLiteral("Fault at") : QStringLiteral("Current"));
  EXPECT_EQ(st.cabinetFrameCaption,
            c.code ? QStringLiteral("At Fault") : QStringLiteral("Current"));
}

// With code 8 the value selects the second line: 1670, 10000 and 2000 each carry one, 1671 carries
// none but the line stays shown. In the short status, code 8 neither shows a line nor hides the
// clock.
INSTANTIATE_TEST_SUITE_P(
    Styles, ConflictFaultTable,
    ::testing::Values(
        // Big-endian bitmaps: 0x00 0x05 names channels 1 and 3, 0x02 0x00 0x00 channel 18.
        FaultCase{S::Model210, 45, 3, 0x0005, false, "Conflict Fault", "", false, {1, 3}, true},
        FaultCase{S::Orval, 55, 3, 0x020000, false, "Conflict Fault", "", true, {18}, true},
        FaultCase{S::Short, 36, 3, 0x0005, false, "Conflict Fault", "", false, {1, 3}, true},
        FaultCase{S::Model210, 45, 0, 0x0005, false, "No Fault", "", false, {}, true},
        FaultCase{
            S::Model210, 45, 1, 0x0005, false, "+24VDC Fault (VDC Fail)", "", false, {}, true},
        FaultCase{
            S::Orval, 55, 1, 0x0005, false, "+24VDC Low Fault (VDC Fail)", "", true, {}, true},
        FaultCase{S::Short, 36, 6, 0x0001, false, "Clearance Fault", "", false, {1}, true},
        FaultCase{S::Model210,
                  45,
                  6,
                  0x0001,
                  false,
                  "Clearance (Skipped Yellow) Fault",
                  "",
                  false,
                  {1},
                  true},
        // The diagnostic fault hides the clock and names no channel with its code.
        FaultCase{S::Model210,
                  45,
                  8,
                  1670,
                  false,
                  "Diagnostic Fault",
                  "(Mesra comm error)",
                  true,
                  {},
                  false},
        FaultCase{S::Orval,
                  55,
                  8,
                  10000,
                  true,
                  "Diagnostic Fault",
                  "(logic serial path)",
                  true,
                  {},
                  false},
        FaultCase{S::Model210, 45, 8, 1671, false, "Diagnostic Fault", "", true, {}, false},
        FaultCase{S::Short, 36, 8, 0x0003, false, "Diagnostic Fault", "", false, {}, true},
        // The check value from comm version 48; the short status names channels with it.
        FaultCase{S::Model210,
                  48,
                  13,
                  0x1234,
                  false,
                  "Configuration Change Fault",
                  "Check Value = 4660",
                  true,
                  {},
                  true},
        FaultCase{
            S::Model210, 47, 13, 0x1234, false, "Configuration Change Fault", "", false, {}, true},
        FaultCase{
            S::Short, 36, 13, 0x0005, false, "Configuration Change Fault", "", false, {1, 3}, true},
        // The previous watchdog error: a second line, except with the watchdog fault itself
        // and with the diagnostic fault.
        FaultCase{S::Model210,
                  45,
                  0,
                  0,
                  true,
                  "No Fault",
                  "  with previous WDT Error status",
                  true,
                  {},
                  true},
        FaultCase{S::Model210,
                  48,
                  13,
                  7,
                  true,
                  "Configuration Change Fault",
                  "  with previous WDT Error status",
                  true,
                  {},
                  true},
        FaultCase{
            S::Model210, 45, 2, 0x0001, true, "CU Watchdog Fault (WDT Error)", "", false, {}, true},
        FaultCase{
            S::Model210, 45, 8, 2000, true, "Diagnostic Fault", "(EEprom error)", true, {}, false},
        FaultCase{
            S::Short, 36, 0, 0, true, "No Fault", "with previous WDT Error Status", true, {}, true},
        FaultCase{
            S::Short, 36, 2, 0x0001, true, "CU Watchdog Fault (WDT Error)", "", false, {}, true},
        FaultCase{S::Orval,
                  55,
                  25,
                  0x0001,
                  false,
                  "Program Card Fault",
                  "(Program Card is not 18 Channel)",
                  true,
                  {},
                  true},
        FaultCase{S::Orval, 55, 27, 0x0003, false, "FYA Flash Rate Fault", "", true, {1, 2}, true},
        FaultCase{S::Orval, 55, 19, 0x0003, false, "Data Key Absent", "", true, {}, true},
        // Recurrent pulse faults show the legend.
        FaultCase{S::Model210,
                  45,
                  15,
                  0x0004,
                  false,
                  "Recurrent Pulse Conflict",
                  "",
                  false,
                  {3},
                  true,
                  true},
        FaultCase{S::Orval,
                  55,
                  17,
                  0x0004,
                  false,
                  "Recurrent Pulse Red Fail",
                  "",
                  true,
                  {3},
                  true,
                  true}));

// A style paired with a fault code that this style does not define.
struct UndefinedCase {
  S style;
  int code;
};

class ConflictUndefinedFaultTable : public ::testing::TestWithParam<UndefinedCase> {};

// An unknown code still counts as an active fault and still switches the caption. Its text is
// empty and it names no channel, although the value 0x0001 names channel 1 for a conflict. The
// clock and the line voltage must still decode.
TEST_P(ConflictUndefinedFaultTable, KeepsDecoding) {
  Monitor m(GetParam().style, GetParam().style == S::Short ? 36 : 45);
  SetFault(m.rx, GetParam().code, 0x0001, false);
  const ConflictStatus st = m.Decode();
  EXPECT_FALSE(st.faultTypeKnown);
  EXPECT_TRUE(st.faultActive);
  EXPECT_TRUE(st.faultText.isEmpty());
  EXPECT_EQ(st.timeFrameCaption, QStringLiteral("Fault at"));
  EXPECT_TRUE(Faulted(st).isEmpty());
  EXPECT_TRUE(st.clockValid);
  EXPECT_FALSE(st.acLine.isEmpty());
}

// Codes another style defines are undefined here: 19 exists only in the Orval style, 14 not in
// the short status.
INSTANTIATE_TEST_SUITE_P(
    Styles, ConflictUndefinedFaultTable,
    ::testing::Values(UndefinedCase{S::Model210, 11}, UndefinedCase{S::Model210, 19},
                      UndefinedCase{S::Orval, 28}, UndefinedCase{S::Orval, 255},
                      UndefinedCase{S::Short, 14}, UndefinedCase{S::Short, 11}));

// --- clock ---

struct ClockCase {
  // A style, a model for the identity and the raw hours byte. The expected results are whether the
  // decoder read the clock (clockRead) and whether it accepted it (clockValid).
  S style;
  int model;  // 0 keeps no event times
  int hours;
  bool read, valid;
};

class ConflictClockTable : public ::testing::TestWithParam<ClockCase> {};

// Only the hours byte changes. The other clock bytes keep the fixture's values, which the expected
// minutes, seconds and date below reflect.
TEST_P(ConflictClockTable, BcdAndMonitorsWithoutEventTimes) {
  const ClockCase& c = GetParam();
  Monitor m(c.style, c.style == S::Short ? 36 : 45, c.model);
  // ClockPos gives where this style's clock starts; the hours sit two bytes in.
  const int p = m.rx.ClockPos();
  m.rx.Set(p + 2, c.hours);
  const ConflictStatus st = m.Decode();
  EXPECT_EQ(st.clockRead, c.read);
  EXPECT_EQ(st.clockValid, c.valid);
  if (c.read && c.valid) {
    // The hours byte is BCD: 0x23 reads as 23. 0x24 is out of range, and 0x1A has a digit above 9,
    // so both are rejected.
    EXPECT_EQ(st.time, QTime(BcdValue(c.hours), 15, 30));
    EXPECT_EQ(st.date, QDate(2024, 3, 5));
  }
}

// With model 0 nothing is read, so nothing is rejected: clockValid stays true even for 0x99.
INSTANTIATE_TEST_SUITE_P(Styles, ConflictClockTable,
                         ::testing::Values(ClockCase{S::Model210, 3, 0x23, true, true},
                                           ClockCase{S::Model210, 3, 0x24, true, false},
                                           ClockCase{S::Orval, 7, 0x1A, true, false},
                                           ClockCase{S::Orval, 7, 0x09, true, true},
                                           // Model 0 keeps no event times: the boxes stay.
                                           ClockCase{S::Model210, 0, 0x99, false, true},
                                           // The short status reads the clock whatever the
                                           // model.
                                           ClockCase{S::Short, 0, 0x99, true, false},
                                           ClockCase{S::Short, 0, 0x00, true, true}));

// --- channels and recurrent pulse circles ---

TEST(ConflictStatus, Model210BitmapsAreBigEndianAndTheShortFormHasNoRecurrentPulse) {
  // Comm version 39. Each colour is a two-byte big-endian word: red at 17, yellow at 15, green at
  // 13, and the recurrent pulse red, yellow and green at 79, 81 and 83. So 0x8001 lights channels
  // 1 and 16, 0x0002 channel 2 and 0x0100 channel 9.
  Monitor rp(S::Model210, 39);
  rp.rx.SetBig(17, 0x8001, 2).SetBig(15, 0x0002, 2).SetBig(13, 0x0100, 2);
  rp.rx.SetBig(79, 0x0001, 2).SetBig(81, 0x0004, 2).SetBig(83, 0x8000, 2);
  const ConflictStatus st = rp.Decode();
  EXPECT_TRUE(st.channels[0].on[R] && st.channels[15].on[R] && st.channels[1].on[Y]);
  EXPECT_TRUE(st.channels[8].on[G]);
  // Green 0x0100 must light channel 9, not channel 1 or 8, which is what pins the byte order down.
  EXPECT_FALSE(st.channels[0].on[G] || st.channels[7].on[G]);
  EXPECT_TRUE(st.channels[0].rp[R] && st.channels[2].rp[Y] && st.channels[15].rp[G]);
  EXPECT_FALSE(st.channels[0].rp[Y] || st.channels[0].rp[G]);

  // Comm version 38: 79 bytes; its last byte is the checksum, never a bitmap.
  Monitor old(S::Model210, 38);
  // The last byte is asserted nonzero, so this check would fail if the decoder took the checksum
  // as a recurrent pulse bitmap.
  old.rx.Set(78, 0xFF);
  const QByteArray frame = old.rx.Frame();
  ASSERT_EQ(frame.size(), 79);
  ASSERT_NE(Byte(frame, 79), 0);
  // Called directly with the frame just checked, so its 79-byte length is the one decoded.
  const ConflictStatus st79 = DecodeModel210Status(frame, old.id, {});
  for (const ChannelStatus& ch : st79.channels) EXPECT_FALSE(ch.rp[R] || ch.rp[Y] || ch.rp[G]);
}

// Three-byte big-endian fields. 0x020001 at 20 lights red on channels 1 and 18. 0x030000 at 95
// sets green recurrent pulse on 17 and 18. The fault field at 11 gets bit 18, which would be
// channel 19.
TEST(ConflictStatus, OrvalHas18ChannelsOf24Bits) {
  Monitor m(S::Orval, 55);
  m.rx.SetBig(20, 0x020001, 3).SetBig(95, 0x030000, 3).SetBig(11, 0xFF000000 | 0x040000, 3);
  const ConflictStatus st = m.Decode();
  EXPECT_EQ(st.channelCount, 18);
  EXPECT_TRUE(st.channels[0].on[R] && st.channels[17].on[R]);
  EXPECT_TRUE(st.channels[16].rp[G] && st.channels[17].rp[G]);
  // Bits beyond channel 18 name nothing.
  EXPECT_TRUE(Faulted(st).isEmpty());
}

// The same values as in the Model 210 test land on the same channels here, with red at 16, green
// at 12 and yellow at 14, but as little-endian words. The short status has 16 channels, no
// voltages and no recurrent pulse circles.
TEST(ConflictStatus, ShortStatusWordsAreLittleEndian) {
  Monitor m(S::Short, 36);
  m.rx.SetWord(16, 0x8001).SetWord(12, 0x0100).SetWord(14, 0x0002);
  const ConflictStatus st = m.Decode();
  EXPECT_EQ(st.channelCount, 16);
  EXPECT_TRUE(st.channels[0].on[R] && st.channels[15].on[R]);
  EXPECT_TRUE(st.channels[8].on[G] && st.channels[1].on[Y]);
  EXPECT_EQ(st.voltageChannels, 0);
  EXPECT_FALSE(st.rpShown);
}

// --- voltages and scaling ---

struct VoltCase {
  // The raw value is written to every voltage position this test touches. The expected channel
  // text also applies to the red enable voltage.
  S style;
  int model, fwType;
  int byte;
  const char* channel;  // red of channel 1, yellow of 16 and green of the last voltage channel
  const char* mcCoil;
  const char* acLine;
  int voltageChannels;
  const char* redEnableLabel;
  const char* redEnable;
};

class ConflictVoltTable : public ::testing::TestWithParam<VoltCase> {};

TEST_P(ConflictVoltTable, PositionsAndScaling) {
  const VoltCase& c = GetParam();
  Monitor m(c.style, 55, c.model, c.fwType);
  const bool orval = c.style == S::Orval;
  // Each colour's block is laid out in reverse: channel n of a colour sits n bytes below its base.
  // Red of channel 1 is at 46 in the Model 210 style and 52 in the Orval style.
  const int redBase = orval ? 53 : 47, yellowBase = orval ? 71 : 63, greenBase = orval ? 89 : 79;
  const int last = c.voltageChannels;
  m.rx.Set(redBase - 1, c.byte).Set(yellowBase - 16, c.byte).Set(greenBase - last, c.byte);
  // Byte 9 is the AC line, and the two style-dependent positions hold the red enable and MC coil
  // voltages.
  m.rx.Set(9, c.byte).Set(orval ? 31 : 27, c.byte).Set(orval ? 34 : 30, c.byte);
  // This is the same flag byte the cabinet table sets. 0x01 makes the red enable "Active" in both
  // styles.
  m.rx.Set(orval ? 30 : 26, 0x01);
  const ConflictStatus st = m.Decode();
  EXPECT_EQ(st.voltageChannels, c.voltageChannels);
  EXPECT_EQ(st.channels[0].volts[R], QString::fromLatin1(c.channel));
  EXPECT_EQ(st.channels[15].volts[Y], QString::fromLatin1(c.channel));
  EXPECT_EQ(st.channels[last - 1].volts[G], QString::fromLatin1(c.channel));
  EXPECT_EQ(st.channels[1].volts[R], QStringLiteral("0"));
  // Channels past the voltage count get no reading. The Orval style with model 3 has 16, so the
  // count follows the model, not the style.
  for (int i = last; i < kConflictChannels; ++i) EXPECT_TRUE(st.channels[i].volts[R].isEmpty());
  EXPECT_EQ(st.redEnableVolts, QString::fromLatin1(c.channel));
  EXPECT_EQ(st.mcCoilVolts, QString::fromLatin1(c.mcCoil));
  EXPECT_EQ(st.acLine, QString::fromLatin1(c.acLine));
  EXPECT_EQ(st.redEnableLabel, QString::fromLatin1(c.redEnableLabel));
  EXPECT_EQ(st.redEnable, QString::fromLatin1(c.redEnable));
}

// Firmware type 48 doubles readings: 60 shows 120 everywhere. Type 49 reads quarter volts, so 99 /
// 4 = 24.75 shows 24, while the MC coil stays 99. The trailing space on the AC line is where a
// limit mark would go.
INSTANTIATE_TEST_SUITE_P(
    Styles, ConflictVoltTable,
    ::testing::Values(
        VoltCase{S::Model210, 3, 0x14, 99, "99", "99", "99 ", 16, "Red Enable", "Active"},
        VoltCase{S::Model210, 3, 48, 60, "120", "120", "120 ", 16, "Red Enable", "Active"},
        // Quarter volts: 99 shows 24, except the MC coil; the red enable becomes the signal bus.
        VoltCase{S::Model210, 3, 49, 99, "24", "99", "99 ", 16, "48Vdc Signal Bus", ""},
        VoltCase{S::Orval, 7, 0x24, 99, "99", "99", "99 ", 18, "Red Enable", "Active"},
        VoltCase{S::Orval, 3, 0x24, 99, "99", "99", "99 ", 16, "Red Enable", "Active"}));

// --- cabinet ---

struct CabinetCase {
  // The value written to the style's cabinet flag byte, and the texts and picture visibility it
  // must yield.
  S style;
  int flags;
  const char* redEnable;
  const char* mcCoil;
  const char* sf1;
  const char* sf2;
  bool picture;
};

class ConflictCabinetTable : public ::testing::TestWithParam<CabinetCase> {};

TEST_P(ConflictCabinetTable, FlagsAndThePicture) {
  const CabinetCase& c = GetParam();
  Monitor m(c.style, c.style == S::Short ? 36 : 45);
  // The flag byte sits at 25 in the short status, 30 in the Orval style and 26 in the Model 210
  // style. These are the same bytes where SetFault puts the 0x40 previous watchdog bit.
  m.rx.Set(c.style == S::Short ? 25 : c.style == S::Orval ? 30 : 26, c.flags);
  const ConflictStatus st = m.Decode();
  EXPECT_EQ(st.redEnable, QString::fromLatin1(c.redEnable));
  EXPECT_EQ(st.mcCoil, QString::fromLatin1(c.mcCoil));
  EXPECT_EQ(st.specialFunction1, QString::fromLatin1(c.sf1));
  EXPECT_EQ(st.specialFunction2, QString::fromLatin1(c.sf2));
  EXPECT_EQ(st.pictureShown, c.picture);
  EXPECT_FALSE(st.faultActive);
}

// In the Model 210 and Orval styles, 0x04 is special function 2, and 0x0E adds the MC coil "Flash"
// and special function 1. In the short status, 0x02 alone marks the MC coil and shows the picture.
INSTANTIATE_TEST_SUITE_P(
    Styles, ConflictCabinetTable,
    ::testing::Values(CabinetCase{S::Model210, 0x01, "Active", "Auto", "Off", "Off", false},
                      CabinetCase{S::Model210, 0x0E, "Off", "Flash", "Active", "Active", true},
                      CabinetCase{S::Orval, 0x04, "Off", "Auto", "Off", "Active", false},
                      // The short status orders its bits differently.
                      CabinetCase{S::Short, 0x01, "Active", "Off", "Off", "Off", false},
                      CabinetCase{S::Short, 0x02, "Off", "Active", "Off", "Off", true},
                      CabinetCase{S::Short, 0x0C, "Off", "Off", "Active", "Active", false}));

// In the Model 210 style the byte 112 shows 72 in Fahrenheit and 22 in Celsius, as the preference
// asks.
TEST(ConflictStatus, Temperatures) {
  Monitor m210(S::Model210);
  m210.rx.Set(25, 112);
  EXPECT_EQ(m210.Decode({.Fahrenheit = true}).temperature, 72);
  const ConflictStatus c = m210.Decode({.Fahrenheit = false});
  EXPECT_EQ(c.temperature, 22);
  EXPECT_EQ(c.temperatureUnit, QStringLiteral("C"));

  // The short status: signed degrees Celsius shown in Fahrenheit, whatever the preference.
  const std::pair<int, int> cases[] = {{0xF6, 14}, {22, 71}, {0, 32}, {0x80, -199}, {0x7F, 260}};
  for (const auto& [byte, shown] : cases) {
    Monitor s(S::Short, 36);
    s.rx.Set(24, byte);
    const ConflictStatus st = s.Decode({.Fahrenheit = false});
    EXPECT_EQ(st.temperature, shown) << byte;
    EXPECT_EQ(st.temperatureUnit, QStringLiteral("F"));
  }
}

TEST(ConflictStatus, ShortStatusLineVoltageMarksItsLimits) {
  // With firmware type 0x14 the byte is volts. With type 48 it is doubled, so 135 shows 270. A
  // high reading is marked ">", a low one "<", and an in-range one ends with a space.
  const std::tuple<int, int, const char*> cases[] = {{0x14, 135, "135>"}, {0x14, 80, "80<"},
                                                     {0x14, 120, "120 "}, {48, 135, "270>"},
                                                     {48, 80, "160<"},    {48, 100, "200 "}};
  for (const auto& [fwType, byte, text] : cases) {
    Monitor s(S::Short, 36, 3, fwType);
    s.rx.Set(9, byte);
    EXPECT_EQ(s.Decode().acLine, QString::fromLatin1(text)) << byte;
  }
}

TEST(ConflictStatus, Orval24VdcLinesFromCommVersion54) {
  // Before comm version 54 both lines stay hidden and empty. The rows agree with supply = byte / 8
  // to one decimal and ripple = byte / 32 to two. For example, 195 / 8 = 24.375 shows 24.4, and 3
  // / 32 = 0.09375 shows 0.09.
  const std::tuple<int, int, int, bool, const char*, const char*> cases[] = {
      {53, 195, 16, false, "", ""},    {54, 195, 16, true, "24.4", "0.50"},
      {54, 1, 1, true, "0.1", "0.03"}, {54, 255, 255, true, "31.9", "7.97"},
      {54, 0, 0, true, "0.0", "0.00"}, {54, 193, 3, true, "24.1", "0.09"}};
  for (const auto& [comm, supply, ripple, shown, supplyText, rippleText] : cases) {
    Monitor m(S::Orval, comm);
    m.rx.Set(101, supply).Set(102, ripple);
    const ConflictStatus st = m.Decode();
    EXPECT_EQ(st.dc24Shown, shown) << comm;
    EXPECT_EQ(st.dc24Supply, QString::fromLatin1(supplyText)) << supply;
    EXPECT_EQ(st.dc24Ripple, QString::fromLatin1(rippleText)) << ripple;
  }
}

// Empty, too short, oversized and all-zero frames must all decode without a valid clock, for all
// three decoders.
TEST(ConflictStatus, AnyLengthAndAnyBytes) {
  const QByteArray inputs[] = {QByteArray(), QByteArray(7, '\xFF'), QByteArray(300, '\x99'),
                               QByteArray(26, '\x00')};
  for (const QByteArray& rx : inputs) {
    EXPECT_FALSE(DecodeModel210Status(rx, Identity(), {}).clockValid);
    EXPECT_FALSE(DecodeOrvalStatus(rx, Identity(7), {}).clockValid);
    EXPECT_FALSE(DecodeShortStatus(rx, Identity()).clockValid);
  }
}

}  // namespace
}  // namespace varno

// The conflict monitors' status decoders (Model 210 style, Orval style, short status), their
// report text and their window layout.
#include "status/conflict_status.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "status/conflict_status_layout.h"
#include "status/status_text.h"
#include "status_bytes.h"

namespace varno {
namespace {

using test::ConflictBytes;
using S = ConflictStatusStyle;

constexpr int R = 0, Y = 1, G = 2;

MonitorIdentity Identity(int model = 3, int fwType = 0x14, int comm = 45, int fwVersion = 0x45) {
  MonitorIdentity id;
  id.CommVersion = comm;
  id.ModelCode = model;
  id.FirmwareType = fwType;
  id.FirmwareVersion = fwVersion;
  id.MonitorId = 1234;
  DeriveFlags(id);
  return id;
}

ConflictStatus Decode(const ConflictBytes& rx, const MonitorIdentity& id,
                      const DisplayFlags& flags = {}) {
  switch (rx.style) {
    case S::Model210:
      return DecodeModel210Status(rx.Frame(), id, flags);
    case S::Orval:
      return DecodeOrvalStatus(rx.Frame(), id, flags);
    case S::Short:
      return DecodeShortStatus(rx.Frame(), id);
  }
  return {};
}

// A response and the identity of a monitor that sends it: a 12-channel conflict monitor for
// the Model 210 style and the short status, an 18-channel one for the Orval style.
struct Monitor {
  ConflictBytes rx;
  MonitorIdentity id;
  explicit Monitor(S style, int comm = 45, int model = -1, int fwType = 0x14)
      : rx(style, comm,
           model >= 0          ? model
           : style == S::Orval ? 7
                               : 3,
           fwType, style == S::Orval ? 0x52 : 0x45),
        id(Identity(model >= 0          ? model
                    : style == S::Orval ? 7
                                        : 3,
                    fwType, comm, style == S::Orval ? 0x52 : 0x45)) {}
  ConflictStatus Decode(const DisplayFlags& flags = {}) const {
    return varno::Decode(rx, id, flags);
  }
};

QList<int> Faulted(const ConflictStatus& st) {
  QList<int> out;
  for (int i = 0; i < kConflictChannels; ++i)
    if (st.channels[i].faulted) out << i + 1;
  return out;
}

// Where each style keeps its fault value and flags.
void SetFault(ConflictBytes& rx, int code, uint32_t value, bool previousWatchdog) {
  switch (rx.style) {
    case S::Model210:
      rx.Set(8, code).SetBig(11, value, 2).Set(26, previousWatchdog ? 0x40 : 0);
      break;
    case S::Orval:
      rx.Set(8, code).SetBig(11, value, 3).Set(30, previousWatchdog ? 0x40 : 0);
      break;
    case S::Short:
      rx.Set(8, code | (previousWatchdog ? 0x40 : 0)).SetWord(10, static_cast<int>(value));
      break;
  }
}

// --- faults ---

struct FaultCase {
  S style;
  int comm;
  int code;
  uint32_t value;
  bool previousWatchdog;
  const char* text;
  const char* second;
  bool secondShown;
  QList<int> faulted;
  bool timeShown;
  bool legend = false;
};

class ConflictFaultTable : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ConflictFaultTable, TextsChannelsAndClock) {
  const FaultCase& c = GetParam();
  Monitor m(c.style, c.comm);
  SetFault(m.rx, c.code, c.value, c.previousWatchdog);
  const ConflictStatus st = m.Decode();
  ASSERT_TRUE(st.clockValid);
  EXPECT_TRUE(st.faultTypeKnown);
  EXPECT_EQ(st.faultText, QString::fromLatin1(c.text));
  EXPECT_EQ(st.faultStatusText, QString::fromLatin1(c.second));
  EXPECT_EQ(st.faultStatusShown, c.secondShown);
  EXPECT_EQ(Faulted(st), c.faulted);
  EXPECT_EQ(st.timeShown, c.timeShown);
  EXPECT_EQ(st.legendShown, c.legend);
  EXPECT_EQ(st.faultActive, c.code != 0);
  EXPECT_EQ(st.timeFrameCaption, c.code ? QStringLiteral("Fault at") : QStringLiteral("Current"));
  EXPECT_EQ(st.cabinetFrameCaption,
            c.code ? QStringLiteral("At Fault") : QStringLiteral("Current"));
}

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

struct UndefinedCase {
  S style;
  int code;
};

class ConflictUndefinedFaultTable : public ::testing::TestWithParam<UndefinedCase> {};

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
  S style;
  int model;  // 0 keeps no event times
  int hours;
  bool read, valid;
};

class ConflictClockTable : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ConflictClockTable, BcdAndMonitorsWithoutEventTimes) {
  const ClockCase& c = GetParam();
  Monitor m(c.style, c.style == S::Short ? 36 : 45, c.model);
  const int p = m.rx.ClockPos();
  m.rx.Set(p + 2, c.hours);
  const ConflictStatus st = m.Decode();
  EXPECT_EQ(st.clockRead, c.read);
  EXPECT_EQ(st.clockValid, c.valid);
  if (c.read && c.valid) {
    EXPECT_EQ(st.time, QTime(BcdValue(c.hours), 15, 30));
    EXPECT_EQ(st.date, QDate(2024, 3, 5));
  }
}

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
  Monitor rp(S::Model210, 39);
  rp.rx.SetBig(17, 0x8001, 2).SetBig(15, 0x0002, 2).SetBig(13, 0x0100, 2);
  rp.rx.SetBig(79, 0x0001, 2).SetBig(81, 0x0004, 2).SetBig(83, 0x8000, 2);
  const ConflictStatus st = rp.Decode();
  EXPECT_TRUE(st.channels[0].on[R] && st.channels[15].on[R] && st.channels[1].on[Y]);
  EXPECT_TRUE(st.channels[8].on[G]);
  EXPECT_FALSE(st.channels[0].on[G] || st.channels[7].on[G]);
  EXPECT_TRUE(st.channels[0].rp[R] && st.channels[2].rp[Y] && st.channels[15].rp[G]);
  EXPECT_FALSE(st.channels[0].rp[Y] || st.channels[0].rp[G]);

  // Comm version 38: 79 bytes; its last byte is the checksum, never a bitmap.
  Monitor old(S::Model210, 38);
  old.rx.Set(78, 0xFF);
  const QByteArray frame = old.rx.Frame();
  ASSERT_EQ(frame.size(), 79);
  ASSERT_NE(Byte(frame, 79), 0);
  const ConflictStatus st79 = DecodeModel210Status(frame, old.id, {});
  for (const ChannelStatus& ch : st79.channels) EXPECT_FALSE(ch.rp[R] || ch.rp[Y] || ch.rp[G]);
}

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
  const int redBase = orval ? 53 : 47, yellowBase = orval ? 71 : 63, greenBase = orval ? 89 : 79;
  const int last = c.voltageChannels;
  m.rx.Set(redBase - 1, c.byte).Set(yellowBase - 16, c.byte).Set(greenBase - last, c.byte);
  m.rx.Set(9, c.byte).Set(orval ? 31 : 27, c.byte).Set(orval ? 34 : 30, c.byte);
  m.rx.Set(orval ? 30 : 26, 0x01);
  const ConflictStatus st = m.Decode();
  EXPECT_EQ(st.voltageChannels, c.voltageChannels);
  EXPECT_EQ(st.channels[0].volts[R], QString::fromLatin1(c.channel));
  EXPECT_EQ(st.channels[15].volts[Y], QString::fromLatin1(c.channel));
  EXPECT_EQ(st.channels[last - 1].volts[G], QString::fromLatin1(c.channel));
  EXPECT_EQ(st.channels[1].volts[R], QStringLiteral("0"));
  for (int i = last; i < kConflictChannels; ++i) EXPECT_TRUE(st.channels[i].volts[R].isEmpty());
  EXPECT_EQ(st.redEnableVolts, QString::fromLatin1(c.channel));
  EXPECT_EQ(st.mcCoilVolts, QString::fromLatin1(c.mcCoil));
  EXPECT_EQ(st.acLine, QString::fromLatin1(c.acLine));
  EXPECT_EQ(st.redEnableLabel, QString::fromLatin1(c.redEnableLabel));
  EXPECT_EQ(st.redEnable, QString::fromLatin1(c.redEnable));
}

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
  m.rx.Set(c.style == S::Short ? 25 : c.style == S::Orval ? 30 : 26, c.flags);
  const ConflictStatus st = m.Decode();
  EXPECT_EQ(st.redEnable, QString::fromLatin1(c.redEnable));
  EXPECT_EQ(st.mcCoil, QString::fromLatin1(c.mcCoil));
  EXPECT_EQ(st.specialFunction1, QString::fromLatin1(c.sf1));
  EXPECT_EQ(st.specialFunction2, QString::fromLatin1(c.sf2));
  EXPECT_EQ(st.pictureShown, c.picture);
  EXPECT_FALSE(st.faultActive);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ConflictCabinetTable,
    ::testing::Values(CabinetCase{S::Model210, 0x01, "Active", "Auto", "Off", "Off", false},
                      CabinetCase{S::Model210, 0x0E, "Off", "Flash", "Active", "Active", true},
                      CabinetCase{S::Orval, 0x04, "Off", "Auto", "Off", "Active", false},
                      // The short status orders its bits differently.
                      CabinetCase{S::Short, 0x01, "Active", "Off", "Off", "Off", false},
                      CabinetCase{S::Short, 0x02, "Off", "Active", "Off", "Off", true},
                      CabinetCase{S::Short, 0x0C, "Off", "Off", "Active", "Active", false}));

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

TEST(ConflictStatus, AnyLengthAndAnyBytes) {
  const QByteArray inputs[] = {QByteArray(), QByteArray(7, '\xFF'), QByteArray(300, '\x99'),
                               QByteArray(26, '\x00')};
  for (const QByteArray& rx : inputs) {
    EXPECT_FALSE(DecodeModel210Status(rx, Identity(), {}).clockValid);
    EXPECT_FALSE(DecodeOrvalStatus(rx, Identity(7), {}).clockValid);
    EXPECT_FALSE(DecodeShortStatus(rx, Identity()).clockValid);
  }
}

// --- report text ---

TEST(ConflictStatusText, ReportLinesPerStyle) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  Monitor m210(S::Model210, 45);
  SetFault(m210.rx, 3, 0x0005, false);
  m210.rx.SetBig(17, 0x0001, 2).Set(46, 118);
  const QStringList lines =
      FormatConflictStatusText(m210.Decode(), StatusCaption(1234), us).split(u'\n');
  EXPECT_EQ(lines.mid(0, 8),
            QStringList({"Monitor Status - Monitor ID# 1234", "Fault: Conflict Fault",
                         "Fault Channels: 1,3", "Time: 10:15:30 AM", "Date: Tuesday, March 5, 2024",
                         "AC Line: 120 Vrms", "Frequency: 60 Hz", "Temperature: 72 F"}));
  EXPECT_TRUE(lines.contains(QStringLiteral("MC Coil (EE): Auto")));
  const int table = lines.indexOf(QStringLiteral("Ch  R Y G   Red  Yel  Grn  RP"));
  ASSERT_GT(table, 0);
  EXPECT_EQ(lines[table + 1], QStringLiteral(" 1  R . .   118    0    0  -"));
  EXPECT_EQ(lines.size(), table + 1 + 16 + 1);

  // The diagnostic fault hides the clock; the short status has no frequency, no voltages.
  Monitor diag(S::Model210, 45);
  SetFault(diag.rx, 8, 1670, false);
  const QString d = FormatConflictStatusText(diag.Decode(), StatusCaption(1), QLocale::c());
  EXPECT_TRUE(d.contains(QStringLiteral(
      "\nFault: Diagnostic Fault\nFault Status: (Mesra comm error)\nFault Channels: none\nAC "
      "Line: 120 Vrms\n")));

  Monitor s(S::Short, 36);
  SetFault(s.rx, 0, 0, true);
  const QString t = FormatConflictStatusText(s.Decode(), StatusCaption(1), QLocale::c());
  EXPECT_TRUE(t.contains(QStringLiteral("\nFault Status: with previous WDT Error Status\n")));
  EXPECT_FALSE(t.contains(QStringLiteral("Frequency")));
  EXPECT_FALSE(t.contains(QStringLiteral("Voltage")));
  EXPECT_TRUE(t.contains(QStringLiteral("\nCh  R Y G\n 1  . . .\n")));

  // A monitor without event times: no clock lines.
  Monitor none(S::Model210, 45, 0);
  const QString n = FormatConflictStatusText(none.Decode(), StatusCaption(1), QLocale::c());
  EXPECT_FALSE(n.contains(QStringLiteral("\nTime: ")));
}

// --- layout ---

void ExpectInsideAndApart(const StatusLayout& l) {
  const QRectF all(QPointF(0, 0), l.size);
  for (const LayoutText& a : l.texts) {
    EXPECT_TRUE(all.contains(a.rect)) << a.name.toStdString();
    if (!a.boxed) continue;
    for (const LayoutText& b : l.texts) {
      if (&a == &b || !b.boxed) continue;
      EXPECT_FALSE(a.rect.intersects(b.rect)) << a.name.toStdString();
    }
  }
}

TEST(ConflictStatusLayout, FollowsTheStyle) {
  Monitor orval(S::Orval, 55);
  SetFault(orval.rx, 15, 0x020000, false);
  orval.rx.SetBig(89, 0x000001, 3);
  const StatusLayout lo = LayoutConflictStatus(orval.Decode());
  EXPECT_EQ(lo.lamps.size(), 18u * 3);
  EXPECT_TRUE(lo.Text("lblCh18")->alert);
  EXPECT_TRUE(lo.Text("txtRChVolt18"));
  EXPECT_TRUE(lo.Text("txtFaultStatus"));
  EXPECT_TRUE(lo.Text("txt24VDC"));
  EXPECT_TRUE(lo.Frame("fraLegend"));
  EXPECT_EQ(lo.Frame("fraLegend")->title, QStringLiteral("Symbol Legend"));
  EXPECT_EQ(lo.symbols.size(), 2u);  // channel 1's red circle and the legend's
  EXPECT_TRUE(lo.pictureShown);
  ExpectInsideAndApart(lo);

  Monitor narrow(S::Orval, 55, 3);
  const StatusLayout ln = LayoutConflictStatus(narrow.Decode());
  EXPECT_TRUE(ln.Text("lblCh18"));
  EXPECT_FALSE(ln.Text("txtRChVolt17"));

  Monitor m210(S::Model210, 45, 3, 49);
  const StatusLayout l2 = LayoutConflictStatus(m210.Decode());
  EXPECT_FALSE(l2.Text("txtFaultStatus"));  // shown only when it has something to say
  EXPECT_EQ(l2.Text("lblRedEnable")->text, QStringLiteral("48Vdc Signal Bus"));
  EXPECT_FALSE(l2.pictureShown);
  ExpectInsideAndApart(l2);

  Monitor s(S::Short, 36);
  SetFault(s.rx, 0, 0, true);
  const StatusLayout ls = LayoutConflictStatus(s.Decode());
  EXPECT_EQ(ls.Frame("fraChannels")->title, QStringLiteral("Channel Status"));
  EXPECT_FALSE(ls.Text("txtRChVolt1"));
  EXPECT_FALSE(ls.Text("txtRedEnableVolt"));
  EXPECT_EQ(ls.Text("lblFaultStatus")->text, QStringLiteral("with previous WDT Error Status"));
  EXPECT_LT(ls.size.height(), lo.size.height());
  ExpectInsideAndApart(ls);
}

TEST(ConflictStatusLayout, BlankWindowsShowNothing) {
  for (S style : {S::Model210, S::Orval, S::Short}) {
    const StatusLayout l = BlankConflictStatusLayout(style);
    EXPECT_FALSE(l.pictureShown);
    for (const LayoutText& t : l.texts) {
      if (!t.boxed) continue;
      EXPECT_TRUE(t.text.isEmpty()) << t.name.toStdString();
    }
    for (const LayoutLamp& lamp : l.lamps) EXPECT_FALSE(lamp.on);
  }
}

}  // namespace
}  // namespace varno

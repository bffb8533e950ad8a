// Previous fail fields one behaviour at a time: fault texts and rows, time stamps, channel
// counts, voltage scaling, temperatures, the supply lines, and records of any length.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "logs/cmu_previous_fail.h"
#include "logs/previous_fail.h"
#include "previous_fail_bytes.h"

namespace varno::test {
namespace {

// The exact message every previous fail layout gives for a rejected time stamp.
const QString kBadData = QStringLiteral(
    "Bad Data Error\nvbError = 13\n\nPlease Reintialize Monitor Clock and Clear Previous Fail "
    "Event Log");
// Header of the old format's single 16-channel grid, with three-character columns. StatusRows also
// uses it as a section title.
const QString kF18Header = QStringLiteral("   Ch:  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16");

// Where each layout keeps its six clock bytes.
int ClockPosition(PreviousFailFormat f) {
  // Positions are 1-based, as PfBytes::At and WithClock expect. F92 and F98 share one position,
  // and any other format, None included, falls to 1.
  switch (f) {
    case PreviousFailFormat::F18:
      return 11;
    case PreviousFailFormat::F81:
      return 13;
    case PreviousFailFormat::F97:
      return 17;
    case PreviousFailFormat::F92:
    case PreviousFailFormat::F98:
      return 33;
    case PreviousFailFormat::Cmu:
      return 161;
    case PreviousFailFormat::AtcCmu:
      return 241;
    default:
      return 1;
  }
}

// 97-byte record: fault code at byte 1, a 24-bit big-endian value at bytes 2 to 4, type bits at
// byte 14 and the clock at 17. For example, 70000 = 0x011170 is stored as 0x01, 0x11, 0x70.
QByteArray F97(int byte1, uint32_t value, int bits = 0) {
  PfBytes r(97);
  WithClock(r, 17).At(1,
                      {byte1, int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF});
  return r.At(14, {bits});
}

// 81-byte record: a 16-bit big-endian value at bytes 2 to 3, bits at byte 10 and the clock at 13.
// For example, 1430 = 0x0596 is stored as 0x05, 0x96.
QByteArray F81(int byte1, uint32_t value, int bits = 0) {
  PfBytes r(81);
  WithClock(r, 13).At(1, {byte1, int(value >> 8) & 0xFF, int(value) & 0xFF});
  return r.At(10, {bits});
}

// 18-byte record with the clock at 11. Byte 2 is the line voltage read by
// OldFormatLineVoltageMarksRangeEnds, here 120.
QByteArray F18(int byte1) {
  PfBytes r(18);
  return WithClock(r, 11).At(1, {byte1, 120, 0x01, 0x00});
}

// With the 16-channel bit set unless told otherwise.
QByteArray F92(int code, uint32_t value, int bits = 0x02, int length = 92) {
  PfBytes r(length);
  return WithClock(r, 33).At(1, {code, int(value) & 0xFF, int(value >> 8) & 0xFF}).At(28, {bits});
}

// Grid rows below the header of the channel status (or of the old format's single grid).
qsizetype StatusRows(const QString& text) {
  const QStringList s = PfSection(text, QStringLiteral("   Channel Status:"));
  if (!s.isEmpty()) return s.size() - 1;
  return PfSection(text, kF18Header).size();
}

// faultLine is the text after "   Fault = ". row asks for four grid rows instead of three.
struct FaultCase {
  const char* what;
  MonitorIdentity id;
  QByteArray record;
  const char* faultLine;
  bool row;
  const char* notice;  // empty: none
};

TEST(PreviousFailFaults, FaultLineRowAndNoticePerLayout) {
  const MonitorIdentity f97 = PfIdentity(48, 8, 0x10, 0x80);
  const MonitorIdentity f97Comm47 = PfIdentity(47, 8, 0x10, 0x80);
  const MonitorIdentity f81 = PfIdentity(0x40, 6, 0x10, 0x45);
  const MonitorIdentity f18 = PfIdentity(0x20, 3);
  const MonitorIdentity f92 = PfIdentity(50, 10, 0x20, 0x40);
  const MonitorIdentity f92Comm49 = PfIdentity(49, 10, 0x20, 0x40);
  const MonitorIdentity f98 = PfIdentity(50, 11, 0x20, 0x40);
  const char* undefined = "Undefined Fault Type Error";
  // Worked codes: F18 takes its code from bits 0 to 3, so 0x17 is code 7 and 0x46 is code 6 with
  // the 0x40 watchdog suffix. F97 ignores bit 7, so 0x83 is code 3. On F92 the 0x40 bit adds no
  // suffix. Check values appear only from comm 48 on F97 and from comm 50 on F92.
  const FaultCase cases[] = {
      {"F97 24 V low", f97, F97(1, 1), "+24VDC Low Fault", false, ""},
      {"F97 watchdog never suffixed", f97, F97(2, 1, 0x40), "CU Watchdog Fault", false, ""},
      {"F97 bit 7 ignored, suffix", f97, F97(0x83, 1, 0x40),
       "Conflict Fault with previous Watchdog Fault Status", true, ""},
      {"F97 diagnostic 2000", f97, F97(8, 2000), "Diagnostic Fault (EEprom error)", false, ""},
      {"F97 diagnostic 10000", f97, F97(8, 10000), "Diagnostic Fault (logic serial path)", false,
       ""},
      {"F97 diagnostic unknown", f97, F97(8, 1234), "Diagnostic Fault", false, ""},
      {"F97 check value, 24 bits", f97, F97(13, 70000),
       "Configuration Change Fault (Check Value = 70000)", false, ""},
      {"F97 check value before comm 48", f97Comm47, F97(13, 70000), "Configuration Change Fault",
       false, ""},
      {"F97 22", f97, F97(22, 1), "Minimum Yellow + Red Clearance Fault", true, ""},
      {"F97 25", f97, F97(25, 1), "Program Card Fault (Program Card is not 18 Channel)", false, ""},
      {"F97 27", f97, F97(27, 1), "FYA Flash Rate Fault", true, ""},
      {"F97 10 undefined", f97, F97(10, 1), "", true, undefined},
      {"F97 26 undefined", f97, F97(26, 1), "", true, undefined},
      {"F97 100 undefined", f97, F97(100, 1), "", true, undefined},
      {"F81 24 V", f81, F81(1, 1), "+24VDC Fault", false, ""},
      {"F81 18", f81, F81(18, 1), "+48VDC Fault", true, ""},
      {"F81 diagnostic 1430", f81, F81(8, 1430), "Diagnostic Fault (Mesra A/D error)", false, ""},
      {"F81 watchdog", f81, F81(2, 1, 0x40), "CU Watchdog Fault", false, ""},
      {"F81 19 undefined", f81, F81(19, 1), "", true, undefined},
      {"F81 27 undefined", f81, F81(27, 1), "", true, undefined},
      {"F18 24 V", f18, F18(0x01), "+24VDC Fault", false, ""},
      {"F18 watchdog", f18, F18(0x42), "CU Watchdog Fault", false, ""},
      {"F18 clearance, suffix", f18, F18(0x46),
       "Clearance Fault with previous Watchdog Fault Status", true, ""},
      {"F18 code from bits 0-3", f18, F18(0x17), "BND Fault", true, ""},
      {"F18 diagnostic", f18, F18(0x08), "Diagnostic Fault", false, ""},
      {"F18 configuration", f18, F18(0x0D), "Configuration Change Fault", false, ""},
      {"F18 10 invalid", f18, F18(0x0A), "", true, "Invalid Data Error"},
      {"F92 3", f92, F92(3, 1), "CVM & 24V-2 Fault", false, ""},
      {"F92 7", f92, F92(7, 1), "CVM & 24V-1 & 24V-2 Fault", false, ""},
      {"F92 8", f92, F92(8, 1), "External Watchdog Fault", false, ""},
      {"F92 24", f92, F92(24, 1), "Program Card Ajar Fault", false, ""},
      {"F92 32, flash bit no suffix", f92, F92(32, 1, 0x42), "Conflict Fault", true, ""},
      {"F92 64", f92, F92(64, 1), "Clearance (Yellow + Red) Fault", true, ""},
      {"F92 diagnostic 200", f92, F92(80, 200), "Diagnostic Fault (Program Card serial path)",
       false, ""},
      {"F92 diagnostic unknown", f92, F92(80, 7), "Diagnostic Fault", false, ""},
      {"F92 check value", f92, F92(120, 4660), "Configuration Change Fault (4660)", false, ""},
      {"F92 check value before comm 50", f92Comm49, F92(120, 4660), "Configuration Change Fault",
       false, ""},
      {"F92 176", f92, F92(176, 1), "Conflict Fault, FYA Yellow Trap", true, ""},
      {"F92 184", f92, F92(184, 1), "Recurrent Pulse Conflict Fault, FYA Yellow Trap", true, ""},
      {"F98 160", f98, F92(160, 1, 0x02, 98), "48 Vdc Power Supply Fault", true, ""},
      {"F92 0 undefined", f92, F92(0, 1), "", true, undefined},
      {"F92 16 undefined", f92, F92(16, 1), "", true, undefined},
      {"F92 255 undefined", f92, F92(255, 1), "", true, undefined},
  };
  // Undefined codes still decode. The fault text stays empty and the complaint arrives as a
  // notice, never as an error.
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DecodedEvent e = DecodePf(c.record, c.id);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(PfLine(e.text, QStringLiteral("   Fault = ")),
              QStringLiteral("   Fault = ") + QString::fromLatin1(c.faultLine));
    // Faults tied to channels add a fourth row to the status grid; the others keep three.
    EXPECT_EQ(StatusRows(e.text), c.row ? 4 : 3);
    EXPECT_EQ(e.noticeText, QString::fromLatin1(c.notice));
    // The "Data Error" title comes only with a notice, so an empty notice leaves the title empty
    // too.
    EXPECT_EQ(e.noticeTitle, *c.notice ? QStringLiteral("Data Error") : QString());
    EXPECT_TRUE(e.errorText.isEmpty());
  }
}

// Clock fields in storage order, seconds first, each a BCD byte.
struct ClockCase {
  int sec, min, hour, day, month, year;
};

// The bad clocks are seconds 60, a hex digit in the minutes, hour 24, day 32, day 0, month 13,
// month 0, 30 February 2024, 29 February 2023 and a hex digit in the year. Every layout must
// refuse each of them.
TEST(PreviousFailTimeStamp, RecordWithBadTimeIsLeftOutWithItsMessage) {
  const ClockCase bad[] = {
      {0x60, 0, 0, 1, 1, 0}, {0, 0x1A, 0, 1, 1, 0},       {0, 0, 0x24, 1, 1, 0},
      {0, 0, 0, 0x32, 1, 0}, {0, 0, 0, 0x00, 1, 0},       {0, 0, 0, 1, 0x13, 0},
      {0, 0, 0, 1, 0x00, 0}, {0, 0, 0, 0x30, 0x02, 0x24}, {0, 0, 0, 0x29, 0x02, 0x23},
      {0, 0, 0, 1, 1, 0xA0},
  };
  struct Layout {
    MonitorIdentity id;
    int length;
  };
  // Each identity is paired with the record length of the layout it selects.
  const Layout layouts[] = {
      {PfIdentity(0x20, 3), 18},   {PfIdentity(0x40, 6, 0x10, 0x45), 81},
      {PfIdentity(0x40, 8), 97},   {PfIdentity(0x40, 10), 92},
      {PfIdentity(0x40, 13), 98},  {PfIdentity(0x40, 40), 185},
      {PfIdentity(0x40, 52), 274},
  };
  for (const Layout& l : layouts) {
    // The position comes from the format chosen for the identity. A bad clock placed anywhere else
    // would go unread and the decode would pass.
    const int pos = ClockPosition(ChoosePreviousFailFormat(l.id));
    for (const ClockCase& c : bad) {
      SCOPED_TRACE(::testing::Message()
                   << "model " << l.id.ModelCode << " day " << c.day << " month " << c.month);
      PfBytes r(l.length);
      r.At(1, {100});  // also an undefined fault code: the time stamp is judged first
      r.At(pos, {c.sec, c.min, c.hour, c.day, c.month, c.year});
      const DecodedEvent e = DecodePf(r, l.id);
      EXPECT_FALSE(e.ok);
      // A refused record writes nothing to either the log text or the chronological text, and it
      // leaves no notice behind the error.
      EXPECT_TRUE(e.text.isEmpty());
      EXPECT_TRUE(e.chronoText.isEmpty());
      EXPECT_EQ(e.errorTitle, QStringLiteral("Previous Fail Event Log"));
      EXPECT_EQ(e.errorText, kBadData);
      EXPECT_TRUE(e.noticeText.isEmpty());
    }
  }
  // A leap day is a real date.
  PfBytes leap(97);
  // 29 February 2024 is accepted where 29 February 2023 was refused above. Fault code 0 at byte 1
  // does not stop the decode.
  leap.At(17, {0, 0, 0, 0x29, 0x02, 0x24});
  EXPECT_TRUE(DecodePf(leap, PfIdentity(0x40, 8)).ok);
}

TEST(PreviousFailTimeStamp, MonitorsWithoutClockShowStartOf2000) {
  const QDateTime start(QDate(2000, 1, 1), QTime(0, 0, 0));
  for (int model : {0, 1, 4, 5, 20, 21, 22, 23}) {
    SCOPED_TRACE(model);
    for (int fw : {0x45, 0x85}) {
      PfBytes r(97);
      r.b.fill(char(0xFF));  // not BCD anywhere: the clock bytes must not be read
      const DecodedEvent e = DecodePf(r, PfIdentity(0x40, model, 0x10, fw));
      ASSERT_TRUE(e.ok);
      EXPECT_EQ(e.when, start);
      EXPECT_EQ(PfLines(e.text).value(3),
                QStringLiteral("   12:00:00 AM  Saturday, January 1, 2000"));
    }
  }
}

// BCD years below 0x50 fall in the 2000s, and 0x50 and above in the 1900s: 0x49 gives 2049 and
// 0x50 gives 1950.
TEST(PreviousFailTimeStamp, TwoDigitYearsSplitAt50) {
  const std::pair<int, int> years[] = {{0x49, 2049}, {0x50, 1950}, {0x00, 2000}, {0x99, 1999}};
  for (const auto& [bcd, year] : years) {
    PfBytes r(97);
    r.At(1, {1}).At(17, {0x30, 0x15, 0x10, 0x25, 0x12, bcd});
    EXPECT_EQ(DecodePf(r, PfIdentity(0x40, 8), true, 7).when,
              QDateTime(QDate(year, 12, 25), QTime(10, 15, 30)));
  }
}

// Models 3 and 6 show 16 channels, and 7 and 9 show 18. The header is 10 + 4 × (n − 1) characters
// (70 or 78) and each row is 6 + 4 × n. Byte 49 is the first value of the R voltage row.
TEST(PreviousFailGrid, F97ChannelCountFollowsModelAndChannelOneIsByte49) {
  for (const auto& [model, channels] :
       {std::pair{3, 16}, std::pair{6, 16}, std::pair{7, 18}, std::pair{9, 18}}) {
    SCOPED_TRACE(model);
    // 0x3FFFF sets 18 bits at bytes 2 to 4, which is the one status row that comes out all "*"
    // whatever count is shown.
    QByteArray r = F97(3, 0x3FFFF);
    r[49 - 1] = char(77);
    const DecodedEvent e = DecodePf(r, PfIdentity(0x40, model, 0x10, 0x80));
    const QStringList status = PfSection(e.text, QStringLiteral("   Channel Status:"));
    ASSERT_EQ(status.size(), 5);
    EXPECT_EQ(status[0].size(), 10 + 4 * (channels - 1));
    EXPECT_TRUE(status[0].endsWith(QString::number(channels)));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(status[i].size(), 6 + 4 * channels);
    EXPECT_EQ(status[1], QStringLiteral("      ") + QStringLiteral("   *").repeated(channels));
    EXPECT_TRUE(PfLine(e.text, QStringLiteral("    R:")).startsWith(QStringLiteral("    R:  77")));
  }
}

// No type bit gives 6 channels for models 21, 23, 25, 31 and 33 and 12 for the rest, while bit
// 0x02 gives 16. A walk row is added below 16 channels and on model 13. The LS Flash bit line
// appears only at 16 channels.
TEST(PreviousFailGrid, F92ChannelCountFromTypeBitAndModel) {
  for (int model : {10, 11, 12, 13, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34}) {
    for (int bits : {0x00, 0x02}) {
      SCOPED_TRACE(::testing::Message() << "model " << model << " bits " << bits);
      const bool six = model == 21 || model == 23 || model == 25 || model == 31 || model == 33;
      const int channels = bits ? 16 : six ? 6 : 12;
      const DecodedEvent e = DecodePf(F92(1, 0, bits), PfIdentity(0x40, model, 0x20, 0x40));
      ASSERT_TRUE(e.ok);
      const QStringList status = PfSection(e.text, QStringLiteral("   Channel Status:"));
      ASSERT_FALSE(status.isEmpty());
      EXPECT_EQ(status[0].size(), 10 + 4 * (channels - 1));
      // Red, yellow, green, and a walk row where the monitor has walk channels.
      const bool walk = channels < 16 || model == 13;
      EXPECT_EQ(status.size(), walk ? 5 : 4);
      EXPECT_EQ(PfLine(e.text, QStringLiteral("          LS Flash bit = ")).isEmpty(),
                channels != 16);
      // Fault code 1 brings neither the field check nor the recurrent pulse section.
      EXPECT_FALSE(e.text.contains(QStringLiteral("Field Check Status")));
      EXPECT_FALSE(e.text.contains(QStringLiteral("Recurrent Pulse Status")));
    }
  }
}

// Model 21 without the type bit shows six channels. 0x21 at bytes 18 to 19 has bits 0 and 5 set,
// 0x04 at byte 26 marks walk channel 3, and 0x20 at byte 16 marks recurrent pulse walk channel 6.
TEST(PreviousFailGrid, SixChannelSmallMonitorWithWalk) {
  PfBytes r(92);
  WithClock(r, 33).At(1, {64, 0x01, 0x00}).At(18, {0x21, 0x00});  // next conflicting 1 and 6
  r.At(26, {0x04, 0x00});                                         // walk status channel 3
  r.At(41, {14, 13, 12, 11}).At(57, {18, 17, 16, 15});
  r.At(16, {0x20, 0x00});  // recurrent pulse walk channel 6
  const DecodedEvent e = DecodePf(r, PfIdentity(0x40, 21, 0x20, 0x40));
  ASSERT_TRUE(e.ok);
  const QString header6 = QStringLiteral("    Ch:  1   2   3   4   5   6");
  const QString header12 = QStringLiteral("    Ch:  1   2   3   4   5   6   7   8   9  10  11  12");
  const QStringList status = PfSection(e.text, QStringLiteral("   Channel Status:"));
  EXPECT_EQ(status, (QStringList{header6, QStringLiteral("         *                    "),
                                 QStringLiteral("         .   .   .   .   .   ."),
                                 QStringLiteral("         .   .   .   .   .   ."),
                                 QStringLiteral("         .   .   .   .   .   ."),
                                 QStringLiteral("         .   .   W   .   .   .")}));
  // The next conflicting grid keeps the 12-channel header over the six cells.
  EXPECT_EQ(PfSection(e.text, QStringLiteral("   Next Conflicting Channels:")),
            (QStringList{header12, QStringLiteral("         *                   *")}));
  const QStringList volts = PfSection(e.text, QStringLiteral("   Channel RMS Voltages:"));
  ASSERT_EQ(volts.size(), 5);
  EXPECT_EQ(volts[0], header6);
  // The walk voltage row runs 11 to 16 across the six channels, which are the same numbers written
  // to bytes 41 to 44 and 57 to 60 but in a different order.
  EXPECT_EQ(volts[4], QStringLiteral("    W:  11  12  13  14  15  16"));
  EXPECT_EQ(PfSection(e.text, QStringLiteral("   Recurrent Pulse Status:")).value(4),
            QStringLiteral("    W:   .   .   .   .   .   *"));
}

// Type 48 doubles channel and supply values: 60 becomes 120, 200 becomes 400 and 5 becomes 10. The
// MC coil stays at 118. Type 49 quarters the R row, so 60 becomes 15, but the line keeps 60, and a
// 48Vdc Signal Bus line takes the place of Red Enable.
TEST(PreviousFailScaling, DoubleAndQuarterVolts) {
  PfBytes r(97);
  WithClock(r, 17).At(1, {1}).At(14, {0x01}).At(15, {60, 60});
  r.At(28, {118, 5, 5, 200}).At(49, {60}).At(46, {99});

  const DecodedEvent dbl = DecodePf(r, PfIdentity(0x40, 3, 0x30, 0x80));  // type 48
  EXPECT_TRUE(PfLine(dbl.text, QStringLiteral("    R:")).startsWith(QStringLiteral("    R: 120")));
  EXPECT_EQ(PfLine(dbl.text, QStringLiteral("               AC Line")),
            QStringLiteral("               AC Line = 120 Vrms @60Hz"));
  EXPECT_EQ(PfLine(dbl.text, QStringLiteral("            Red Enable")),
            QStringLiteral("            Red Enable = Active (400 Vrms)"));
  EXPECT_EQ(PfLine(dbl.text, QStringLiteral("          MC Coil")),
            QStringLiteral("          MC Coil (EE) = Auto   (118 Vrms)"));
  EXPECT_EQ(PfLine(dbl.text, QStringLiteral("   Special Function #1")),
            QStringLiteral("   Special Function #1 = Off    (10 Vrms)"));

  const DecodedEvent quarter = DecodePf(r, PfIdentity(0x40, 6, 0x31, 0x80));  // type 49
  EXPECT_TRUE(PfLine(quarter.text, QStringLiteral("    R:"))
                  .startsWith(QStringLiteral("    R:  15   0   0  24")));
  EXPECT_EQ(PfLine(quarter.text, QStringLiteral("               AC Line")),
            QStringLiteral("               AC Line = 60 Vrms @ 60Hz"));
  EXPECT_EQ(PfLine(quarter.text, QStringLiteral("      48Vdc Signal Bus")),
            QStringLiteral("      48Vdc Signal Bus = 50 Vrms"));
  EXPECT_FALSE(quarter.text.contains(QStringLiteral("Red Enable")));
  EXPECT_EQ(PfLine(quarter.text, QStringLiteral("          MC Coil")),
            QStringLiteral("          MC Coil (EE) = Auto   (118 Vrms)"));
}

// stored is the raw byte and text is the expected part after "Temperature = ".
struct TemperatureCase {
  int stored;
  bool fahrenheit;
  const char* text;
};

// The stored byte minus 40 gives Fahrenheit. Celsius is (F − 32) × 5 / 9 rounded down: stored 112
// gives 72 F and 22.2, so 22 C; stored 40 gives 0 F and −17.8, so −18 C; stored 71 gives 31 F and
// −0.56, so −1 C.
TEST(PreviousFailInputs, TemperatureInEitherUnitRoundsDown) {
  const TemperatureCase plain[] = {
      {112, true, "72 F"},  {112, false, "22 C"},  {40, true, "0 F"},  {40, false, "-18 C"},
      {72, false, "0 C"},   {71, false, "-1 C"},   {0, true, "-40 F"}, {0, false, "-40 C"},
      {255, true, "215 F"}, {255, false, "101 C"},
  };
  for (const TemperatureCase& c : plain) {
    SCOPED_TRACE(c.stored);
    QByteArray f97 = F97(1, 0);
    f97[23 - 1] = char(c.stored);
    EXPECT_EQ(PfLine(DecodePf(f97, PfIdentity(0x40, 8), c.fahrenheit).text,
                     QStringLiteral("           Temperature = ")),
              QStringLiteral("           Temperature = ") + QString::fromLatin1(c.text));
    QByteArray f92 = F92(1, 0);
    f92[32 - 1] = char(c.stored);
    EXPECT_EQ(PfLine(DecodePf(f92, PfIdentity(0x40, 10), c.fahrenheit).text,
                     QStringLiteral("           Temperature = ")),
              QStringLiteral("           Temperature = ") + QString::fromLatin1(c.text));
  }
  // The old format stores signed degrees Celsius; below zero the unit is spelled "degress".
  const TemperatureCase celsius[] = {
      {0x00, true, "32 degrees F"},  {0x00, false, "0 degrees C"},   {0x19, false, "25 degrees C"},
      {0xFF, true, "30 degress F"},  {0xFF, false, "-1 degress C"},  {0xEC, true, "-4 degress F"},
      {0x7F, true, "260 degrees F"}, {0x80, true, "-199 degress F"},
  };
  // Worked values: 0xFF is −1 C, giving 30.2, so 30 F. 0xEC is −20 C, giving −4 F. 0x7F is 127 C,
  // giving 260.6, so 260 F. 0x80 is −128 C, giving −198.4, which rounds down to −199 F.
  for (const TemperatureCase& c : celsius) {
    SCOPED_TRACE(c.stored);
    QByteArray r = F18(1);
    r[17 - 1] = char(c.stored);
    EXPECT_EQ(PfLine(DecodePf(r, PfIdentity(0x20, 3), c.fahrenheit).text,
                     QStringLiteral("           Temperature = ")),
              QStringLiteral("           Temperature = ") + QString::fromLatin1(c.text));
  }
}

// Byte 26 over 8 gives the level and byte 27 over 32 gives the ripple: 193 gives 24.125, shown as
// 24.1, and 4 gives 0.125, shown as 0.13. The line appears on this layout only from comm 54 on,
// and never on the F81 layout.
TEST(PreviousFailInputs, TwentyFourVoltInputFromComm54OnTheNewerGeneration) {
  const struct {
    int level, ripple;
    const char* text;
  } cases[] = {
      {192, 0, "24.0 Vrms, 0.00 Vac"}, {193, 4, "24.1 Vrms, 0.13 Vac"},
      {2, 1, "0.3 Vrms, 0.03 Vac"},    {255, 255, "31.9 Vrms, 7.97 Vac"},
      {0, 16, "0.0 Vrms, 0.50 Vac"},
  };
  const QString prefix = QStringLiteral("           24VDC Input = ");
  for (const auto& c : cases) {
    QByteArray r = F97(1, 0);
    r[26 - 1] = char(c.level);
    r[27 - 1] = char(c.ripple);
    EXPECT_EQ(PfLine(DecodePf(r, PfIdentity(54, 8)).text, prefix),
              prefix + QString::fromLatin1(c.text));
    EXPECT_TRUE(PfLine(DecodePf(r, PfIdentity(53, 8)).text, prefix).isEmpty());
  }
  EXPECT_TRUE(PfLine(DecodePf(F81(1, 0), PfIdentity(60, 6, 0x10, 0x45)).text, prefix).isEmpty());
}

// Old-format byte 2 marks the range ends as "<80" and ">135". Firmware type 0x30 doubles the value
// and keeps the marks, so 80 is shown as "<160".
TEST(PreviousFailInputs, OldFormatLineVoltageMarksRangeEnds) {
  const struct {
    int stored, fwType;
    const char* text;
  } cases[] = {{80, 0x10, "<80"},  {135, 0x10, ">135"}, {100, 0x10, "100"},
               {80, 0x30, "<160"}, {135, 0x30, ">270"}, {100, 0x30, "200"}};
  for (const auto& c : cases) {
    QByteArray r = F18(1);
    r[2 - 1] = char(c.stored);
    EXPECT_EQ(PfLine(DecodePf(r, PfIdentity(0x20, 3, c.fwType)).text,
                     QStringLiteral("               AC Line = ")),
              QStringLiteral("               AC Line = ") + QString::fromLatin1(c.text) +
                  QStringLiteral(" Vrms"));
  }
}

// Comm 39 is the first version that shows the section. Even an 81-byte record at comm 38 leaves it
// out.
TEST(PreviousFailSections, RecurrentPulseOnlyFromTheLongerOlderRecords) {
  // 75-byte records before comm version 39 end where the masks would begin.
  PfBytes shortRecord(75);
  WithClock(shortRecord, 13).At(1, {3});
  const DecodedEvent before = DecodePf(shortRecord, PfIdentity(38, 6, 0x10, 0x45));
  ASSERT_TRUE(before.ok);
  EXPECT_FALSE(before.text.contains(QStringLiteral("Recurrent Pulse Status")));

  PfBytes r(81);
  // Each row is a 16-bit big-endian mask in which bit n marks channel n + 1: 0x80 at byte 76 marks
  // R channel 16, and 0x01 at byte 81 marks G channel 1.
  WithClock(r, 13).At(1, {3}).At(76, {0x80, 0x00, 0, 0, 0x00, 0x01});
  EXPECT_FALSE(DecodePf(r, PfIdentity(38, 6, 0x10, 0x45))
                   .text.contains(QStringLiteral("Recurrent Pulse Status")));
  const QStringList pulse = PfSection(DecodePf(r, PfIdentity(39, 6, 0x10, 0x45)).text,
                                      QStringLiteral("   Recurrent Pulse Status:"));
  ASSERT_EQ(pulse.size(), 4);
  EXPECT_EQ(pulse[1], QStringLiteral("    R:") + QStringLiteral("   .").repeated(15) +
                          QStringLiteral("   *"));
  EXPECT_EQ(pulse[3], QStringLiteral("    G:   *") + QStringLiteral("   .").repeated(15));
}

// Code 22 shows the mask at bytes 95 to 97. The row is 6 + 4 × 3 = 18 characters up to channel 3,
// then 56 spaces (14 blank channels) before channel 18's "   *".
TEST(PreviousFailSections, NextConflictingOnlyForMinimumClearance) {
  QByteArray r = F97(22, 1);
  r[95 - 1] = char(0x02);
  r[97 - 1] = char(0x04);  // channels 3 and 18
  const DecodedEvent e = DecodePf(r, PfIdentity(0x40, 8));
  EXPECT_EQ(PfSection(e.text, QStringLiteral("   Next Conflicting Channels:")),
            (QStringList{QStringLiteral("    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  "
                                        "13  14  15  16  17  18"),
                         QStringLiteral("                 *") + QString(56, QLatin1Char(' ')) +
                             QStringLiteral("   *")}));
  // The same mask under code 3 is not shown at all.
  r[1 - 1] = char(3);
  EXPECT_FALSE(DecodePf(r, PfIdentity(0x40, 8)).text.contains(QStringLiteral("Next Conflicting")));
}

// Models 40 and 45 go to the CMU decoder, and 52 and 55 to the ATC CMU decoder. The general entry
// point must give exactly the same text as calling them directly.
TEST(PreviousFailCabinet, CabinetUnitsGoToTheirOwnLayouts) {
  const struct {
    MonitorIdentity id;
    int length;
    bool atc;
  } cases[] = {{PfIdentity(0x30, 40), 185, false},
               {PfIdentity(0x30, 45), 185, false},
               {PfIdentity(0x40, 52), 274, true},
               {PfIdentity(0x40, 55), 273, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id.ModelCode);
    PfBytes r(c.length);
    WithClock(r, ClockPosition(ChoosePreviousFailFormat(c.id))).At(1, {3});
    const DecodedEvent e = DecodePf(r, c.id, true, 9);
    const DisplayFlags display;
    const LogDecodeContext ctx{c.id, display};
    const DecodedEvent own =
        c.atc ? DecodeAtcCmuPreviousFail(r, 9, ctx) : DecodeCmuPreviousFail(r, 9, ctx);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.when, QDateTime(QDate(2023, 12, 25), QTime(10, 15, 30)));
    EXPECT_EQ(e.text, own.text);
    EXPECT_TRUE(e.text.contains(QStringLiteral("   Fault = ")));
    EXPECT_FALSE(e.text.contains(QStringLiteral("not available")));
  }
}

// A model with no layout counts as decoded, yet writes no text, no time, no error and no notice.
TEST(PreviousFailChoice, ModelWithoutLayoutWritesNothing) {
  for (int model : {-1, 14, 19, 26, 35, 39, 46, 56, 200}) {
    SCOPED_TRACE(model);
    PfBytes r(97);
    WithClock(r, 17).At(1, {3});
    const DecodedEvent e = DecodePf(r, PfIdentity(0x40, model));
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.text.isEmpty());
    EXPECT_TRUE(e.chronoText.isEmpty());
    EXPECT_FALSE(e.when.isValid());
    EXPECT_TRUE(e.errorText.isEmpty());
    EXPECT_TRUE(e.noticeText.isEmpty());
  }
}

// Records of any length and content: the text is well formed or the record is refused.
TEST(PreviousFailBounds, AnyLengthAndBytesGiveWellFormedTextOrTheMessage) {
  const MonitorIdentity ids[] = {
      PfIdentity(0x20, 3),
      PfIdentity(0x20, 45),
      PfIdentity(38, 6, 0x10, 0x45),
      PfIdentity(60, 2, 0x30, 0x45),
      PfIdentity(60, 4, 0x10, 0x85),
      PfIdentity(60, 9, 0x31, 0x90),
      PfIdentity(60, 21),
      PfIdentity(60, 24),
      PfIdentity(60, 13, 0x49),
      PfIdentity(60, 11),
      PfIdentity(60, 42),
      PfIdentity(60, 53),
      PfIdentity(60, 27),
  };
  // A fixed seed gives every run the same random bytes.
  QRandomGenerator rng(20240615);
  // The lengths sit on and around each layout's size and clock position, from empty to longer than
  // any layout.
  const int lengths[] = {0,  1,  10, 17, 18,  19,  40,  74,  75,  80,  81,  88,  91,
                         92, 96, 97, 98, 160, 166, 184, 185, 240, 246, 273, 274, 400};
  for (const MonitorIdentity& id : ids) {
    const PreviousFailFormat f = ChoosePreviousFailFormat(id);
    for (int length : lengths) {
      for (int fill = 0; fill < 6; ++fill) {
        SCOPED_TRACE(::testing::Message()
                     << "model " << id.ModelCode << " length " << length << " fill " << fill);
        QByteArray r(length, '\0');
        for (char& ch : r) ch = char(rng.bounded(256));
        // Most fills get a real clock so that decoding goes past the time stamp.
        const int pos = ClockPosition(f);
        // The clock is written only when its six bytes fit, that is when pos + 5 does not exceed
        // the length. Fill 0 keeps random clock bytes and so exercises the refusal path.
        if (fill > 0 && length >= pos + 5)
          for (int i = 0; i < 6; ++i) r[pos - 1 + i] = char(kPfClock[i]);
        // Odd fills use Celsius, and the event number changes with each fill.
        const DecodedEvent e = DecodePf(r, id, fill % 2 == 0, fill + 1);
        if (!e.ok) {
          EXPECT_TRUE(e.text.isEmpty());
          EXPECT_EQ(e.errorText, kBadData);
          continue;
        }
        if (f == PreviousFailFormat::None) {
          EXPECT_TRUE(e.text.isEmpty());
          continue;
        }
        EXPECT_TRUE(e.text.startsWith(QString(72, QLatin1Char('-')) + QStringLiteral("\r\n\r\n")));
        EXPECT_TRUE(e.text.endsWith(QStringLiteral("\r\n")));
        // Together these two checks require every line feed and every carriage return to belong to
        // a CR LF pair.
        EXPECT_EQ(e.text.count(QLatin1Char('\n')), e.text.count(QStringLiteral("\r\n")));
        EXPECT_EQ(e.text.count(QLatin1Char('\r')), e.text.count(QStringLiteral("\r\n")));
        EXPECT_EQ(e.chronoText, e.text + QStringLiteral("\r\n"));
        EXPECT_TRUE(e.when.isValid());
      }
    }
  }
  // A clockless monitor decodes even an empty record: every byte reads as 0.
  const DecodedEvent empty = DecodePf(QByteArray(), PfIdentity(60, 0, 0x10, 0x45));
  EXPECT_TRUE(empty.ok);
  EXPECT_EQ(PfLine(empty.text, QStringLiteral("   Fault = ")), QStringLiteral("   Fault = "));
  EXPECT_EQ(empty.noticeText, QStringLiteral("Undefined Fault Type Error"));
}

}  // namespace
}  // namespace varno::test

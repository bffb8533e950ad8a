// AC line / DC main and monitor reset records: event lines, voltage scaling, thresholds,
// titles and rejected time stamps.
#include "logs/power_reset_events.h"

#include <gtest/gtest.h>

#include "log_test_support.h"
#include "scripted_ui.h"

namespace varno::test {
namespace {

// One row of the AC table. name becomes the test's suffix, type and volts are record bytes 1 and
// 2, and byte9 is the byte that follows the six time bytes.
struct AcCase {
  const char* name;
  MonitorIdentity id;
  int type;
  int volts;
  int byte9;
  QString typeLine;  // empty: the record writes no type line
  QString voltageLine;
};

// FirmwareType 0x22 carries no scaling flag; 9 doubles; 54 is a DC main in quarter volts.
const MonitorIdentity kMmu = Identity(10, 56, 0x21, 0x61);
const MonitorIdentity kCmu = Identity(40, 56, 0x22, 0x35);
const MonitorIdentity kCmu2Quarter = Identity(54, 65, 49, 0x12);
const MonitorIdentity kCm18New = Identity(7, 55, 0x24, 0x52);
const MonitorIdentity kCm12New = Identity(3, 55, 0x24, 0x52);
const MonitorIdentity kCmOld = Identity(3, 36, 0x14, 0x45);
const MonitorIdentity kDoubled = Identity(10, 56, 9, 0x61);
const MonitorIdentity kCmu41Doubled = Identity(41, 56, 9, 0x35);
const MonitorIdentity kDcMain = Identity(12, 56, 54, 0x61);
const MonitorIdentity kModel9 = Identity(9, 55, 0x24, 0x52);

// Parameterised fixture; each AcCase is one independent decode of a freshly built record.
class AcLineTable : public ::testing::TestWithParam<AcCase> {};

// The record is type, volts, the six time bytes, byte9 and a trailing 0, which makes 10 bytes. The
// expected text is a 72-dash rule, a blank line, the title, the time line, an optional type line
// and the voltage line, each ended by CR LF.
TEST_P(AcLineTable, WritesTheEventAndVoltageLines) {
  const AcCase& c = GetParam();
  const DisplayFlags display;
  const LogDecodeContext ctx{c.id, display};
  QByteArray record = Bytes({c.type, c.volts}) + Time1645() + Bytes({c.byte9, 0});
  const DecodedEvent e = DecodeAcLineEvent(record, 3, ctx);
  ASSERT_TRUE(e.ok);
  // The title depends only on the identity's DcMainSupply flag, so the same record bytes can read
  // as either an AC or a DC main event.
  const QString title = c.id.DcMainSupply ? "DC MAIN EVENT #3 at:" : "AC EVENT #3 at:";
  QString expected =
      QString(72, '-') + "\r\n\r\n" + title + "\r\n   4:45:30 PM  Friday, June 14, 2024\r\n";
  if (!c.typeLine.isEmpty()) expected += c.typeLine + "\r\n";
  expected += c.voltageLine + "\r\n";
  EXPECT_EQ(e.text, expected);
  // The chronological copy is the same text with one more CR LF, which leaves a blank line between
  // merged events.
  EXPECT_EQ(e.chronoText, expected + "\r\n");
  // Time1645 is 16:45:30 on 14 June 2024, shown as "4:45:30 PM  Friday, June 14, 2024".
  EXPECT_EQ(e.when, QDateTime(QDate(2024, 6, 14), QTime(16, 45, 30)));
}

// Worked scaling: kDoubled turns 13 into 26 before the threshold test, so it reads as a brownout
// like TwentySixIsBrownout, while 25 is a power down. Model 41 doubles 241 to 242 but keeps 240.
// Quarter volts give 122/4 = 30.5, shown as 30.0 (half to even), and 123/4 = 30.75, shown as 31.0.
// Byte9 0x03 names two supplies, 0x1F names all five, and 0 drops the colon.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcLineTable,
    ::testing::Values(
        AcCase{"CmuBrownoutNamesSupplies", kCmu, 0x81, 100, 0x03, "     Brownout: CMU, AMU #1",
               "     AC Line Voltage = 100 Vrms"},
        AcCase{"CmuBrownoutWithoutSuppliesDropsColon", kCmu, 0x81, 100, 0, "     Brownout",
               "     AC Line Voltage = 100 Vrms"},
        AcCase{"CmuPowerDownAllSupplies", kCmu, 0x81, 20, 0x1F,
               "     Power Down: CMU, AMU #1, AMU #2, AMU #3, AMU #4",
               "     AC Line Voltage = 20 Vrms"},
        AcCase{"DcMainEightIsPowerDownAndShown", kDcMain, 0x81, 8, 0, "     Power Down",
               "     DC Main Voltage = 8 Vrms"},
        AcCase{"DcMainElevenIsBrownout", kDcMain, 0x81, 11, 0, "     Brownout",
               "     DC Main Voltage = 11 Vrms"},
        AcCase{"DcMainBelowFiveIsZero", kDcMain, 0x41, 4, 0, "     Restore DC Main",
               "     DC Main Voltage = 0 Vrms"},
        AcCase{"NineVoltsIsZeroOnAcLine", kMmu, 0x81, 9, 0, "     Power Down",
               "     AC Line Voltage = 0 Vrms"},
        AcCase{"TwentySixIsBrownout", kMmu, 0x83, 26, 0, "     Brownout AC and WDT",
               "     AC Line Voltage = 26 Vrms"},
        AcCase{"TwentyFiveIsPowerDown", kMmu, 0x83, 25, 0, "     Power Down",
               "     AC Line Voltage = 25 Vrms"},
        AcCase{"DoubledBeforeThreshold", kDoubled, 0x81, 13, 0, "     Brownout",
               "     AC Line Voltage = 26 Vrms"},
        AcCase{"Model41DoublesOnlyAbove240", kCmu41Doubled, 0x05, 241, 0, "     CMU Power Up",
               "     AC Line Voltage = 242 Vrms"},
        AcCase{"Model41Keeps240", kCmu41Doubled, 0x05, 240, 0, "     CMU Power Up",
               "     AC Line Voltage = 240 Vrms"},
        AcCase{"Cmu2QuarterRoundsHalfToEven", kCmu2Quarter, 0x44, 122, 0, "     AC Power Up",
               "     AC Line Voltage = 30.0 Vrms"},
        AcCase{"Cmu2QuarterRoundsUp", kCmu2Quarter, 0x44, 123, 0, "     AC Power Up",
               "     AC Line Voltage = 31.0 Vrms"},
        AcCase{"NewConflictMonitorShowsFrequency", kCm12New, 0x41, 118, 60, "     Restore AC",
               "     AC Line Voltage = 118 Vrms @ 60 Hz"},
        AcCase{"NoFrequencyAtZeroVolts", kCm12New, 0x81, 3, 60, "     Power Down",
               "     AC Line Voltage = 0 Vrms"},
        AcCase{"Model7NeverShowsFrequency", kCm18New, 0x41, 118, 60, "     Restore AC",
               "     AC Line Voltage = 118 Vrms"},
        AcCase{"OldCommLowMark", kCmOld, 0x81, 80, 0, "     Brownout",
               "     AC Line Voltage = <80 Vrms"},
        AcCase{"OldCommHighMark", kCmOld, 0x41, 135, 0, "     Restore AC",
               "     AC Line Voltage = >135 Vrms"},
        AcCase{"Model9Frequency", kModel9, 0xA0, 118, 57, "     Brownout AC Main Frequency",
               "     AC Line Voltage = 118 Vrms @ 57 Hz"},
        AcCase{"CabinetNReset", kCmu, 0xA0, 118, 0, "     nReset Active (ATC Power Fail)",
               "     AC Line Voltage = 118 Vrms"},
        AcCase{"MmuWritesNoLineForA0", kMmu, 0xA0, 118, 0, "", "     AC Line Voltage = 118 Vrms"},
        AcCase{"MmuWritesNoLineFor60", kMmu, 0x60, 118, 0, "", "     AC Line Voltage = 118 Vrms"},
        AcCase{"DcMainInterrupt", kDcMain, 0x89, 48, 0, "     DC Main Interrupt",
               "     DC Main Voltage = 48 Vrms"},
        AcCase{"RestoreInterruptAc", kMmu, 0x49, 118, 0, "     Restore Interrupt AC",
               "     AC Line Voltage = 118 Vrms"},
        AcCase{"RedEnableOverride", kMmu, 0x92, 118, 0, "     Red Enable and WDT: Override On",
               "     AC Line Voltage = 118 Vrms"},
        AcCase{"UnknownType", kMmu, 0x77, 118, 0, "     AC event type error",
               "     AC Line Voltage = 118 Vrms"}),
    [](const auto& info) { return std::string(info.param.name); });

// With FirmwareType 56 the voltage gets one decimal: 47 prints as 47.0. The 8-byte record has no
// byte 9, and the decode still ends with the voltage line.
TEST(AcLineEvent, FirmwareType56ShowsOneDecimal) {
  const MonitorIdentity id = Identity(12, 56, 56, 0x61);
  const DisplayFlags display;
  const DecodedEvent e =
      DecodeAcLineEvent(Bytes({0x41, 47}) + Time1645(), 1, LogDecodeContext{id, display});
  EXPECT_TRUE(e.text.endsWith("     Restore DC Main\r\n     DC Main Voltage = 47.0 Vrms\r\n"))
      << e.text.toStdString();
}

// One reset kind with the identity that reads it and the title prefix it should produce.
struct ResetCase {
  const char* name;
  MonitorIdentity id;
  int kind;
  const char* title;
};

class ResetTable : public ::testing::TestWithParam<ResetCase> {};

// A reset record is the six time bytes followed by one kind byte. The title prefix is completed by
// the event number 2 and " at:".
TEST_P(ResetTable, TitledByKind) {
  const ResetCase& c = GetParam();
  const DisplayFlags display;
  const DecodedEvent e =
      DecodeResetEvent(Time1645() + Bytes({c.kind}), 2, LogDecodeContext{c.id, display});
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.text, QString(72, '-') + "\r\n\r\n" + c.title +
                        "2 at:\r\n   4:45:30 PM  Friday, June 14, 2024\r\n");
}

// Kinds 1, 2 and 4 have their own titles, while 3 falls back to the generic one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResetTable,
    ::testing::Values(ResetCase{"Manual", kMmu, 1, "MONITOR MANUAL RESET EVENT #"},
                      ResetCase{"NonLatched", Identity(12, 56, 0x21, 0x61), 2,
                                "MONITOR NON-LATCHED FAULT RESET EVENT #"},
                      ResetCase{"External", kCmu, 4, "MONITOR EXTERNAL RESET EVENT #"},
                      ResetCase{"Generic", kCmu, 3, "MONITOR RESET EVENT #"},
                      // Conflict monitors keep six bytes; a seventh is not theirs to read.
                      ResetCase{"ConflictMonitorIgnoresKind", kCm12New, 1,
                                "MONITOR RESET EVENT #"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both decoders reject each time stamp the same way: no text, the log's own name as errorTitle,
// and that same name repeated in the advice line of the fixed message.
TEST(PowerResetEvents, BadTimeStampIsRejectedWithItsLogsAdvice) {
  const DisplayFlags display;
  const LogDecodeContext ctx{kMmu, display};
  // Month 13, a hex digit, day 0.
  for (const QByteArray& time :
       {Bytes({0x30, 0x45, 0x16, 0x14, 0x13, 0x24}), Bytes({0x3A, 0x45, 0x16, 0x14, 0x06, 0x24}),
        Bytes({0x30, 0x45, 0x16, 0x00, 0x06, 0x24})}) {
    // The AC record puts type and volts before the time, so the six time bytes sit at positions 3
    // to 8 here but at 1 to 6 in the reset record below.
    const DecodedEvent ac = DecodeAcLineEvent(Bytes({0x41, 118}) + time, 1, ctx);
    EXPECT_FALSE(ac.ok);
    EXPECT_TRUE(ac.text.isEmpty());
    EXPECT_EQ(ac.errorTitle, "AC Line Event Log");
    EXPECT_EQ(ac.errorText,
              "Bad Data Error\nvbError = 13\n\nPlease Reintialize Monitor Clock and Clear AC "
              "Event Log");
    const DecodedEvent mr = DecodeResetEvent(time + Bytes({1}), 1, ctx);
    EXPECT_FALSE(mr.ok);
    EXPECT_EQ(mr.errorTitle, "Monitor Reset Event Log");
    EXPECT_EQ(mr.errorText,
              "Bad Data Error\nvbError = 13\n\nPlease Reintialize Monitor Clock and Clear Monitor "
              "Reset Event Log");
  }
}

// All-0xFF time bytes are not valid BCD. With NoEventTimes set the decode still succeeds with
// midnight on 1 January 2000, so the clock bytes are never read.
TEST(PowerResetEvents, MonitorWithoutClockReportsMidnight2000) {
  MonitorIdentity id = kMmu;
  id.NoEventTimes = true;
  const DisplayFlags display;
  const DecodedEvent e = DecodeResetEvent(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1}), 1,
                                          LogDecodeContext{id, display});
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.when, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  EXPECT_TRUE(e.text.contains("   12:00:00 AM  Saturday, January 1, 2000\r\n"));
}

// The time sits at bytes 3 to 8 as seconds, minutes, hours, day, month, year. A size of 6 keeps
// the day but loses the month, which reads as 0 and fails. A size of 7 keeps the month and loses
// only the year, which reads as 0 and gives 2000.
TEST(PowerResetEvents, ShortRecordsReadAsZeroBytesWithoutCrashing) {
  const DisplayFlags display;
  const LogDecodeContext ctx{kCmu, display};
  for (int size = 0; size < 10; ++size) {
    const QByteArray r = (Bytes({0x81, 100}) + Time1645() + Bytes({3})).left(size);
    // Missing bytes read as 0: a missing day or month never decodes, a missing year is 2000.
    EXPECT_EQ(DecodeAcLineEvent(r, 1, ctx).ok, size >= 7) << size;
  }
}

}  // namespace
}  // namespace varno::test

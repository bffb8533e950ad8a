// Whole previous fail events per layout, the layout choice and the common frame.
#include "logs/previous_fail.h"

#include <gtest/gtest.h>

#include "previous_fail_bytes.h"

namespace varno::test {
namespace {

// Tests for decoding previous fail records. The first test walks a table of identities through
// ChoosePreviousFailFormat and checks which layout each one picks. The second test builds one
// record per layout with PfBytes, decodes it with DecodePf, and compares the whole event text with
// an expected frame. That frame is a 72-dash rule, a blank line, the numbered heading, the time
// line and the body. CrLf turns the body's LF line ends into CR LF so it matches the decoder's
// output. CrLf takes its argument by value, so the replace only changes that copy.
QString CrLf(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

struct ChoiceCase {
  // Passed to PfIdentity as its first, second and fourth arguments; the third is fixed at 0x10 in
  // the loop below.
  int comm, model, fwVersion;
  PreviousFailFormat format;
};

// The rows pin the boundaries. Comm 36 gives F18 for any model from 0 to 99. Comm 37 or 38
// switches from F81 to F97 between firmware 79 and 80. Under comm 60 the format depends on the
// model: 7 and 9 give F97, 11 and 13 give F98, 40 and 45 give Cmu, and 50 and 55 give AtcCmu.
// Models between those groups, such as 14, 26, 35, 46 and 56, and also -1, give None.
TEST(PreviousFailChoice, FormatFollowsCommVersionFamilyAndGeneration) {
  using F = PreviousFailFormat;
  const ChoiceCase cases[] = {
      {36, 0, 0x50, F::F18},   {36, 13, 0x50, F::F18},    {36, 52, 0x50, F::F18},
      {36, 99, 0x50, F::F18},  {37, 0, 79, F::F81},       {38, 9, 79, F::F81},
      {37, 0, 80, F::F97},     {60, 7, 0x90, F::F97},     {60, 9, 80, F::F97},
      {60, 10, 0x90, F::F92},  {60, 12, 0x10, F::F92},    {60, 20, 0x10, F::F92},
      {60, 25, 0x10, F::F92},  {60, 30, 0x10, F::F92},    {60, 34, 0x10, F::F92},
      {60, 11, 0x10, F::F98},  {60, 13, 0x90, F::F98},    {60, 40, 0x10, F::Cmu},
      {60, 45, 0x10, F::Cmu},  {60, 50, 0x10, F::AtcCmu}, {60, 55, 0x10, F::AtcCmu},
      {60, 14, 0x10, F::None}, {60, 26, 0x10, F::None},   {60, 35, 0x10, F::None},
      {60, 46, 0x10, F::None}, {60, 56, 0x10, F::None},   {60, -1, 0x10, F::None},
  };
  for (const ChoiceCase& c : cases) {
    // EXPECT_EQ lets the loop continue after a mismatch, and the streamed identity names the
    // failing row.
    EXPECT_EQ(ChoosePreviousFailFormat(PfIdentity(c.comm, c.model, 0x10, c.fwVersion)), c.format)
        << "comm " << c.comm << " model " << c.model << " firmware " << c.fwVersion;
  }
}

struct WholeEventCase {
  const char* name;
  MonitorIdentity id;
  bool fahrenheit;
  // Event number, printed after '#' in the heading line.
  int n;
  QByteArray record;
  // Expected timestamp, checked apart from the formatted time line.
  QDateTime when;
  // Text of the line after the heading, without its line end. The cases show a 12-hour clock with
  // no leading zero on the hour: 03:04:05 gives "3:04:05 AM", 00:00:00 gives "12:00:00 AM", and
  // 23:59:59 gives "11:59:59 PM".
  const char* timeLine;
  const char* body;  // below the time line, LF line ends
};

TEST(PreviousFailText, WholeEventOfEveryLayout) {
  // PfBytes is sized to the layout's record length, and chained At calls write byte runs at given
  // positions. The last run here, twelve bytes from position 86, ends exactly at 97, the record
  // size.
  PfBytes f97(97);
  f97.At(1, {0x83, 0x02, 0x00, 0x05, 0x00, 0x00, 0x11, 0x00, 0x01, 0x00, 0x03, 0xFF, 0xEE, 0xC9,
             120, 60});
  WithClock(f97, 17).At(23, {112}).At(26, {193, 4, 118, 3, 5, 117});
  f97.At(49, {1}).At(32, {118}).At(67, {2}).At(85, {119}).At(76, {100});
  f97.At(86, {0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 4});  // next conflicting: not fault 22, not shown

  PfBytes f81(81);
  f81.At(1, {0x0D, 0x12, 0x34, 0x80, 0x01, 0, 0, 0x7F, 0xFE, 0x06, 60, 50, 0x00, 0x00, 0x00, 0x01,
             0x01, 0x50, 32});
  f81.At(24, {100, 10, 11, 58}).At(43, {60}).At(28, {5}).At(60, {61});

  PfBytes f18(18);
  f18.At(1, {0x45, 135, 0x01, 0x80, 0x0F, 0x00, 0, 0, 0xF0, 0xFF, 0x59, 0x59, 0x23, 0x31, 0x12,
             0x49, 0xF6, 0x89});

  PfBytes f92(92);
  f92.At(1, {64, 0x05, 0x00, 0,    0,    0x00, 0x08, 0,    0,    0,    0,    0,    0,    0,
             0,  0x01, 0x00, 0x02, 0x00, 0x22, 0x00, 0,    0,    0xDD, 0x0F, 0x02, 0x00, 0x80,
             60, 0,    118,  40,   0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 200,  119});
  f92.At(56, {120}).At(41, {14, 13, 12, 11}).At(57, {18, 17, 16, 15}).At(61, {3});
  f92.At(88, {1}).At(77, {121}).At(89, {19, 20, 21, 22});

  PfBytes f98(98);
  f98.At(1, {80, 33,   0,    0x01, 0xA0, 0,    0,    0x02, 0x00, 0,    0,    0,    0,    0,
             0,  0x80, 0x00, 0,    0,    0x01, 0x00, 0,    0,    0xFE, 0xFF, 0x0A, 0x00, 0x46,
             60, 0,    120,  112,  0x00, 0x30, 0x12, 0x15, 0x06, 0x24, 195,  99});
  f98.At(56, {99}).At(73, {200}).At(89, {4, 8, 12, 16});

  // One case per layout. The comparison is exact, so the trailing spaces in some rows of the F92
  // text, and the blank line that opens only the F18 body, are part of the expected output. The
  // dates 1950 and 2049 stretch the time line to both ends of the century.
  const WholeEventCase cases[] = {
      {"F97, 18 channels, 24 V input shown", PfIdentity(0x55, 8, 0x10, 0x80), true, 4, f97,
       QDateTime(QDate(2023, 12, 25), QTime(10, 15, 30)),
       "   10:15:30 AM  Monday, December 25, 2023",
       R"(   Fault = Conflict Fault with previous Watchdog Fault Status

   Channel Status:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18
         *       *                                                           *
         .   R   R   R   .   R   R   R   R   R   R   R   R   R   R   R   R   R
         .   .   .   .   .   .   .   .   Y   .   .   .   .   .   .   .   .   .
         G   .   .   .   G   .   .   .   .   .   .   .   .   .   .   .   .   .

   Channel RMS Voltages:
    R:   1   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0 118
    Y:   2   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
    G: 119   0   0   0   0   0   0   0   0 100   0   0   0   0   0   0   0   0

   Recurrent Pulse Status:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18
    R:   .   *   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
    Y:   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
    G:   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   *

               AC Line = 120 Vrms @ 60Hz
           Temperature = 72 F
            Red Enable = Active (117 Vrms)
          MC Coil (EE) = Flash  (118 Vrms)
   Special Function #1 = Off    (5 Vrms)
   Special Function #2 = Off    (3 Vrms)
           WDT Monitor = Active
           24VDC Input = 24.1 Vrms, 0.13 Vac
)"},
      {"F81, voltages doubled, Celsius", PfIdentity(0x40, 2, 0x30, 0x42), false, 2, f81,
       QDateTime(QDate(1950, 1, 1), QTime(0, 0, 0)), "   12:00:00 AM  Sunday, January 1, 1950",
       R"(   Fault = Configuration Change Fault (Check Value = 4660)

   Channel Status:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16
         .   R   R   R   R   R   R   R   R   R   R   R   R   R   R   .
         .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
         G   .   .   .   .   .   .   .   .   .   .   .   .   .   .   G

   Channel RMS Voltages:
    R: 120   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10
    Y:   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
    G:   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0 122

               AC Line = 120 Vrms @50Hz
           Temperature = -23 C
            Red Enable = Off    (116 Vrms)
          MC Coil (EE) = Auto   (100 Vrms)
   Special Function #1 = Active (22 Vrms)
   Special Function #2 = Active (20 Vrms)
           WDT Monitor = Off
)"},
      {"F18", PfIdentity(0x24, 3), true, 1, f18, QDateTime(QDate(2049, 12, 31), QTime(23, 59, 59)),
       "   11:59:59 PM  Friday, December 31, 2049",
       R"(
   Fault = Red Fail Fault with previous Watchdog Fault Status

   Ch:  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16
        *                                            *
        .  .  .  .  R  R  R  R  R  R  R  R  R  R  R  R
        .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .
        G  G  G  G  .  .  .  .  .  .  .  .  .  .  .  .

               AC Line = >135 Vrms
           Temperature = 14 degress F
            Red Enable = Active
          MC Coil (EE) = Off
           WDT Monitor = Active
   Special Function #1 = Active
   Special Function #2 = Off
)"},
      {"F92, 12 channels with walk", PfIdentity(0x40, 10, 0x20, 0x40), true, 3, f92,
       QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5)), "   3:04:05 AM  Sunday, January 2, 2000",
       R"(   Fault = Clearance (Yellow + Red) Fault

   Channel Status:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12
         *       *                                    
         R   .   R   R   R   .   R   R   R   R   R   R
         .   .   .   .   .   .   .   .   .   .   .   .
         .   G   .   .   .   G   .   .   .   .   .   .
         .   W   .   .   .   .   .   .   .   .   .   .

   Next Conflicting Channels:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12
             *                                        

   Channel RMS Voltages:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12
    R:   1   0   0   0   0   0   0   0   0   0   0 121
    Y:   0   0   0   0   0   0   0   0   0   0   0   3
    G: 120   0   0   0   0   0   0   0   0   0   0   0
    W:  11  12  13  14  15  16  17  18  22  21  20  19

   Field Check Status:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16
    R:   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
    Y:   .   .   .   .   .   .   .   .   .   .   .   *   .   .   .   .
    G:   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .

   Recurrent Pulse Status:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12
    R:   .   .   .   .   .   .   .   .   .   .   .   .
    Y:   .   .   .   .   .   .   .   .   .   .   .   .
    G:   .   .   .   .   .   .   .   .   .   .   .   .
    W:   *   .   .   .   .   .   .   .   .   .   .   .

               AC Line = 118 Vrms @ 60Hz
            Red Enable = Active (119 Vrms)
           Temperature = 0 F
)"},
      {"F98, 16 channels on model 13, quarter volts", PfIdentity(0x50, 13, 0x31, 0x20), false, 1,
       f98, QDateTime(QDate(2024, 6, 15), QTime(12, 30, 0)),
       "   12:30:00 PM  Saturday, June 15, 2024",
       R"(   Fault = Diagnostic Fault (Mesra A/D error)

   Channel Status:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16
         .   R   R   R   R   R   R   R   R   R   R   R   R   R   R   R
         .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
         G   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
             W       W       .       .

   Channel RMS Voltages:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16
    R:   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0  50
    Y:   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
    G:  24   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
    W:       4       3       2       1

   Field Check Status:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12
    R:   .   *   .   .   .   .   .   .   .   .   .   .
    Y:   .   .   .   .   .   .   .   .   .   .   .   .
    G:   *   .   .   .   .   .   .   .   .   .   .   .
    W:   .   .   .   *   .   .   .   *   .   .   .   .

   Recurrent Pulse Status:
    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16
    R:   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
    Y:   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
    G:   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
    W:       .       .       .       *

               AC Line = 120 Vrms @ 60Hz
            Red Enable = Off (24 Vrms)
          LS Flash bit = Set
           Temperature = 22 C
    48Vdc Power Supply = 48 Vdc
)"},
  };
  for (const WholeEventCase& c : cases) {
    // Tags every failure in this pass with the case name, since all five layouts share one loop.
    SCOPED_TRACE(c.name);
    const DecodedEvent e = DecodePf(c.record, c.id, c.fahrenheit, c.n);
    // For the F97 case this gives 72 dashes, CR LF, CR LF, "PREVIOUS FAIL EVENT #4 at:" CR LF, the
    // time line, CR LF, and then the converted body.
    const QString expected = QString(72, QLatin1Char('-')) + QStringLiteral("\r\n\r\n") +
                             QStringLiteral("PREVIOUS FAIL EVENT #%1 at:\r\n").arg(c.n) +
                             QString::fromLatin1(c.timeLine) + QStringLiteral("\r\n") +
                             CrLf(QString::fromLatin1(c.body));
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.text, expected);
    // The chronological text is the same event followed by one more CR LF.
    EXPECT_EQ(e.chronoText, expected + QStringLiteral("\r\n"));
    EXPECT_EQ(e.when, c.when);
    // A successful decode must leave both the error and the notice text empty.
    EXPECT_TRUE(e.errorText.isEmpty());
    EXPECT_TRUE(e.noticeText.isEmpty());
  }
}

}  // namespace
}  // namespace varno::test

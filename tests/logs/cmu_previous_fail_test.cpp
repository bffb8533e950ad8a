// The CMU (185-byte) and ATC CMU (273/274-byte) previous fail decoders: whole events of both
// layouts, the fault texts of each family, voltage and current display, cabinet lines, header
// labels, rejected time stamps and records of any length.
#include "logs/cmu_previous_fail.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <random>

namespace varno {
namespace {

// A fixed English (United States) locale keeps EventTimeText, and so every expected header, the
// same on any machine.
const QLocale kEnUs(QLocale::English, QLocale::UnitedStates);

// Record bytes at 1-based positions; the rest stays 0.
struct Rec {
  // Starts zero-filled, so any position a test does not set reads as 0 to the decoder.
  QByteArray b;
  explicit Rec(int length) : b(length, '\0') {}
  template <class Values>
  Rec& At(int pos, const Values& values) {
    // Writes consecutive values from a 1-based position. The positions must stay inside the length
    // given to the constructor.
    for (int v : values) b[pos++ - 1] = char(v);
    return *this;
  }
  // A braced list cannot deduce the template's Values, so this overload takes the list and
  // forwards it with At<>. The std::array clocks use the template directly.
  Rec& At(int pos, std::initializer_list<int> values) { return At<>(pos, values); }
};

// 10:15:30 on 4 July 2023, as the monitors store it (BCD, seconds first).
using Clock = std::array<int, 6>;
constexpr Clock kClock = {0x30, 0x15, 0x10, 0x04, 0x07, 0x23};
const QDateTime kWhen(QDate(2023, 7, 4), QTime(10, 15, 30));

// The CMU keeps its clock at bytes 161-166 of a 185-byte record, and the ATC CMU at 241-246 of a
// 273- or 274-byte record. std::move takes the Rec out of the temporary that At returns by
// reference instead of copying it.
Rec CmuRecord() { return std::move(Rec(185).At(161, kClock)); }
Rec AtcRecord(int length = 273) { return std::move(Rec(length).At(241, kClock)); }

// The defaults are comm version 60 and firmware type 0x20. Version 60 is at or above the 58 that
// the 48 V line needs; 0x20 keeps whole-volt cells unless a test sets 56.
MonitorIdentity Identity(int model, int comm = 60, int fwType = 0x20) {
  MonitorIdentity id;
  id.ModelCode = model;
  id.CommVersion = comm;
  id.FirmwareType = fwType;
  id.FirmwareVersion = 0x40;
  return id;
}

// Defaults: numbered channel labels, Fahrenheit temperatures and event number 1.
struct Options {
  bool phPed = false;
  bool fahrenheit = true;
  int n = 1;
};

// The decoder is chosen by Cmu2Family of the model, not by record length. In these tests models
// 50, 52 and 53 decode as ATC CMU, and 40 and 42 as CMU.
DecodedEvent Decode(const QByteArray& record, const MonitorIdentity& id, Options o = {}) {
  DisplayFlags display;
  display.PhPedLabels = o.phPed;
  display.Fahrenheit = o.fahrenheit;
  const LogDecodeContext ctx{id, display, kEnUs};
  return Cmu2Family(id.ModelCode) ? DecodeAtcCmuPreviousFail(record, o.n, ctx)
                                  : DecodeCmuPreviousFail(record, o.n, ctx);
}

// A text ending in a line end leaves an empty last entry, and blank lines become empty entries;
// the grid checks use these as section ends.
QStringList Lines(const DecodedEvent& e) { return e.text.split(QStringLiteral("\r\n")); }

// The line that starts with `label`, or an empty text.
QString LineAfter(const DecodedEvent& e, const QString& label) {
  for (const QString& l : Lines(e))
    if (l.startsWith(label)) return l.mid(label.size());
  return {};
}

// A grid row in compact notation: each character of `marks` is one cell of `width`.
QString Marks(const QString& prefix, const char* marks, int width) {
  QString row = prefix;
  for (const char* c = marks; *c; ++c) row += QString(width - 1, u' ') + QLatin1Char(*c);
  return row;
}

// Builds a run of identical cells, for example fourteen "   0" cells after two set voltages.
QString Repeat(const char* cell, int times) { return QString::fromLatin1(cell).repeated(times); }

// CMU headers use four-wide cells and ATC CMU headers five-wide cells. The PhPed variants relabel
// the first half so the third, sixth, ninth and twelfth cells read 2P, 4P, 6P and 8P, and the last
// four keep 13-16.
const QString kCmuLow =
    QStringLiteral("    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16");
const QString kCmuHigh =
    QStringLiteral("    Ch: 17  18  19  20  21  22  23  24  25  26  27  28  29  30  31  32");
const QString kCmuLowPhPed =
    QStringLiteral("    Ch:  1   2  2P   3   4  4P   5   6  6P   7   8  8P  13  14  15  16");
const QString kAtcLow = QStringLiteral(
    "    Ch:    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16");
const QString kAtcHigh = QStringLiteral(
    "    Ch:   17   18   19   20   21   22   23   24   25   26   27   28   29   30   31   32");
const QString kAtcLowPhPed = QStringLiteral(
    "    Ch:    1    2   2P    3    4   4P    5    6   6P    7    8   8P   13   14   15   16");

// Builds the header both layouts share: a 72-dash rule, a blank line, the numbered title, and the
// kClock time indented three spaces, each ended by CRLF.
QString Head(int n) {
  return QString(72, u'-') + QStringLiteral("\r\n\r\nPREVIOUS FAIL EVENT #") + QString::number(n) +
         QStringLiteral(" at:\r\n   ") + EventTimeText(kWhen, kEnUs) + QStringLiteral("\r\n");
}

// ---------------------------------------------------------------------------------------------
// Whole events

TEST(CmuPreviousFail, WholeCmuEventWithEverySection) {
  // Fault code 10 makes the CMU show its load current grid. The 24 V supply is stored in quarter
  // volts, the 12 V supply in eighths, and temperature as Fahrenheit plus 40. So 97 gives 24.25 V
  // and 12.125 V, and 112 gives 72 F.
  Rec r = CmuRecord();
  r.At(1, {10})                           // Lack of Signal: fault row and load current
      .At(2, {0x05, 0x00, 0x01, 0x00})    // fault channels 1, 3 and 17
      .At(6, {0x03, 0x00, 0x00, 0x80})    // red 1, 2 and 32
      .At(10, {0x04, 0x00})               // yellow 3
      .At(14, {0x00, 0x01, 0x01, 0x00})   // green 9 and 17
      .At(18, {0x02, 0x00})               // field check red 2
      .At(30, {0x53})                     // breaker okay, MC coil, FTR auto, front door
      .At(32, {120})                      // AC line
      .At(37, {118, 5})                   // red volts 1 and 2
      .At(68, {99})                       // red volts 32
      .At(116, {100})                     // green volts 16
      .At(167, {97, 97, 112})             // 24.25 V, 12.125 V, 72 F
      .At(170, {0x01, 0x00, 0x00, 0x08})  // load current 1 and 28
      .At(184, {0x02, 0x00});             // recurrent pulse green 18
  // Model 40 with no scale flags, so the voltages and AC line show as stored, and event number 3
  // must appear in the title.
  const DecodedEvent e = Decode(r.b, Identity(40), {.n = 3});
  ASSERT_TRUE(e.ok);

  // The status and load current grids show colours as letters in unlabelled rows. Those rows are
  // indented six spaces, the width of "    R:", so they line up with the labelled grids.
  const QString w = QStringLiteral("      ");
  // Worked values: the supplies round to one decimal, 24.25 to 24.3 and 12.125 to 12.1. The second
  // half of the load current grid stops at channel 28. Field check and recurrent pulse rows carry
  // R/Y/G labels and mark set bits with '*'.
  const QStringList body = {
      QStringLiteral("   Fault = Lack of Signal Fault"),
      QString(),
      QStringLiteral("   Channel Status:"),
      kCmuLow,
      Marks(w, "* *             ", 4),
      Marks(w, "RR..............", 4),
      Marks(w, "..Y.............", 4),
      Marks(w, "........G.......", 4),
      QString(),
      kCmuHigh,
      Marks(w, "*               ", 4),
      Marks(w, "...............R", 4),
      Marks(w, "................", 4),
      Marks(w, "G...............", 4),
      QString(),
      QStringLiteral("   Channel RMS Voltages:"),
      kCmuLow,
      QStringLiteral("    R: 118   5") + Repeat("   0", 14),
      QStringLiteral("    Y:") + Repeat("   0", 16),
      QStringLiteral("    G:") + Repeat("   0", 15) + QStringLiteral(" 100"),
      QString(),
      kCmuHigh,
      QStringLiteral("    R:") + Repeat("   0", 15) + QStringLiteral("  99"),
      QStringLiteral("    Y:") + Repeat("   0", 16),
      QStringLiteral("    G:") + Repeat("   0", 16),
      QString(),
      QStringLiteral("   Channel Load Current Status:"),
      kCmuLow,
      Marks(w, "I...............", 4),
      QString(),
      QStringLiteral("    Ch: 17  18  19  20  21  22  23  24  25  26  27  28"),
      Marks(w, "...........I", 4),
      QString(),
      QStringLiteral("   Field Check Status:"),
      kCmuLow,
      Marks(QStringLiteral("    R:"), ".*..............", 4),
      Marks(QStringLiteral("    Y:"), "................", 4),
      Marks(QStringLiteral("    G:"), "................", 4),
      QString(),
      kCmuHigh,
      Marks(QStringLiteral("    R:"), "................", 4),
      Marks(QStringLiteral("    Y:"), "................", 4),
      Marks(QStringLiteral("    G:"), "................", 4),
      QString(),
      QStringLiteral("   Recurrent Pulse Status:"),
      kCmuLow,
      Marks(QStringLiteral("    R:"), "................", 4),
      Marks(QStringLiteral("    Y:"), "................", 4),
      Marks(QStringLiteral("    G:"), "................", 4),
      QString(),
      kCmuHigh,
      Marks(QStringLiteral("    R:"), "................", 4),
      Marks(QStringLiteral("    Y:"), "................", 4),
      Marks(QStringLiteral("    G:"), ".*..............", 4),
      QString(),
      QStringLiteral("   Cabinet Status:"),
      QStringLiteral("                  AC Line = 120 Vrms"),
      QStringLiteral("              24Vdc Supply= 24.3 Vrms"),
      QStringLiteral("              12Vdc Supply= 12.1 Vrms"),
      QStringLiteral("              Temperature = 72 F"),
      QStringLiteral("       Local Flash Status = Flash"),
      QStringLiteral("          Circuit Breaker = Okay"),
      QStringLiteral("                  MC Coil = Active"),
      QStringLiteral("             MC Secondary = Off"),
      QStringLiteral("           FTR Coil Drive = Auto"),
      QStringLiteral("               Front Door = Open"),
      QStringLiteral("                Rear Door = Closed"),
  };
  // The retrieval adds one more line end after the text; the chronological log takes two.
  const QString event = Head(3) + body.join(QStringLiteral("\r\n")) + "\r\n";
  // Comparing as std::string prints both whole texts on a mismatch, which helps with a layout full
  // of CRLFs.
  EXPECT_EQ(e.text.toStdString(), (event + "\r\n").toStdString());
  EXPECT_EQ(e.chronoText, event + "\r\n\r\n");
  EXPECT_EQ(e.when, kWhen);
  EXPECT_TRUE(e.noticeText.isEmpty());
}

TEST(CmuPreviousFail, WholeAtcCmuEventWithEverySection) {
  // A 274-byte record carries the 48 V byte at 274. It is shown because comm version is 58 and the
  // quarter-volt flag is off.
  Rec r = AtcRecord(274);
  r.At(1, {22})                         // HDSP Diagnostic Error: fault row
      .At(2, {0x30, 0x00, 0x00, 0x40})  // HDSP 3 and 16; channels 5, 6 and 31
      .At(6, {0x01, 0x00})              // red 1
      .At(12, {0x02, 0x00})             // yellow 18
      .At(30, {0x80})                   // local flash auto, breaker tripped
      .At(32, {250})                    // AC line, doubled above 240
      .At(33, {241, 240})               // HDSP 1 and 2 signals
      .At(49, {245, 7})                 // red volts 1 and 2
      .At(144, {12})                    // green volts 32
      .At(145, {121, 250, 63})          // red currents 1-3
      .At(193, {5})                     // yellow current 17
      .At(240, {200})                   // green current 32
      .At(247, {96, 100, 40})           // 24.0 V, 12.5 V, -18 C
      .At(250, {0x02, 0x00})            // load current status red 2
      .At(260, {0x01, 0x00})            // load current status green 17
      .At(262, {0x00, 0x80})            // recurrent pulse red 16
      .At(274, {192});                  // 48 V supply
  // With VoltScaleDouble, a stored value above 240 counts double beyond 240. So 250 becomes 240 +
  // 2 × 10 = 260 and 241 becomes 242, for the AC line, HDSP signals and field voltages alike (245
  // shows as 250).
  MonitorIdentity id = Identity(50, 58);
  id.VoltScaleDouble = true;
  // Celsius here: a stored 40 is 0 F, shown as -18 C.
  const DecodedEvent e = Decode(r.b, id, {.fahrenheit = false});
  ASSERT_TRUE(e.ok);

  // ATC CMU rows are indented seven spaces, matching "     R:", and use five-wide cells.
  const QString w = QStringLiteral("       ");
  const QString r5 = QStringLiteral("     R:"), y5 = QStringLiteral("     Y:"),
                g5 = QStringLiteral("     G:");
  // Bytes 2-5 are both the fault channel bits and the HDSP list: 0x30 marks channels 5 and 6,
  // which is HDSP 3, and bit 30 marks channel 31, which is HDSP 16. The load current status grid
  // repeats that fault row. Currents above 120 add 16 mA per step, so 121 is 136 and 200 is 1400,
  // while 250 shows >FS.
  QStringList body = {
      QStringLiteral("   Fault = HDSP Diagnostic Error -  HDSP:3,16"),
      QString(),
      QStringLiteral("   Channel Status:"),
      kAtcLow,
      Marks(w, "    **          ", 5),
      Marks(w, "R...............", 5),
      Marks(w, "................", 5),
      Marks(w, "................", 5),
      QString(),
      kAtcHigh,
      Marks(w, "              * ", 5),
      Marks(w, "................", 5),
      Marks(w, ".Y..............", 5),
      Marks(w, "................", 5),
      QString(),
      QStringLiteral("   Channel RMS Voltages (Vrms):"),
      kAtcLow,
      r5 + QStringLiteral("  250    7") + Repeat("    0", 14),
      y5 + Repeat("    0", 16),
      g5 + Repeat("    0", 16),
      QString(),
      kAtcHigh,
      r5 + Repeat("    0", 16),
      y5 + Repeat("    0", 16),
      g5 + Repeat("    0", 15) + QStringLiteral("   12"),
      QString(),
      QStringLiteral("   Channel Load Current Status:"),
      kAtcLow,
      Marks(w, "    **          ", 5),
      Marks(w, ".R..............", 5),
      Marks(w, "................", 5),
      Marks(w, "................", 5),
      QString(),
      kAtcHigh,
      Marks(w, "              * ", 5),
      Marks(w, "................", 5),
      Marks(w, "................", 5),
      Marks(w, "G...............", 5),
      QString(),
      QStringLiteral("   Output RMS Load Currents (mA):"),
      r5 + QStringLiteral("  136  >FS   63") + Repeat("    0", 13),
      y5 + Repeat("    0", 16),
      g5 + Repeat("    0", 16),
      QString(),
      r5 + Repeat("    0", 16),
      y5 + QStringLiteral("    5") + Repeat("    0", 15),
      g5 + Repeat("    0", 15) + QStringLiteral(" 1400"),
      QString(),
      QStringLiteral("   Recurrent Pulse Status:"),
      kAtcLow,
      Marks(r5, "...............*", 5),
      Marks(y5, "................", 5),
      Marks(g5, "................", 5),
      QString(),
      kAtcHigh,
      Marks(r5, "................", 5),
      Marks(y5, "................", 5),
      Marks(g5, "................", 5),
      QString(),
      QStringLiteral("   Cabinet Status:"),
      QStringLiteral("           CMU AC Line = 260 Vrms"),
      QStringLiteral("       HDSP #1  Signal = 242 Vrms"),
      QStringLiteral("       HDSP #2  Signal = 240 Vrms"),
  };
  // Single-digit HDSP numbers get one extra space so every "Signal" label lines up with HDSP #10
  // to #16.
  for (int k = 3; k <= 16; ++k)
    body << QStringLiteral("       HDSP #%1%2 Signal = 0 Vrms").arg(k).arg(k < 10 ? " " : "");
  body << QStringLiteral("          48Vdc Supply = 48.0 Vrms")
       << QStringLiteral("          24Vdc Supply = 24.0 Vrms")
       << QStringLiteral("          12Vdc Supply = 12.5 Vrms")
       << QStringLiteral("           Temperature = -18 C")
       << QStringLiteral("    Local Flash Status = Auto")
       << QStringLiteral("       Circuit Breaker = Trip")
       << QStringLiteral("               MC Coil = Off")
       << QStringLiteral("          MC Secondary = Off")
       << QStringLiteral("        FTR Coil Drive = Flash")
       << QStringLiteral("            Front Door = Closed")
       << QStringLiteral("             Rear Door = Closed");
  const QString event = Head(1) + body.join(QStringLiteral("\r\n")) + "\r\n";
  EXPECT_EQ(e.text.toStdString(), (event + "\r\n").toStdString());
  EXPECT_EQ(e.chronoText, event + "\r\n\r\n");
  EXPECT_EQ(e.when, kWhen);
  EXPECT_TRUE(e.noticeText.isEmpty());
}

// Sections that appear only when they have something to say, in both layouts.
TEST(CmuPreviousFail, OptionalSectionsOnlyWhenSet) {
  // Fault code 3 has a fault row but is not a lack of signal, so only the ATC CMU lists load
  // currents here.
  for (int model : {40, 50}) {
    SCOPED_TRACE(model);
    const bool atc = model == 50;
    Rec r = atc ? AtcRecord() : CmuRecord();
    r.At(1, {3});
    const QString quiet = Decode(r.b, Identity(model)).text;
    EXPECT_FALSE(quiet.contains("Field Check Status:"));
    EXPECT_FALSE(quiet.contains("Recurrent Pulse Status:"));
    // The CMU lists load currents only for a lack of signal; the ATC CMU always does.
    EXPECT_EQ(quiet.contains("Channel Load Current Status:"), atc);

    // Setting only the last byte of each grid is enough to bring its section in.
    r.At(29, {0x01});               // field check green, channel 32 only
    r.At(atc ? 273 : 185, {0x80});  // recurrent pulse green, channel 32 only
    const QString full = Decode(r.b, Identity(model)).text;
    EXPECT_TRUE(full.contains("   Field Check Status:\r\n"));
    EXPECT_TRUE(full.contains("   Recurrent Pulse Status:\r\n"));
  }
}

// ---------------------------------------------------------------------------------------------
// Fault texts

struct FaultCase {
  int code;
  int value;   // bytes 2-3
  int second;  // bytes 4-5
  const char* text;
  // Whether the first half of the channel status grid starts with a fault row.
  bool row;
  const char* undefined;  // the notice, or nullptr
};

// Writes the code, then the two 16-bit values low byte first, into bytes 1-5. It then checks the
// exact fault line, the row count of the first status half, and whether a Data Error notice
// appears.
void ExpectFault(const MonitorIdentity& id, const Rec& base, const FaultCase& c) {
  SCOPED_TRACE(QStringLiteral("code %1 value %2 second %3")
                   .arg(c.code)
                   .arg(c.value)
                   .arg(c.second)
                   .toStdString());
  Rec r = base;
  r.At(1, {c.code}).At(2, {c.value & 0xFF, c.value >> 8, c.second & 0xFF, c.second >> 8});
  const DecodedEvent e = Decode(r.b, id);
  ASSERT_TRUE(e.ok);
  EXPECT_TRUE(e.text.contains(QStringLiteral("\r\n   Fault = ") + QLatin1String(c.text) +
                              QStringLiteral("\r\n\r\n   Channel Status:\r\n")))
      << e.text.section("\r\n", 4, 4).toStdString();
  // The first half of the status grid: the fault row (when shown), then red, yellow, green.
  const QStringList lines = Lines(e);
  // header is the channel header line, one past the title. If indexOf returns -1, header becomes
  // 0, which the next assertion rejects.
  const int header = int(lines.indexOf(QStringLiteral("   Channel Status:"))) + 1;
  ASSERT_GT(header, 0);
  // Rows run from after the header to the first blank line, hence the minus one; the expected
  // count is four with a fault row and three without.
  const int end = int(lines.indexOf(QString(), header));
  EXPECT_EQ(end - header - 1, c.row ? 4 : 3);
  if (c.undefined) {
    EXPECT_EQ(e.noticeTitle, QStringLiteral("Data Error"));
    EXPECT_EQ(e.noticeText, QLatin1String(c.undefined));
  } else {
    EXPECT_TRUE(e.noticeTitle.isEmpty());
    EXPECT_TRUE(e.noticeText.isEmpty());
  }
}

TEST(CmuPreviousFail, CmuFaultTexts) {
  // For 24 Vdc faults, bit 0 names the CMU and bits 1-4 name AMU #1 to #4, so 0x001E lists all
  // four AMUs; 0 and 0x0100 list nothing. Serial Bus #3 uses the same bits (0x0014 gives AMU #2
  // and #4). Only diagnostic values 369, 100, 80 and 67 add a cause.
  const FaultCase cases[] = {
      {1, 0x0000, 0, "24Vdc Fault", false, nullptr},
      {1, 0x0003, 0, "24Vdc Fault: CMU, AMU #1", false, nullptr},
      {1, 0x001E, 0, "24Vdc Fault: AMU #1, AMU #2, AMU #3, AMU #4", false, nullptr},
      {1, 0x0100, 0, "24Vdc Fault", false, nullptr},
      {2, 0x0001, 0, "12Vdc Fault", false, nullptr},
      {3, 0x0001, 0, "Conflict Fault", true, nullptr},
      {4, 0x0001, 0, "Serial Bus #1 Error", false, nullptr},
      {5, 0x0001, 0, "Serial Bus #3 Error", false, nullptr},
      {5, 0x0014, 0, "Serial Bus #3 Error: AMU #2, AMU #4", false, nullptr},
      {6, 0x0001, 0, "CU Frame-62 Latched Flash (LFSA)", false, nullptr},
      {7, 0x0001, 0, "CU Frame-62 Non-Latched Flash (NFSA)", false, nullptr},
      {8, 369, 0, "Diagnostic Fault  (Logic Data error)", false, nullptr},
      {8, 100, 0, "Diagnostic Fault  (Datalog EEprom error)", false, nullptr},
      {8, 80, 0, "Diagnostic Fault  (Logic Comm error)", false, nullptr},
      {8, 67, 0, "Diagnostic Fault  (trap error)", false, nullptr},
      {8, 737, 0, "Diagnostic Fault", false, nullptr},
      {9, 0x0001, 0, "Multiple Indication Fault", true, nullptr},
      {10, 0x0001, 0, "Lack of Signal Fault", true, nullptr},
      {11, 0x0001, 0, "Clearance (Short Yellow) Fault", true, nullptr},
      {12, 0x0001, 0, "Clearance (Skipped Yellow) Fault", true, nullptr},
      {13, 0x0001, 0, "Yellow + Red Clearance Fault", true, nullptr},
      {14, 0x0001, 0, "Field Output Check Fault", true, nullptr},
      {15, 0x0001, 0, "Data Key Absent", false, nullptr},
      {16, 0x0001, 0, "Data Key FCS Error", false, nullptr},
      {17, 0x0001, 0, "Data Key Invalid Parameter Error", false, nullptr},
      {18, 0x0001, 0, "Local Flash", false, nullptr},
      {19, 0x0001, 0, "Circuit Breaker Trip", false, nullptr},
      {23, 0x0001, 0, "FYA Flash Rate Fault", true, nullptr},
      {129, 0x0001, 0, "Recurrent Pulse Conflict Fault", true, nullptr},
      {130, 0x0001, 0, "Recurrent Pulse Lack of Signal Fault", true, nullptr},
      {131, 0x0001, 0, "Recurrent Pulse Multiple Fault", true, nullptr},
      {132, 54321, 0, "Configuration Change Fault (Check Value = 54321)", false, nullptr},
      {133, 0x0001, 0, "48Vdc Fault", false, nullptr},
      {134, 0x0001, 0, "CU Watchdog Fault", false, nullptr},
      {135, 0x0001, 0, "Conflict Fault, FYA Yellow Trap", true, nullptr},
      // Codes the ATC CMU defines mean nothing to the CMU.
      {22, 0x0001, 0, "", true, "Undefined Fault Type Error"},
      {24, 0x0001, 0, "", true, "Undefined Fault Type Error"},
      {0, 0x0001, 0, "", true, "Undefined Fault Type Error"},
      {255, 0x0001, 0, "", true, "Undefined Fault Type Error"},
  };
  // Undefined codes still decode, with an empty fault name, a fault row and a Data Error notice
  // that has no code in it.
  for (const FaultCase& c : cases) ExpectFault(Identity(40), CmuRecord(), c);
}

TEST(CmuPreviousFail, AtcCmuFaultTexts) {
  // The ATC CMU lists 24 V faults by HDSP, or names the CMU when no bit is set. Its diagnostic
  // values differ: 369 reads as not specified here but as a logic data error on the CMU. Undefined
  // codes show "?" and put the code in the notice.
  const FaultCase cases[] = {
      {1, 0x0005, 0, "24Vdc Fault: HDSP:1,2", false, nullptr},
      {1, 0x0000, 0, "24Vdc Fault: CMU", false, nullptr},
      {1, 0x0000, 0x8000, "24Vdc Fault: HDSP:16", false, nullptr},
      {1, 0xC002, 0x0003, "24Vdc Fault: HDSP:1,8,9", false, nullptr},
      {5, 0x0000, 0, "Serial Bus #3 Error -  HDSP", true, nullptr},
      {5, 0x0C00, 0, "Serial Bus #3 Error -  HDSP:6", true, nullptr},
      {8, 737, 0, "Diagnostic Fault  (Logic Data error)", false, nullptr},
      {8, 184, 0, "Diagnostic Fault  (Datalog EEprom error)", false, nullptr},
      {8, 147, 0, "Diagnostic Fault  (Logic Comm error)", false, nullptr},
      {8, 122, 0, "Diagnostic Fault  (trap error)", false, nullptr},
      {8, 369, 0, "Diagnostic Fault  (not specified)", false, nullptr},
      {17, 0x01AF, 0, "Data Key Invalid Parameter Error (Data Key Format 0x1AF)", false, nullptr},
      {22, 0x0000, 0x0300, "HDSP Diagnostic Error -  HDSP:13", true, nullptr},
      {24, 0x0001, 0, "48Vdc Fault", false, nullptr},
      // The codes both families share read as on the CMU.
      {3, 0x0001, 0, "Conflict Fault", true, nullptr},
      {132, 7, 0, "Configuration Change Fault (Check Value = 7)", false, nullptr},
      {133, 0x0001, 0, "48Vdc Fault", false, nullptr},
      {135, 0x0001, 0, "Conflict Fault, FYA Yellow Trap", true, nullptr},
      {20, 0x0001, 0, "?", true, "Undefined Fault Type Error (20)"},
      {200, 0x0001, 0, "?", true, "Undefined Fault Type Error (200)"},
  };
  for (const FaultCase& c : cases) ExpectFault(Identity(53), AtcRecord(), c);
}

// HDSP k covers bits 2k-2 and 2k-1 of the 32-bit value the two words form, so 0x0005 (bits 0 and
// 2) gives HDSPs 1 and 2, each followed by a comma. Currents up to 120 are milliamps as stored;
// above that each step adds 16 mA: 121 → 136, 249 → 120 + 129 × 16 = 2184.
TEST(CmuPreviousFail, HdspListAndLoadCurrentConversion) {
  EXPECT_EQ(HdspListText(0, 0), QString());
  EXPECT_EQ(HdspListText(0x0005, 0), QStringLiteral("1,2,"));
  EXPECT_EQ(HdspListText(0xFFFF, 0xFFFF),
            QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,"));

  struct {
    uint8_t byte;
    int mA;
  } const currents[] = {{0, 0}, {120, 120}, {121, 136}, {200, 1400}, {249, 2184}, {250, 2200}};
  for (const auto& c : currents) EXPECT_EQ(LoadCurrentMilliamps(c.byte), c.mA) << int(c.byte);
}

// ---------------------------------------------------------------------------------------------
// Values

// The first cell of the red voltage row of channel 1, and what it shows.
TEST(CmuPreviousFail, FieldVoltageScalingAndColumns) {
  // Quarter-volt scaling divides by four and rounds halves to even: 99 is 24.75 → 25, 98 is 24.5 →
  // 24, 102 is 25.5 → 26, 30 is 7.5 → 8. With firmware type 56, the cells of 98 and 30 read 24.0
  // and 8.0. The double flag applies in both families; the quarter flag only on the CMU.
  struct Case {
    int model;
    bool dbl, quarter;
    int fwType;
    int stored;
    const char* row;  // the start of the first red voltage row
  } const cases[] = {
      {40, false, false, 0x20, 7, "    R:   7   0"},
      {40, false, false, 0x20, 240, "    R: 240   0"},
      {40, true, false, 0x20, 240, "    R: 240   0"},
      {40, true, false, 0x20, 241, "    R: 242   0"},
      {40, true, false, 0x20, 255, "    R: 270   0"},
      // Quarter volts to the nearest integer, halves to the even neighbour.
      {42, false, true, 0x20, 99, "    R:  25   0"},
      {42, false, true, 0x20, 98, "    R:  24   0"},
      {42, false, true, 0x20, 102, "    R:  26   0"},
      {42, false, true, 0x20, 30, "    R:   8   0"},
      // Firmware type 56 shows tenths in five-wide columns.
      {42, false, true, 56, 98, "    R: 24.0  0.0"},
      {42, false, true, 56, 30, "    R:  8.0  0.0"},
      // The ATC CMU never divides its field voltages.
      {50, false, false, 0x20, 9, "     R:    9    0"},
      {50, false, false, 0x20, 10, "     R:   10    0"},
      {50, true, false, 0x20, 241, "     R:  242    0"},
      {52, false, true, 0x20, 99, "     R:   99    0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const bool atc = Cmu2Family(c.model);
    Rec r = atc ? AtcRecord() : CmuRecord();
    // Red voltages for channel 1 start at byte 37 on the CMU and at byte 49 on the ATC CMU.
    r.At(1, {3}).At(atc ? 49 : 37, {c.stored});
    MonitorIdentity id = Identity(c.model, 60, c.fwType);
    id.VoltScaleDouble = c.dbl;
    id.VoltScaleQuarter = c.quarter;
    const QString text = Decode(r.b, id).text;
    const QString title = atc ? QStringLiteral("   Channel RMS Voltages (Vrms):\r\n")
                              : QStringLiteral("   Channel RMS Voltages:\r\n");
    // after[0] is the channel header and after[1] the red row, whose width must match the
    // header's.
    const QStringList after = text.mid(text.indexOf(title) + title.size()).split("\r\n");
    ASSERT_GE(after.size(), 2);
    EXPECT_TRUE(after[1].startsWith(QLatin1String(c.row))) << after[1].toStdString();
    EXPECT_EQ(after[1].size(), after[0].size()) << "row and header widths differ";
  }
}

// Firmware type 56 widens only the voltage grid to five-wide cells. title + 6 skips the low
// header, the three colour rows and the blank line to reach the high header.
TEST(CmuPreviousFail, FirmwareType56VoltageHeaders) {
  Rec r = CmuRecord();
  r.At(1, {3});
  MonitorIdentity id = Identity(42, 60, 56);
  id.VoltScaleQuarter = true;
  id.DcMainSupply = true;
  for (bool phPed : {false, true}) {
    const QStringList lines = Lines(Decode(r.b, id, {.phPed = phPed}));
    const int title = int(lines.indexOf(QStringLiteral("   Channel RMS Voltages:")));
    ASSERT_GT(title, 0);
    EXPECT_EQ(lines[title + 1],
              phPed ? QStringLiteral("    Ch:   1    2   2P    3    4   4P    5    6   6P    7 "
                                     "   8   8P   13   14   15   16")
                    : QStringLiteral("    Ch:   1    2    3    4    5    6    7    8    9   10 "
                                     "  11   12   13   14   15   16"));
    EXPECT_EQ(lines[title + 6], QStringLiteral("    Ch:  17   18   19   20   21   22   23   24 "
                                               "  25   26   27   28   29   30   31   32"));
    // The status grid keeps the four-wide header.
    EXPECT_EQ(lines[lines.indexOf(QStringLiteral("   Channel Status:")) + 1],
              phPed ? kCmuLowPhPed : kCmuLow);
  }
}

// Red channel 1's current is at byte 145. mid(7, 5) takes the first five-wide cell after the
// seven-character "     R:" prefix. 124 gives 120 + 4 × 16 = 184, and 250 or more shows >FS.
TEST(CmuPreviousFail, CurrentCellsRightAligned) {
  struct Case {
    int stored;
    const char* cell;
  } const cases[] = {{0, "    0"},   {9, "    9"},   {10, "   10"},  {99, "   99"},
                     {100, "  100"}, {120, "  120"}, {121, "  136"}, {124, "  184"},
                     {181, " 1096"}, {249, " 2184"}, {250, "  >FS"}, {255, "  >FS"}};
  for (const Case& c : cases) {
    Rec r = AtcRecord();
    r.At(1, {3}).At(145, {c.stored});
    const QStringList lines = Lines(Decode(r.b, Identity(50)));
    const int title = int(lines.indexOf(QStringLiteral("   Output RMS Load Currents (mA):")));
    ASSERT_GT(title, 0);
    EXPECT_EQ(lines[title + 1].mid(7, 5), QLatin1String(c.cell)) << c.stored;
  }
}

TEST(CmuPreviousFail, LineVoltageBySupply) {
  struct Case {
    int model;
    bool dbl, dc;
    int fwType;
    int stored;
    const char* line;
  } const cases[] = {
      {40, false, false, 0x20, 121, "                  AC Line = 121 Vrms"},
      {40, true, false, 0x20, 250, "                  AC Line = 260 Vrms"},
      {40, true, false, 0x20, 240, "                  AC Line = 240 Vrms"},
      {42, false, true, 0x20, 49, "                  DC Main = 12 Vrms"},
      {42, false, true, 0x20, 51, "                  DC Main = 12 Vrms"},
      {42, false, true, 56, 49, "                  DC Main = 12.3 Vrms"},
      {42, false, true, 56, 50, "                  DC Main = 12.5 Vrms"},
      {42, false, true, 56, 48, "                  DC Main = 12. Vrms"},
      {50, false, false, 0x20, 121, "           CMU AC Line = 121 Vrms"},
      {50, true, false, 0x20, 241, "           CMU AC Line = 242 Vrms"},
      {52, false, true, 0x20, 48, "           CMU DC Main = 12.0 Vrms"},
      {52, false, true, 0x20, 51, "           CMU DC Main = 12.8 Vrms"},
  };
  for (const Case& c : cases) {
    const bool atc = Cmu2Family(c.model);
    Rec r = atc ? AtcRecord() : CmuRecord();
    r.At(1, {3}).At(32, {c.stored});
    MonitorIdentity id = Identity(c.model, 60, c.fwType);
    id.VoltScaleDouble = c.dbl;
    id.DcMainSupply = c.dc;
    const QStringList lines = Lines(Decode(r.b, id));
    const int title = int(lines.indexOf(QStringLiteral("   Cabinet Status:")));
    ASSERT_GT(title, 0);
    EXPECT_EQ(lines[title + 1], QLatin1String(c.line));
  }
}

// Temperature is stored as Fahrenheit plus 40 and shown in Celsius rounded: 40 → 0 F → -18 C, 252
// → 212 F → 100 C.
TEST(CmuPreviousFail, SuppliesAndTemperature) {
  Rec cmu = CmuRecord();
  cmu.At(1, {3}).At(167, {1, 3, 40});  // 0.25 V, 0.375 V, 0 F / -18 C
  EXPECT_EQ(LineAfter(Decode(cmu.b, Identity(40)), "              24Vdc Supply= "),
            QStringLiteral("0.3 Vrms"));
  EXPECT_EQ(LineAfter(Decode(cmu.b, Identity(40)), "              12Vdc Supply= "),
            QStringLiteral("0.4 Vrms"));
  EXPECT_EQ(LineAfter(Decode(cmu.b, Identity(40)), "              Temperature = "),
            QStringLiteral("0 F"));
  EXPECT_EQ(
      LineAfter(Decode(cmu.b, Identity(40), {.fahrenheit = false}), "              Temperature = "),
      QStringLiteral("-18 C"));
  cmu.At(169, {252});  // 212 F, 100 C
  EXPECT_EQ(
      LineAfter(Decode(cmu.b, Identity(40), {.fahrenheit = false}), "              Temperature = "),
      QStringLiteral("100 C"));

  // The 48 V supply line: the ATC CMU from comm version 58, not on the quarter-volt models.
  Rec atc = AtcRecord(274);
  // 193 quarter volts is 48.25, shown as 48.3 Vrms.
  atc.At(1, {3}).At(274, {193});
  const QString label = QStringLiteral("          48Vdc Supply = ");
  EXPECT_EQ(LineAfter(Decode(atc.b, Identity(50, 58)), label), QStringLiteral("48.3 Vrms"));
  EXPECT_FALSE(Decode(atc.b, Identity(50, 57)).text.contains(label));
  MonitorIdentity quarter = Identity(52, 60);
  quarter.VoltScaleQuarter = true;
  EXPECT_FALSE(Decode(atc.b, quarter).text.contains(label));
  // A 273-byte record from a monitor that says it has the 48 V byte reads it as 0.
  EXPECT_EQ(LineAfter(Decode(AtcRecord(273).At(1, {3}).b, Identity(50, 58)), label),
            QStringLiteral("0.0 Vrms"));
}

// On byte 30, bit 0x40 reads as breaker Okay even with 0x80 set; 0x80 alone is Trip, and neither
// bit gives n/a. Bit 0x80 also turns local flash from Flash to Auto. Both families read the byte
// the same way and differ only in label column.
TEST(CmuPreviousFail, CircuitBreakerAndCabinetInputs) {
  struct Case {
    int bits;
    const char* breaker;
    const char* localFlash;
  } const cases[] = {{0x00, "n/a", "Flash"},
                     {0x40, "Okay", "Flash"},
                     {0x80, "Trip", "Auto"},
                     {0xC0, "Okay", "Auto"}};
  for (const Case& c : cases) {
    Rec r = CmuRecord();
    r.At(1, {3}).At(30, {c.bits});
    const DecodedEvent cmu = Decode(r.b, Identity(40));
    EXPECT_EQ(LineAfter(cmu, "          Circuit Breaker = "), QLatin1String(c.breaker));
    EXPECT_EQ(LineAfter(cmu, "       Local Flash Status = "), QLatin1String(c.localFlash));
    Rec a = AtcRecord();
    a.At(1, {3}).At(30, {c.bits});
    const DecodedEvent atc = Decode(a.b, Identity(50));
    EXPECT_EQ(LineAfter(atc, "       Circuit Breaker = "), QLatin1String(c.breaker));
    EXPECT_EQ(LineAfter(atc, "    Local Flash Status = "), QLatin1String(c.localFlash));
  }
  Rec r = CmuRecord();
  r.At(1, {3}).At(30, {0x3D});  // FTR auto, rear door, MC coil, MC secondary; front door shut
  const DecodedEvent e = Decode(r.b, Identity(40));
  EXPECT_EQ(LineAfter(e, "                  MC Coil = "), QStringLiteral("Active"));
  EXPECT_EQ(LineAfter(e, "             MC Secondary = "), QStringLiteral("Active"));
  EXPECT_EQ(LineAfter(e, "           FTR Coil Drive = "), QStringLiteral("Auto"));
  EXPECT_EQ(LineAfter(e, "               Front Door = "), QStringLiteral("Closed"));
  EXPECT_EQ(LineAfter(e, "                Rear Door = "), QStringLiteral("Open"));
}

// The phase and pedestrian labels name the first half of every grid except the field check.
TEST(CmuPreviousFail, PhPedLabelsSpareTheFieldCheckGrid) {
  struct Case {
    int model;
    QString labelled, plain;
  } const cases[] = {{40, kCmuLowPhPed, kCmuLow}, {50, kAtcLowPhPed, kAtcLow}};
  for (const Case& c : cases) {
    const bool atc = Cmu2Family(c.model);
    Rec r = atc ? AtcRecord() : CmuRecord();
    // Fault 10, one field check bit and one recurrent pulse bit make every grid appear, so every
    // header can be compared.
    r.At(1, {10}).At(18, {1}).At(atc ? 262 : 174, {1});
    const QStringList lines = Lines(Decode(r.b, Identity(c.model), {.phPed = true}));
    auto headerUnder = [&](const char* title) {
      const int at = int(lines.indexOf(QLatin1String(title)));
      // A missing section yields an empty header, which fails against either expectation.
      return at < 0 ? QString() : lines[at + 1];
    };
    EXPECT_EQ(headerUnder("   Channel Status:"), c.labelled);
    EXPECT_EQ(headerUnder(atc ? "   Channel RMS Voltages (Vrms):" : "   Channel RMS Voltages:"),
              c.labelled);
    EXPECT_EQ(headerUnder("   Channel Load Current Status:"), c.labelled);
    EXPECT_EQ(headerUnder("   Recurrent Pulse Status:"), c.labelled);
    EXPECT_EQ(headerUnder("   Field Check Status:"), c.plain);
  }
}

// ---------------------------------------------------------------------------------------------
// Rejected and odd records

TEST(CmuPreviousFail, BadTimeStampLeavesTheRecordOut) {
  const Clock clocks[] = {
      {0x30, 0x15, 0x10, 0x04, 0x13, 0x23},  // month 13
      {0x30, 0x15, 0x10, 0x32, 0x07, 0x23},  // day 32
      {0x30, 0x15, 0x10, 0x31, 0x06, 0x23},  // 31 June
      {0x1A, 0x15, 0x10, 0x04, 0x07, 0x23},  // not BCD
      {0x30, 0x15, 0x24, 0x04, 0x07, 0x23},  // hour 24
      {0, 0, 0, 0, 0, 0},                    // never set
  };
  // Both families reject each clock the same way: no text, no chronological text, and one fixed
  // Bad Data Error title and message.
  for (const auto& clock : clocks) {
    for (int model : {40, 50}) {
      Rec r = Cmu2Family(model) ? AtcRecord() : CmuRecord();
      r.At(1, {3}).At(Cmu2Family(model) ? 241 : 161, clock);
      const DecodedEvent e = Decode(r.b, Identity(model));
      EXPECT_FALSE(e.ok);
      EXPECT_TRUE(e.text.isEmpty());
      EXPECT_TRUE(e.chronoText.isEmpty());
      EXPECT_EQ(e.errorTitle, QStringLiteral("Previous Fail Event Log"));
      EXPECT_EQ(e.errorText,
                QStringLiteral("Bad Data Error\nvbError = 13\n\nPlease Reintialize Monitor Clock "
                               "and Clear Previous Fail Event Log"));
    }
  }
  // The CMU's clock lies where the ATC CMU keeps green voltages, and the other way round.
  Rec cmuWithAtcClock = Rec(273);
  // Model 40 reads its clock at byte 161, still zero here, so a record long enough for the ATC
  // layout is still rejected.
  cmuWithAtcClock.At(241, kClock);
  EXPECT_FALSE(Decode(cmuWithAtcClock.b, Identity(40)).ok);
  EXPECT_TRUE(Decode(cmuWithAtcClock.b, Identity(50)).ok);
}

TEST(CmuPreviousFail, ShortRecordsReadMissingBytesAsZero) {
  // A record cut right after the clock still decodes; everything after it reads as 0.
  const QByteArray cmu = Rec(166).At(1, {3}).At(161, kClock).b;
  const DecodedEvent e = Decode(cmu, Identity(40));
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(LineAfter(e, "              Temperature = "), QStringLiteral("-40 F"));
  EXPECT_FALSE(e.text.contains("Recurrent Pulse Status:"));
  // Cut before the month: day or month reads as 0, so the record is rejected.
  for (int length : {0, 1, 5, 160, 164})
    EXPECT_FALSE(Decode(QByteArray(length, char(0x11)), Identity(40)).ok) << length;
  for (int length : {0, 1, 5, 240, 244})
    EXPECT_FALSE(Decode(QByteArray(length, char(0x11)), Identity(50)).ok) << length;
}

// Any bytes of any length: an event whose lines fit the grid widths, or a rejection.
TEST(CmuPreviousFail, ArbitraryBytesNeverBreakTheFrame) {
  // A fixed seed makes the 3000 records the same on every run.
  std::mt19937 rng(20230704);
  for (int i = 0; i < 3000; ++i) {
    // Odd i gives model 45 and even i gives 55. Because the clock goes to i % 4 of 0 and 1, both
    // models get records with a clock.
    const int model = (i % 2) ? 45 : 55;
    QByteArray rec(int(rng() % 300), '\0');
    for (auto& c : rec) c = char(rng());
    // Half the records get a valid clock so the sections are exercised.
    if (i % 4 < 2 && rec.size() >= 246) {
      const int p = Cmu2Family(model) ? 241 : 161;
      for (int k = 0; k < 6; ++k) rec[p - 1 + k] = char(kClock[k]);
    }
    // Comm versions 0-69 fall on both sides of 58, the flags vary independently (both volt scales
    // can be set at once), and event numbers reach four digits.
    MonitorIdentity id = Identity(model, int(rng() % 70), (rng() % 2) ? 56 : 0x20);
    id.VoltScaleDouble = rng() % 2;
    id.VoltScaleQuarter = rng() % 2;
    id.DcMainSupply = rng() % 2;
    const DecodedEvent e = Decode(rec, id, {.phPed = bool(rng() % 2), .n = i + 1});
    if (!e.ok) {
      EXPECT_TRUE(e.text.isEmpty());
      continue;
    }
    // An accepted event keeps the frame: the rule and a blank line first, a blank line last,
    // chronoText one CRLF longer, and no line over 110 characters.
    ASSERT_TRUE(e.text.startsWith(QString(72, u'-') + "\r\n\r\n"));
    ASSERT_TRUE(e.text.endsWith("\r\n\r\n"));
    ASSERT_EQ(e.chronoText, e.text + "\r\n");
    for (const QString& line : Lines(e)) {
      ASSERT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
      ASSERT_LE(line.size(), 110) << line.toStdString();
    }
  }
}

}  // namespace
}  // namespace varno

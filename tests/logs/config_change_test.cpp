// Configuration change records: every layout's decoded texts, the "*>" marks against the
// record before, the log built oldest first, rejected time stamps and records of any length.
#include "logs/config_change.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <random>

#include "log_test_support.h"

namespace varno::test {
namespace {

// Fixed English (US) locale, so the written time "4:45:30 PM" and the long date "Friday, June 14,
// 2024" come out the same on any machine.
const QLocale kEnUs(QLocale::English, QLocale::UnitedStates);

// Record bytes at 1-based positions; the rest stays 0.
struct Rec {
  // Bytes start as zero, so any position a test leaves unset reads as 0.
  QByteArray b;
  explicit Rec(int length) : b(length, '\0') {}
  // Writes the values to consecutive 1-based positions from pos, so At(31, {0x05, 0x00}) sets
  // b[30] and b[31]. Every position must lie within the record length. It returns *this so calls
  // can chain.
  Rec& At(int pos, std::initializer_list<int> values) {
    for (int v : values) b[pos++ - 1] = char(v);
    return *this;
  }
  // Takes six positions from pos, so Time(40) fills 40 to 45. A later At(44, {0x13}) therefore
  // overwrites the month byte (0x06) of the stamp.
  Rec& Time(int pos) {  // 16:45:30 on 14 June 2024
    return At(pos, {0x30, 0x45, 0x16, 0x14, 0x06, 0x24});
  }
};

// Binds a monitor identity and display flags to the fixed locale, so a test decodes a record or
// builds a log with just the record bytes.
struct Decoder {
  explicit Decoder(const MonitorIdentity& i, DisplayFlags d = {}) : id(i), display(d) {}
  MonitorIdentity id;
  DisplayFlags display;
  // Decodes one record into fields only; nothing is formatted or compared.
  ConfigChangeFields operator()(const QByteArray& r) const {
    return DecodeConfigChange(r, LogDecodeContext{id, display, kEnUs});
  }
  // Records go in newest first. Error reports are collected as "title|text" when messages is given
  // and dropped otherwise. chrono, if given, receives the written events.
  QString Log(const QList<QByteArray>& records, QStringList* messages = nullptr,
              QList<ChronoEvent>* chrono = nullptr) const {
    return BuildConfigChangeLog(
        records, LogDecodeContext{id, display, kEnUs},
        [messages](const QString& title, const QString& text) {
          // Joining title and text makes each report one list entry, so one equality check covers
          // both.
          if (messages) *messages << title + "|" + text;
        },
        chrono);
  }
};

// The written lines of one event (CR LF split).
QStringList Lines(const QString& text) { return text.split("\r\n"); }

// Returns the first decoded body line that starts with start. The "<missing ...>" fallback makes a
// failed EXPECT_EQ name the absent line instead of comparing with an empty string.
QString Find(const QList<ConfigLine>& lines, const QString& start) {
  for (const ConfigLine& l : lines)
    if (l.text.startsWith(start)) return l.text;
  return "<missing " + start + ">";
}

// Matches part anywhere and returns the whole written line with its leading padding, so tests can
// check where the "=" stands.
QString Written(const QString& text, const QString& part) {
  for (const QString& l : Lines(text))
    if (l.contains(part)) return l;
  return "<missing " + part + ">";
}

// Splits on CR LF and keeps each line holding "*>" wherever it stands, so an empty result means no
// line was marked.
QStringList MarkedLines(const QString& text) {
  QStringList marked;
  for (const QString& l : Lines(text))
    if (l.contains("*>")) marked << l;
  return marked;
}

// Raising the last value from 96 to 97 brings the Glimra line in, as the reference test shows.
const MonitorIdentity kMmu = Identity(10, 56, 0x21, 96);

// An M47 record: channel 1 permitted with 2 and 12 (their bits clear), the rest all set.
Rec M47() {
  Rec r(47);
  // Positions 1 to 30 hold 15 little-endian words, one per channel 1 to 15. Bit k of a word stands
  // for channel k+1 and is cleared when permitted, so all-ones means "no channels".
  for (int i = 1; i <= 30; ++i) r.At(i, {0xFF});
  // Word 1's low byte loses bit 0x02 (channel 2) and its high byte loses bit 0x08 (bit 11, channel
  // 12).
  r.At(1, {0xFF ^ 0x02, 0xFF ^ 0x08});  // word 1 low then high: channels 2 and 12
  // 0x05 at 31 clears all but bits 0 and 2, which gives the jumper row "X  .  X". Bytes 33 and 34
  // set every switch in the next grid. 0x26 at 35 reads as 7 seconds.
  r.At(31, {0x05, 0x00}).At(33, {0xFF, 0xFF}).At(35, {0x26}).At(36, {0xA0}).At(38, {0x01});
  // Little-endian: 0x39 + 0x30 * 256 = 57 + 12288.
  r.At(46, {0x39, 0x30});  // 12345
  // The stamp fills positions 40 to 45. Time returns a reference, so std::move makes the return
  // move the record out.
  return std::move(r.Time(40));
}

TEST(ConfigChangeM47, DecodesTheReferenceLayout) {
  const ConfigChangeFields f = Decoder{kMmu}(M47().b);
  ASSERT_TRUE(f.timeValid);
  EXPECT_EQ(f.family, ConfigChangeFamily::M47);
  EXPECT_EQ(f.when, QDateTime(QDate(2024, 6, 14), QTime(16, 45, 30)));
  // One line per permissive word. Channel 2's word is all ones, so it reads "no channels".
  ASSERT_EQ(f.permissives.size(), 15);
  EXPECT_EQ(f.permissives[0].text, "2  12 ");
  EXPECT_EQ(f.permissives[1].text, "no channels");

  // No previous record, and number 3. The number is printed as given, not taken from the record.
  const QString t = FormatConfigChange(f, nullptr, 3, kEnUs);
  const QStringList lines = Lines(t);
  // Each event opens with 72 dashes and an empty line. Index 4 is the permissive heading, so
  // channel n's line sits at index n+4.
  EXPECT_EQ(lines.mid(0, 4), (QStringList{QString(72, '-'), "", "CONFIGURATION CHANGE #3 at:",
                                          "   4:45:30 PM  Friday, June 14, 2024"}));
  EXPECT_EQ(lines[4], "   Permissive Programming:");
  EXPECT_EQ(lines[5], "    Ch 1  with: 2  12 ");
  EXPECT_EQ(lines[14], "    Ch 10 with: no channels");
  EXPECT_TRUE(
      t.contains("\r\n\r\n   Minimum Yellow Clearance Disable Jumpers (X=Disable):\r\n"
                 "    Ch:  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16\r\n"
                 "         X  .  X  .  .  .  .  .  .  .  .  .  .  .  .  .\r\n"));
  EXPECT_TRUE(t.contains("   Field Check \\ Dual Enable Switches (X=Enable):\r\n"));
  // The "=" signs stand in column 32.
  EXPECT_EQ(Written(t, "Minimum Flash Time"), "            Minimum Flash Time = 7 seconds");
  EXPECT_EQ(Written(t, "CVM Latch"), "              CVM Latch Enable = ON");
  EXPECT_EQ(Written(t, "Type Mode"), "                     Type Mode = 16");
  EXPECT_EQ(Written(t, "GY Enable"), "              GY Enable Switch = ON");
  EXPECT_EQ(Written(t, "Watchdog Enable"), "        Watchdog Enable Switch = ON");
  EXPECT_EQ(Written(t, "Check Value"), "     Configuration Check Value = 12345");
  EXPECT_FALSE(t.contains("Glimra"));  // firmware below 97 and type below 73
  EXPECT_EQ(Find(Decoder{Identity(10, 56, 0x21, 97)}(M47().b).body, "Glimra"),
            "Glimra Enable Switch = OFF");
  // The check value closes the event, followed by a single CR LF.
  EXPECT_TRUE(t.endsWith("Configuration Check Value = 12345\r\n"));
  // With no previous record nothing is compared, so no line carries "*>".
  EXPECT_EQ(MarkedLines(t), QStringList{});
}

// Code n reads as n+1 seconds but never below 6: 0, 4 and 5 all give 6, 6 gives 7 and 15 gives 16.
TEST(ConfigChangeM47, MinimumFlashTimeCode) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "6 seconds"}, {4, "6 seconds"}, {5, "6 seconds"}, {6, "7 seconds"}, {15, "16 seconds"}};
  for (const auto& c : cases) {
    Rec r = M47();
    // Replaces the whole byte 35 (0x26), so the upper half of the byte is 0 in every case.
    r.At(35, {c.code});
    // Streaming c.code names the failing case, since the loop has no SCOPED_TRACE.
    EXPECT_EQ(Find(Decoder{kMmu}(r.b).body, "Minimum Flash Time = "),
              QString("Minimum Flash Time = ") + c.text)
        << c.code;
  }
}

// Each variant differs from base in one area only, so each comparison can expect a single marked
// line.
TEST(ConfigChangeMarks, OnlyTheLinesThatDifferFromThePreviousRecord) {
  const Decoder d{kMmu};
  const ConfigChangeFields base = d(M47().b);
  Rec permissive = M47();
  // Clears bit 2 of channel 2's word, the bit for channel 3.
  permissive.At(3, {0xFF ^ 0x04});  // channel 2 now permitted with 3
  Rec flash = M47();
  // The low half 8 reads as 9 seconds, just as 6 in 0x26 gave 7.
  flash.At(35, {0x28});        // minimum flash 9 seconds
  flash.At(46, {0x01, 0x00});  // and a new check value
  Rec grid = M47();
  // Clears bit 0, so channel 1 drops to "." in that switch row and the whole grid row is marked.
  grid.At(33, {0xFE});

  // A record compared with itself has no differing line.
  EXPECT_EQ(MarkedLines(FormatConfigChange(base, &base, 2, kEnUs)), QStringList{});
  // The mark overwrites columns 2 and 3 of the four-space indent, so a marked line keeps the
  // alignment of an unmarked one.
  EXPECT_EQ(MarkedLines(FormatConfigChange(d(permissive.b), &base, 1, kEnUs)),
            QStringList{" *> Ch 2  with: 3  "});
  // The check value changes with every configuration and is never marked.
  EXPECT_EQ(MarkedLines(FormatConfigChange(d(flash.b), &base, 1, kEnUs)),
            QStringList{" *>         Minimum Flash Time = 9 seconds"});
  EXPECT_EQ(MarkedLines(FormatConfigChange(d(grid.b), &base, 1, kEnUs)),
            QStringList{" *>      .  X  X  X  X  X  X  X  X  X  X  X  X  X  X  X"});
}

TEST(ConfigChangeLog, OldestFirstMarkedAgainstTheRecordBeforeAndNewestOnTop) {
  // Records newest first, as the monitor sends them: 1 changed a permissive from 2.
  Rec r1 = M47(), r2 = M47(), r3 = M47();
  // Every record gets a different check value (3, 2, 1). Since check values are never marked, only
  // r1's permissive change can show.
  r1.At(3, {0xFF ^ 0x04}).At(46, {3, 0});
  r2.At(46, {2, 0});
  r3.At(46, {1, 0});
  QList<ChronoEvent> chrono;
  // r1 is the newest record: it is numbered #1 and written first.
  const QString log = Decoder{kMmu}.Log({r1.b, r2.b, r3.b}, nullptr, &chrono);
  const qsizetype at1 = log.indexOf("CONFIGURATION CHANGE #1 at:");
  const qsizetype at2 = log.indexOf("CONFIGURATION CHANGE #2 at:");
  const qsizetype at3 = log.indexOf("CONFIGURATION CHANGE #3 at:");
  EXPECT_TRUE(at1 >= 0 && at1 < at2 && at2 < at3);
  EXPECT_TRUE(log.startsWith(QString(72, '-') + "\r\n\r\nCONFIGURATION CHANGE #1 at:"));
  // r1 is compared with r2, which differs from it in the permissive. r2 matches r3 apart from the
  // check value, and r3, the oldest, has nothing before it.
  EXPECT_EQ(MarkedLines(log), QStringList{" *> Ch 2  with: 3  "});
  EXPECT_LT(log.indexOf("*>"), at2);
  // The oldest record, #3 with check value 1, ends the log with one extra CR LF after it.
  EXPECT_TRUE(log.endsWith("Configuration Check Value = 1\r\n\r\n"));
  // Collected oldest first, each event's text plus CR LF as the document shows it.
  ASSERT_EQ(chrono.size(), 3);
  // Chrono events run oldest first, the reverse of the text order.
  EXPECT_TRUE(chrono[0].text.contains("CONFIGURATION CHANGE #3 at:"));
  EXPECT_TRUE(chrono[2].text.contains("CONFIGURATION CHANGE #1 at:"));
  EXPECT_EQ(chrono[2].kind, LogKind::ConfigChange);
  // The newest event's chrono text is exactly the text that opens the log.
  EXPECT_TRUE(log.startsWith(chrono[2].text));
}

TEST(ConfigChangeLog, BadTimeStampIsLeftOutAndKeepsThePreviousRecord) {
  // 3 is the oldest; 2 has month 13 and a changed permissive; 1 equals 3.
  Rec r1 = M47(), r2 = M47(), r3 = M47();
  // Position 44 is the month within the stamp at 40. 0x13 gives month 13, so r2 is rejected.
  r2.At(3, {0xFF ^ 0x04}).At(44, {0x13});
  QStringList messages;
  QList<ChronoEvent> chrono;
  const QString log = Decoder{kMmu}.Log({r1.b, r2.b, r3.b}, &messages, &chrono);
  EXPECT_EQ(messages, QStringList{"Configuration Event Log|Bad Data Error\nvbError = 13\n\n"
                                  "Please Reintialize Monitor Clock and Clear Configuration "
                                  "Event Log"});
  EXPECT_FALSE(log.contains("CONFIGURATION CHANGE #2"));
  // Numbers follow record positions: the rejected record's number is skipped, not reused.
  EXPECT_TRUE(log.contains("CONFIGURATION CHANGE #1") && log.contains("CONFIGURATION CHANGE #3"));
  // Record 1 is compared with record 3, not with the rejected record 2.
  EXPECT_EQ(MarkedLines(log), QStringList{});
  // The rejected record yields no chronological event either.
  EXPECT_EQ(chrono.size(), 2);
}

TEST(ConfigChangeLog, OptionLineThatAppearsIsMarked) {
  // S47 model 30 from firmware 98: a flashing yellow arrow pair switched on.
  const Decoder d{Identity(30, 56, 0x20, 98)};
  Rec before(47), after(47);
  before.Time(40);
  // before leaves byte 38 zero and the line absent. Setting 0x08 and 0x80 makes the line appear,
  // and a line with no counterpart in the previous record is marked.
  after.Time(40).At(38, {0x08 | 0x80});
  const ConfigChangeFields previous = d(before.b);
  const QString t = FormatConfigChange(d(after.b), &previous, 1, kEnUs);
  EXPECT_EQ(MarkedLines(t), QStringList{" *>   Flashing Yellow Arrow Ch = 1-9 (Mode=FYAC)"});
}

struct FamilyCase {
  const char* name;
  MonitorIdentity id;
  // Record length handed to the decoder; it can differ within one family, as the two K85 cases
  // show.
  int length;
  // 1-based position where the six-byte time stamp starts.
  int time;
  ConfigChangeFamily family;
  // Expected number of permissive lines, one fewer than the channel count in every case listed.
  int permissiveLines;
  QStringList texts;  // lines every record of this family shows (exact, indentation included)
};

// Zero records with a valid time: every family's fixed structure and its reading of 0 bytes.
TEST(ConfigChangeFamilies, EveryLayoutOnAnEmptyConfiguration) {
  // One case per layout. Both K85 cases share a family but have different lengths and channel
  // counts.
  const FamilyCase cases[] = {
      {"K26",
       Identity(0, 36, 0x10, 0x31),
       26,
       21,
       ConfigChangeFamily::K26,
       15,
       {"   Yellow Disable Jumpers (X=Disable):", "   SSM Switches (X=Enable):",
        "    Ch 1  with: no channels", "             BND Disable Switch = OFF",
        "          Watchdog Fault Timing = 1.0 seconds",
        "         Sequence Yellow Timing = 2.7 seconds"}},
      {"K44",
       Identity(3, 45, 0x14, 0x45),
       44,
       37,
       ConfigChangeFamily::K44,
       15,
       // Clear permissive bits permit every channel.
       {"    Ch 14 with: 15 16 ", "                 RF Tesk Switch = OFF",
        "             SF Polarity Switch = OFF", "          Watchdog Fault Timing = 1.5 seconds",
        "      AC Dropout/Restore Select = 92V / 98V", "      Configuration Check Value = 0"}},
      {"K85 16",
       Identity(3, 55, 0x14, 85),
       85,
       78,
       ConfigChangeFamily::K85,
       15,
       {"   Red Fail Enable (X=Enable):", "   Dual Indication Enables (X=Enable):",
        "     Green-Yellow Dual Enable:", "   Minimum Yellow Clearance Enable:", "   Unit Data:",
        "     Red Fail Fault Timing = 700-1000 ms", "     Watchdog Enable Switch = DISABLED",
        "     SF#1 Polarity = NORMAL", "     WDT Error Clear on PU = ENABLED",
        "     Flashing Yellow Arrows = <none>", "     FYA Flash Rate Fault = ENABLED",
        "     Configuration Check Value = 0 (0x0)"}},
      {"K85 18",
       Identity(7, 55, 0x24, 0x52),
       86,
       78,
       ConfigChangeFamily::K85,
       17,
       {"    Ch:  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18",
        "   Clearance Enables (X=Enable):", "     Minimum Yellow Plus Red Clearance Enable:",
        "     Watchdog Timing = 1.5 second", "     Watchdog Clear on PU = DISABLED",
        "     Red Fail Fault Timing = 1200-1500 ms", "     Minimum Flash = OFF",
        "     AC Line Brownout = 98 +/- 2 Vrms"}},
      {"M64",
       Identity(11, 56, 0x30, 0x70),
       64,
       56,
       ConfigChangeFamily::M64,
       15,
       {"   Minimum Yellow+Red Clearance Disable (X=Disable):",
        "     R:  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
        "    Red-Green Dual Indication Enable:",
        "      Ch:  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16",
        "             Minimum Flash Time = 6 seconds",
        "               CVM Latch Enable = NON-LATCH", "        Recurrent Pulse Monitor = ENABLED",
        "    Flashing Yellow Arrow (FYA) = Mode A, Channel Pairs: <none>",
        "        FYA Red & Yellow Enable = Channels: <none>",
        "        PPLT5 Arrow Suppression = <none>", "      Configuration Check Value = 0"}},
      {"S47 6",
       Identity(21, 50, 0x20, 0x41),
       47,
       40,
       ConfigChangeFamily::S47,
       5,
       {"   Signal Sequence Monitor Switches (X=Enable):", "    Ch:  1  2  3  4  5  6",
        "         .  .  .  .  .  .", "             RP Disable Switch = OFF",
        "            Minimum Flash Time = 4 seconds"}},
      {"C187",
       Identity(40, 56, 0x22, 0x35),
       205,
       180,
       ConfigChangeFamily::C187,
       31,
       {"   Data Key Version: 00", "   Datakey Check Value = 0 (0x0)",
        "    Ch 31 with: no channels", "     Map #4",
        "    Ch:  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 "
        "27 28",
        "       1   0.25A    0%     0.000A", "      AMU #1: Disabled",
        "       FYA Pair #6  Disabled", "        OLP Channel =  1    Flash Rate Detect = Disabled",
        "        LT  Channel = --            R&Y Input = Disabled", "      Red Source    = None",
        "     CMU Serial Bus #1 Address = 15 (0xF)", "     SEL1 Jumper = RP Detect Enabled",
        "     Kelt Configuration Check Value = 0 (0x0)"}},
      {"A256",
       Identity(50, 65, 0x23, 0x20),
       274,
       249,
       ConfigChangeFamily::A256,
       31,
       {"   Output No-Load Current Enable (X=Enable) & Thresholds:",
        "       32       .        0 mA       .        0 mA       .        0 mA",
        "     HDSP Channel Configuration (X=Enable):", "     48Vdc Supply Monitor = Disabled",
        "       FYA Pair #6  Disabled", "     HDFU #2 = Disabled"}},
  };
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All zero except the time stamp, so every field shows its reading of 0; for K44, clear bits
    // put channel 14 with 15 and 16.
    Rec r(c.length);
    r.Time(c.time);
    const ConfigChangeFields f = Decoder{c.id}(r.b);
    EXPECT_EQ(f.family, c.family);
    EXPECT_TRUE(f.timeValid);
    EXPECT_EQ(f.permissives.size(), c.permissiveLines);
    const QStringList lines = Lines(FormatConfigChange(f, nullptr, 1, kEnUs));
    // contains compares whole lines, so spacing must match exactly.
    for (const QString& want : c.texts) EXPECT_TRUE(lines.contains(want)) << want.toStdString();
    // Rejoined with CR LF because MarkedLines splits on it.
    EXPECT_EQ(MarkedLines(lines.join("\r\n")), QStringList{});
  }
}

TEST(ConfigChangeCmu, MarksRowsUnitLinesAndTheCheckValue) {
  const Decoder d{Identity(40, 56, 0x22, 0x35)};
  Rec before(205), after(205);
  // In this layout, bit 0 of position 2 stands for channel 2 in channel 1's row. Position 159
  // holds the flash seconds as a plain value, and 186 and 187 hold a little-endian check value of
  // 16.
  before.Time(180).At(2, {0x01}).At(159, {6}).At(186, {0x10, 0x00});
  // Channel 1 also permitted with 3, the lack of signal enable of channel 1 on, a minimum
  // flash of 8 seconds and a new check value.
  after.Time(180).At(2, {0x03}).At(64, {0x01}).At(159, {8}).At(186, {0x11, 0x00});
  const ConfigChangeFields previous = d(before.b);
  // Channel numbers here are padded to two places and separated by commas.
  EXPECT_EQ(previous.permissives[0].text, " 2");
  const QString t = FormatConfigChange(d(after.b), &previous, 1, kEnUs);
  // Unlike the M47 layout, a changed check value is marked in this one.
  EXPECT_EQ(MarkedLines(t),
            (QStringList{" *> Ch 1  with:  2,  3",
                         " *>      X  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  "
                         ".  .  .  .  .  .  .  .  .  .  .",
                         " *>  Minimum Flash = 8 seconds",
                         " *>  Kelt Configuration Check Value = 17 (0x11)"}));
  // The heading is followed by an empty line on these units.
  EXPECT_TRUE(t.contains("2024\r\n\r\n   Data Key Version: 00\r\n"));
}

TEST(ConfigChangeCmu, PhPedLabelsInPermissivesAndVirtualSources) {
  DisplayFlags labels;
  labels.PhPedLabels = true;
  const Decoder d{Identity(50, 65, 0x23, 0x12), labels};
  Rec r(256);
  // The labels replace channel numbers in the indent as well as the text: channel 1 shows as ph1
  // and channel 3 as ph2.
  r.Time(249).At(2, {0x02}).At(230, {0x63});  // 1 with 3; channel 29 red from channel 3 green
  const ConfigChangeFields f = d(r.b);
  EXPECT_EQ(f.permissives[0].indent, "    Ch ph1 with: ");
  EXPECT_EQ(f.permissives[0].text, "ph2");
  EXPECT_EQ(Find(f.body, "Red Source"), "Red Source    = Channel ph2 Green");
}

// Records cut anywhere, and stray lengths, decode without reading past their end: the missing
// bytes count as 0, so the time stamp of a cut record does not decode.
TEST(ConfigChangeBounds, ShortAndEmptyRecordsOfEveryLayout) {
  // An identity for each layout, plus one model outside the table at the end.
  const MonitorIdentity ids[] = {Identity(0, 36, 0x10, 0x31),  Identity(3, 45, 0x14, 0x45),
                                 Identity(7, 55, 0x24, 0x52),  Identity(10, 56, 0x21, 0x61),
                                 Identity(11, 56, 0x30, 0x70), Identity(24, 50, 0x20, 0x41),
                                 Identity(40, 56, 0x22, 0x35), Identity(50, 65, 0x23, 0x40)};
  // Fixed seed, so the random bytes and any failure repeat on every run.
  std::mt19937 rng(11);
  for (const MonitorIdentity& id : ids) {
    const Decoder d{id};
    // Lengths from empty to beyond the longest record used above, including 46 (one short of 47)
    // and 280 (past 274).
    for (int length : {0, 1, 7, 25, 43, 46, 63, 84, 186, 255, 280}) {
      QByteArray r(length, '\0');
      // Random bytes may or may not give a valid stamp, so the check only ties reports to
      // timeValid.
      for (char& c : r) c = static_cast<char>(rng());
      const ConfigChangeFields f = d(r);
      // The layout follows the identity, not the length, so even an empty record gets one.
      EXPECT_NE(f.family, ConfigChangeFamily::None);
      const QStringList messages = [&] {
        QStringList m;
        d.Log({r}, &m);
        return m;
      }();
      // Exactly one report when the stamp is rejected, none otherwise.
      EXPECT_EQ(messages.size(), f.timeValid ? 0 : 1) << id.ModelCode << " " << length;
    }
    // An empty record leaves every byte 0: month 0 is no date, unless the monitor keeps no
    // clock at all.
    EXPECT_EQ(d(QByteArray()).timeValid, id.NoEventTimes) << id.ModelCode;
  }
  // No layout for a model outside the table: nothing written, nothing reported.
  QStringList messages;
  // A model outside the table yields an empty log.
  EXPECT_EQ(Decoder{Identity(60, 60, 0, 0)}.Log({QByteArray(47, '\0')}, &messages), "");
  EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace varno::test

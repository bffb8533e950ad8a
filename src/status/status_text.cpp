/*
 * Builds the plain-text form of the status reports and the short texts around them. Each report
 * formatter first writes the shared lines through AppendFaultLines: caption, fault, faulted
 * channels and clock. It then writes its own "Label: value" lines, ends with AppendChannelTable,
 * and joins everything with LF plus a trailing LF. ColourMarks and Box turn missing data into "-".
 * The two Layout functions return fixed help texts that describe those outputs.
 */
#include "status/status_text.h"

#include <QStringList>

#include "app/helpers.h"

namespace varno {

namespace {

// Colour positions 0 to 3 are red, yellow, green and walk; position 3 counts only for a channel
// with a walk lamp.
constexpr char kColourLetters[] = {'R', 'Y', 'G', 'W'};

// The letters of the colours whose flag is set, or "-".
QString ColourMarks(const std::array<bool, kSignalColours>& flags, bool walkExists) {
  QString out;
  for (int c = 0; c < kSignalColours; ++c)
    if (flags[c] && (c < 3 || walkExists)) out += QLatin1Char(kColourLetters[c]);
  return out.isEmpty() ? QStringLiteral("-") : out;
}

// An empty voltage box prints "-", so the table columns keep their width.
QString Box(const QString& v) { return v.isEmpty() ? QStringLiteral("-") : v; }

// Which columns of the channel table a window has.
struct TableColumns {
  bool walk = false;   // the walk lamp and its voltage
  bool volts = false;  // the voltage boxes
  bool fc = false;     // field check errors
  bool rp = false;     // recurrent pulse errors
};

// The channel table: a header, then one row per channel with the lamps that are on ("." off,
// blank: no walk indicator), the voltages ("-": no box) and the error colours ("-": none).
void AppendChannelTable(QStringList& lines, const ChannelStatus* channels, int count,
                        const TableColumns& cols) {
  // The window-wide walk column decides whether a fourth lamp column exists at all; per row, a
  // channel without a walk lamp then shows a blank there.
  const int colours = cols.walk ? 4 : 3;
  QString header = QStringLiteral("Ch ");
  for (int c = 0; c < colours; ++c) header += QStringLiteral(" ") + QLatin1Char(kColourLetters[c]);
  if (cols.volts) header += QStringLiteral("   Red  Yel  Grn");
  if (cols.volts && cols.walk) header += QStringLiteral("  Walk");
  if (cols.fc) header += QStringLiteral("  FC   ");
  // The RP heading's leading spaces depend on whether the FC column is there, matching the row
  // spacing used further down.
  if (cols.rp) header += cols.fc ? QStringLiteral(" RP") : QStringLiteral("  RP");
  lines << header;
  for (int i = 0; i < count; ++i) {
    const ChannelStatus& ch = channels[i];
    // Channel numbers are 1-based and right-aligned in two characters; index 0 prints " 1 ".
    QString row = QStringLiteral("%1 ").arg(i + 1, 2);
    for (int c = 0; c < colours; ++c) {
      const bool exists = c < 3 || ch.hasWalk;
      row += u' ';
      // Each lamp cell is a blank for a missing walk lamp, the colour letter when lit, else ".".
      row += !exists    ? QLatin1Char(' ')
             : ch.on[c] ? QLatin1Char(kColourLetters[c])
                        : QLatin1Char('.');
    }
    // Each voltage is right-aligned in four characters; e.g. "118" becomes " 118" and an empty box
    // "   -".
    if (cols.volts)
      row += QStringLiteral("  %1 %2 %3")
                 .arg(Box(ch.volts[0]), 4)
                 .arg(Box(ch.volts[1]), 4)
                 .arg(Box(ch.volts[2]), 4);
    // The walk voltage gets five characters, and only when the window has both voltage boxes and a
    // walk column.
    if (cols.volts && cols.walk) row += QStringLiteral(" %1").arg(Box(ch.volts[3]), 5);
    // A negative width left-aligns the FC marks in five characters, so the RP marks after them
    // start in one column.
    if (cols.fc) row += QStringLiteral("  %1").arg(ColourMarks(ch.fc, ch.hasWalk), -5);
    if (cols.rp)
      row +=
          (cols.fc ? QStringLiteral(" ") : QStringLiteral("  ")) + ColourMarks(ch.rp, ch.hasWalk);
    lines << row;
  }
}

// The opening lines every report shares: caption, fault, channels, clock.
void AppendFaultLines(QStringList& lines, const QString& caption, const QString& fault,
                      const QString& faultStatus, const ChannelStatus* channels, int count,
                      bool clockShown, const QTime& time, const QDate& date,
                      const QLocale& locale) {
  lines << caption;
  lines << QStringLiteral("Fault: ") + fault;
  // An empty fault status leaves out its line entirely rather than printing an empty label.
  if (!faultStatus.isEmpty()) lines << QStringLiteral("Fault Status: ") + faultStatus;
  QStringList faulted;
  // Faulted channels are listed 1-based; e.g. faults at indexes 0 and 2 give "Fault Channels:
  // 1,3", and no fault gives "none".
  for (int i = 0; i < count; ++i)
    if (channels[i].faulted) faulted << QString::number(i + 1);
  lines << QStringLiteral("Fault Channels: ") +
               (faulted.isEmpty() ? QStringLiteral("none") : faulted.join(QLatin1Char(',')));
  // The time and date lines come and go together.
  if (clockShown) {
    lines << QStringLiteral("Time: ") + LongTimeText(time, locale);
    lines << QStringLiteral("Date: ") + DateText(date, locale);
  }
}

// A window's voltage box with its unit.
QString Volts(const QString& v) { return v + QStringLiteral(" Vrms"); }

}  // namespace

QString StatusCaption(qint64 monitorId) {
  return QStringLiteral("Monitor Status - Monitor ID#") + SignedNumberText(monitorId);
}

// The error number is inserted from kBadClockErrorNumber, so the text and the constant cannot
// drift apart.
QString BadClockText() {
  return QStringLiteral("Bad Data Error\nvbError = ") + QString::number(kBadClockErrorNumber) +
         QStringLiteral("\n\nPlease Reintialize Monitor Clock");
}

QString FormatMmuStatusText(const MmuStatus& st, const QString& caption, const QLocale& locale) {
  QStringList lines;
  // The fault lines scan kMmuChannels channels while the table prints st.channelCount rows, so the
  // two counts need not match.
  AppendFaultLines(lines, caption, st.faultText, st.faultStatusText, st.channels.data(),
                   kMmuChannels, st.timeShown, st.time, st.date, locale);
  // The AC line value is joined to "Vrms" with no space, unlike the voltage boxes formatted
  // through Volts.
  lines << QStringLiteral("AC Line: ") + st.acLine + QStringLiteral("Vrms");
  lines << QStringLiteral("Frequency: ") + QString::number(st.frequency) + QStringLiteral(" Hz");
  lines << QStringLiteral("Temperature: ") + QString::number(st.temperature) + u' ' +
               st.temperatureUnit;
  lines << QStringLiteral("Status At: ") + st.cabinetFrameCaption;
  lines << QStringLiteral("Red Enable: ") + st.redEnable;
  lines << QStringLiteral("Red Fail Monitor: ") + st.redFailMonitor;
  // The load-switch flash and 48 Vdc lines appear only when the record marks them shown.
  if (st.cuLoadSwitchFlashShown)
    lines << QStringLiteral("CU Load Switch Flash: ") + st.cuLoadSwitchFlash;
  lines << QStringLiteral("Red Enable Voltage: ") + Volts(st.redEnableVolts);
  if (st.dc48Shown)
    lines << QStringLiteral("48 Vdc Supply: ") + st.dc48Supply + QStringLiteral(" Vdc");
  // The MMU table always has the walk, voltage, FC and RP columns.
  AppendChannelTable(lines, st.channels.data(), st.channelCount,
                     {.walk = true, .volts = true, .fc = true, .rp = true});
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString FormatConflictStatusText(const ConflictStatus& st, const QString& caption,
                                 const QLocale& locale) {
  QStringList lines;
  // The fault status is passed as empty unless it is shown, which makes AppendFaultLines leave it
  // out; the clock needs both the window's flag and a clock actually read.
  AppendFaultLines(lines, caption, st.faultText,
                   st.faultStatusShown ? st.faultStatusText : QString(), st.channels.data(),
                   st.channelCount, st.timeShown && st.clockRead, st.time, st.date, locale);
  lines << QStringLiteral("AC Line: ") + st.acLine + QStringLiteral("Vrms");
  if (st.frequencyShown)
    lines << QStringLiteral("Frequency: ") + QString::number(st.frequency) + QStringLiteral(" Hz");
  lines << QStringLiteral("Temperature: ") + QString::number(st.temperature) + u' ' +
               st.temperatureUnit;
  lines << QStringLiteral("Status At: ") + st.cabinetFrameCaption;
  // One flag governs all four cabinet voltage lines together, while their state lines are always
  // written apart from the red enable one.
  const bool volts = st.cabinetVoltsShown;
  // The red enable state line is dropped when its text is empty, and its label comes from the
  // record rather than being fixed.
  if (!st.redEnable.isEmpty()) lines << st.redEnableLabel + QStringLiteral(": ") + st.redEnable;
  if (volts) lines << st.redEnableLabel + QStringLiteral(" Voltage: ") + Volts(st.redEnableVolts);
  lines << QStringLiteral("MC Coil (EE): ") + st.mcCoil;
  if (volts) lines << QStringLiteral("MC Coil (EE) Voltage: ") + Volts(st.mcCoilVolts);
  lines << QStringLiteral("Special Function #1: ") + st.specialFunction1;
  if (volts)
    lines << QStringLiteral("Special Function #1 Voltage: ") + Volts(st.specialFunction1Volts);
  lines << QStringLiteral("Special Function #2: ") + st.specialFunction2;
  if (volts)
    lines << QStringLiteral("Special Function #2 Voltage: ") + Volts(st.specialFunction2Volts);
  // The 24 V supply and ripple lines appear or vanish as a pair.
  if (st.dc24Shown) {
    lines << QStringLiteral("24VDC: ") + st.dc24Supply + QStringLiteral(" Vdc");
    lines << QStringLiteral("24VDC Ripple: ") + st.dc24Ripple + QStringLiteral(" Vac");
  }
  // Conflict tables have no walk or FC column; voltage boxes appear when any channel carries
  // voltages, RP when the record says so.
  AppendChannelTable(lines, st.channels.data(), st.channelCount,
                     {.volts = st.voltageChannels > 0, .rp = st.rpShown});
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Fixed help text, not generated from the formatter, so a change to FormatMmuStatusText must be
// mirrored here by hand.
QString MmuStatusTextLayout() {
  return QStringLiteral(
      "Monitor Status - Monitor ID# n\n"
      "Fault: <first fault line>\n"
      "Fault Status: <second line>          (only when not empty)\n"
      "Fault Channels: 1,3 | none\n"
      "Time: <long time>                    (omitted when the window hides the clock)\n"
      "Date: <long date>                    (omitted likewise)\n"
      "AC Line: n Vrms\n"
      "Frequency: n Hz\n"
      "Temperature: n F | n C\n"
      "Status At: Current | At Fault\n"
      "Red Enable: Active | Off\n"
      "Red Fail Monitor: Active | Off\n"
      "CU Load Switch Flash: Set | Clear    (16-channel display only)\n"
      "Red Enable Voltage: n Vrms\n"
      "48 Vdc Supply: n Vdc                 (quarter-volt monitors only)\n"
      "Ch  R Y G W   Red  Yel  Grn  Walk  FC    RP\n"
      " 1  R . . W   118    1    3   116  G     -\n"
      "  one row per channel shown: the R/Y/G/W lamps that are on (\".\" off, blank: no walk\n"
      "  indicator), the red, yellow, green and walk voltages (\"-\": no box), and the colours\n"
      "  with a field check (FC) or recurrent pulse (RP) error (\"-\": none)\n");
}

// Fixed help text for FormatConflictStatusText; it must be kept in step with that formatter by
// hand.
QString ConflictStatusTextLayout() {
  return QStringLiteral(
      "Monitor Status - Monitor ID# n\n"
      "Fault: <first fault line>\n"
      "Fault Status: <second line>          (only when shown and not empty)\n"
      "Fault Channels: 1,3 | none\n"
      "Time: <long time>                    (omitted when the window hides the clock or the\n"
      "Date: <long date>                     monitor keeps no event times)\n"
      "AC Line: n Vrms                      (short status: n> or n< at the ends of its range)\n"
      "Frequency: n Hz                      (not in the short status)\n"
      "Temperature: n F | n C\n"
      "Status At: Current | At Fault\n"
      "Red Enable: Active | Off             (48Vdc Signal Bus monitors: no state line)\n"
      "Red Enable Voltage: n Vrms           (or 48Vdc Signal Bus Voltage; not in the short\n"
      "                                      status, nor are the other voltage lines)\n"
      "MC Coil (EE): Flash | Auto           (short status: Active | Off)\n"
      "MC Coil (EE) Voltage: n Vrms\n"
      "Special Function #1: Active | Off\n"
      "Special Function #1 Voltage: n Vrms\n"
      "Special Function #2: Active | Off\n"
      "Special Function #2 Voltage: n Vrms\n"
      "24VDC: n.n Vdc                       (18-channel monitors from comm version 54)\n"
      "24VDC Ripple: n.nn Vac               (likewise)\n"
      "Ch  R Y G   Red  Yel  Grn  RP\n"
      " 1  R . .   118    1    3  -\n"
      "  one row per channel (16, or 18 on the 18-channel monitors): the lamps that are on\n"
      "  (\".\" off), the red, yellow and green voltages (\"-\": no box) and the colours with a\n"
      "  recurrent pulse (RP) error; the short status has the lamps only\n");
}

}  // namespace varno

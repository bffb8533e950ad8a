#include "status/status_text.h"

#include <QStringList>

#include "app/helpers.h"

namespace varno {

namespace {

constexpr char kColourLetters[] = {'R', 'Y', 'G', 'W'};

// The letters of the colours whose flag is set, or "-".
QString ColourMarks(const std::array<bool, kSignalColours>& flags, bool walkExists) {
  QString out;
  for (int c = 0; c < kSignalColours; ++c)
    if (flags[c] && (c < 3 || walkExists)) out += QLatin1Char(kColourLetters[c]);
  return out.isEmpty() ? QStringLiteral("-") : out;
}

QString Box(const QString& v) { return v.isEmpty() ? QStringLiteral("-") : v; }

}  // namespace

QString StatusCaption(qint64 monitorId) {
  return QStringLiteral("Monitor Status - Monitor ID#") + SignedNumberText(monitorId);
}

QString LongTimeText(const QTime& t, const QLocale& locale) {
  // The long format names the time zone; the monitor's clock has none. Quoted literal text
  // keeps its letters.
  const QString format = locale.timeFormat(QLocale::LongFormat);
  QString kept;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (quoted || c != u't') kept += c;
  }
  return t.toString(kept.simplified());
}

QString BadClockText() {
  return QStringLiteral("Bad Data Error\nvbError = ") + QString::number(kBadClockErrorNumber) +
         QStringLiteral("\n\nPlease Reintialize Monitor Clock");
}

QString FormatMmuStatusText(const MmuStatus& st, const QString& caption, const QLocale& locale) {
  QStringList lines;
  lines << caption;
  lines << QStringLiteral("Fault: ") + st.faultText;
  if (!st.faultStatusText.isEmpty()) lines << QStringLiteral("Fault Status: ") + st.faultStatusText;
  QStringList faulted;
  for (int i = 0; i < kMmuChannels; ++i)
    if (st.channels[i].faulted) faulted << QString::number(i + 1);
  lines << QStringLiteral("Fault Channels: ") +
               (faulted.isEmpty() ? QStringLiteral("none") : faulted.join(QLatin1Char(',')));
  if (st.timeShown) {
    lines << QStringLiteral("Time: ") + LongTimeText(st.time, locale);
    lines << QStringLiteral("Date: ") + DateText(st.date, locale);
  }
  lines << QStringLiteral("AC Line: ") + st.acLine + QStringLiteral("Vrms");
  lines << QStringLiteral("Frequency: ") + QString::number(st.frequency) + QStringLiteral(" Hz");
  lines << QStringLiteral("Temperature: ") + QString::number(st.temperature) + u' ' +
               st.temperatureUnit;
  lines << QStringLiteral("Status At: ") + st.cabinetFrameCaption;
  lines << QStringLiteral("Red Enable: ") + st.redEnable;
  lines << QStringLiteral("Red Fail Monitor: ") + st.redFailMonitor;
  if (st.cuLoadSwitchFlashShown)
    lines << QStringLiteral("CU Load Switch Flash: ") + st.cuLoadSwitchFlash;
  lines << QStringLiteral("Red Enable Voltage: ") + st.redEnableVolts + QStringLiteral(" Vrms");
  if (st.dc48Shown)
    lines << QStringLiteral("48 Vdc Supply: ") + st.dc48Supply + QStringLiteral(" Vdc");

  lines << QStringLiteral("Ch  R Y G W   Red  Yel  Grn  Walk  FC    RP");
  for (int i = 0; i < st.channelCount; ++i) {
    const MmuChannelStatus& ch = st.channels[i];
    QString row = QStringLiteral("%1 ").arg(i + 1, 2);
    for (int c = 0; c < kSignalColours; ++c) {
      const bool exists = c < 3 || ch.hasWalk;
      row += u' ';
      row += !exists    ? QLatin1Char(' ')
             : ch.on[c] ? QLatin1Char(kColourLetters[c])
                        : QLatin1Char('.');
    }
    row += QStringLiteral("  %1 %2 %3 %4  %5 %6")
               .arg(Box(ch.volts[0]), 4)
               .arg(Box(ch.volts[1]), 4)
               .arg(Box(ch.volts[2]), 4)
               .arg(Box(ch.volts[3]), 5)
               .arg(ColourMarks(ch.fc, ch.hasWalk), -5)
               .arg(ColourMarks(ch.rp, ch.hasWalk));
    lines << row;
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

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

}  // namespace varno

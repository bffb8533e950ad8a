/*
 * Decodes a record's BCD time stamp into a QDateTime and formats the shared pieces of event text:
 * the bad-data message, the time line, the hyphen line with heading, and temperatures in either
 * unit.
 */
#include "logs/log_event.h"

#include "app/helpers.h"

namespace varno {

std::optional<QDateTime> DecodeEventTime(const MonitorIdentity& id, uint8_t sec, uint8_t min,
                                         uint8_t hour, uint8_t day, uint8_t month, uint8_t year) {
  if (id.NoEventTimes) return QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0));
  const int s = BcdValue(sec), mi = BcdValue(min), h = BcdValue(hour);
  const int d = BcdValue(day), mo = BcdValue(month), y = BcdValue(year);
  // A negative BcdValue marks a byte that is not BCD, and any such byte rejects the whole stamp.
  if (s < 0 || mi < 0 || h < 0 || d < 0 || mo < 0 || y < 0) return std::nullopt;
  const QDate date(FullYear(y), mo, d);
  const QTime time(h, mi, s);
  // Digits that are valid BCD can still form no date or time, such as month 13, 31 February or
  // hour 25, and those are rejected here too.
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time);
}

QString BadDataMessage(const QString& advice) {
  return QStringLiteral("Bad Data Error\nvbError = ") + QString::number(kBadTimeStampErrorNumber) +
         QStringLiteral("\n\n") + advice;
}

QString EventTimeText(const QDateTime& when, const QLocale& locale) {
  return LongTimeText(when.time(), locale) + QStringLiteral("  ") + DateText(when.date(), locale);
}

QString HyphenLine() { return QString(72, QLatin1Char('-')); }

QString EventHeading(const QString& title, int n, const QDateTime& when, const QLocale& locale) {
  const QString crlf = QStringLiteral("\r\n");
  return HyphenLine() + crlf + crlf + title + QString::number(n) + QStringLiteral(" at:") + crlf +
         QStringLiteral("   ") + EventTimeText(when, locale) + crlf;
}

// Plain division rounds toward zero, so one is subtracted when there is a remainder and the signs
// differ: -7/2 gives -4 instead of -3.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

QString TemperatureText(uint8_t stored, bool fahrenheit) {
  if (fahrenheit) return QString::number(int{stored} - 40) + QStringLiteral(" F");
  // The stored value is degrees Fahrenheit plus 40, so 72 is 32 F, which reads 0 C. Stored 0 gives
  // -40 C, and stored 73 gives 5/9, which floors to 0 C.
  return QString::number(FloorDiv((int{stored} - 72) * 5, 9)) + QStringLiteral(" C");
}

}  // namespace varno

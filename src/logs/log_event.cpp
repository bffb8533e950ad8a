#include "logs/log_event.h"

#include "app/helpers.h"
#include "status/mmu_status.h"
#include "status/status_text.h"

namespace varno {

std::optional<QDateTime> DecodeEventTime(const MonitorIdentity& id, uint8_t sec, uint8_t min,
                                         uint8_t hour, uint8_t day, uint8_t month, uint8_t year) {
  if (id.NoEventTimes) return QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0));
  const int s = BcdValue(sec), mi = BcdValue(min), h = BcdValue(hour);
  const int d = BcdValue(day), mo = BcdValue(month), y = BcdValue(year);
  if (s < 0 || mi < 0 || h < 0 || d < 0 || mo < 0 || y < 0) return std::nullopt;
  const QDate date(y > 49 ? 1900 + y : 2000 + y, mo, d);
  const QTime time(h, mi, s);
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

}  // namespace varno

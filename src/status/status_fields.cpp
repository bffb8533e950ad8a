/*
 * Conversions shared by the status decoders. BCD clock bytes become a validated QTime and QDate,
 * written only when all six bytes decode and form a real time and date. The temperature and
 * voltage bytes are scaled according to the display and firmware flags.
 */
#include "status/status_fields.h"

#include <cmath>

namespace varno {

bool DecodeBcdClock(uint8_t seconds, uint8_t minutes, uint8_t hours, uint8_t day, uint8_t month,
                    uint8_t year, QTime* time, QDate* date) {
  const int h = BcdValue(hours), mi = BcdValue(minutes), s = BcdValue(seconds);
  const int d = BcdValue(day), mo = BcdValue(month), y = BcdValue(year);
  if (h < 0 || mi < 0 || s < 0 || d < 0 || mo < 0 || y < 0 || !QTime::isValid(h, mi, s) ||
      !QDate::isValid(FullYear(y), mo, d))
    return false;
  *time = QTime(h, mi, s);
  *date = QDate(FullYear(y), mo, d);
  return true;
}

Temperature DecodeTemperature(uint8_t t, const DisplayFlags& flags) {
  if (flags.Fahrenheit) return {t - 40, QStringLiteral("F")};
  // Example: t = 112 gives 72 F, or floor(40 / 1.8) = 22 C.
  return {static_cast<int>(std::floor((t - 72) / 1.8)), QStringLiteral("C")};
}

QString VoltText(uint8_t b, const MonitorIdentity& id) {
  if (id.VoltScaleDouble) return QString::number(2 * b);
  if (id.VoltScaleQuarter) return QString::number(b / 4);
  return QString::number(b);
}

QString DoubledVoltText(uint8_t b, const MonitorIdentity& id) {
  return QString::number(id.VoltScaleDouble ? 2 * b : b);
}

}  // namespace varno

/*
 * Decodes AC line (or DC main) records and monitor reset records into event text and a time stamp.
 * Both decoders read the six time bytes through RecordTime and return Rejected when they do not
 * decode; otherwise Accepted packs the text, a chronological copy and the time. The AC line
 * decoder scales the stored voltage with AcLineVoltage and asks EventTypeLine for the type line.
 * It then writes the voltage line with its markers, zero floor, decimals and frequency. The reset
 * decoder only picks a heading from the reason byte.
 */
#include "logs/power_reset_events.h"

#include <cmath>

#include "link/frame.h"

namespace varno {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
// Covers either cabinet monitor family. The supply list of type 0x81 checks CmuFamily alone.
bool CabinetMonitor(int m) { return CmuFamily(m) || Cmu2Family(m); }

std::optional<QDateTime> RecordTime(const QByteArray& r, int first, const MonitorIdentity& id) {
  return DecodeEventTime(id, Byte(r, first), Byte(r, first + 1), Byte(r, first + 2),
                         Byte(r, first + 3), Byte(r, first + 4), Byte(r, first + 5));
}

// A rejected event sets only the error title and message and leaves its text empty, so the
// retrieval shows the message and writes no event.
DecodedEvent Rejected(const QString& title, const QString& advice) {
  DecodedEvent e;
  e.errorTitle = title;
  e.errorText = BadDataMessage(advice);
  return e;
}

DecodedEvent Accepted(const QString& text, const QDateTime& when) {
  DecodedEvent e;
  e.ok = true;
  e.text = text;
  // The chronological copy ends with one more line end than the document text.
  e.chronoText = text + kCrLf;
  e.when = when;
  return e;
}

// "#0.0": one decimal, halves away from zero.
QString OneDecimal(double v) {
  // Rounding the magnitude keeps halves away from zero for negatives too: 2.25 becomes 2.3 and
  // -2.25 becomes -2.3.
  const double r = std::floor(std::fabs(v) * 10.0 + 0.5) / 10.0;
  return QString::number(v < 0 ? -r : r, 'f', 1);
}

// "##0".
QString WholeNumber(double v) { return QString::number(static_cast<qint64>(std::llround(v))); }

// The event type line, empty when the type writes none.
QString EventTypeLine(uint8_t type, double v, uint8_t supplyBits, const MonitorIdentity& id) {
  const int m = id.ModelCode;
  const bool dc = id.DcMainSupply;
  // This threshold separates brownout from power down: above 25 V on AC, above 10 V on a DC main.
  // For example, 20 V reads Power Down on AC but Brownout on DC.
  const bool above = v > (dc ? 10 : 25);
  switch (type) {
    case 0x05:
      return CabinetMonitor(m) ? QStringLiteral("     CMU Power Up")
                               : QStringLiteral("     AC Power Up");
    case 0x41:
      return dc ? QStringLiteral("     Restore DC Main") : QStringLiteral("     Restore AC");
    case 0x42:
      return QStringLiteral("     Restore WDT");
    case 0x43:
      return QStringLiteral("     Restore AC and WDT");
    case 0x44:
      return QStringLiteral("     AC Power Up");
    case 0x49:
      return dc ? QStringLiteral("     Restore Interrupt DC Main")
                : QStringLiteral("     Restore Interrupt AC");
    case 0x50:
      return QStringLiteral("     Red Enable: Override Off");
    case 0x52:
      return QStringLiteral("     Red Enable and WDT: Override Off");
    case 0x60:
      if (m == 9) return QStringLiteral("     Restore AC Main Frequency");
      if (CabinetMonitor(m)) return QStringLiteral("     nReset Not Active");
      // Any other model writes no line for this type, and the caller then leaves the type line
      // out.
      return QString();
    case 0x81: {
      if (!CmuFamily(m))
        return above ? QStringLiteral("     Brownout") : QStringLiteral("     Power Down");
      // Bits 0 to 4 of the supply byte name CMU and AMU #1 to #4; with bits 0 and 2 set, the line
      // reads " Brownout: CMU, AMU #2".
      QString line = above ? QStringLiteral("     Brownout:") : QStringLiteral("     Power Down:");
      static const char* const kSupplies[] = {" CMU,", " AMU #1,", " AMU #2,", " AMU #3,",
                                              " AMU #4,"};
      for (int bit = 0; bit < 5; ++bit)
        if (supplyBits & (1 << bit)) line += QLatin1String(kSupplies[bit]);
      line.chop(1);  // the last comma, or the colon when no supply is named
      return line;
    }
    case 0x82:
      return QStringLiteral("     Brownout WDT");
    case 0x83:
      return above ? QStringLiteral("     Brownout AC and WDT") : QStringLiteral("     Power Down");
    case 0x88:
      return QStringLiteral("     AC Interrupt");
    case 0x89:
      return dc ? QStringLiteral("     DC Main Interrupt") : QStringLiteral("     AC Interrupt");
    case 0x8B:
      return QStringLiteral("     AC Interrupt and WDT");
    case 0x90:
      return QStringLiteral("     Red Enable: Override On");
    case 0x92:
      return QStringLiteral("     Red Enable and WDT: Override On");
    case 0xA0:
      if (m == 9) return QStringLiteral("     Brownout AC Main Frequency");
      if (CabinetMonitor(m)) return QStringLiteral("     nReset Active (ATC Power Fail)");
      return QString();
    // Any type code not listed still writes a line: the type error text.
    default:
      return QStringLiteral("     AC event type error");
  }
}

}  // namespace

double AcLineVoltage(uint8_t stored, const MonitorIdentity& id) {
  const int m = id.ModelCode;
  double v = stored;
  // Only the CMU2 stores this voltage in quarter volts. Other quarter-volt monitors (those on a
  // DC main among them) show the stored value as it is: its thresholds are in the same units.
  if (id.VoltScaleQuarter && (m == 54 || m == 55)) v = std::nearbyint(stored / 4.0);
  if (id.VoltScaleDouble) {
    // On models 41, 54 and 55 only values above 240 are stretched: a stored 250 shows as 260,
    // while 200 stays 200. Every other model doubles, so 60 becomes 120.
    if (m == 41 || m == 54 || m == 55) {
      if (v > 240) v = 2 * v - 240;
    } else {
      v *= 2;
    }
  }
  return v;
}

DecodedEvent DecodeAcLineEvent(const QByteArray& r, int n, const LogDecodeContext& ctx) {
  const MonitorIdentity& id = ctx.identity;
  const auto when = RecordTime(r, 3, id);
  if (!when)
    return Rejected(QStringLiteral("AC Line Event Log"),
                    QStringLiteral("Please Reintialize Monitor Clock and Clear AC Event Log"));
  const int m = id.ModelCode;
  const bool dc = id.DcMainSupply;
  // Byte 2 holds the stored voltage, byte 1 the event type, bytes 3 to 8 the time and byte 9
  // either the supply bits or the frequency.
  double v = AcLineVoltage(Byte(r, 2), id);

  QString t = EventHeading(dc ? QStringLiteral("DC MAIN EVENT #") : QStringLiteral("AC EVENT #"), n,
                           *when, ctx.locale);
  const QString typeLine = EventTypeLine(Byte(r, 1), v, Byte(r, 9), id);
  if (!typeLine.isEmpty()) t += typeLine + kCrLf;

  t += dc ? QStringLiteral("     DC Main Voltage = ") : QStringLiteral("     AC Line Voltage = ");
  // Below comm version 37, a voltage of exactly 80 gets a '<' and exactly 135 gets a '>' before
  // it.
  if (id.CommVersion < 37) {
    if (v == 80) t += QLatin1Char('<');
    if (v == 135) t += QLatin1Char('>');
  }
  // The floor comes after the markers and before the frequency test. A reading under 10 V (5 V on
  // a DC main) therefore shows 0 and gets no frequency.
  if (v < (dc ? 5 : 10)) v = 0;
  // Firmware type 56 and the quarter-volt CMU2 models show one decimal, for example 50.0 Vrms; the
  // rest show whole volts.
  const bool decimals = id.FirmwareType == 56 || (id.VoltScaleQuarter && (m == 54 || m == 55));
  t += (decimals ? OneDecimal(v) : WholeNumber(v)) + QStringLiteral(" Vrms");
  if ((InRange(m, 0, 6) || m == 8 || m == 9) && id.FirmwareVersion > 79 && v != 0)
    t += QStringLiteral(" @ ") + QString::number(Byte(r, 9)) + QStringLiteral(" Hz");
  t += kCrLf;
  return Accepted(t, *when);
}

DecodedEvent DecodeResetEvent(const QByteArray& r, int n, const LogDecodeContext& ctx) {
  const MonitorIdentity& id = ctx.identity;
  const auto when = RecordTime(r, 1, id);
  if (!when)
    return Rejected(
        QStringLiteral("Monitor Reset Event Log"),
        QStringLiteral("Please Reintialize Monitor Clock and Clear Monitor Reset Event Log"));
  QString title = QStringLiteral("MONITOR RESET EVENT #");
  // Conflict monitor records are 6 bytes and hold no reason byte, so they keep the plain heading.
  // Elsewhere reasons 1, 2 and 4 choose a heading, and any other value keeps the plain one.
  if (!ConflictMonitorFamily(id.ModelCode)) {
    switch (Byte(r, 7)) {
      case 1:
        title = QStringLiteral("MONITOR MANUAL RESET EVENT #");
        break;
      case 2:
        title = QStringLiteral("MONITOR NON-LATCHED FAULT RESET EVENT #");
        break;
      case 4:
        title = QStringLiteral("MONITOR EXTERNAL RESET EVENT #");
        break;
      default:
        break;
    }
  }
  // A reset event is its heading line alone.
  return Accepted(EventHeading(title, n, *when, ctx.locale), *when);
}

}  // namespace varno

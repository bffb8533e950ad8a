#include "logs/previous_fail.h"

#include <optional>

#include "link/frame.h"

namespace varno {

namespace {

// Where the six BCD time bytes (seconds first) start in a record of each format.
std::optional<int> TimeStampPosition(const MonitorIdentity& id) {
  const int m = id.ModelCode;
  if (id.CommVersion < 37) return 11;
  if (ConflictMonitorFamily(m)) return id.FirmwareVersion < 80 ? 13 : 17;
  if (MmuFamily(m) || (m >= 20 && m <= 25) || (m >= 30 && m <= 34)) return 33;
  if (CmuFamily(m)) return 161;
  if (Cmu2Family(m)) return 241;
  return std::nullopt;
}

}  // namespace

// Until the record layouts are decoded here, each record keeps its place in the document with
// its number and time stamp and says plainly that its content is not decoded: a report that
// agencies compare across years must never carry guessed text.
DecodedEvent DecodePreviousFail(const QByteArray& record, int n, const LogDecodeContext& ctx) {
  DecodedEvent e;
  const auto pos = TimeStampPosition(ctx.identity);
  if (!pos) {
    e.ok = true;  // no format for this model: the record produces no text
    return e;
  }
  const int p = *pos;
  const auto when =
      DecodeEventTime(ctx.identity, Byte(record, p), Byte(record, p + 1), Byte(record, p + 2),
                      Byte(record, p + 3), Byte(record, p + 4), Byte(record, p + 5));
  const QString crlf = QStringLiteral("\r\n");
  QString t = HyphenLine() + crlf + crlf + QStringLiteral("PREVIOUS FAIL EVENT #") +
              QString::number(n) + QStringLiteral(" at:") + crlf;
  if (when) {
    t += QStringLiteral("   ") + EventTimeText(*when, ctx.locale) + crlf;
    e.when = *when;
  }
  t += QStringLiteral(
           "   Decoding of this previous fail record format is not available in this "
           "version.") +
       crlf;
  e.ok = true;
  e.text = t;
  e.chronoText = t + crlf;
  return e;
}

}  // namespace varno

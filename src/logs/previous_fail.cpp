// The frame every previous fail event shares (number, time stamp, fault line) and the choice
// of the record layout.
#include "logs/previous_fail.h"

#include "link/frame.h"
#include "logs/cmu_previous_fail.h"
#include "logs/previous_fail_formats.h"

namespace varno {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The six time bytes that the layout reader collected into rec.clock.
std::optional<QDateTime> RecordTime(const std::array<uint8_t, 6>& c, const MonitorIdentity& id) {
  return DecodeEventTime(id, c[0], c[1], c[2], c[3], c[4], c[5]);
}

// A format without a reader here returns a record that carries only its format.
PreviousFailRecord ReadRecord(const QByteArray& record, PreviousFailFormat f,
                              const MonitorIdentity& id) {
  switch (f) {
    case PreviousFailFormat::F18:
      return ReadF18(record);
    case PreviousFailFormat::F81:
      return ReadF81(record, id);
    case PreviousFailFormat::F97:
      return ReadF97(record, id);
    case PreviousFailFormat::F92:
    case PreviousFailFormat::F98:
      return ReadF92(record, id, f);
    default:
      break;
  }
  PreviousFailRecord rec;
  rec.format = f;
  return rec;
}

}  // namespace

// The comm version test comes first, so any monitor below 37, conflict monitors included, uses
// F18. Models 11 and 13 are tested before the other MMU models that share F92.
PreviousFailFormat ChoosePreviousFailFormat(const MonitorIdentity& id) {
  const int m = id.ModelCode;
  if (id.CommVersion < 37) return PreviousFailFormat::F18;
  if (ConflictMonitorFamily(m))
    return id.FirmwareVersion < 80 ? PreviousFailFormat::F81 : PreviousFailFormat::F97;
  if (m == 11 || m == 13) return PreviousFailFormat::F98;
  if (m == 10 || m == 12 || (m >= 20 && m <= 25) || (m >= 30 && m <= 34))
    return PreviousFailFormat::F92;
  if (CmuFamily(m)) return PreviousFailFormat::Cmu;
  if (Cmu2Family(m)) return PreviousFailFormat::AtcCmu;
  return PreviousFailFormat::None;
}

QString PreviousFailBadDataMessage() {
  return BadDataMessage(
      QStringLiteral("Please Reintialize Monitor Clock and Clear Previous Fail Event Log"));
}

DecodedEvent DecodePreviousFail(const QByteArray& record, int n, const LogDecodeContext& ctx) {
  DecodedEvent e;
  const MonitorIdentity& id = ctx.identity;
  const PreviousFailFormat format = ChoosePreviousFailFormat(id);
  if (format == PreviousFailFormat::None) {
    // With ok set and the text empty, the retrieval writes nothing for the record and shows no
    // message.
    e.ok = true;  // a model without a previous fail format: the record produces no text
    return e;
  }
  // The cabinet monitor units have layouts and sections of their own.
  if (format == PreviousFailFormat::Cmu) return DecodeCmuPreviousFail(record, n, ctx);
  if (format == PreviousFailFormat::AtcCmu) return DecodeAtcCmuPreviousFail(record, n, ctx);

  const PreviousFailRecord rec = ReadRecord(record, format, id);
  const auto when = RecordTime(rec.clock, id);
  // A bad time stamp rejects the record before any fault text is built.
  if (!when) {
    e.errorTitle = QStringLiteral("Previous Fail Event Log");
    e.errorText = PreviousFailBadDataMessage();
    return e;
  }

  QString text = EventHeading(QStringLiteral("PREVIOUS FAIL EVENT #"), n, *when, ctx.locale);

  const PreviousFailFault fault = PreviousFailFaultOf(rec, id);
  // Only F18 adds a line end between the heading and the fault line.
  if (format == PreviousFailFormat::F18) text += kCrLf;
  text += QStringLiteral("   Fault = ") + fault.text + kCrLf;
  // F81 shares the F97 sections, and F92 and F98 both take the default branch.
  switch (format) {
    case PreviousFailFormat::F18:
      text += PreviousFailSectionsF18(rec, fault, ctx);
      break;
    case PreviousFailFormat::F81:
    case PreviousFailFormat::F97:
      text += PreviousFailSectionsF97(rec, fault, ctx);
      break;
    default:
      text += PreviousFailSectionsF92(rec, fault, ctx);
      break;
  }
  // fault.defined is false when the table had no entry for the code, so fault.text holds at most a
  // suffix.
  if (!fault.defined) {
    // The event is still written; the retrieval shows this message and goes on.
    e.noticeTitle = QStringLiteral("Data Error");
    e.noticeText = format == PreviousFailFormat::F18 ? QStringLiteral("Invalid Data Error")
                                                     : QStringLiteral("Undefined Fault Type Error");
  }

  e.ok = true;
  e.text = text;
  // As in the other decoders, the chronological copy ends with one more line end than the document
  // text.
  e.chronoText = text + kCrLf;
  e.when = *when;
  return e;
}

}  // namespace varno

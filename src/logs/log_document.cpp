/*
 * Builds the header texts of the single-log and chronological documents, merges collected events
 * into one newest-first text and cuts a log response into fixed-length records. Both headers share
 * the identity lines: monitor, model with firmware and comm versions, an optional Mesra line,
 * program version and download time. The merge reads only each ChronoEvent's time and text.
 */
#include "logs/log_document.h"

#include "app/helpers.h"
#include "link/frame.h"
#include "logs/log_kinds.h"

namespace varno {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The lines every header shares after its heading: monitor, model and versions, program
// version, download time.
QString IdentityLines(const MonitorIdentity& id, const QDateTime& downloaded,
                      const QLocale& locale) {
  QString t = QStringLiteral(">> Monitor ID #") + QString::number(id.MonitorId) +
              QStringLiteral("  ") + id.MonitorName;
  if (!id.UserName.isEmpty()) t += QStringLiteral(", ") + id.UserName;
  t += kCrLf;
  t += QStringLiteral(">> Kelt Model ") + ModelDisplayName(id.ModelCode, id.FirmwareVersion) +
       QStringLiteral(", Firmware Type ") + FirmwareTypeText(id.FirmwareType) +
       QStringLiteral(", Firmware V") + VersionText(id.FirmwareVersion) +
       QStringLiteral(", Comm V") + VersionText(id.CommVersion) + kCrLf;
  // The Mesra firmware line appears only for non-CMU families with comm version above 38.
  if (!CmuFamily(id.ModelCode) && !Cmu2Family(id.ModelCode) && id.CommVersion > 38)
    t += QStringLiteral(">> Mesra Firmware Type ") + FirmwareTypeText(id.MesraFirmwareType) +
         QStringLiteral(", Mesra Firmware V") + VersionText(id.MesraFirmwareVersion) + kCrLf;
  t += QStringLiteral(">> Varno Version ") + ProgramVersionText() + kCrLf;
  t += QStringLiteral(">> Downloaded at ") + EventTimeText(downloaded, locale) + kCrLf;
  return t;
}

// Strictly later by at least one second; an event without a time is never later.
bool LaterBySecond(const QDateTime& candidate, const QDateTime& chosen) {
  // An invalid candidate never wins, and a valid one always beats an invalid choice. Between valid
  // times, a gap under one second does not count as later.
  if (!candidate.isValid()) return false;
  if (!chosen.isValid()) return true;
  return chosen.secsTo(candidate) >= 1;
}

}  // namespace

QString LogHeader(LogKind kind, const MonitorIdentity& id, const QDateTime& downloaded,
                  int recordCount, const QLocale& locale) {
  QString t = LogHeading(kind, id) + kCrLf + IdentityLines(id, downloaded, locale);
  t += QStringLiteral(">> Number of events = ") + QString::number(recordCount) + kCrLf;
  if (kind == LogKind::ConfigChange)
    t += QStringLiteral(">> (A '*>' symbol indicates that parameter has changed)") + kCrLf;
  return t;
}

QString ChronologicalHeader(const MonitorIdentity& id, const QDateTime& downloaded,
                            const LogCounts& counts, const QLocale& locale) {
  auto count = [&](LogKind k) { return QString::number(counts[static_cast<int>(k)]) + kCrLf; };
  QString t =
      QStringLiteral(">> Chronological Event Log") + kCrLf + IdentityLines(id, downloaded, locale);
  t += QStringLiteral(">> Number of Configuration Change Events = ") + count(LogKind::ConfigChange);
  t += QStringLiteral(">> Number of Monitor Reset Events = ") + count(LogKind::MonitorReset);
  t += (id.DcMainSupply ? QStringLiteral(">> Number of DC Main Events = ")
                        : QStringLiteral(">> Number of AC Line Events = ")) +
       count(LogKind::AcLine);
  t += QStringLiteral(">> Number of Previous Fail Events = ") + count(LogKind::PreviousFail);
  return t;
}

QString MergeChronological(const QList<ChronoEvent>& events) {
  QList<bool> taken(events.size(), false);
  QString merged;
  // Each pass takes the newest event not yet taken. A later index replaces the choice only when it
  // is at least a second later, so equal times keep collection order and untimed events come last.
  // Example: 10:00:05 (first), 10:00:05 (second) and 10:00:06 merge as third, first, second.
  for (qsizetype pass = 0; pass < events.size(); ++pass) {
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < events.size(); ++i) {
      if (taken[i]) continue;
      if (chosen < 0 || LaterBySecond(events[i].when, events[chosen].when)) chosen = i;
    }
    if (chosen < 0) break;  // every pass takes one event, so this cannot happen
    taken[chosen] = true;
    merged += events[chosen].text;
  }
  return merged;
}

QList<QByteArray> SplitLogRecords(const QByteArray& response, int recordLength) {
  QList<QByteArray> records;
  if (recordLength <= 0) return records;
  const int count = Byte(response, 8);
  for (int n = 1; n <= count; ++n) {
    const qsizetype from = 8 + static_cast<qsizetype>(n - 1) * recordLength;
    // The loop stops at the first record that would run past the response, so a count byte larger
    // than the data gives fewer records, and 0 gives none.
    if (from + recordLength > response.size()) break;
    records.append(response.mid(from, recordLength));
  }
  return records;
}

}  // namespace varno

/*
 * Turns a Get Logs menu index into finished log documents. GetLogs sends index 0 to AllLogs and 2
 * to 5 to FetchLog. FetchLog picks the record length and fetches the response, in one direct
 * request or record by record in Short Block mode. It then passes the response to
 * BuildLogDocumentText, which splits it into records and decodes each one. AllLogs runs FetchLog
 * for all four logs with collecting set, so their events gather in m_chronoEvents, and ends with
 * the merged chronological document; it reads DataReceived and RecordCount straight after each
 * FetchLog sets them.
 */
#include "logs/log_retrieval.h"

#include "app/identity.h"
#include "app/session.h"
#include "link/frame.h"
#include "logs/config_change.h"
#include "logs/log_kinds.h"
#include "logs/power_reset_events.h"
#include "logs/previous_fail.h"

namespace varno {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Configuration change records are built by BuildConfigChangeLog instead, so that kind only yields
// a default event here.
DecodedEvent DecodeRecord(LogKind kind, const QByteArray& record, int n,
                          const LogDecodeContext& ctx) {
  switch (kind) {
    case LogKind::PreviousFail:
      return DecodePreviousFail(record, n, ctx);
    case LogKind::AcLine:
      return DecodeAcLineEvent(record, n, ctx);
    case LogKind::MonitorReset:
      return DecodeResetEvent(record, n, ctx);
    case LogKind::ConfigChange:
      break;
  }
  return {};
}

}  // namespace

QString BuildLogDocumentText(LogKind kind, const QByteArray& response, int recordLength,
                             const LogDecodeContext& ctx, const QDateTime& downloaded,
                             const std::function<void(const QString&, const QString&)>& onMessage,
                             QList<ChronoEvent>* chrono) {
  const QList<QByteArray> records = SplitLogRecords(response, recordLength);
  // The count written in the header is the response's count byte, not the number of records the
  // split produced.
  const int count = Byte(response, 8);
  QString text = LogHeader(kind, ctx.identity, downloaded, count, ctx.locale) + kCrLf;
  if (kind == LogKind::ConfigChange) {
    // Oldest record first, so each one is compared with the configuration before it.
    text += BuildConfigChangeLog(records, ctx, onMessage, chrono);
  } else {
    for (qsizetype i = 0; i < records.size(); ++i) {
      const DecodedEvent e = DecodeRecord(kind, records[i], static_cast<int>(i + 1), ctx);
      // A message may come with a written event (an undefined fault) or without (a time stamp
      // that does not decode: the record is left out and the next one decoded).
      if (!e.errorTitle.isEmpty() && onMessage) onMessage(e.errorTitle, e.errorText);
      if (!e.noticeTitle.isEmpty() && onMessage) onMessage(e.noticeTitle, e.noticeText);
      // Numbering follows the record's position, so a skipped record leaves a gap: with record 2
      // rejected, the document shows events #1 and #3.
      if (!e.ok || e.text.isEmpty()) continue;
      text += e.text + kCrLf;
      if (chrono) chrono->append({kind, e.when, e.chronoText});
    }
  }
  return text + HyphenLine();
}

LogRetrieval::LogRetrieval(Session& session) : m_session(session) {}

QList<LogDocument> LogRetrieval::GetLogs(int index) {
  QList<LogDocument> out;
  if (index == 0) {
    AllLogs(out);
  } else if (const auto kind = KindForMenuIndex(index)) {
    FetchLog(*kind, false, out);
  }
  return out;
}

void LogRetrieval::AllLogs(QList<LogDocument>& out) {
  // Events of an earlier All Logs run must not enter this run's merge.
  m_chronoEvents.clear();
  if (FetchSignalSequenceFirst) FetchSignalSequenceFirst();

  LogCounts counts{0, 0, 0, 0};
  bool anyReceived = false;
  for (LogKind kind :
       {LogKind::ConfigChange, LogKind::MonitorReset, LogKind::AcLine, LogKind::PreviousFail}) {
    // Documents are appended in this loop's order, configuration change first, and the
    // chronological document comes last.
    const Outcome o = FetchLog(kind, true, out);
    // A cancelled exchange means the monitor is out of reach: asking again for each of the
    // remaining logs would only repeat the error, and a chronological log that lacks a log
    // would read as if that log were empty.
    if (o == Outcome::Cancelled) return;
    // An empty log still counts as received, with a count of 0, while a refused one leaves
    // DataReceived false. The counts are indexed by the LogKind value.
    if (DataReceived) {
      counts[static_cast<int>(kind)] = RecordCount;
      anyReceived = true;
    }
  }
  // Cancelled exchanges have already returned, so this is reached only when every log was refused.
  if (!anyReceived) return;

  Ui& ui = m_session.ui;
  ui.SetBusy(true);
  const QString text = ChronologicalHeader(m_session.identity, Now(), counts) + kCrLf +
                       MergeChronological(m_chronoEvents) + HyphenLine();
  out.append(MakeDocument("Chronological Event Log #", text));
  ui.SetBusy(false);
  if (DocumentReady) DocumentReady(out.last());
}

LogRetrieval::Outcome LogRetrieval::FetchLog(LogKind kind, bool collecting,
                                             QList<LogDocument>& out) {
  Session& s = m_session;
  const LogKindInfo& info = KindInfo(kind);
  DataReceived = false;
  // A model without a table entry keeps m_recordLength from the previous request, which is 0 until
  // a request sets it.
  if (const auto length = LogRecordLength(kind, s.identity)) m_recordLength = *length;
  const int recordLength = m_recordLength;

  std::optional<QByteArray> response;
  if (s.modes.ShortBlockMode) {
    if (BlockTransferRefused(s.identity)) {
      s.ui.Message(QStringLiteral("Get Previous Fail Log"),
                   QStringLiteral("Remote event log transfer is not supported by this monitor "
                                  "firmware level."),
                   Icon::Warning, Buttons::Ok);
      return Outcome::Refused;
    }
    response = RequestByRecords(kind, recordLength);
  } else {
    response = RequestDirect(kind, recordLength);
  }
  // Nothing from either request means the exchange was cancelled, so no message or document
  // follows and DataReceived stays false.
  if (!response) return Outcome::Cancelled;

  DataReceived = true;
  ParseIdentity(s, *response, 2);
  RecordCount = Byte(*response, 8);
  // An empty log shows its own message and makes no document, but DataReceived stays set, so All
  // Logs records a count of 0.
  if (RecordCount == 0) {
    s.ui.Message(QStringLiteral("Get Log Buffer"), QString::fromLatin1(info.emptyMessage),
                 Icon::None, Buttons::Ok);
    return Outcome::Empty;
  }

  const LogDecodeContext ctx{s.identity, s.display};
  auto show = [&s](const QString& title, const QString& text) {
    s.ui.Message(title, text, Icon::Error, Buttons::Ok);
  };
  const QString text = BuildLogDocumentText(kind, *response, recordLength, ctx, Now(), show,
                                            collecting ? &m_chronoEvents : nullptr);
  out.append(MakeDocument(info.captionText, text));
  if (DocumentReady) DocumentReady(out.last());
  return Outcome::Document;
}

std::optional<QByteArray> LogRetrieval::RequestDirect(LogKind kind, int recordLength) {
  Link& link = m_session.link;
  if (!link.Exchange(BuildFrame(DirectLogCommand(kind, m_session.identity)), 8, recordLength))
    return std::nullopt;
  return link.RxBuffer;
}

std::optional<QByteArray> LogRetrieval::RequestByRecords(LogKind kind, int recordLength) {
  Link& link = m_session.link;
  const LogKindInfo& info = KindInfo(kind);
  // One GetLogCounts exchange reports the counts of every log, and this log's count is read at its
  // countPosition.
  if (!link.Exchange(BuildFrame(cmd::kGetLogCounts), 14, 0)) return std::nullopt;
  const int count = Byte(link.RxBuffer, info.countPosition);
  // The rebuilt response: the counts reply's header, the count, then each record; it carries
  // no checksum byte.
  QByteArray rebuilt = link.RxBuffer.left(7);
  rebuilt.append(static_cast<char>(count));
  // For example, 3 records of 10 bytes reserve 8 + 30 bytes: seven header bytes, the count, then
  // the records.
  rebuilt.reserve(8 + count * recordLength);
  for (int n = 1; n <= count; ++n) {
    const QByteArray frame =
        BuildFrame(cmd::kGetLogRecord, {info.blockCode, static_cast<uint8_t>(n)});
    // Each GetLogRecord reply is expected to be 8 + recordLength + 1 bytes long, and only the
    // recordLength bytes after its first 8 are kept. A cancel partway through discards the records
    // already fetched.
    if (!link.Exchange(frame, 8 + recordLength + 1, 0)) return std::nullopt;
    rebuilt.append(link.RxBuffer.mid(8, recordLength));
  }
  return rebuilt;
}

LogDocument LogRetrieval::MakeDocument(const char* captionText, const QString& text) {
  // The session's count is raised before it is used, so with 2 documents made earlier this one is
  // numbered 3.
  ++m_session.DocumentCount;
  return {QString::fromLatin1(captionText) + QString::number(m_session.DocumentCount) +
              QStringLiteral("  (unsaved)"),
          text};
}

}  // namespace varno

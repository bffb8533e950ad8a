// The Get Logs menu's operation: fetches one event log or all four, decodes every record into
// a document and, for All Logs, merges the events newest first into the chronological log.
//
// It talks to the monitor through the session's link and to the user only through the
// session's Ui, and hands back finished documents (caption and text), so the desktop opens
// them as windows and the command line prints or saves them.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "logs/log_document.h"
#include "logs/log_event.h"

namespace varno {

class Session;

struct LogDocument {
  QString caption;  // "Previous Fail Event Log #3  (unsaved)"
  QString text;     // CR LF line ends, ending with the line of hyphens
};

class LogRetrieval {
 public:
  explicit LogRetrieval(Session& session);

  // The Get Logs menu item: 0 All Logs, 2 to 5 one log (previous fail, AC line, monitor reset,
  // configuration change); any other index does nothing. Returns the documents made, in the
  // order they were completed. A request the user cancels in the "Communications Error" box
  // ends quietly; documents completed before it are kept.
  QList<LogDocument> GetLogs(int index);

  // Called with each document as soon as it is complete (before the next log is requested).
  std::function<void(const LogDocument&)> DocumentReady;
  // All Logs runs this first; the signal sequence retrieval installs it once it exists and the
  // "Signal Se&quence" menu is enabled. Its result is not merged.
  std::function<void()> FetchSignalSequenceFirst;
  // The clock of the "Downloaded at" lines; tests pin it.
  std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

  // Set when the last request brought a non-empty response; RecordCount is its count byte.
  bool DataReceived = false;
  int RecordCount = 0;

 private:
  enum class Outcome { Document, Empty, Cancelled, Refused };

  Outcome FetchLog(LogKind kind, bool collecting, QList<LogDocument>& out);
  // The log response (header, count, records); nothing when the user cancelled.
  std::optional<QByteArray> RequestDirect(LogKind kind, int recordLength);
  std::optional<QByteArray> RequestByRecords(LogKind kind, int recordLength);
  QString DecodeRecords(LogKind kind, const QList<QByteArray>& records, bool collecting);
  LogDocument MakeDocument(const char* captionText, const QString& text);
  void AllLogs(QList<LogDocument>& out);

  Session& m_session;
  // A model without a table entry keeps the record length of the previous request.
  int m_recordLength = 0;
  QList<ChronoEvent> m_chronoEvents;
};

// The document text of one log from its response (header, count, records), as the retrieval
// builds it; rejected records are reported through `onMessage`. Collected events are appended
// to `chrono` when it is not null.
QString BuildLogDocumentText(LogKind kind, const QByteArray& response, int recordLength,
                             const LogDecodeContext& ctx, const QDateTime& downloaded,
                             const std::function<void(const QString&, const QString&)>& onMessage,
                             QList<ChronoEvent>* chrono);

}  // namespace varno

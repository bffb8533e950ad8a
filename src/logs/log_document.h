// The texts of the event-log documents: the header lines, the chronological merge and the
// closing line, and the split of a log response into its records.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <array>

#include "app/model_table.h"
#include "logs/log_event.h"

namespace varno {

// One event collected during All Logs for the chronological log.
struct ChronoEvent {
  LogKind kind = LogKind::PreviousFail;
  QDateTime when;  // invalid when the record carried no usable time: it sorts last
  QString text;    // exactly as the log's document shows it, plus CR LF
};

// The record counts of the four logs for the chronological header (0 when not received), in
// LogKind order.
using LogCounts = std::array<int, 4>;

// The header of a single log's document, every line ending in CR LF (no extra empty line).
QString LogHeader(LogKind kind, const MonitorIdentity& id, const QDateTime& downloaded,
                  int recordCount, const QLocale& locale = QLocale());
// The header of the chronological event log.
QString ChronologicalHeader(const MonitorIdentity& id, const QDateTime& downloaded,
                            const LogCounts& counts, const QLocale& locale = QLocale());

// Newest first; an event goes ahead of one collected earlier only when it is at least one
// second later, so equal time stamps keep the order of collection.
QString MergeChronological(const QList<ChronoEvent>& events);

// The records of a log response: byte 8 is the count, records follow from byte 9. Only whole
// records that are present are returned, however the count byte reads.
QList<QByteArray> SplitLogRecords(const QByteArray& response, int recordLength);

}  // namespace varno

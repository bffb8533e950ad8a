// The texts of the status reports: the window caption, the clock texts, the messages, and the
// plain-text form of a report that varno-cli prints.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include "app/helpers.h"
#include "status/conflict_status.h"
#include "status/mmu_status.h"

namespace varno {

// "Monitor Status - Monitor ID# n" (a leading space before numbers of 0 and above).
QString StatusCaption(qint64 monitorId);

// The message of a clock the monitor reports but that cannot be a time or date.
inline constexpr int kBadClockErrorNumber = 13;
QString BadClockText();

// The report as lines of "Label: value", then the channel table (LF line ends).
QString FormatMmuStatusText(const MmuStatus& st, const QString& caption,
                            const QLocale& locale = QLocale());

// The line layout FormatMmuStatusText writes, for the command line's help.
QString MmuStatusTextLayout();

// The same for the conflict monitors' reports (Model 210, Orval and short status).
QString FormatConflictStatusText(const ConflictStatus& st, const QString& caption,
                                 const QLocale& locale = QLocale());
QString ConflictStatusTextLayout();

}  // namespace varno

// One decoded event-log record, as every log decoder returns it.
//
// Decoders are pure: the record's bytes and the monitor's identity in, the event's text out.
// The retrieval appends the text to the document, collects the event for the chronological
// log and shows the message of a rejected record through the Ui.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

#include "app/model_table.h"
#include "app/run_modes.h"

namespace varno {

enum class LogKind { PreviousFail, AcLine, MonitorReset, ConfigChange };

struct DecodedEvent {
  // False when the record was rejected (a time stamp that does not decode): it adds no text
  // and no chronological event, and `errorTitle` / `errorText` is the message to show.
  bool ok = false;
  // The event's text (CR LF line ends); the document adds one more CR LF after it.
  QString text;
  // The text the chronological log shows for it (usually `text` plus CR LF).
  QString chronoText;
  // The event's date and time, for the chronological merge.
  QDateTime when;
  QString errorTitle;
  QString errorText;
  // A message to show while the event is still written, such as a fault code the decoder does
  // not know; the retrieval shows it with an error icon and an OK button. Empty when none.
  QString noticeTitle;
  QString noticeText;
};

struct LogDecodeContext {
  const MonitorIdentity& identity;
  const DisplayFlags& display;
  QLocale locale = QLocale();
};

// The time stamp of a record from its BCD bytes (seconds, minutes, hours, day, month, year;
// two-digit years 50-99 are 19xx, 00-49 are 20xx). Monitors without a clock (NoEventTimes)
// report 00:00:00 on 1 January 2000 without reading the bytes. Nothing when a byte is not BCD
// or the fields do not form a real time and date.
std::optional<QDateTime> DecodeEventTime(const MonitorIdentity& id, uint8_t sec, uint8_t min,
                                         uint8_t hour, uint8_t day, uint8_t month, uint8_t year);

// The error number the bad-data message reports for a time stamp that does not decode.
inline constexpr int kBadTimeStampErrorNumber = 13;

// "Bad Data Error", "vbError = 13" and the advice line, as the logs' messages show it.
QString BadDataMessage(const QString& advice);

// The time and date as event headings show them: the long time, two spaces, the long date.
QString EventTimeText(const QDateTime& when, const QLocale& locale = QLocale());

// The line of 72 hyphens that opens every event and closes every document.
QString HyphenLine();

// An event's first lines: the hyphens, an empty line, the title with its number and " at:",
// and the indented time line.
QString EventHeading(const QString& title, int n, const QDateTime& when,
                     const QLocale& locale = QLocale());

// A stored temperature (degrees Fahrenheit + 40) in the unit the user prefers.
QString TemperatureText(uint8_t stored, bool fahrenheit);

// Division that rounds toward minus infinity, as the run-time's Int does.
int FloorDiv(int a, int b);

}  // namespace varno

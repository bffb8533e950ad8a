// Configuration change records: the configuration a monitor held after each change, and the
// log that shows each one with "*>" in front of every line that differs from the one before.
//
// The decoders are read-only and pure (record bytes and identity in, texts out) so that the
// configuration editors can show a monitor's configuration with the same texts. The formatter
// compares two decoded records; the log builder runs the records oldest first.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <functional>

#include "logs/log_document.h"
#include "logs/log_event.h"

namespace varno {

// The record layouts, by model code and versions.
enum class ConfigChangeFamily { None, K26, K44, K85, M47, S47, M64, C187, A256 };

ConfigChangeFamily ChooseConfigChangeFamily(const MonitorIdentity& id);

// One line of a decoded configuration. `text` is what the comparison looks at; the line is
// written as `indent` + `text`, or `markedIndent` + `text` when `text` differs from the line
// with the same `key` in the previous record. Lines without a key (titles, channel headers,
// empty lines, check values that change with every configuration) are never marked.
struct ConfigLine {
  QString key;
  QString indent;
  QString markedIndent;
  QString text;
};

struct ConfigChangeFields {
  ConfigChangeFamily family = ConfigChangeFamily::None;
  // False when the time stamp does not decode: the record is left out of the log.
  bool timeValid = false;
  QDateTime when;
  // The lines between the heading and the permissive programming (the data key's version and
  // check value on the cabinet monitor units).
  QList<ConfigLine> preamble;
  // One line per channel but the last; `text` is the list of channels permitted with it
  // ("no channels" when none).
  QList<ConfigLine> permissives;
  // Everything after the permissive programming: the grids, then the parameter lines.
  QList<ConfigLine> body;
};

// The configuration held by one record. Bytes beyond the end of a short record read as 0.
ConfigChangeFields DecodeConfigChange(const QByteArray& record, const LogDecodeContext& ctx);

// "CONFIGURATION CHANGE #n at:" and the time line, each ending in CR LF.
QString ConfigChangeHeading(int n, const QDateTime& when, const QLocale& locale = QLocale());

// The event text of record n, lines marked against `previous` (none marked when it is null),
// ending with CR LF.
QString FormatConfigChange(const ConfigChangeFields& now, const ConfigChangeFields* previous, int n,
                           const QLocale& locale = QLocale());

// The body of the configuration log: records N (the oldest) down to 1, each compared with the
// record written before it, newest first in the result, each event followed by CR LF. A
// record whose time does not decode is reported through `onMessage` and left out; the record
// after it is compared with the last one written. Collected events go to `chrono` (oldest
// first) when it is not null.
QString BuildConfigChangeLog(const QList<QByteArray>& records, const LogDecodeContext& ctx,
                             const std::function<void(const QString&, const QString&)>& onMessage,
                             QList<ChronoEvent>* chrono);

// The message of a record whose time stamp does not decode.
QString ConfigChangeBadDataTitle();
QString ConfigChangeBadDataMessage();

}  // namespace varno

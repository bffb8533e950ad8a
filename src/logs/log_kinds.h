// The four event logs a monitor keeps, with everything that names, fetches and sizes them.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/model_table.h"
#include "logs/log_event.h"

namespace varno {

struct LogKindInfo {
  LogKind kind;
  int menuIndex;             // the item of the Get Logs menu that fetches it
  uint8_t directCommand;     // the command of monitors at comm version 37 and above
  uint8_t oldCommand;        // below comm version 37 (0: the same command)
  int oldRecordLength;       // record length of the old command (0: not used)
  uint8_t blockCode;         // the log code of GetLogRecord
  int countPosition;         // where GetLogCounts reports this log's record count
  const char* chronoTag;     // "PF", "AC", "MR", "CF"
  const char* captionText;   // the document caption before its number
  const char* emptyMessage;  // the "Get Log Buffer" message of an empty log
};

const LogKindInfo& KindInfo(LogKind kind);
// The log a Get Logs menu index fetches (2 to 5); nothing for any other index.
std::optional<LogKind> KindForMenuIndex(int index);

// True when the old commands (130 and 134) and their record lengths apply.
inline bool UsesOldLogCommands(const MonitorIdentity& id) { return id.CommVersion < 37; }

// The command a direct request of this log sends (command byte; the checksum follows).
uint8_t DirectLogCommand(LogKind kind, const MonitorIdentity& id);

// Bytes per record of this log for this monitor; nothing when the model has no entry in the
// table (the caller keeps the length of its previous request).
std::optional<int> LogRecordLength(LogKind kind, const MonitorIdentity& id);

// The heading of a log's document (">> AC Line Event Log" or ">> DC Main Event Log" ...).
QString LogHeading(LogKind kind, const MonitorIdentity& id);

// Short Block mode: monitors whose firmware cannot send a log record by record.
bool BlockTransferRefused(const MonitorIdentity& id);

}  // namespace varno

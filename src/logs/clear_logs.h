// The Clear Logs menu's operation: empties one of the monitor's event logs, or all four, after
// the user's confirmation, and reports which logs the monitor acknowledged.
//
// It talks to the monitor through the session's link and to the user only through the
// session's Ui, so the desktop and the command line share it.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "logs/log_event.h"

namespace varno {

class Session;

// What clearing one log asks and reports.
struct ClearLogInfo {
  LogKind kind;
  uint8_t command;  // the clear command (its checksum follows)
  const char* question;
  const char* resultLine;
};

const ClearLogInfo& ClearInfo(LogKind kind);

// Sends one clear command with the exchange pattern and refreshes the identity from the
// acknowledgement. False when the user gave up in the "Communications Error" box.
bool ClearLogCommand(Session& s, uint8_t command);

// The Clear Logs menu item: 0 All Logs, 2 to 5 one log (previous fail, AC line, monitor reset,
// configuration change); any other index does nothing. Returns the logs the monitor
// acknowledged, in the order they were cleared; empty when the user declined the question.
QList<LogKind> ClearLogs(Session& s, int index);

}  // namespace varno

// The four event logs of the simulated monitor: previous fail, AC line (or DC main), monitor
// reset and configuration change, with records laid out as the monitor's family stores them.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace varno::sim {

class SimMonitor;
struct SimProfile;

// Log indexes, in the order the options name them.
enum SimLog { kSimPreviousFail = 0, kSimAcLine = 1, kSimReset = 2, kSimConfig = 3 };

struct SimLogSettings {
  // Records per log (0 to 255); -1 keeps the default count of that log.
  std::array<int, 4> Records{-1, -1, -1, -1};
  // "history": a fault history, newest first: each previous fail at the same second as an AC
  // line event, a reset one second later, a configuration change a day earlier.
  // "bad-date": as history, but record 2 of the previous fail, AC line and reset logs carries
  // month 13.
  QString Scenario = QStringLiteral("history");
};

// Parses "pf=255,ac=0,mr=4,cf=3" (any subset) into `out`; false on a wrong text.
bool ParseLogRecords(const QString& text, SimLogSettings* out);
bool KnownLogScenario(const QString& name);

// The records of the log as the monitor holds them.
int LogRecordCount(const SimProfile& p, SimLog log);
// Bytes per record of the log for this profile (0 when the family keeps no such log).
int LogRecordBytes(const SimProfile& p, SimLog log);
// Record n (1 = newest) of the log.
QByteArray LogRecord(const SimProfile& p, SimLog log, int n);

// Installs the direct log commands (148, 136, 138, 149; 130 and 134 for comm versions below
// 37), the record-by-record commands 153 (counts) and 152 (one record), and the clear commands
// (131, 137, 139, 135), each of which empties its log.
void InstallLogCommands(SimMonitor& monitor);

}  // namespace varno::sim

// The commands the simulated monitor answers. Adding a command means writing one handler in
// sim_commands.cpp and adding its row to the table there.
#pragma once

#include <QByteArray>

namespace varno::sim {

class SimMonitor;

// Installs the handler table and the event-log commands into `monitor`. The bulk previous fail
// log, when the profile configures it, takes the place of the real previous fail log.
void InstallStandardCommands(SimMonitor& monitor);

// Content byte `index` (1-based) of bulk record `record` (1-based): deterministic, so a reader
// can check what it received.
uint8_t BulkRecordByte(int record, int index);

// The name field as the monitor sends it: cut or NUL padded to `length` bytes.
QByteArray PaddedName(const QByteArray& name, int length);

}  // namespace varno::sim

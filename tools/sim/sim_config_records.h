// The simulated monitor's configuration change records, laid out as each family stores them.
#pragma once

#include <QByteArray>
#include <QDateTime>

#include "app/model_table.h"

namespace varno::sim {

// Record n (1 = newest) of `length` bytes, stamped `when`. The history is one configuration
// changed twice: record 2 drops channel 2 from a switch grid (and on the cabinet monitor units
// sets a longer minimum flash), record 1 also permits channels 1 and 3 together. Every record
// carries its own check value.
QByteArray ConfigChangeRecord(const MonitorIdentity& id, int length, const QDateTime& when, int n);

}  // namespace varno::sim

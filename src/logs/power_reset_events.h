// Decoding of AC line (or DC main) records and monitor reset records.
#pragma once

#include <QByteArray>

#include "logs/log_event.h"

namespace varno {

// Record `n` (1 = newest) of the AC line log; `record` is the whole record (8, 9 or 10 bytes,
// shorter input reads as zero bytes).
DecodedEvent DecodeAcLineEvent(const QByteArray& record, int n, const LogDecodeContext& ctx);

// Record `n` of the monitor reset log (6 bytes on conflict monitors, 7 on the others).
DecodedEvent DecodeResetEvent(const QByteArray& record, int n, const LogDecodeContext& ctx);

// The supply voltage of an AC line record as its line shows it, before the zero floor.
double AcLineVoltage(uint8_t stored, const MonitorIdentity& id);

}  // namespace varno

// Decoding of one previous fail record: the snapshot a monitor stores when it puts the
// intersection into flash.
#pragma once

#include <QByteArray>

#include "logs/log_event.h"

namespace varno {

// Record `n` (1 = newest) of a previous fail log as text. `record` holds the RecordLength bytes
// of that record; the format follows from ctx.identity (the old 18-byte format below comm
// version 37, otherwise by model family and firmware version). A record whose time stamp does
// not decode is rejected with the bad data message; a model without a previous fail format
// yields no text.
DecodedEvent DecodePreviousFail(const QByteArray& record, int n, const LogDecodeContext& ctx);

}  // namespace varno

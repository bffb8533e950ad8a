// Decoding of one previous fail record: the snapshot a monitor stores when it puts the
// intersection into flash.
#pragma once

#include <QByteArray>

#include "logs/log_event.h"

namespace varno {

// The previous fail record layouts. Cmu and AtcCmu are the cabinet monitor units, whose
// sections are not decoded in this version; None is a model without a previous fail log.
enum class PreviousFailFormat { None, F18, F81, F97, F92, F98, Cmu, AtcCmu };

// The layout of the connected monitor's records: the old 18-byte one below comm version 37,
// otherwise by model family and, for the conflict monitors, by firmware generation.
PreviousFailFormat ChoosePreviousFailFormat(const MonitorIdentity& id);

// The message of a record whose time stamp does not decode.
QString PreviousFailBadDataMessage();

// Record `n` (1 = newest) of a previous fail log as text. `record` holds the RecordLength bytes
// of that record; the format follows from ctx.identity (the old 18-byte format below comm
// version 37, otherwise by model family and firmware version). A record whose time stamp does
// not decode is rejected with the bad data message; a model without a previous fail format
// yields no text. A fault code the format does not know still writes the event, without a
// fault text, and carries the "Data Error" notice.
DecodedEvent DecodePreviousFail(const QByteArray& record, int n, const LogDecodeContext& ctx);

}  // namespace varno

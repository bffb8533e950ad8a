// "&Get Status": the exchange, the identity and the decoder of the monitor's family, shared by
// the status windows, the refresh timer and varno-cli.
#pragma once

#include <QString>

#include "status/conflict_status.h"
#include "status/mmu_status.h"
#include "status/status_choice.h"

namespace varno {

class Session;
class StatusRefresh;

enum class StatusOutcome {
  NoResponse,    // the exchange was abandoned (or the identity did not come)
  NotAvailable,  // the family's decoder is not built yet, or the model is unknown
  Decoded,
  DataError,  // the decoder refused the response (an invalid clock); its message was shown
};

struct StatusResult {
  StatusOutcome outcome = StatusOutcome::NoResponse;
  StatusChoice choice;
  // Set once a response arrived: the caption belongs to this monitor ID.
  QString caption;
  qint64 monitorId = -1;
  // The record of the decoder that ran: the MMU decoder's, or that of the Model 210, Orval
  // and short status decoders.
  MmuStatus mmu;
  ConflictStatus conflict;
};

// The decoder chosen from the identity; from the menu an unidentified monitor (CommVersion 0)
// is asked for its identity first. `refresh` (may be null) is stopped when the exchange is
// abandoned or the fault type is unknown, and restarted when a refresh is on but stopped.
StatusResult GetStatus(Session& s, StatusTrigger trigger, StatusRefresh* refresh);

// One decoder, whatever the identity says: a window's "&Refresh" and its production loop.
StatusResult RunStatusDecoder(Session& s, StatusDecoder decoder, StatusRefresh* refresh);

}  // namespace varno

// Which status decoder, command and response length serve the connected monitor.
#pragma once

#include <cstdint>

#include "app/model_table.h"

namespace varno {

// One decoder per family. The families whose decoders are not built yet still have their
// slot, so the choice stays complete; callers treat them as unavailable.
enum class StatusDecoder { None, ShortStatus, Model210, Orval, Mmu, Cmu, Cmu2 };

// Who asks: the "&Get Status" menu item (and the Status button) or the refresh timer. The two
// differ for old firmware and for the CMU2 model 54.
enum class StatusTrigger { Menu, RefreshTimer };

struct StatusChoice {
  StatusDecoder decoder = StatusDecoder::None;
  uint8_t command = 0;
  int headerLength = 0;
  int recordLength = 0;
  // False for a family whose decoder and window are not built yet, and for None.
  bool available = false;
};

// The choice for an identified monitor. Fetching the identity first when none is known
// (CommVersion 0) is the caller's step; with CommVersion 0 this returns the short status.
StatusChoice ChooseStatusDecoder(const MonitorIdentity& id, StatusTrigger trigger);

// The fixed command and response of one decoder (the "&Refresh" button runs its window's
// decoder whatever the identity says). `commVersion` chooses the Model 210 length.
StatusChoice StatusChoiceFor(StatusDecoder decoder, int commVersion = 0);

// Whether "&Get Status" can show anything for this monitor: the menu's enabled state.
bool StatusAvailable(const MonitorIdentity& id);

}  // namespace varno

// Where everything of the MMU status window goes: a pure function from the record to the
// window's StatusLayout. The window only paints it.
#pragma once

#include "status/mmu_status.h"
#include "status/status_layout.h"

namespace varno {

// `withData` false: the frames and empty boxes of a window that has nothing to show yet (or
// whose data belonged to another monitor).
StatusLayout LayoutMmuStatus(const MmuStatus& st, bool withData = true);

}  // namespace varno

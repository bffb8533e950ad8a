// Where everything of the conflict monitors' status windows goes (frm210StatusRms,
// frmOrvalStatusRms, frmStatusBox): a pure function from the record to a StatusLayout.
#pragma once

#include "status/conflict_status.h"
#include "status/status_layout.h"

namespace varno {

// `withData` false: the frames and empty boxes of a window with nothing to show yet.
StatusLayout LayoutConflictStatus(const ConflictStatus& st, bool withData = true);

// The empty window of a style, before any response.
StatusLayout BlankConflictStatusLayout(ConflictStatusStyle style);

}  // namespace varno

/*
 * Opens the MMU window on the empty layout of a default record. On each decoded response it keeps
 * the record for Shown() and hands its layout to ShowLayout.
 */
#include "status/mmu_status_window.h"

#include "status/mmu_status_layout.h"

namespace varno {

frmMMUStatus::frmMMUStatus(Session& s, StatusRefresh& refresh, std::function<void()> runDecoder,
                           QWidget* parent)
    : StatusWindow("frmMMUStatus", LayoutMmuStatus(MmuStatus{}, false), s, refresh,
                   std::move(runDecoder), parent) {}

void frmMMUStatus::ShowStatus(const QString& caption, const MmuStatus& status) {
  m_shown = status;
  ShowLayout(caption, LayoutMmuStatus(status), status.MonitorId, status.faultActive);
}

}  // namespace varno

// frmMMUStatus: the status window of the MMU family and the small monitors.
#pragma once

#include <optional>

#include "status/mmu_status.h"
#include "status/status_window.h"

namespace varno {

class frmMMUStatus : public StatusWindow {
  Q_OBJECT
 public:
  // `runDecoder` runs the MMU decoder once and shows its result here (the owner's job: the
  // window holds no protocol logic).
  frmMMUStatus(Session& s, StatusRefresh& refresh, std::function<void()> runDecoder,
               QWidget* parent = nullptr);

  // A decoded response: its caption and its record together, so the caption never names
  // another monitor than the data.
  void ShowStatus(const QString& caption, const MmuStatus& status);
  // The record on show, if any.
  const std::optional<MmuStatus>& Shown() const { return m_shown; }

  void ProductionLoopNema() { StartProductionLoop(); }

 protected:
  void ForgetShown() override { m_shown.reset(); }

 private:
  std::optional<MmuStatus> m_shown;
};

}  // namespace varno

// What the main window calls for "&Get Status" and the Status toolbar button: runs the status
// request of the monitor's family, shows the family's window and drives the refresh timer.
#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <optional>

#include "status/status_choice.h"
#include "status/status_refresh.h"
#include "status/status_request.h"

class QMdiArea;

namespace varno {

class Session;
class StatusWindow;
class frmMMUStatus;

class StatusController : public QObject {
  Q_OBJECT
 public:
  // `mdi` may be null: the windows are then top-level (tests).
  StatusController(Session& s, QMdiArea* mdi, QObject* parent = nullptr);
  ~StatusController() override;

  // "&Get Status": the status of the monitor, shown in its family's window, which is then
  // shown, focused and restored. Nothing happens for a family whose window is not built yet.
  void GetStatus();

  // Whether "&Get Status" can serve the connected monitor (for the menu's enabled state).
  bool Available() const;

  StatusRefresh& Refresh() { return m_refresh; }
  // A decoder's window when it is loaded (frmMMUStatus, frm210StatusRms, frmOrvalStatusRms,
  // frmStatusBox).
  StatusWindow* Window(StatusDecoder decoder) const;
  frmMMUStatus* MmuWindow() const;

 signals:
  // After every request, with its outcome (tests, the production tests).
  void StatusDone(StatusOutcome outcome);

 private:
  void RefreshTick();
  // Runs the request (with `fixed`, that decoder whatever the identity says) and shows its
  // result; true when a response was decoded.
  bool Run(StatusTrigger trigger, std::optional<StatusDecoder> fixed, bool showWindow);
  void ShowResult(const StatusResult& r, StatusWindow* w);
  StatusWindow* EnsureWindow(StatusDecoder decoder);
  void ShowWindow(QWidget* w);

  Session& m_s;
  QPointer<QMdiArea> m_mdi;
  StatusRefresh m_refresh;
  std::map<StatusDecoder, QPointer<StatusWindow>> m_windows;
  bool m_running = false;
};

}  // namespace varno

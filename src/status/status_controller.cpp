#include "status/status_controller.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/session.h"
#include "status/mmu_status_window.h"

namespace varno {

namespace {

// 400 twips from the top of the client area.
constexpr int kStatusWindowTop = 27;

QWidget* Frame(QWidget* w) {
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  return sub ? static_cast<QWidget*>(sub) : w;
}

}  // namespace

StatusController::StatusController(Session& s, QMdiArea* mdi, QObject* parent)
    : QObject(parent), m_s(s), m_mdi(mdi), m_refresh(s) {
  connect(&m_refresh, &StatusRefresh::Tick, this, &StatusController::RefreshTick);
}

StatusController::~StatusController() {
  if (m_mmu) delete Frame(m_mmu);
}

frmMMUStatus* StatusController::MmuWindow() const { return m_mmu; }

bool StatusController::Available() const { return StatusAvailable(m_s.identity); }

void StatusController::GetStatus() { Run(StatusTrigger::Menu, false, true); }

void StatusController::RefreshTick() {
  // A tick that falls due while a response is awaited is dropped: the next exchange starts
  // only after the previous one has ended.
  if (m_running || m_s.link.Busy()) return;
  if (!m_s.modes.StatusUpdateOn || !Run(StatusTrigger::RefreshTimer, false, false))
    m_refresh.Fail();
}

bool StatusController::Run(StatusTrigger trigger, bool fixedDecoder, bool showWindow) {
  if (m_running || m_s.link.Busy()) return false;
  m_running = true;
  const bool hadWindow = !m_mmu.isNull();
  const StatusResult r = fixedDecoder ? RunStatusDecoder(m_s, StatusDecoder::Mmu, &m_refresh)
                                      : varno::GetStatus(m_s, trigger, &m_refresh);
  m_running = false;
  if (r.choice.decoder == StatusDecoder::Mmu) {
    // A window the user closed while the response was awaited stays closed.
    const bool closedMeanwhile = !m_mmu && (hadWindow || !showWindow);
    if (r.outcome == StatusOutcome::Decoded && !closedMeanwhile) {
      frmMMUStatus* w = EnsureMmuWindow();
      w->ShowStatus(r.caption, r.mmu);
      if (showWindow) ShowWindow(w);
    } else if (r.outcome == StatusOutcome::DataError && m_mmu) {
      m_mmu->ShowCaption(r.caption, r.monitorId);
    }
  }
  emit StatusDone(r.outcome);
  return r.outcome == StatusOutcome::Decoded;
}

frmMMUStatus* StatusController::EnsureMmuWindow() {
  if (m_mmu) return m_mmu;
  auto* w = new frmMMUStatus(m_s, m_refresh, [this] { Run(StatusTrigger::Menu, true, false); });
  w->setAttribute(Qt::WA_DeleteOnClose);
  m_mmu = w;
  if (m_mdi) {
    QMdiSubWindow* sub = m_mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->adjustSize();
    sub->move(std::max(0, (m_mdi->viewport()->width() - sub->width()) / 2), kStatusWindowTop);
  } else {
    w->adjustSize();
  }
  return w;
}

void StatusController::ShowWindow(QWidget* w) {
  QWidget* frame = Frame(w);
  frame->showNormal();
  frame->raise();
  frame->activateWindow();
  if (m_mdi) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) m_mdi->setActiveSubWindow(sub);
  }
  w->setFocus();
}

}  // namespace varno

/*
 * Runs status requests for the menu, the Status button, the refresh timer and each window's own
 * refresh, and owns one window per decoder family. A request, chosen by identity or fixed to one
 * decoder, goes through Run. Run blocks reentry, decides whether a window may be created or
 * updated, and emits StatusDone. Windows delete themselves on close, so m_windows holds QPointers
 * that turn null.
 */
#include "status/status_controller.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/session.h"
#include "status/conflict_status_window.h"
#include "status/mmu_status_window.h"

namespace varno {

namespace {

// 400 twips from the top of the client area for the MMU and short-status windows; the others
// open at the top.
int WindowTop(StatusDecoder d) {
  return d == StatusDecoder::Mmu || d == StatusDecoder::ShortStatus ? 27 : 0;
}

// Returns the enclosing QMdiSubWindow when there is one, so showing and deleting act on the whole
// MDI frame rather than the inner widget.
QWidget* Frame(QWidget* w) {
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  return sub ? static_cast<QWidget*>(sub) : w;
}

}  // namespace

StatusController::StatusController(Session& s, QMdiArea* mdi, QObject* parent)
    : QObject(parent), m_s(s), m_mdi(mdi), m_refresh(s) {
  connect(&m_refresh, &StatusRefresh::Tick, this, &StatusController::RefreshTick);
}

// Only windows still alive are deleted; a closed one has already deleted itself and its QPointer
// is null.
StatusController::~StatusController() {
  for (auto& [decoder, w] : m_windows)
    if (w) delete Frame(w);
}

StatusWindow* StatusController::Window(StatusDecoder decoder) const {
  const auto it = m_windows.find(decoder);
  return it == m_windows.end() ? nullptr : it->second.data();
}

frmMMUStatus* StatusController::MmuWindow() const {
  return static_cast<frmMMUStatus*>(Window(StatusDecoder::Mmu));
}

bool StatusController::Available() const { return StatusAvailable(m_s.identity); }

void StatusController::GetStatus() { Run(StatusTrigger::Menu, std::nullopt, true); }

void StatusController::RefreshTick() {
  // A tick that falls due while a response is awaited is dropped: the next exchange starts
  // only after the previous one has ended.
  if (m_running || m_s.link.Busy()) return;
  // The timer stops when status update is off or the refresh request fails to decode.
  if (!m_s.modes.StatusUpdateOn || !Run(StatusTrigger::RefreshTimer, std::nullopt, false))
    m_refresh.Fail();
}

bool StatusController::Run(StatusTrigger trigger, std::optional<StatusDecoder> fixed,
                           bool showWindow) {
  if (m_running || m_s.link.Busy()) return false;
  m_running = true;
  // Which windows were open before the wait, so a window closed meanwhile stays closed.
  std::map<StatusDecoder, bool> hadWindow;
  for (const auto& [decoder, w] : m_windows) hadWindow[decoder] = !w.isNull();
  const StatusResult r = fixed ? RunStatusDecoder(m_s, *fixed, &m_refresh)
                               : varno::GetStatus(m_s, trigger, &m_refresh);
  m_running = false;
  const StatusDecoder d = r.choice.decoder;
  StatusWindow* open = Window(d);
  if (r.choice.available) {
    // A timer refresh with no window open creates none. A menu request whose window was open
    // before the wait but closed during it does not reopen it. A menu request with no window at
    // all creates one.
    const bool closedMeanwhile = !open && (hadWindow[d] || !showWindow);
    if (r.outcome == StatusOutcome::Decoded && !closedMeanwhile) {
      if (StatusWindow* w = EnsureWindow(d)) {
        ShowResult(r, w);
        if (showWindow) ShowWindow(w);
      }
    } else if (r.outcome == StatusOutcome::DataError && open) {
      open->ShowCaption(r.caption, r.monitorId);
    }
  }
  emit StatusDone(r.outcome);
  return r.outcome == StatusOutcome::Decoded;
}

void StatusController::ShowResult(const StatusResult& r, StatusWindow* w) {
  if (auto* mmu = qobject_cast<frmMMUStatus*>(w))
    mmu->ShowStatus(r.caption, r.mmu);
  else if (auto* cm = qobject_cast<ConflictStatusWindow*>(w))
    cm->ShowStatus(r.caption, r.conflict);
}

StatusWindow* StatusController::EnsureWindow(StatusDecoder decoder) {
  if (StatusWindow* open = Window(decoder)) return open;
  // Each window's refresh runs its own decoder whatever the identity says, and does not bring the
  // window forward.
  const auto run = [this, decoder] { Run(StatusTrigger::Menu, decoder, false); };
  StatusWindow* w = nullptr;
  switch (decoder) {
    case StatusDecoder::Mmu:
      w = new frmMMUStatus(m_s, m_refresh, run);
      break;
    case StatusDecoder::Model210:
      w = new frm210StatusRms(m_s, m_refresh, run);
      break;
    case StatusDecoder::Orval:
      w = new frmOrvalStatusRms(m_s, m_refresh, run);
      break;
    case StatusDecoder::ShortStatus:
      w = new frmStatusBox(m_s, m_refresh, run);
      break;
    default:
      return nullptr;
  }
  w->setAttribute(Qt::WA_DeleteOnClose);
  m_windows[decoder] = w;
  if (m_mdi) {
    QMdiSubWindow* sub = m_mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->adjustSize();
    // The window is centred across the MDI viewport, clamped to the left edge when it is wider
    // than the viewport.
    sub->move(std::max(0, (m_mdi->viewport()->width() - sub->width()) / 2), WindowTop(decoder));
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

/*
 * Drives periodic status requests with a QTimer whose ticks are relayed as Tick, and keeps the
 * session's StatusUpdateOn flag in step with the timer. Start calls RequestLinkMenus(false) and
 * Stop calls RequestLinkMenus(true). Fail only stops the timer and clears the flag, leaving the
 * link menus as they are. RestartIfNeeded restarts a stopped timer while the flag is still on.
 */
#include "status/status_refresh.h"

#include "app/session.h"

namespace varno {

StatusRefresh::StatusRefresh(Session& s, QObject* parent) : QObject(parent), m_s(s) {
  m_timer.setObjectName(QStringLiteral("RefreshTimer"));
  connect(&m_timer, &QTimer::timeout, this, &StatusRefresh::Tick);
  // A new refresh rate applies to a running refresh at once.
  connect(&m_s, &Session::PreferencesChanged, this, [this] {
    if (m_timer.interval() != m_s.RefreshRateMs) m_timer.setInterval(m_s.RefreshRateMs);
  });
}

bool StatusRefresh::UpdateOn() const { return m_s.modes.StatusUpdateOn; }

void StatusRefresh::Start() {
  m_timer.setInterval(m_s.RefreshRateMs);
  m_timer.start();
  m_s.modes.StatusUpdateOn = true;
  m_s.RequestLinkMenus(false);
  emit UpdateStarted();
}

void StatusRefresh::Stop() {
  m_timer.stop();
  m_s.modes.StatusUpdateOn = false;
  m_s.RequestLinkMenus(true);
  emit UpdateStopped();
}

void StatusRefresh::Fail() {
  m_timer.stop();
  m_s.modes.StatusUpdateOn = false;
  emit RefreshFailed();
}

void StatusRefresh::RestartIfNeeded() {
  if (m_s.modes.StatusUpdateOn && !m_timer.isActive()) {
    m_timer.setInterval(m_s.RefreshRateMs);
    m_timer.start();
  }
}

}  // namespace varno

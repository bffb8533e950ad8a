// The refresh machinery of the status windows: RefreshTimer, StatusUpdateOn and the link
// menus held disabled while a window refreshes itself. The windows follow its signals.
#pragma once

#include <QObject>
#include <QTimer>

namespace varno {

class Session;

class StatusRefresh : public QObject {
  Q_OBJECT
 public:
  explicit StatusRefresh(Session& s, QObject* parent = nullptr);

  // "Update Off" was pressed: the timer runs at RefreshRateMs and the link menus are disabled.
  void Start();
  // "Update On", "&Close", the close box and StatusUpdateOff: the timer stops, the link menus
  // come back.
  void Stop();
  // An exchange gave nothing or a tick failed: the timer stops, StatusUpdateOn ends; the
  // button caption and the link menus stay as they are until the user acts.
  void Fail();
  // After a decoded response: a refresh that is on but whose timer stopped starts again.
  void RestartIfNeeded();

  bool UpdateOn() const;
  QTimer& RefreshTimer() { return m_timer; }

 signals:
  void Tick();
  void UpdateStarted();
  void UpdateStopped();
  void RefreshFailed();

 private:
  Session& m_s;
  QTimer m_timer;
};

}  // namespace varno

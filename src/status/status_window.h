// What every status window shares: the painted view, "&Refresh", "&Update On" / "Update Off"
// and "&Close", the close box, FlashTimer, the production loop, and the rule that a caption
// never names another monitor than the data on show. The family windows add their record and
// their layout; every request to the monitor goes back to the owner through `runDecoder`.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "status/status_layout.h"

class QPushButton;

namespace varno {

class StatusView;
class Session;
class StatusRefresh;

class StatusWindow : public QWidget {
  Q_OBJECT
 public:
  // `name` is the window's objectName; `blank` the layout of a window with nothing to show.
  StatusWindow(const char* name, StatusLayout blank, Session& s, StatusRefresh& refresh,
               std::function<void()> runDecoder, QWidget* parent = nullptr);
  ~StatusWindow() override;

  // A response arrived but could not be decoded: the caption follows the monitor that
  // answered, and data of a different monitor is taken off the window.
  void ShowCaption(const QString& caption, qint64 monitorId);

  // Ends automatic refresh as "Update On" would; decoders call it before a "Data Error".
  void StatusUpdateOff();
  bool ProductionLoopRunning() const { return m_loop; }

  QTimer& FlashTimer() { return m_flashTimer; }
  StatusView* View() const { return m_view; }

 signals:
  void ProductionLoopEnded();

 protected:
  // Shows a decoded record's layout under its caption; the picture flashes while `flashing`.
  void ShowLayout(const QString& caption, StatusLayout layout, qint64 monitorId, bool flashing);
  // The family window drops its record when another monitor's response takes it off.
  virtual void ForgetShown() = 0;
  // The production tests' loop: runs the decoder again and again until the window closes. It
  // returns at once; each pass waits for its response without blocking the program.
  void StartProductionLoop();

  void closeEvent(QCloseEvent* event) override;

 private:
  void RefreshClick();
  void UpdateClick();
  void CloseClick();
  void OnUpdateStarted();
  void OnUpdateStopped();
  void ProductionPass();
  void EndProductionLoop();

  Session& m_s;
  StatusRefresh& m_refresh;
  std::function<void()> m_runDecoder;
  StatusLayout m_blank;
  StatusView* m_view = nullptr;
  QPushButton* m_cmdRefresh = nullptr;
  QPushButton* m_cmdUpdate = nullptr;
  QPushButton* m_cmdClose = nullptr;
  QTimer m_flashTimer;
  // The monitor whose data is on show; -1 when none is.
  qint64 m_shownMonitor = -1;
  bool m_hasData = false;
  bool m_loop = false;
};

}  // namespace varno

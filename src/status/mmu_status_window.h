// frmMMUStatus: the status window of the MMU family and the small monitors. It shows what the
// decoder returned and hands every request to the monitor back to its owner.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "status/mmu_status.h"

class QPushButton;

namespace varno {

class MmuStatusView;
class Session;
class StatusRefresh;

class frmMMUStatus : public QWidget {
  Q_OBJECT
 public:
  // `runDecoder` runs the MMU decoder once and shows its result here (the owner's job: the
  // window holds no protocol logic).
  frmMMUStatus(Session& s, StatusRefresh& refresh, std::function<void()> runDecoder,
               QWidget* parent = nullptr);
  ~frmMMUStatus() override;

  // A decoded response: its caption and its record together, so the caption never names
  // another monitor than the data.
  void ShowStatus(const QString& caption, const MmuStatus& status);
  // A response arrived but could not be decoded: the caption follows the monitor that
  // answered, and data of a different monitor is taken off the window.
  void ShowCaption(const QString& caption, qint64 monitorId);
  // The record on show, if any.
  const std::optional<MmuStatus>& Shown() const { return m_shown; }

  // Ends automatic refresh as "Update On" would; decoders call it before a "Data Error".
  void StatusUpdateOff();
  // The production tests' loop: runs the decoder again and again until the window closes. It
  // returns at once; each pass waits for its response without blocking the program.
  void ProductionLoopNema();
  bool ProductionLoopRunning() const { return m_loop; }

  QTimer& FlashTimer() { return m_flashTimer; }
  MmuStatusView* View() const { return m_view; }

 signals:
  void ProductionLoopEnded();

 protected:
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
  MmuStatusView* m_view = nullptr;
  QPushButton* m_cmdRefresh = nullptr;
  QPushButton* m_cmdUpdate = nullptr;
  QPushButton* m_cmdClose = nullptr;
  QTimer m_flashTimer;
  std::optional<MmuStatus> m_shown;
  bool m_loop = false;
};

}  // namespace varno

// The status windows of the conflict monitors: frm210StatusRms (Model 210 style),
// frmOrvalStatusRms (Orval style) and frmStatusBox (the short status of old firmware). They
// differ only in the record's style and in the production loop, which the short-status window
// does not run.
#pragma once

#include <optional>

#include "status/conflict_status.h"
#include "status/status_window.h"

namespace varno {

class ConflictStatusWindow : public StatusWindow {
  Q_OBJECT
 public:
  // A decoded response: its caption and its record together.
  void ShowStatus(const QString& caption, const ConflictStatus& status);
  const std::optional<ConflictStatus>& Shown() const { return m_shown; }

 protected:
  ConflictStatusWindow(const char* name, ConflictStatusStyle style, Session& s,
                       StatusRefresh& refresh, std::function<void()> runDecoder, QWidget* parent);
  void ForgetShown() override { m_shown.reset(); }

 private:
  std::optional<ConflictStatus> m_shown;
};

class frm210StatusRms : public ConflictStatusWindow {
  Q_OBJECT
 public:
  frm210StatusRms(Session& s, StatusRefresh& refresh, std::function<void()> runDecoder,
                  QWidget* parent = nullptr);
  void ProductionLoop210() { StartProductionLoop(); }
};

class frmOrvalStatusRms : public ConflictStatusWindow {
  Q_OBJECT
 public:
  frmOrvalStatusRms(Session& s, StatusRefresh& refresh, std::function<void()> runDecoder,
                    QWidget* parent = nullptr);
  void ProductionLoopOrval() { StartProductionLoop(); }
};

class frmStatusBox : public ConflictStatusWindow {
  Q_OBJECT
 public:
  frmStatusBox(Session& s, StatusRefresh& refresh, std::function<void()> runDecoder,
               QWidget* parent = nullptr);
};

}  // namespace varno

/*
 * Builds a status window around a StatusView and three buttons, and keeps their states in step
 * with the StatusRefresh and the window's own production loop. Data reaches the view only through
 * ShowLayout, for a decoded record, or ShowCaption, for an undecoded response; both track which
 * monitor's data is on show. Requests go out only through the runDecoder callback. "&Refresh" is
 * disabled while the refresh is on or the loop runs, and "&Update" starts or stops the refresh.
 * Closing stops the refresh, the flash timer and the loop.
 */
#include "status/status_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/session.h"
#include "status/status_refresh.h"
#include "status/status_view.h"

namespace varno {

StatusWindow::StatusWindow(const char* name, StatusLayout blank, Session& s, StatusRefresh& refresh,
                           std::function<void()> runDecoder, QWidget* parent)
    : QWidget(parent),
      m_s(s),
      m_refresh(refresh),
      m_runDecoder(std::move(runDecoder)),
      m_blank(std::move(blank)) {
  setObjectName(QLatin1String(name));
  setWindowTitle(QStringLiteral("Monitor Status"));

  m_view = new StatusView(this);
  // A new window starts on the blank layout until a decoded record arrives.
  m_view->SetLayout(m_blank);
  const auto button = [this](const char* objectName, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(objectName));
    b->setMinimumWidth(120);
    // Turning off auto-default keeps a focused button from being pressed by the Enter key.
    b->setAutoDefault(false);
    return b;
  };
  m_cmdRefresh = button("cmdRefresh", QStringLiteral("&Refresh"));
  m_cmdUpdate = button("cmdUpdate", QStringLiteral("&Update On"));
  m_cmdClose = button("cmdClose", QStringLiteral("&Close"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {m_cmdRefresh, m_cmdUpdate, m_cmdClose}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 8);
  layout->addWidget(m_view, 1);
  layout->addLayout(buttons);

  connect(m_cmdRefresh, &QPushButton::clicked, this, &StatusWindow::RefreshClick);
  connect(m_cmdUpdate, &QPushButton::clicked, this, &StatusWindow::UpdateClick);
  connect(m_cmdClose, &QPushButton::clicked, this, &StatusWindow::CloseClick);
  connect(&m_refresh, &StatusRefresh::UpdateStarted, this, &StatusWindow::OnUpdateStarted);
  connect(&m_refresh, &StatusRefresh::UpdateStopped, this, &StatusWindow::OnUpdateStopped);
  // A failed refresh leaves "Update Off" on the button: the user sees the refresh was on.
  connect(&m_refresh, &StatusRefresh::RefreshFailed, this,
          [this] { m_cmdRefresh->setEnabled(!m_loop); });
  // A window opened while a refresh is already on shows "Update Off" and a disabled "&Refresh" at
  // once.
  if (m_refresh.UpdateOn()) OnUpdateStarted();

  m_flashTimer.setObjectName(QStringLiteral("FlashTimer"));
  // Each flash phase lasts 500 ms, so a full red-yellow cycle takes one second.
  m_flashTimer.setInterval(500);
  connect(&m_flashTimer, &QTimer::timeout, this,
          [this] { m_view->SetFlashRed(!m_view->FlashRed()); });
}

StatusWindow::~StatusWindow() = default;

void StatusWindow::ShowLayout(const QString& caption, StatusLayout layout, qint64 monitorId,
                              bool flashing) {
  m_hasData = true;
  m_shownMonitor = monitorId;
  setWindowTitle(caption);
  m_view->SetLayout(std::move(layout));
  if (flashing) {
    // An active timer is not restarted, because start() would reset its interval and stall the
    // flash on every refresh.
    if (!m_flashTimer.isActive()) m_flashTimer.start();
  } else {
    m_flashTimer.stop();
  }
}

void StatusWindow::ShowCaption(const QString& caption, qint64 monitorId) {
  // The data stays when the same monitor answers; a different ID blanks the view and forgets the
  // record. E.g. showing 1234 when 70000 answers gives the blank layout under 70000's caption.
  if (m_hasData && m_shownMonitor != monitorId) {
    m_hasData = false;
    ForgetShown();
    m_flashTimer.stop();
    m_view->SetLayout(m_blank);
  }
  setWindowTitle(caption);
}

void StatusWindow::RefreshClick() {
  // Manual refresh is ignored while automatic refresh is on.
  if (m_s.modes.StatusUpdateOn) return;
  // A copy: the window may be closed and deleted while the decoder waits.
  const auto run = m_runDecoder;
  run();
}

void StatusWindow::UpdateClick() {
  // The session flag, not the button caption, decides the toggle, so a failed refresh that left
  // "Update Off" on the button still stops on the next click.
  if (m_s.modes.StatusUpdateOn)
    m_refresh.Stop();
  else
    m_refresh.Start();
}

void StatusWindow::OnUpdateStarted() {
  m_cmdUpdate->setText(QStringLiteral("Update Off"));
  m_cmdRefresh->setEnabled(false);
}

void StatusWindow::OnUpdateStopped() {
  m_cmdUpdate->setText(QStringLiteral("&Update On"));
  // "&Refresh" comes back only when no production loop holds it disabled.
  m_cmdRefresh->setEnabled(!m_loop);
}

void StatusWindow::StatusUpdateOff() { m_refresh.Stop(); }

void StatusWindow::CloseClick() {
  // The MDI frame around the window closes with it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void StatusWindow::closeEvent(QCloseEvent* event) {
  // Closing ends the automatic refresh this window is connected to, as well as the flashing and
  // the loop.
  m_refresh.Stop();
  m_flashTimer.stop();
  EndProductionLoop();
  event->accept();
}

void StatusWindow::StartProductionLoop() {
  // A second start is ignored while the loop runs.
  if (m_loop) return;
  m_loop = true;
  m_cmdRefresh->setEnabled(false);
  m_cmdUpdate->setEnabled(false);
  // Starting through the event loop lets StartProductionLoop return before the first pass runs.
  QTimer::singleShot(0, this, &StatusWindow::ProductionPass);
}

void StatusWindow::ProductionPass() {
  if (!m_loop) return;
  // The QPointer shows whether the window was deleted while the decoder waited; m_loop shows
  // whether a close ended the loop meanwhile.
  const QPointer<StatusWindow> self(this);
  const auto run = m_runDecoder;
  run();
  if (!self || !m_loop) return;
  m_s.RequestSequenceMenu(false);
  // The next pass starts from the event loop, so a close in between ends the loop.
  QTimer::singleShot(0, this, &StatusWindow::ProductionPass);
}

void StatusWindow::EndProductionLoop() {
  if (!m_loop) return;
  m_loop = false;
  // "&Refresh" is re-enabled only if automatic refresh is off.
  m_cmdRefresh->setEnabled(!m_s.modes.StatusUpdateOn);
  m_cmdUpdate->setEnabled(true);
  emit ProductionLoopEnded();
}

}  // namespace varno

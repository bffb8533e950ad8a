/*
 * Shows a frameless splash with the logo, name, version and maker lines, centred on the main
 * window, and closes it once the user moves on. Start installs event filters on the owner and on
 * the whole application. A key or a click, the owner being activated again after it lost focus, or
 * the 4000 ms single-shot timer each call close. The window then deletes itself.
 */
#include "app/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/about_box.h"
#include "app/helpers.h"

namespace varno {

frmSplash::frmSplash(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), m_owner(owner) {
  setObjectName(QStringLiteral("frmSplash"));
  // Closing deletes the window, so every close path also frees it, and the member timer goes with
  // it.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  const auto add = [&](const char* name, const QString& text, int pointSize, bool bold) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    if (pointSize > 0) f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    layout->addWidget(label);
  };
  auto* logo = new QLabel(this);
  logo->setPixmap(VarnoLogo(64));
  logo->setAlignment(Qt::AlignCenter);
  layout->addWidget(logo);
  add("lblProductName", QStringLiteral("Varno"), 22, true);
  add("lblProductInfo", QStringLiteral("Signal Monitor Communication Software"), 11, false);
  add("lblVersion", QStringLiteral("Version ") + ProgramVersionText(), 0, false);
  add("lblCopyright", QChar(0x00A9) + QLatin1Char(' ') + QLatin1String(kCopyrightLine), 0, false);
  add("lblCompany", QLatin1String(kMakerName), 0, true);
  add("lblSlogan", QLatin1String(kMakerSlogan), 0, false);
  setStyleSheet(QStringLiteral("frmSplash { border: 2px solid #404040; }"));

  m_timer.setSingleShot(true);
  m_timer.setInterval(4000);
  connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
}

void frmSplash::Start() {
  adjustSize();
  // When the owner is missing or hidden, the splash centres on the primary screen instead.
  const QRect ref = m_owner && m_owner->isVisible() ? m_owner->frameGeometry()
                                                    : QGuiApplication::primaryScreen()->geometry();
  move(ref.center() - rect().center());
  // A splash screen never takes the focus from the main window, so its first activation
  // does not count; the user coming back to it or clicking into it does.
  m_ownerWasInactive = false;
  if (m_owner) m_owner->installEventFilter(this);
  // The application-wide filter sees presses on any widget, so clicks on the labels or inside the
  // main window are caught too.
  qApp->installEventFilter(this);
  show();
  raise();
  m_timer.start();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
  (void)event;
  close();
}

void frmSplash::mousePressEvent(QMouseEvent* event) {
  (void)event;
  close();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_owner) {
    // The user brings the main window forward: the splash has done its job.
    if (event->type() == QEvent::WindowDeactivate) m_ownerWasInactive = true;
    if (event->type() == QEvent::WindowActivate && m_ownerWasInactive) close();
    return false;
  }
  // A press inside the splash closes it and is consumed. A press in the main window's widgets
  // closes the splash but still reaches its target.
  if (event->type() == QEvent::MouseButtonPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
      close();
      return true;
    }
    if (widget && m_owner && widget->window() == m_owner) close();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace varno

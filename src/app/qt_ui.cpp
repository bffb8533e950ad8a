/*
 * Implements the QtUi calls with Qt widgets. Message maps the program's Icon and Buttons values
 * onto a modal QMessageBox and maps the pressed button back to an Answer. SetBusy keeps a nesting
 * count so that only the outermost call sets or restores the wait cursor, and the destructor
 * unwinds any depth left. The gauge calls act only once AttachGauge has supplied the widgets.
 */
#include "app/qt_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/helpers.h"

namespace varno {

namespace {

QMessageBox::Icon BoxIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::None:
      break;
  }
  // Icon::None, and any value outside the enum, give no icon.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return QMessageBox::Ok;
    case Buttons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  // A value outside the enum falls back to a single OK button.
  return QMessageBox::Ok;
}

Answer ToAnswer(int button, Buttons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Retry:
      return Answer::Retry;
    case QMessageBox::Abort:
      return Answer::Abort;
    case QMessageBox::Ignore:
      return Answer::Ignore;
    default:
      break;
  }
  // The box was closed with Escape or its close button: the safe choice of each set.
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::AbortRetryIgnore:
      return Answer::Ignore;
    // OkCancel, YesNoCancel and RetryCancel all come here, so Escape on them answers Cancel.
    default:
      return Answer::Cancel;
  }
}

}  // namespace

// Pops every outstanding busy level, so the wait cursor pushed by SetBusy does not outlive this
// object.
QtUi::~QtUi() {
  while (m_busyDepth > 0) SetBusy(false);
}

Answer QtUi::Message(const QString& title, const QString& text, Icon icon, Buttons buttons) {
  QMessageBox box(BoxIcon(icon), title, ToLf(text), BoxButtons(buttons), m_parent);
  // The pointer is normal over a box even inside an exchange.
  const bool busy = m_busyDepth > 0;
  // An arrow cursor is pushed over the wait cursor and popped after exec, while the busy depth
  // stays unchanged.
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int button = box.exec();
  if (busy) QApplication::restoreOverrideCursor();
  return ToAnswer(button, buttons);
}

void QtUi::ShowResult(const QString& title, const QString& text) {
  Message(title, text, Icon::Information, Buttons::Ok);
}

void QtUi::SetBusy(bool busy) {
  if (busy) {
    // Only the step from 0 to 1 pushes the wait cursor, and only the step from 1 to 0 pops it. A
    // false call at depth 0 does nothing. Example: true, true, false leaves depth 1 with the wait
    // cursor still on.
    if (m_busyDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (m_busyDepth > 0) {
    if (--m_busyDepth == 0) QApplication::restoreOverrideCursor();
  }
}

void QtUi::ShowGauge(bool visible) {
  if (m_gaugeFrame) m_gaugeFrame->setVisible(visible);
}

void QtUi::SetGauge(int percent) {
  // The percent is clamped, so 130 shows 100 and -5 shows 0.
  if (m_gauge) m_gauge->setValue(std::clamp(percent, 0, 100));
}

void QtUi::EndProgram() {
  // Abort in the error box ends the program at once, even from inside a wait. Settings are
  // already on disk (every change is written immediately), so nothing is lost.
  std::fflush(nullptr);
  // _Exit skips destructors and atexit handlers, so fflush first writes out any buffered C stdio
  // output.
  std::_Exit(EXIT_SUCCESS);
}

void QtUi::AttachGauge(QWidget* frame, QProgressBar* gauge) {
  // The pointers are not owned here. ShowGauge and SetGauge test each one for null, so both do
  // nothing before this call.
  m_gaugeFrame = frame;
  m_gauge = gauge;
}

}  // namespace varno

// The desktop's side of the Ui seam: message boxes, the hourglass pointer and the receive
// gauge of the main window's toolbar.
#pragma once

#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include "app/ui.h"

namespace varno {

class QtUi : public Ui {
 public:
  ~QtUi() override;

  Answer Message(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
  void ShowResult(const QString& title, const QString& text) override;
  void SetBusy(bool busy) override;
  void ShowGauge(bool visible) override;
  void SetGauge(int percent) override;
  void EndProgram() override;

  // The gauge frame and its bar; either may go away with the main window.
  void AttachGauge(QWidget* frame, QProgressBar* gauge);
  // The window message boxes are centred on.
  void SetParentWindow(QWidget* parent) { m_parent = parent; }

  int BusyDepth() const { return m_busyDepth; }

 private:
  QPointer<QWidget> m_parent;
  QPointer<QWidget> m_gaugeFrame;
  QPointer<QProgressBar> m_gauge;
  // Hourglass requests nest (an exchange inside an operation that already shows it); the
  // override cursor is pushed once and popped once, so it never stays on by accident.
  int m_busyDepth = 0;
};

}  // namespace varno

// frmSplash: the start-up window with the program's name and version.
#pragma once

#include <QTimer>
#include <QWidget>

namespace varno {

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  // Owned by `owner` (the main window), whose activation closes it.
  explicit frmSplash(QWidget* owner);
  // Shows the window without blocking; it closes itself after 4000 ms.
  void Start();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_owner;
  QTimer m_timer;
  bool m_ownerWasInactive = false;
};

}  // namespace varno

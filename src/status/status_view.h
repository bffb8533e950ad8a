// The painted body of every status window: draws a StatusLayout, scaled to the widget so that
// a larger window reads from further away.
#pragma once

#include <QWidget>

#include "status/status_layout.h"

namespace varno {

class StatusView : public QWidget {
  Q_OBJECT
 public:
  explicit StatusView(QWidget* parent = nullptr);

  void SetLayout(StatusLayout layout);
  const StatusLayout& CurrentLayout() const { return m_layout; }
  // The flashing picture's phase: red or yellow.
  void SetFlashRed(bool red);
  bool FlashRed() const { return m_flashRed; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StatusLayout m_layout;
  bool m_flashRed = true;
};

}  // namespace varno

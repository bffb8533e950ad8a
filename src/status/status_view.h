// The painted body of the MMU status window: draws a MmuStatusLayout, scaled to the widget so
// that a larger window reads from further away.
#pragma once

#include <QWidget>

#include "status/mmu_status_layout.h"

namespace varno {

class MmuStatusView : public QWidget {
  Q_OBJECT
 public:
  explicit MmuStatusView(QWidget* parent = nullptr);

  void SetLayout(MmuStatusLayout layout);
  const MmuStatusLayout& CurrentLayout() const { return m_layout; }
  // The flashing picture's phase: red or yellow.
  void SetFlashRed(bool red);
  bool FlashRed() const { return m_flashRed; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MmuStatusLayout m_layout;
  bool m_flashRed = true;
};

}  // namespace varno

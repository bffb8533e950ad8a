/*
 * Sets the enabled state on the frame and each direct child in the same window, recursing into
 * children named "fra...". A null form or frame does nothing.
 */
#include "app/enable_frame.h"

#include <QWidget>

namespace varno {

void EnableFrame(QWidget* form, QWidget* frame, bool enabled) {
  if (!form || !frame) return;
  frame->setEnabled(enabled);
  for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->window() != form->window()) continue;
    if (child->objectName().startsWith(QLatin1String("fra")))
      EnableFrame(form, child, enabled);
    else
      child->setEnabled(enabled);
  }
}

}  // namespace varno

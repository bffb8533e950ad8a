/*
 * Filters a line edit's key presses, swallowing every printable key except a single digit.
 * Backspace, Ctrl or Alt combinations, keys without text, and keys whose first character is not
 * printable pass through. The filter is made a child of the edit, so it is destroyed along with
 * the edit.
 */
#include "app/digit_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace varno {

namespace {

class DigitKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Backspace) return false;
      const QString text = key->text();
      if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
      if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))
        return false;
      if (text[0].isPrint()) return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void AcceptDigitKeysOnly(QLineEdit* edit) { edit->installEventFilter(new DigitKeyFilter(edit)); }

}  // namespace varno

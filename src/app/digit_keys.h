// Text boxes that take numbers typed key by key.
#pragma once

class QLineEdit;

namespace varno {

// The box accepts the keys "0" to "9" and backspace; other printable keys are dropped.
// Navigation keys keep working, and a value set by the program is shown as it is.
void AcceptDigitKeysOnly(QLineEdit* edit);

}  // namespace varno

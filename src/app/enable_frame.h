// Enabling a group of controls together.
#pragma once

class QWidget;

namespace varno {

// Sets the frame's enabled state and that of every control whose container is the frame;
// a control named "fra..." is a nested frame and is walked the same way. `form` is the
// window the controls belong to (only controls of that window are touched).
void EnableFrame(QWidget* form, QWidget* frame, bool enabled);

}  // namespace varno

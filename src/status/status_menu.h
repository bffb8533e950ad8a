// Wires the main window's "&Get Status" item and its Status button to the status controller.
#pragma once

class QWidget;

namespace varno {

class Session;
class StatusController;

// mainWindow holds the actions by objectName: mnuGetStatus and tbrStatus. The item is enabled
// only for monitors whose status report exists in this build (after every identity parse);
// the button follows the link menus and triggers the item only while it is enabled.
void ConnectStatusMenu(StatusController& controller, Session& s, QWidget* mainWindow);

}  // namespace varno

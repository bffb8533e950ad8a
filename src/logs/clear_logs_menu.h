// Wires the main window's "&Clear Logs" items to the clear operation.
#pragma once

class QWidget;

namespace varno {

class Session;

// mainWindow holds the actions by objectName: mnuClearAllLogs (All Logs), mnuClearPrevFailLog,
// mnuClearAcLineLog, mnuClearManualResetLog, mnuClearConfigLog. The menu follows the link
// menus.
void ConnectClearLogsMenu(Session& session, QWidget* mainWindow);

}  // namespace varno

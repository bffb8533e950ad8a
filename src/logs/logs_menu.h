// Wires the main window's "&Get Logs" items and its Get Logs button to the logs controller.
#pragma once

class QWidget;

namespace varno {

class LogsController;

// mainWindow holds the actions by objectName: mnuGetAllLogs (All Logs), mnuGetPrevFailLog,
// mnuGetAcLineLog, mnuGetManualResetLog, mnuGetConfigLog, and the button tbrGetLogs, which
// runs "All &Logs" while it is enabled. The menu and the button follow the link menus.
void ConnectLogsMenu(LogsController& controller, QWidget* mainWindow);

}  // namespace varno

// Wires the main window's File menu items and its Open Log, Save Log and Print Log buttons
// to the document commands, and keeps their enabled state in step with the active window.
#pragma once

class QWidget;

namespace varno {

class DocumentManager;

// mainWindow holds the actions by objectName: mnuFile (the menu), mnuOpenFile,
// mnuSaveFileAs, mnuPrint, mnuConfigReport, tbrOpenLog, tbrSaveLog, tbrPrintLog.
// Configuration Report stays grey until the configuration editors mark it implemented.
void ConnectFileMenu(DocumentManager& documents, QWidget* mainWindow);

}  // namespace varno

/*
 * Looks up the File menu's actions on the main window by object name, connects the four commands
 * to DocumentManager, and recomputes the enabled state of Save, Print and Report whenever the File
 * menu opens or the manager signals ActiveDocumentChanged.
 */
#include "docs/file_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "app/main_window.h"
#include "docs/document_manager.h"

namespace varno {

void ConnectFileMenu(DocumentManager& documents, QWidget* mainWindow) {
  const auto item = [mainWindow](const char* name) {
    return mainWindow->findChild<QAction*>(QLatin1String(name));
  };
  QAction* open = item("mnuOpenFile");
  QAction* save = item("mnuSaveFileAs");
  QAction* print = item("mnuPrint");
  QAction* report = item("mnuConfigReport");
  QAction* openButton = item("tbrOpenLog");
  QAction* saveButton = item("tbrSaveLog");
  QAction* printButton = item("tbrPrintLog");
  // Configuration Report is left out of this list; Open and the Open Log button are enabled here
  // once and the update below never touches them.
  for (QAction* a : {open, save, print, openButton, saveButton, printButton}) MarkImplemented(a);
  SetItemEnabled(open, true);
  SetItemEnabled(openButton, true);

  DocumentManager* docs = &documents;
  if (open) QObject::connect(open, &QAction::triggered, docs, &DocumentManager::OpenFile);
  if (save) QObject::connect(save, &QAction::triggered, docs, &DocumentManager::SaveFileAs);
  if (print) QObject::connect(print, &QAction::triggered, docs, &DocumentManager::Print);
  if (report) {
    QObject::connect(report, &QAction::triggered, docs, &DocumentManager::ConfigurationReport);
  }

  // Copies the action pointers and is connected with docs as context, so the connections end with
  // the manager; the call at the end sets the state before any signal.
  const auto update = [=] {
    SetItemEnabled(save, docs->CanSave());
    SetItemEnabled(saveButton, docs->CanSave());
    SetItemEnabled(print, docs->CanPrint());
    SetItemEnabled(printButton, docs->CanPrint());
    SetItemEnabled(report, docs->CanReport());
  };
  if (QMenu* file = mainWindow->findChild<QMenu*>(QStringLiteral("mnuFile")))
    QObject::connect(file, &QMenu::aboutToShow, docs, update);
  QObject::connect(docs, &DocumentManager::ActiveDocumentChanged, docs, update);
  update();
}

}  // namespace varno

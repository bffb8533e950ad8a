#include "logs/logs_menu.h"

#include <QAction>
#include <QWidget>

#include "app/main_window.h"
#include "logs/logs_controller.h"

namespace varno {

void ConnectLogsMenu(LogsController& controller, QWidget* mainWindow) {
  const struct {
    const char* name;
    int index;  // the item's index in the Get Logs menu
  } kItems[] = {{"mnuGetAllLogs", 0},
                {"mnuGetPrevFailLog", 2},
                {"mnuGetAcLineLog", 3},
                {"mnuGetManualResetLog", 4},
                {"mnuGetConfigLog", 5}};
  LogsController* c = &controller;
  for (const auto& item : kItems) {
    QAction* a = mainWindow->findChild<QAction*>(QLatin1String(item.name));
    if (!a) continue;
    MarkImplemented(a);
    SetItemEnabled(a, true);
    QObject::connect(a, &QAction::triggered, c, [c, index = item.index] { c->GetLogs(index); });
  }
  // The button triggers "All &Logs" itself; it only needs to count as built.
  MarkImplemented(mainWindow->findChild<QAction*>(QStringLiteral("tbrGetLogs")));
}

}  // namespace varno

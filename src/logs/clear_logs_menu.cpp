#include "logs/clear_logs_menu.h"

#include <QAction>
#include <QWidget>
#include <memory>

#include "app/main_window.h"
#include "logs/clear_logs.h"

namespace varno {

void ConnectClearLogsMenu(Session& session, QWidget* mainWindow) {
  const struct {
    const char* name;
    int index;  // the item's index in the Clear Logs menu
  } kItems[] = {{"mnuClearAllLogs", 0},
                {"mnuClearPrevFailLog", 2},
                {"mnuClearAcLineLog", 3},
                {"mnuClearManualResetLog", 4},
                {"mnuClearConfigLog", 5}};
  // A click queued while an acknowledgement is awaited must not start a second clear inside
  // the first.
  auto running = std::make_shared<bool>(false);
  Session* s = &session;
  for (const auto& item : kItems) {
    QAction* a = mainWindow->findChild<QAction*>(QLatin1String(item.name));
    if (!a) continue;
    MarkImplemented(a);
    SetItemEnabled(a, true);
    QObject::connect(a, &QAction::triggered, mainWindow, [s, running, index = item.index] {
      if (*running) return;
      *running = true;
      ClearLogs(*s, index);
      *running = false;
    });
  }
}

}  // namespace varno

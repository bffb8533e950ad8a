/*
 * Finds the Get Status item and the Status button by object name and wires the item to GetStatus.
 * It sets the item's enabled state now and again after every identity parse; without the item
 * nothing is wired.
 */
#include "status/status_menu.h"

#include <QAction>
#include <QWidget>

#include "app/main_window.h"
#include "app/session.h"
#include "status/status_controller.h"

namespace varno {

void ConnectStatusMenu(StatusController& controller, Session& s, QWidget* mainWindow) {
  QAction* item = mainWindow->findChild<QAction*>(QStringLiteral("mnuGetStatus"));
  QAction* button = mainWindow->findChild<QAction*>(QStringLiteral("tbrStatus"));
  if (!item) return;
  MarkImplemented(item);
  MarkImplemented(button);
  QObject::connect(item, &QAction::triggered, &controller, &StatusController::GetStatus);
  StatusController* c = &controller;
  const auto update = [item, c] { SetItemEnabled(item, c->Available()); };
  QObject::connect(&s, &Session::IdentityParsed, c, update);
  update();
}

}  // namespace varno

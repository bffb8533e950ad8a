// varno: the desktop program.
#include <QApplication>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/qt_ui.h"
#include "app/session.h"
#include "app/settings.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("varno"));
  QApplication::setApplicationDisplayName(QStringLiteral("Varno"));

  // ui is declared first so it is destroyed last, after the session and window that use it; the
  // window gets its parent and gauge only once built.
  varno::QtUi ui;
  varno::Session session(ui);
  varno::SettingsStore store;
  varno::frmMain window(session, store);
  ui.SetParentWindow(&window);
  ui.AttachGauge(window.GaugeFrame(), window.Gauge());

  QStringList arguments = QApplication::arguments();
  // Drops the program path so ParseArguments sees only the user's arguments.
  arguments.removeFirst();
  window.StartUp(varno::ParseArguments(arguments));
  return QApplication::exec();
}

/*
 * Defines the varno-cli command table and name lookup. Each entry gives the name, the usage and
 * summary shown by --help, whether the link must be opened first, and the function to run. main
 * finds the entry with FindCommand and calls its run with a Context. Each command returns 0 when a
 * result was shown and 1 otherwise.
 */
#include "cli_commands.h"

#include <QTextStream>

#include "app/identity.h"
#include "app/session.h"
#include "cli_ui.h"

namespace varno::cli {

namespace {

int Identify(Context& c) {
  const auto text = AboutMonitorText(c.session);
  if (!text) return kExitNoResult;
  c.ui.ShowResult(QStringLiteral("About Monitor"), *text);
  return kExitResult;
}

int MonitorId(Context& c) {
  GetMonitorID(c.session, /*displayMode=*/true);
  // GetMonitorID returns nothing usable here, so success is judged by whether it made the Ui show
  // a result.
  return c.ui.ProducedResult() ? kExitResult : kExitNoResult;
}

}  // namespace

int PrintToPdf(Context& c);        // cmd_print.cpp
int GetLogsCommand(Context& c);    // cmd_logs.cpp
int ClearLogsCommand(Context& c);  // cmd_clear.cpp
int StatusCommand(Context& c);     // cmd_status.cpp
const char* StatusSummary();       // cmd_status.cpp

// Later capabilities add their commands here, each implemented in a file of its own.
const std::vector<Command>& Commands() {
  // The table is built once, on first use, so StatusSummary runs then. Pointers returned by
  // FindCommand stay valid for the rest of the program.
  static const std::vector<Command> kCommands = {
      {"identify", "identify", "\"About Monitor\": prints its text", true, Identify},
      {"monitor-id", "monitor-id", "\"Get Monitor ID\" with display: prints its text", true,
       MonitorId},
      {"logs", "logs [all|pf|ac|mr|cf] [--out DIR]",
       "\"Get Logs\": prints each document (=== caption ===, then its text); --out also saves "
       "each as a .log file",
       true, GetLogsCommand},
      {"clear", "clear all|pf|ac|mr|cf",
       "\"Clear Logs\": empties the log(s) and prints the result; asks first, so nothing is "
       "sent without --yes",
       true, ClearLogsCommand},
      {"print", "print FILE.log --pdf OUT.pdf", "prints a saved document to PDF", false,
       PrintToPdf},
      {"status", "status [--watch SECONDS]", StatusSummary(), true, StatusCommand},
  };
  return kCommands;
}

const Command* FindCommand(const QString& name) {
  // Exact, case-sensitive comparison; the first matching entry wins.
  for (const Command& c : Commands())
    if (name == QLatin1String(c.name)) return &c;
  return nullptr;
}

int ArgumentError(const QString& why) {
  QTextStream(stderr) << "varno-cli: " << why << "\nTry varno-cli --help\n";
  return kExitUsage;
}

}  // namespace varno::cli

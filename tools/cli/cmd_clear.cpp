// varno-cli clear all|pf|ac|mr|cf: the Clear Logs menu without windows. The question is
// answered by --yes; without it the answer is Cancel and nothing is sent to the monitor.
#include <QString>
#include <QStringList>

#include "cli_commands.h"
#include "logs/clear_logs.h"

namespace varno::cli {

int ClearLogsCommand(Context& c) {
  // Positions as in the Clear Logs menu; index 1 is its separator.
  const QStringList names = {QStringLiteral("all"), QString(),
                             QStringLiteral("pf"),  QStringLiteral("ac"),
                             QStringLiteral("mr"),  QStringLiteral("cf")};
  if (c.args.size() != 1 || c.args[0].isEmpty() || !names.contains(c.args[0]))
    return ArgumentError(QStringLiteral("clear takes one of all, pf, ac, mr, cf"));
  const QList<LogKind> cleared = ClearLogs(c.session, static_cast<int>(names.indexOf(c.args[0])));
  return cleared.isEmpty() ? kExitNoResult : kExitResult;
}

}  // namespace varno::cli

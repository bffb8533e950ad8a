// varno-cli status [--watch SECONDS]: "&Get Status" as text, once or repeatedly.
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include "app/session.h"
#include "cli_commands.h"
#include "cli_ui.h"
#include "status/status_request.h"
#include "status/status_text.h"

namespace varno::cli {

namespace {

// Builds the help summary for status: a description, then each line of both text layouts indented
// by six spaces.
QByteArray SummaryText() {
  QString text = QStringLiteral(
      "\"&Get Status\": prints the decoded status as text\n"
      "    --watch repeats it every SECONDS (0.1 to 3600) until a request fails; the\n"
      "    reports are separated by an empty line. Exit 1 when a request fails, or when\n"
      "    the monitor's family has no status report in this version.\n"
      "    MMU family and small monitors, lines:\n");
  for (const QString& line : MmuStatusTextLayout().split(u'\n', Qt::SkipEmptyParts))
    text += QStringLiteral("      ") + line + u'\n';
  text += QStringLiteral(
      "    Conflict monitors (Model 210 style, Orval style, and the short status of comm\n"
      "    version 36 or less), lines:\n");
  for (const QString& line : ConflictStatusTextLayout().split(u'\n', Qt::SkipEmptyParts))
    text += QStringLiteral("      ") + line + u'\n';
  // Drops the final newline; whoever prints the summary adds its own line break.
  text.chop(1);
  return text.toUtf8();
}

// Waits without spinning.
void Sleep(int ms) {
  // Runs a local event loop rather than blocking, so Qt keeps delivering socket and timer events
  // during the wait.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

const char* StatusSummary() {
  // A static QByteArray keeps the returned pointer valid for the program's lifetime, because the
  // command table stores it as a const char*.
  static const QByteArray text = SummaryText();
  return text.constData();
}

int StatusCommand(Context& c) {
  int watchMs = 0;
  for (int i = 0; i < c.args.size(); ++i) {
    const QString& a = c.args[i];
    if (a == QLatin1String("--help")) {
      QTextStream(stdout) << "varno-cli status [--watch SECONDS]\n"
                          << QString::fromUtf8(StatusSummary()) << '\n';
      return kExitResult;
    }
    // Any argument other than --watch followed by a value is a usage error. If --watch is
    // repeated, the last value is used.
    if (a != QLatin1String("--watch") || i + 1 >= c.args.size())
      return ArgumentError(QStringLiteral("status takes [--watch SECONDS]"));
    bool ok = false;
    const double seconds = c.args[++i].toDouble(&ok);
    if (!ok || seconds < 0.1 || seconds > 3600)
      return ArgumentError(QStringLiteral("--watch needs 0.1 to 3600 seconds"));
    // Rounds to the nearest millisecond: 0.1 gives 100 and 2.5 gives 2500. The 0.1 s minimum keeps
    // watchMs above 0, which would mean "once".
    watchMs = static_cast<int>(seconds * 1000 + 0.5);
  }

  StatusTrigger trigger = StatusTrigger::Menu;
  for (bool first = true;; first = false) {
    const StatusResult r = GetStatus(c.session, trigger, nullptr);
    if (r.outcome == StatusOutcome::NotAvailable) {
      QTextStream(stderr) << "varno-cli: the status report of this monitor family is not "
                             "available in this version\n";
      return kExitNoResult;
    }
    // Any other outcome than Decoded, such as a failed or cancelled request, ends with 1, even
    // after earlier reports were printed in watch mode.
    if (r.outcome != StatusOutcome::Decoded) return kExitNoResult;
    QString text = r.choice.decoder == StatusDecoder::Mmu
                       ? FormatMmuStatusText(r.mmu, r.caption)
                       : FormatConflictStatusText(r.conflict, r.caption);
    // Separates reports after the first with an empty line.
    if (!first) text.prepend(u'\n');
    c.ui.ShowResult(QStringLiteral("Monitor Status"), text);
    if (watchMs == 0) return kExitResult;
    // Later requests follow the refresh timer's rules, without the hourglass.
    trigger = StatusTrigger::RefreshTimer;
    // Sets the session's StatusUpdateOn mode before the refresh-timer requests that follow.
    c.session.modes.StatusUpdateOn = true;
    Sleep(watchMs);
  }
}

}  // namespace varno::cli

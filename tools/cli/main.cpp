// varno-cli: the engine without windows, for scripted collection and for tests.
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <optional>

#include "app/session.h"
#include "cli_commands.h"
#include "cli_ui.h"
#include "link/connection.h"
#include "link/serial_transport.h"

namespace {

using varno::cli::kExitNoResult;
using varno::cli::kExitResult;
using varno::cli::kExitUsage;

// Help text; the %COMMANDS% line is replaced by the usage and summary of every table entry when
// --help is handled.
const char* const kHelp = R"(varno-cli [LINK] [ANSWERS] COMMAND [ARGS]

Talks to one traffic-signal monitor without windows and prints what the desktop
program would show.

LINK:    --tcp HOST:PORT | --serial DEVICE [--settings "9600,E,8,1"]
         --rx-timeout SECONDS (1 to 50, default 1)   --short-block   --actra
         (--actra makes the default serial settings "1200,N,8,1")
ANSWERS: --comm-retries N  answer Retry N times in the "Communications Error" box,
                           then Cancel (default 0)
         --yes             answer Yes/OK to every question (default No/Cancel)
OTHER:   --verbose         progress and diagnostics on stderr
         --help            this text

COMMANDS:
%COMMANDS%
OUTPUT:  stdout: the result text the desktop program would show, LF line ends
         stderr: every other message box as "[" + title + "] " + text, and nothing else
                 (progress and diagnostics only with --verbose)
         exit 0 result produced, 1 ended without result (cancelled, no answer, refused),
              2 wrong usage

The link is opened once and only the command's own exchanges are run.
)";

// Holds everything parsed from the command line. An empty tcpHost and an empty serialDevice both
// mean "not given".
struct Options {
  QString tcpHost;
  int tcpPort = 0;
  QString serialDevice;
  QString settings;
  int rxTimeoutSeconds = 1;
  bool shortBlock = false;
  bool actra = false;
  bool verbose = false;
  varno::cli::Answers answers;
  QString command;
  QStringList args;
};

int Usage(const QString& why) {
  QTextStream err(stderr);
  err << "varno-cli: " << why << "\nTry varno-cli --help\n";
  return kExitUsage;
}

// Returns an exit code when the arguments end the run (help, usage error).
std::optional<int> ParseArguments(const QStringList& argv, Options* o) {
  // Starts at 1 to skip the program name.
  for (int i = 1; i < argv.size(); ++i) {
    const QString& a = argv[i];
    // Consumes the next argument as the option's value and advances i past it; it fails when the
    // option is last.
    auto value = [&](QString* out) {
      if (i + 1 >= argv.size()) return false;
      *out = argv[++i];
      return true;
    };
    // Takes an integer value in lo..hi. Non-numbers and out-of-range values fail, so "--rx-timeout
    // 0" is a usage error.
    auto number = [&](int lo, int hi, int* out) {
      QString v;
      bool ok = false;
      if (!value(&v)) return false;
      const int n = v.toInt(&ok);
      if (!ok || n < lo || n > hi) return false;
      *out = n;
      return true;
    };
    // After the command name, every argument, even one like --help, is passed to the command
    // unchanged.
    if (!o->command.isEmpty()) {
      o->args << a;
    } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      QString commands;
      for (const varno::cli::Command& c : varno::cli::Commands())
        commands += QStringLiteral("  %1\n      %2\n")
                        .arg(QString::fromLatin1(c.usage), QString::fromLatin1(c.summary));
      QTextStream(stdout) << QString::fromLatin1(kHelp).replace(QStringLiteral("%COMMANDS%\n"),
                                                                commands + QLatin1Char('\n'));
      return kExitResult;
    } else if (a == QLatin1String("--tcp")) {
      QString v;
      if (!value(&v)) return Usage("--tcp needs HOST:PORT");
      // Splits at the last colon so the host may itself contain colons. Because colon must be
      // above 0, the host cannot be empty. "localhost:4001" gives host "localhost" and port 4001.
      // With ":4001", ok stays false and the argument is rejected.
      const int colon = v.lastIndexOf(QLatin1Char(':'));
      bool ok = false;
      const int port = colon > 0 ? v.mid(colon + 1).toInt(&ok) : 0;
      if (!ok || port < 1 || port > 65535)
        return Usage("--tcp needs HOST:PORT with a port of 1 to 65535");
      o->tcpHost = v.left(colon);
      o->tcpPort = port;
    } else if (a == QLatin1String("--serial")) {
      if (!value(&o->serialDevice)) return Usage("--serial needs a device");
    } else if (a == QLatin1String("--settings")) {
      // The settings are parsed only to reject bad text early; the text itself is stored and used.
      varno::SerialSettings s;
      if (!value(&o->settings) || !varno::SerialSettings::Parse(o->settings, &s))
        return Usage("--settings needs a text such as \"9600,E,8,1\"");
    } else if (a == QLatin1String("--rx-timeout")) {
      if (!number(1, 50, &o->rxTimeoutSeconds)) return Usage("--rx-timeout needs 1 to 50 seconds");
    } else if (a == QLatin1String("--short-block")) {
      o->shortBlock = true;
    } else if (a == QLatin1String("--actra")) {
      o->actra = true;
    } else if (a == QLatin1String("--comm-retries")) {
      if (!number(0, 1000, &o->answers.commRetries)) return Usage("--comm-retries needs a count");
    } else if (a == QLatin1String("--yes")) {
      o->answers.yes = true;
    } else if (a == QLatin1String("--verbose")) {
      o->verbose = true;
    } else if (a.startsWith(QLatin1String("-"))) {
      return Usage("unknown option " + a);
    } else {
      // The first argument that is not an option is the command name.
      o->command = a;
    }
  }
  if (o->command.isEmpty()) return Usage("no command given");
  const varno::cli::Command* c = varno::cli::FindCommand(o->command);
  if (!c) return Usage("unknown command " + o->command);
  // A command that needs the link must get exactly one of --tcp or --serial; giving both or
  // neither fails. Commands such as print accept neither.
  if (c->needsLink && o->tcpHost.isEmpty() == o->serialDevice.isEmpty())
    return Usage("give exactly one link: --tcp HOST:PORT or --serial DEVICE");
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("varno"));
  Options o;
  if (const auto code = ParseArguments(QCoreApplication::arguments(), &o)) return *code;

  // The dereference relies on ParseArguments having already found this command.
  const varno::cli::Command& command = *varno::cli::FindCommand(o.command);
  varno::cli::CliUi ui(o.answers);
  varno::Session session(ui);
  session.modes.ShortBlockMode = o.shortBlock;
  session.modes.ActraMode = o.actra;
  // The timeout is checked as 1 to 50 seconds and stored here in milliseconds.
  session.link.RxTimeoutMs = o.rxTimeoutSeconds * 1000;
  QTextStream err(stderr);
  // Without --tcp the serial fields are filled, even for a command that does not open the link.
  if (!o.tcpHost.isEmpty()) {
    session.ConnectionType = varno::kConnectionTcp;
    session.IpAddress = o.tcpHost;
    session.IpPort = o.tcpPort;
  } else {
    session.ConnectionType = varno::kConnectionSerial;
    session.PortName = o.serialDevice;
    // Explicit --settings wins; otherwise --actra picks 1200,N,8,1, and the default is 9600,E,8,1.
    session.PortSettings = !o.settings.isEmpty() ? o.settings
                           : o.actra             ? QStringLiteral("1200,N,8,1")
                                                 : QStringLiteral("9600,E,8,1");
  }
  if (command.needsLink) {
    if (o.verbose) err << "connecting\n" << Qt::flush;
    // Opens without a probe, so only the command's own exchanges reach the monitor.
    if (!varno::OpenPort(session, /*probe=*/false)) {
      if (o.verbose) err << "the link did not open\n" << Qt::flush;
      return kExitNoResult;
    }
    if (o.verbose) err << "connected\n" << Qt::flush;
  }
  varno::cli::Context context{session, ui, o.args, o.verbose};
  const int code = command.run(context);
  // Closes the session's active transport whatever the command's outcome, before main returns the
  // command's exit code.
  session.ActiveTransport().Close();
  return code;
}

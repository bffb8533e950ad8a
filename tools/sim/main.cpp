// varno-sim: a traffic-signal cabinet monitor on a TCP port or a pseudo-terminal.
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <memory>

#include "pty_front_end.h"
#include "sim_options.h"
#include "tcp_front_end.h"

namespace {

int g_signalFd[2] = {-1, -1};

void OnSignal(int) {
  const char c = 1;
  // Nothing else is safe in a signal handler; the event loop picks the byte up.
  [[maybe_unused]] ssize_t n = ::write(g_signalFd[1], &c, 1);
}

// SIGINT, SIGTERM and SIGHUP end the event loop, so destructors run and the pty link goes away.
std::unique_ptr<QSocketNotifier> QuitOnSignals() {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalFd) != 0) return nullptr;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);
  auto notifier = std::make_unique<QSocketNotifier>(g_signalFd[0], QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
    char c;
    [[maybe_unused]] ssize_t n = ::read(g_signalFd[0], &c, 1);
    QCoreApplication::quit();
  });
  return notifier;
}

int Fail(const QString& text) {
  std::fprintf(stderr, "varno-sim: %s\n", qPrintable(text));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("varno-sim"));
  // Replies to a client that went away must not kill the simulator.
  ::signal(SIGPIPE, SIG_IGN);

  varno::sim::SimOptions options;
  const varno::sim::ParseResult parsed = varno::sim::ParseSimOptions(app.arguments(), &options);
  if (parsed.HelpRequested) {
    std::fputs(qPrintable(varno::sim::SimHelpText()), stdout);
    return 0;
  }
  if (!parsed.Error.isEmpty()) {
    std::fprintf(stderr, "varno-sim: %s\nTry 'varno-sim --help'.\n", qPrintable(parsed.Error));
    return 2;
  }

  const auto signalNotifier = QuitOnSignals();
  varno::sim::SimMonitor monitor(options.Profile, options.Faults);
  std::unique_ptr<QObject> frontEnd;
  if (options.TcpPort >= 0) {
    auto tcp = std::make_unique<varno::sim::TcpFrontEnd>(monitor, options.Session);
    if (!tcp->Listen(options.ListenAddress, options.TcpPort)) return Fail(tcp->ErrorText());
    std::printf("varno-sim listening on tcp %s:%u\n", qPrintable(options.ListenAddress),
                tcp->Port());
    frontEnd = std::move(tcp);
  } else {
    auto pty = std::make_unique<varno::sim::PtyFrontEnd>(monitor, options.Session);
    if (!pty->Open(options.PtyLink)) return Fail(pty->ErrorText());
    std::printf("varno-sim listening on pty %s\n", qPrintable(options.PtyLink));
    if (options.Session.Verbose)
      std::fprintf(stderr, "varno-sim: %s -> %s\n", qPrintable(options.PtyLink),
                   qPrintable(pty->SlavePath()));
    frontEnd = std::move(pty);
  }
  std::fflush(stdout);
  const int rc = app.exec();
  frontEnd.reset();
  return rc;
}

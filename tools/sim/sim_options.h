// The simulator's command line, parsed into a plain struct.
#pragma once

#include <QString>
#include <QStringList>

#include "sim_monitor.h"
#include "sim_session.h"

namespace varno::sim {

struct SimOptions {
  SimProfile Profile;
  SimFaults Faults;
  SessionSettings Session;
  // Exactly one front end: a TCP port (0 picks a free one) or a pseudo-terminal link path.
  int TcpPort = -1;
  QString ListenAddress = QStringLiteral("127.0.0.1");
  QString PtyLink;
};

struct ParseResult {
  bool HelpRequested = false;
  // Empty on success.
  QString Error;
};

// `args` starts with the program name, as QCoreApplication::arguments() gives it.
ParseResult ParseSimOptions(const QStringList& args, SimOptions* out);
QString SimHelpText();

}  // namespace varno::sim

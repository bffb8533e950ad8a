// Runs varno-sim and varno-cli as real processes for end-to-end tests.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace varno::test {

QString BinPath(const QString& program);

// A running simulator; stopped when destroyed.
class SimProcess {
 public:
  // Starts varno-sim with `args` (plus "--tcp 0" unless a front end is given) and waits for
  // its "listening" line. `ok()` tells whether it came up.
  explicit SimProcess(QStringList args);
  ~SimProcess();
  bool ok() const { return m_ok; }
  int port() const { return m_port; }
  QString tcpAddress() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
  QString output() const { return m_output; }

 private:
  std::unique_ptr<QProcess> m_process;
  bool m_ok = false;
  int m_port = 0;
  QString m_output;
};

struct CliRun {
  int exitCode = -1;
  QString out;
  QString err;
  qint64 elapsedMs = 0;
};

// Runs varno-cli to its end (killed after `timeoutMs`; exitCode is then -1).
CliRun RunCli(const QStringList& args, int timeoutMs = 60000);

// The command frames a simulator wrote into its trace file, one per line.
QStringList TraceLines(const QString& traceFile);

}  // namespace varno::test

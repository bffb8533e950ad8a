/*
 * Launches varno-sim and varno-cli from VARNO_BIN_DIR as child processes. SimProcess starts the
 * simulator and scans its stdout until the listening line appears, taking the TCP port from it. On
 * destruction it stops the process, first asking it to end and then killing it. RunCli runs the
 * client to completion with a deadline, and TraceLines reads back the frames the simulator logged.
 */
#include "sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

namespace varno::test {

QString BinPath(const QString& program) {
  return QStringLiteral(VARNO_BIN_DIR "/") + program;
}

SimProcess::SimProcess(QStringList args) : m_process(std::make_unique<QProcess>()) {
  // Port 0 lets the simulator choose a free port; the chosen port is read back from the listening
  // line.
  if (!args.contains(QStringLiteral("--tcp")) && !args.contains(QStringLiteral("--pty")))
    args << QStringLiteral("--tcp") << QStringLiteral("0");
  // stderr is forwarded rather than captured, so only stdout is searched for the listening line.
  m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process->start(BinPath(QStringLiteral("varno-sim")), args);
  if (!m_process->waitForStarted(10000)) return;
  static const QRegularExpression kListening(
      QStringLiteral("varno-sim listening on (tcp [0-9.]+:(\\d+)|pty \\S+)"));
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 10000) {
    // If nothing arrives and the process has exited, this returns with m_ok still false. If it is
    // merely quiet, the loop keeps polling until 10 s have passed.
    if (!m_process->waitForReadyRead(200) && m_process->state() != QProcess::Running) return;
    m_output += QString::fromLocal8Bit(m_process->readAllStandardOutput());
    const auto m = kListening.match(m_output);
    if (m.hasMatch()) {
      // For a pty front end, group 2 does not match, so the port stays 0.
      m_port = m.captured(2).toInt();
      m_ok = true;
      return;
    }
  }
}

SimProcess::~SimProcess() {
  if (m_process->state() != QProcess::NotRunning) {
    m_process->terminate();
    // Ends with a kill if the process ignores terminate for 3 s.
    if (!m_process->waitForFinished(3000)) m_process->kill();
    m_process->waitForFinished(3000);
  }
}

CliRun RunCli(const QStringList& args, int timeoutMs) {
  CliRun run;
  QProcess p;
  QElapsedTimer t;
  t.start();
  p.start(BinPath(QStringLiteral("varno-cli")), args);
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(3000);
    run.exitCode = -1;
  } else {
    // -1 means killed at the deadline and -2 means a crash, so neither can be mistaken for the
    // client's own exit codes.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  }
  run.elapsedMs = t.elapsed();
  run.out = QString::fromLocal8Bit(p.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(p.readAllStandardError());
  return run;
}

QStringList TraceLines(const QString& traceFile) {
  QFile f(traceFile);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // The text is read as Latin-1 and split on '\n' with empty lines dropped. An unreadable or
  // missing file gives an empty list.
  return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace varno::test

// What the benchmarks share: a Ui that treats every box as a failure, the process's CPU time,
// and a paced simulator started on loopback.
#pragma once

#include <sys/resource.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/ui.h"

namespace varno::bench {

constexpr int kBitsPerByte = 11;  // 9600,E,8,1: start, 8 data, parity, stop

// Every box is a failure here: count it and give up on the exchange.
class BenchUi : public Ui {
 public:
  explicit BenchUi(const char* program) : m_program(program) {}
  Answer Message(const QString& title, const QString& text, Icon, Buttons) override {
    std::fprintf(stderr, "%s: [%s] %s\n", m_program, qPrintable(title), qPrintable(text));
    ++boxes;
    return Answer::Cancel;
  }
  void ShowResult(const QString&, const QString&) override {}
  void EndProgram() override { std::exit(3); }
  int boxes = 0;

 private:
  const char* m_program;
};

inline double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Starts varno-sim on a free TCP port, paced at `baud` with 9600,E,8,1-style bytes, plus
// `extraArgs`. Returns the port, or 0 (with a message) when it did not come up.
inline int StartPacedSim(QProcess& sim, const QString& simPath, int baud,
                         const QStringList& extraArgs, const char* program) {
  sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  sim.start(simPath, QStringList{"--tcp", "0", "--baud", QString::number(baud), "--settings",
                                 QStringLiteral("%1,E,8,1").arg(baud)} +
                         extraArgs);
  static const QRegularExpression kListening(QStringLiteral("listening on tcp [0-9.]+:(\\d+)"));
  QString banner;
  while (sim.waitForReadyRead(10000)) {
    banner += QString::fromLocal8Bit(sim.readAllStandardOutput());
    const auto m = kListening.match(banner);
    if (m.hasMatch()) return m.captured(1).toInt();
  }
  std::fprintf(stderr, "%s: %s did not start\n", program, qPrintable(simPath));
  return 0;
}

}  // namespace varno::bench

// Wire efficiency of the exchange against varno-sim on a paced wire.
//
// Starts varno-sim (TCP on loopback, paced at the given baud rate), then runs through the
// engine's Link::Exchange on a TcpTransport:
//   identity  N exchanges of command 140 with an 8-byte reply
//   bulk      M exchanges of command 148, a counted response of 255 records of 274 bytes
// and prints, for each, the bytes on the wire both ways, the time they need on the wire, the
// elapsed time, elapsed / wire, and the client's CPU time / elapsed time.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/run_modes.h"
#include "app/ui.h"
#include "bench_support.h"
#include "link/frame.h"
#include "link/link.h"
#include "link/tcp_transport.h"

namespace {

using varno::bench::CpuSeconds;
using varno::bench::kBitsPerByte;

// These two values go to the simulator as its bulk record count and length, and also set the bulk
// reply length the run expects: 8 + 255 × 274 + 1 = 69,879 bytes.
constexpr int kBulkRecords = 255;
constexpr int kBulkRecordLength = 274;

// One row of the table. `ok` starts true and is cleared by the first failed exchange. `exchanges`
// counts only exchanges that succeeded, and the byte counts cover only those.
struct Result {
  const char* name;
  int exchanges = 0;
  qint64 bytesOut = 0;
  qint64 bytesIn = 0;
  double wireSeconds = 0;
  double elapsedSeconds = 0;
  double cpuSeconds = 0;
  double elapsedTarget = 0;
  bool ok = true;
};

// The frame is built once and exchanged `count` times, stopping at the first failure. `h` and `r`
// go to Exchange unchanged. Wire time is the bytes both ways at 11 bits each, divided by the baud
// rate. For one bulk reply at 9600 baud that is 69,879 × 11 / 9600 ≈ 80.07 s inbound.
Result Run(varno::Link& link, const char* name, int count, uint8_t code, int h, int r,
           qint64 expectedLength, int baud, double elapsedTarget) {
  Result res;
  res.name = name;
  res.elapsedTarget = elapsedTarget;
  const QByteArray command = varno::BuildFrame(code);
  const double cpu0 = CpuSeconds();
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < count; ++i) {
    // A reply of any length other than `expectedLength` counts as a failure, even when Exchange
    // returns true.
    if (!link.Exchange(command, h, r) || link.RxBuffer.size() != expectedLength) {
      std::fprintf(stderr, "wire_bench: %s exchange %d failed (%lld bytes)\n", name, i + 1,
                   static_cast<long long>(link.RxBuffer.size()));
      res.ok = false;
      break;
    }
    ++res.exchanges;
    res.bytesOut += command.size();
    res.bytesIn += link.RxBuffer.size();
  }
  // The elapsed and CPU times also include the failed attempt, but its bytes are not added to the
  // wire time.
  res.elapsedSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  res.cpuSeconds = CpuSeconds() - cpu0;
  res.wireSeconds =
      static_cast<double>(res.bytesOut + res.bytesIn) * kBitsPerByte / static_cast<double>(baud);
  return res;
}

int Usage() {
  std::fprintf(stderr,
               "usage: wire_bench [--sim PATH] [--baud 9600] [--identity 200] [--bulk 20]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString simPath = QCoreApplication::applicationDirPath() + QStringLiteral("/varno-sim");
  int baud = 9600, identityCount = 200, bulkCount = 20;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    // Every option takes a value, so an option with nothing after it gets the usage message.
    if (i + 1 >= args.size()) return Usage();
    const QString& a = args[i];
    const QString v = args[++i];
    if (a == QLatin1String("--sim"))
      simPath = v;
    else if (a == QLatin1String("--baud"))
      baud = v.toInt();
    else if (a == QLatin1String("--identity"))
      identityCount = v.toInt();
    else if (a == QLatin1String("--bulk"))
      bulkCount = v.toInt();
    else
      return Usage();
  }
  // The baud rate must be positive because wire time divides by it. Counts of zero are accepted,
  // and that run then prints no row.
  if (baud <= 0 || identityCount < 0 || bulkCount < 0) return Usage();

  QProcess sim;
  const int port =
      varno::bench::StartPacedSim(sim, simPath, baud,
                                  {"--bulk-records", QString::number(kBulkRecords),
                                   "--bulk-record-len", QString::number(kBulkRecordLength)},
                                  "wire_bench");
  // Port 0 means the simulator never printed its listening banner.
  if (port == 0) return 1;

  varno::bench::BenchUi ui("wire_bench");
  varno::RunModes modes;
  varno::Link link(ui, modes);
  varno::TcpTransport tcp;
  tcp.SetRemote(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
  if (!tcp.ConnectAndWait(5000)) {
    std::fprintf(stderr, "wire_bench: cannot connect to port %d\n", port);
    return 1;
  }
  link.SetTransport(&tcp);
  link.RxTimeoutMs = 1000;

  std::printf("varno-sim at %d baud, %d bits per byte, loopback TCP\n\n", baud, kBitsPerByte);
  // The runs go in this order on the same link and connection. The identity reply must be exactly
  // 8 bytes, within a 1.10 elapsed/wire target. The bulk reply must be the full counted response,
  // within a 1.05 target.
  const Result results[] = {
      Run(link, "identity", identityCount, varno::cmd::kIdentity, 8, 0, 8, baud, 1.10),
      Run(link, "bulk", bulkCount, varno::cmd::kGetPreviousFailLog, 8, kBulkRecordLength,
          8 + kBulkRecords * kBulkRecordLength + 1, baud, 1.05),
  };
  // The simulator is stopped once both runs finish; the table is printed from the stored results.
  tcp.Close();
  sim.terminate();
  sim.waitForFinished(3000);

  std::printf("%-9s %9s %9s %10s %10s %11s %10s %9s %10s %s\n", "run", "exchanges", "bytes out",
              "bytes in", "wire s", "elapsed s", "elap/wire", "cpu s", "cpu/elap", "targets");
  bool allMet = true;
  for (const Result& r : results) {
    // Rows with no successful exchange are left out, which also keeps a zero wire time out of the
    // ratio.
    if (r.exchanges == 0) continue;
    const double ratio = r.elapsedSeconds / r.wireSeconds;
    const double cpu = r.cpuSeconds / r.elapsedSeconds;
    // A row meets its targets only if every exchange succeeded, elapsed/wire is within its target,
    // and CPU time is at most 5% of elapsed time.
    const bool met = r.ok && ratio <= r.elapsedTarget && cpu <= 0.05;
    allMet = allMet && met;
    std::printf("%-9s %9d %9lld %10lld %10.3f %11.3f %10.4f %9.3f %10.4f %s (<= %.2f, <= 0.05)\n",
                r.name, r.exchanges, static_cast<long long>(r.bytesOut),
                static_cast<long long>(r.bytesIn), r.wireSeconds, r.elapsedSeconds, ratio,
                r.cpuSeconds, cpu, met ? "met" : "MISSED", r.elapsedTarget);
  }
  // Any message box the Ui counted fails the whole run, even when every row met its targets.
  if (ui.boxes != 0) allMet = false;
  return allMet ? 0 : 1;
}

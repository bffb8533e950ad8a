// Wire efficiency of All Logs against varno-sim on a paced wire.
//
// For each monitor (an MMU, and the ATC CMU whose previous fail and configuration records are
// the longest the simulator has) with full logs of 255 records each, starts varno-sim paced at
// the given baud rate, identifies the monitor as opening the link does, then runs the Get Logs
// operation's All Logs through the engine, in normal and in Short Block mode. Prints the bytes
// on the wire both ways, the time they need on the wire, the elapsed time, elapsed / wire and
// the program's CPU time / elapsed time.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/identity.h"
#include "app/session.h"
#include "app/ui.h"
#include "bench_support.h"
#include "link/frame.h"
#include "link/transport.h"
#include "logs/log_retrieval.h"

namespace {

using varno::bench::CpuSeconds;
using varno::bench::kBitsPerByte;

// Passes everything through to the TCP client and counts the bytes each way.
class CountingTransport : public varno::Transport {
 public:
  explicit CountingTransport(varno::Transport& inner) : m_inner(inner) {
    connect(&inner, &Transport::DataArrived, this, &Transport::DataArrived);
    connect(&inner, &Transport::BytesSent, this, &Transport::BytesSent);
    connect(&inner, &Transport::LineError, this, &Transport::LineError);
    connect(&inner, &Transport::TcpError, this, &Transport::TcpError);
    connect(&inner, &Transport::RemoteClosed, this, &Transport::RemoteClosed);
  }
  bool IsSerial() const override { return m_inner.IsSerial(); }
  bool IsOpen() const override { return m_inner.IsOpen(); }
  void Close() override { m_inner.Close(); }
  int Write(const QByteArray& bytes) override {
    bytesOut += bytes.size();
    return m_inner.Write(bytes);
  }
  qint64 BytesToWrite() const override { return m_inner.BytesToWrite(); }
  qint64 BytesAvailable() const override { return m_inner.BytesAvailable(); }
  QByteArray Read(qint64 n) override {
    const QByteArray b = m_inner.Read(n);
    bytesIn += b.size();
    return b;
  }
  qint64 bytesOut = 0;
  qint64 bytesIn = 0;

 private:
  varno::Transport& m_inner;
};

struct Result {
  QString name;
  bool shortBlock = false;
  int documents = 0;
  int events = 0;
  qint64 bytesOut = 0, bytesIn = 0;
  double wire = 0, elapsed = 0, cpu = 0;
  bool ok = false;
};

bool RunOnce(const QString& simPath, const char* model, int baud, bool shortBlock, Result* res) {
  res->name = QString::fromLatin1(model);
  res->shortBlock = shortBlock;
  QProcess sim;
  const int port = varno::bench::StartPacedSim(
      sim, simPath, baud, {"--model", model, "--log-records", "pf=255,ac=255,mr=255,cf=255"},
      "logs_bench");
  if (port == 0) return false;

  varno::bench::BenchUi ui("logs_bench");
  varno::Session session(ui);
  session.modes.ShortBlockMode = shortBlock;
  session.tcp.SetRemote(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
  if (!session.tcp.ConnectAndWait(5000)) {
    std::fprintf(stderr, "logs_bench: cannot connect to port %d\n", port);
    return false;
  }
  CountingTransport counting(session.tcp);
  session.link.SetTransport(&counting);
  session.link.RxTimeoutMs = 2000;
  // As opening the link does: the identity first, outside the measurement.
  if (session.link.Exchange(varno::BuildFrame(varno::cmd::kIdentity), 8, 0))
    varno::ParseIdentity(session, session.link.RxBuffer);
  varno::ReadMesraVersions(session);
  counting.bytesOut = counting.bytesIn = 0;

  varno::LogRetrieval retrieval(session);
  const double cpu0 = CpuSeconds();
  QElapsedTimer clock;
  clock.start();
  const QList<varno::LogDocument> docs = retrieval.GetLogs(0);
  res->elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  res->cpu = CpuSeconds() - cpu0;
  res->documents = static_cast<int>(docs.size());
  if (!docs.isEmpty()) res->events = static_cast<int>(docs.last().text.count(" at:\r\n"));
  res->bytesOut = counting.bytesOut;
  res->bytesIn = counting.bytesIn;
  res->wire = static_cast<double>(res->bytesOut + res->bytesIn) * kBitsPerByte / baud;
  res->ok = ui.boxes == 0 && res->documents == 5;
  session.tcp.Close();
  sim.terminate();
  sim.waitForFinished(3000);
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: logs_bench [--sim PATH] [--baud 9600] [--models mmu,cmu2] "
               "[--modes normal,short]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString simPath = QCoreApplication::applicationDirPath() + QStringLiteral("/varno-sim");
  int baud = 9600;
  QStringList models = {QStringLiteral("mmu"), QStringLiteral("cmu2")};
  QStringList modes = {QStringLiteral("normal"), QStringLiteral("short")};
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return Usage();
    const QString& a = args[i];
    const QString v = args[++i];
    if (a == QLatin1String("--sim"))
      simPath = v;
    else if (a == QLatin1String("--baud"))
      baud = v.toInt();
    else if (a == QLatin1String("--models"))
      models = v.split(QLatin1Char(','), Qt::SkipEmptyParts);
    else if (a == QLatin1String("--modes"))
      modes = v.split(QLatin1Char(','), Qt::SkipEmptyParts);
    else
      return Usage();
  }
  if (baud <= 0) return Usage();

  std::printf("All Logs, 255 records per log, varno-sim at %d baud, %d bits per byte\n\n", baud,
              kBitsPerByte);
  std::printf("%-6s %-6s %5s %7s %9s %9s %9s %10s %10s %8s %9s %s\n", "model", "mode", "docs",
              "events", "bytes out", "bytes in", "wire s", "elapsed s", "elap/wire", "cpu s",
              "cpu/elap", "targets (normal mode)");
  bool allMet = true;
  for (const QString& model : models) {
    for (const QString& mode : modes) {
      Result r;
      const bool shortBlock = mode == QLatin1String("short");
      if (!RunOnce(simPath, qPrintable(model), baud, shortBlock, &r)) return 1;
      const double ratio = r.elapsed / r.wire;
      const double cpu = r.cpu / r.elapsed;
      QString verdict = QStringLiteral("as they come");
      if (!shortBlock) {
        const bool met = r.ok && ratio <= 1.05 && cpu <= 0.05;
        allMet = allMet && met;
        verdict = met ? QStringLiteral("met (<= 1.05, <= 0.05)")
                      : QStringLiteral("MISSED (<= 1.05, <= 0.05)");
      }
      if (!r.ok) verdict += QStringLiteral(", FAILED");
      std::printf("%-6s %-6s %5d %7d %9lld %9lld %9.2f %10.2f %10.4f %8.3f %9.4f %s\n",
                  qPrintable(model), qPrintable(mode), r.documents, r.events,
                  static_cast<long long>(r.bytesOut), static_cast<long long>(r.bytesIn), r.wire,
                  r.elapsed, ratio, r.cpu, cpu, qPrintable(verdict));
      std::fflush(stdout);
    }
  }
  return allMet ? 0 : 1;
}

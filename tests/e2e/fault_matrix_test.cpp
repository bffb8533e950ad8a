// varno-cli identify against varno-sim with each injected fault: what reaches the monitor, what
// the user is told, and how the run ends. All cases run at once, each against its own simulator,
// so the matrix costs about as long as its slowest case.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "scripted_ui.h"
#include "sim_process.h"

namespace varno::test {
namespace {

// The commands of a full "About Monitor" on the simulated MMU: identity, name, then the
// co-processor and 24 V logic versions.
const QString kIdentity = "140 115";
const QStringList kAfterIdentity = {"151 104", "145 4 0 106", "145 5 0 105", "145 11 0 99",
                                    "145 12 0 98"};

const QString kAboutText =
    "Kelt Model 16-Channel MMU\n"
    "Monitor ID# 1234\n"
    "Monitor Firmware Type 21\n"
    "Monitor Firmware Version 6.1\n"
    "Monitor Comm Version 3.8\n"
    "Mesra Firmware Type 31\n"
    "Mesra Firmware Version 1.2\n"
    "24VLogic Firmware Type 24\n"
    "24VLogic Firmware Version 1.0\n";

QStringList Repeat(const QString& line, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << line;
  return out;
}

struct FaultCase {
  const char* name;
  QStringList simArgs;
  QStringList frames;  // as the simulator traced them
  QString err;
  bool result;      // the About text on stdout, exit 0; else nothing and exit 1
  int killAfterMs;  // far beyond the time-outs the case should take; reaching it is a hang
};

struct Running {
  const FaultCase* c;
  QString trace;
  std::unique_ptr<SimProcess> sim;
  std::unique_ptr<QProcess> cli;
};

TEST(FaultMatrix, IdentifyUnderEachFault) {
  const QString timeoutBox = "[Communications Error] Rx Timeout Error\n";
  const QString checksumBox = "[Communications Error] Checksum Error\n";
  // With a 1 s time-out: the silent and dripping cases take 3 to 4 s, the closing ones add a
  // 1 s pause before each reconnect.
  const FaultCase cases[] = {
      {"silent", {"--silent"}, Repeat(kIdentity, 3), timeoutBox, false, 30000},
      // A bad reply is retried without a word; the third one in a row is reported.
      {"bad checksum once",
       {"--bad-checksum", "1"},
       Repeat(kIdentity, 2) + kAfterIdentity,
       "",
       true,
       20000},
      {"bad checksum twice",
       {"--bad-checksum", "2"},
       Repeat(kIdentity, 3) + kAfterIdentity,
       "",
       true,
       20000},
      {"bad checksum three times",
       {"--bad-checksum", "3"},
       Repeat(kIdentity, 3),
       checksumBox,
       false,
       20000},
      {"bad checksum always",
       {"--bad-checksum", "0"},
       Repeat(kIdentity, 3),
       checksumBox,
       false,
       20000},
      // Bytes 1.5 s apart: each try times out after the next byte, and the three tries use up
      // the first reply's bytes.
      {"drip slower than the time-out",
       {"--drip-ms", "1500"},
       Repeat(kIdentity, 3),
       timeoutBox,
       false,
       30000},
      {"drip faster than the time-out",
       {"--drip-ms", "20"},
       QStringList{kIdentity} + kAfterIdentity,
       "",
       true,
       30000},
      // The connection closes on the first command: each retry reconnects and is closed again.
      {"close on the first command",
       {"--close-after", "0"},
       Repeat(kIdentity, 3),
       timeoutBox,
       false,
       40000},
      // The connection closes after every reply: the next command goes out on the dead
      // connection, times out, and the retry reconnects and is answered.
      {"close after one reply",
       {"--close-after", "1"},
       QStringList{kIdentity} + kAfterIdentity,
       "",
       true,
       60000},
  };

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::vector<Running> runs;
  QElapsedTimer clock;
  clock.start();
  int n = 0;
  for (const FaultCase& c : cases) {
    Running r{&c, dir.filePath(QString("trace%1.txt").arg(n++)), nullptr, nullptr};
    QStringList args = {"--model", "mmu", "--monitor-id", "1234", "--trace", r.trace};
    r.sim = std::make_unique<SimProcess>(args + c.simArgs);
    ASSERT_TRUE(r.sim->ok()) << c.name << ": " << r.sim->output().toStdString();
    r.cli = std::make_unique<QProcess>();
    r.cli->start(BinPath("varno-cli"),
                 {"--tcp", r.sim->tcpAddress(), "--rx-timeout", "1", "identify"});
    ASSERT_TRUE(r.cli->waitForStarted(10000)) << c.name;
    runs.push_back(std::move(r));
  }
  for (Running& r : runs) {
    const FaultCase& c = *r.c;
    SCOPED_TRACE(c.name);
    const qint64 left = c.killAfterMs - clock.elapsed();
    const bool finished = r.cli->waitForFinished(static_cast<int>(std::max<qint64>(left, 1)));
    if (!finished) {
      r.cli->kill();
      r.cli->waitForFinished(3000);
      ADD_FAILURE() << "still running after " << c.killAfterMs << " ms: a hang";
      continue;
    }
    ASSERT_EQ(r.cli->exitStatus(), QProcess::NormalExit) << "crashed";
    EXPECT_EQ(r.cli->exitCode(), c.result ? 0 : 1);
    EXPECT_EQ(QString::fromLocal8Bit(r.cli->readAllStandardError()), c.err);
    EXPECT_EQ(QString::fromLocal8Bit(r.cli->readAllStandardOutput()),
              c.result ? kAboutText : QString());
    EXPECT_EQ(TraceLines(r.trace), c.frames);
  }
}

}  // namespace
}  // namespace varno::test

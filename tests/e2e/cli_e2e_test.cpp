// varno-cli against varno-sim over TCP and over a pseudo-terminal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "scripted_ui.h"
#include "sim_process.h"

namespace varno::test {
namespace {

// identify over TCP prints a fixed line order, ending in '\n' with no '\r' anywhere. Only the
// lines shown are pinned down.
TEST(CliE2e, IdentifyAndMonitorIdOverTcp) {
  SimProcess sim({"--model", "mmu", "--monitor-id", "1234", "--name", "MAIN ST & 1ST AVE"});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();

  const CliRun about = RunCli({"--tcp", sim.tcpAddress(), "identify"});
  EXPECT_EQ(about.exitCode, 0);
  EXPECT_EQ(about.err, "");
  const QStringList lines = about.out.split('\n', Qt::SkipEmptyParts);
  // The fourth line is not checked; at least five lines must be present.
  ASSERT_GE(lines.size(), 5) << about.out.toStdString();
  EXPECT_EQ(lines[0], "Kelt Model 16-Channel MMU");
  EXPECT_EQ(lines[1], "Monitor ID# 1234");
  EXPECT_TRUE(lines[2].startsWith("Monitor Firmware Type "));
  EXPECT_TRUE(lines[4].startsWith("Monitor Comm Version "));
  EXPECT_TRUE(about.out.endsWith('\n'));
  EXPECT_FALSE(about.out.contains('\r'));

  const CliRun id = RunCli({"--tcp", sim.tcpAddress(), "monitor-id"});
  EXPECT_EQ(id.exitCode, 0);
  EXPECT_EQ(id.err, "");
  // monitor-id prints the ID and the name, and the '&' in the name comes through unchanged.
  EXPECT_EQ(id.out, "Monitor ID # 1234\nMonitor Name: MAIN ST & 1ST AVE\n");
}

// Over the pty link, the first run passes --settings and the second leaves them out, so both paths
// are covered.
TEST(CliE2e, CmuNamesOverThePseudoTerminal) {
  QTemporaryDir dir;
  const QString link = dir.filePath("tty");
  SimProcess sim({"--pty", link, "--model", "cmu", "--monitor-id", "42", "--name", "ELM & OAK",
                  "--user-name", "DISTRICT 4"});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();

  const CliRun id = RunCli({"--serial", link, "--settings", "9600,E,8,1", "monitor-id"});
  EXPECT_EQ(id.exitCode, 0) << id.err.toStdString();
  EXPECT_EQ(id.err, "");
  EXPECT_EQ(id.out, "Monitor ID # 42\nMonitor Name: ELM & OAK\nUser Name: DISTRICT 4\n");

  const CliRun about = RunCli({"--serial", link, "identify"});
  EXPECT_EQ(about.exitCode, 0);
  // A CMU has no co-processor lines.
  EXPECT_EQ(about.out.split('\n', Qt::SkipEmptyParts).size(), 5) << about.out.toStdString();
}

// With --comm-retries 1 there are two rounds of three sends each, which makes six traced frames.
// Each round writes its own timeout line to stderr, and the run exits 1 with nothing on stdout.
TEST(CliE2e, SilentMonitorIsAskedThreeTimesPerRetry) {
  QTemporaryDir dir;
  const QString trace = dir.filePath("trace.txt");
  SimProcess sim({"--model", "mmu", "--silent", "--trace", trace});
  ASSERT_TRUE(sim.ok());
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "--comm-retries", "1", "identify"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "[Communications Error] Rx Timeout Error\n[Communications Error] Rx Timeout Error\n");
  const QStringList frames = TraceLines(trace);
  EXPECT_EQ(frames.size(), 6);
  for (const QString& f : frames) EXPECT_EQ(f, "140 115");
}

// The port comes from a simulator that has already been destroyed, so the connect is refused. Only
// the prefix of stderr is compared, because the description after it varies.
TEST(CliE2e, LinkFailuresEndWithoutResult) {
  // Nobody listens on this port once the simulator is gone.
  int freePort = 0;
  {
    SimProcess sim({"--model", "mmu"});
    ASSERT_TRUE(sim.ok());
    freePort = sim.port();
  }
  const CliRun refused = RunCli({"--tcp", QString("127.0.0.1:%1").arg(freePort), "identify"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_TRUE(refused.err.startsWith("[TCP Error] LAN Connect Error: 10061\nDescription: "))
      << refused.err.toStdString();

  // A serial device path that does not exist gets the port-open error text and exit 1.
  const CliRun missing = RunCli({"--serial", "/dev/varno-no-such-port", "identify"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err,
            "[COM Port Open Error] Port number is not valid.\nCheck that port number is a valid "
            "Comm port on your system.\n");
}

// Each case is a usage error and exits 2 with an empty stdout: no link, two links, port 65536, an
// --rx-timeout of 51 or 0, an unknown command, no command, and malformed settings. --help exits 0.
TEST(CliE2e, UsageErrors) {
  const QStringList cases[] = {
      {"identify"},                                       // no link
      {"--tcp", "127.0.0.1:1", "--serial", "/dev/x", "identify"},
      {"--tcp", "127.0.0.1:65536", "identify"},
      {"--tcp", "127.0.0.1:1", "--rx-timeout", "51", "identify"},
      {"--tcp", "127.0.0.1:1", "--rx-timeout", "0", "identify"},
      {"--tcp", "127.0.0.1:1", "fly"},
      {"--tcp", "127.0.0.1:1"},
      {"--serial", "/dev/x", "--settings", "9600-E", "identify"},
  };
  for (const QStringList& args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_EQ(run.out, "");
  }
  const CliRun help = RunCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains("monitor-id"));
}

}  // namespace
}  // namespace varno::test

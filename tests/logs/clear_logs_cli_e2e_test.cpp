// varno-cli clear against varno-sim over TCP: what reaches the monitor with and without --yes,
// and what a following Get Logs finds.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "scripted_ui.h"
#include "sim_process.h"

namespace varno::test {
namespace {

TEST(ClearLogsCli, WithoutYesNothingIsSent) {
  QTemporaryDir dir;
  const QString trace = QDir(dir.path()).filePath("trace.txt");
  SimProcess sim({"--model", "mmu", "--trace", trace});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "clear", "pf"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "[Clear Log Buffer] Clear Previous Fail log buffer?\n");
  EXPECT_EQ(TraceLines(trace), QStringList());
  // The log is still there.
  const CliRun logs = RunCli({"--tcp", sim.tcpAddress(), "logs", "pf"});
  EXPECT_EQ(logs.exitCode, 0) << logs.err.toStdString();
  EXPECT_TRUE(logs.out.contains("PREVIOUS FAIL EVENT #1 at:\n"));

  EXPECT_EQ(RunCli({"--tcp", sim.tcpAddress(), "--yes", "clear", "everything"}).exitCode, 2);
  EXPECT_EQ(RunCli({"--tcp", sim.tcpAddress(), "--yes", "clear"}).exitCode, 2);
}

TEST(ClearLogsCli, YesClearsTheLogAndGetLogsThenFindsItEmpty) {
  QTemporaryDir dir;
  const QString trace = QDir(dir.path()).filePath("trace.txt");
  SimProcess sim({"--model", "mmu", "--trace", trace});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "--yes", "clear", "pf"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "Previous Fail log buffer cleared.\n");
  EXPECT_EQ(run.err, "[Clear Log Buffer] Clear Previous Fail log buffer?\n");
  // The first answer identifies a monitor this run had not met: its name is read.
  EXPECT_EQ(TraceLines(trace), (QStringList{"131 124", "151 104"}));

  const CliRun logs = RunCli({"--tcp", sim.tcpAddress(), "logs", "pf"});
  EXPECT_EQ(logs.exitCode, 1);
  EXPECT_EQ(logs.out, "");
  EXPECT_TRUE(logs.err.contains("[Get Log Buffer] Prefious Fail event log buffer is empty\n"))
      << logs.err.toStdString();
  // The other logs keep their records.
  const CliRun ac = RunCli({"--tcp", sim.tcpAddress(), "logs", "ac"});
  EXPECT_EQ(ac.exitCode, 0) << ac.err.toStdString();
}

TEST(ClearLogsCli, AllClearsTheFourLogsInOrder) {
  QTemporaryDir dir;
  const QString trace = QDir(dir.path()).filePath("trace.txt");
  SimProcess sim({"--model", "cmu2", "--trace", trace});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "--yes", "clear", "all"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, "[Clear Log Buffers] Clear ALL log buffers?\n");
  EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts),
            (QStringList{"Previous Fail log buffer cleared.", "AC Line event log buffer cleared.",
                         "Monitor Reset event log buffer cleared.",
                         "Configuration event log buffer cleared."}));
  EXPECT_EQ(TraceLines(trace),
            (QStringList{"131 124", "151 104", "137 118", "139 116", "135 120"}));
  // Every log now reads as empty; only the chronological log, with no events, is made.
  const CliRun logs = RunCli({"--tcp", sim.tcpAddress(), "logs", "all"});
  EXPECT_EQ(logs.err.count("[Get Log Buffer]"), 4) << logs.err.toStdString();
  EXPECT_TRUE(logs.out.contains(">> Number of Previous Fail Events = 0\n"));
  EXPECT_FALSE(logs.out.contains("EVENT #1"));
}

}  // namespace
}  // namespace varno::test

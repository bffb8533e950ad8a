// varno-cli logs cf against varno-sim over TCP: every family's configuration log marks what
// the simulator changed between its records, and only that.
#include <gtest/gtest.h>

#include "scripted_ui.h"
#include "sim_process.h"

namespace varno::test {
namespace {

QStringList MarkedLines(const QString& out) {
  QStringList marked;
  for (const QString& line : out.split('\n'))
    if (line.contains("*>") && !line.startsWith(">>")) marked << line.trimmed();
  return marked;
}

class ConfigLogPerFamily : public ::testing::TestWithParam<const char*> {};

TEST_P(ConfigLogPerFamily, MarksThePermissiveAndSwitchTheSimulatorChanged) {
  SimProcess sim({"--model", GetParam()});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "logs", "cf"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, "");
  const QString& out = run.out;
  const qsizetype at1 = out.indexOf("CONFIGURATION CHANGE #1 at:");
  const qsizetype at2 = out.indexOf("CONFIGURATION CHANGE #2 at:");
  const qsizetype at3 = out.indexOf("CONFIGURATION CHANGE #3 at:");
  ASSERT_TRUE(at1 > 0 && at1 < at2 && at2 < at3) << out.toStdString();
  // Newest record: channel 1 is now permitted with 3 as well.
  const QStringList newest = MarkedLines(out.mid(at1, at2 - at1));
  ASSERT_FALSE(newest.isEmpty());
  EXPECT_TRUE(newest[0].startsWith("*> Ch 1  with: ")) << newest[0].toStdString();
  EXPECT_TRUE(newest[0].contains("3")) << newest[0].toStdString();
  // Record 2 turned channel 2's switch off: its grid row is marked.
  const QStringList middle = MarkedLines(out.mid(at2, at3 - at2));
  ASSERT_FALSE(middle.isEmpty());
  EXPECT_TRUE(middle[0].startsWith("*>")) << middle[0].toStdString();
  EXPECT_TRUE(middle[0].contains("X  .  X")) << middle[0].toStdString();
  // The oldest record is compared with itself.
  EXPECT_EQ(MarkedLines(out.mid(at3)), QStringList{});
  EXPECT_FALSE(out.contains("not available"));
}

INSTANTIATE_TEST_SUITE_P(Families, ConfigLogPerFamily,
                         ::testing::Values("mmu", "small", "cm12", "cm18", "m210", "cmu", "cmu2"));

TEST(ConfigLogCli, AllLogsPutsTheConfigurationChangesInTheChronologicalLog) {
  SimProcess sim({"--model", "mmu", "--log-records", "pf=1,ac=1,mr=1,cf=2"});
  ASSERT_TRUE(sim.ok());
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "logs", "all"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const qsizetype chrono = run.out.indexOf("=== Chronological Event Log");
  ASSERT_GT(chrono, 0);
  const QString merged = run.out.mid(chrono);
  // A day older than the rest, newest first: record 1 before record 2, both at the end.
  const qsizetype cf1 = merged.indexOf("CONFIGURATION CHANGE #1 at:");
  const qsizetype cf2 = merged.indexOf("CONFIGURATION CHANGE #2 at:");
  EXPECT_GT(cf1, merged.indexOf("PREVIOUS FAIL EVENT #1 at:"));
  EXPECT_GT(cf2, cf1);
  EXPECT_TRUE(merged.mid(cf1, cf2 - cf1).contains("\n *> Ch 1  with: 2  3  \n"));
}

}  // namespace
}  // namespace varno::test

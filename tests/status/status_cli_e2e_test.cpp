// varno-cli status against varno-sim over TCP, per family.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "sim_process.h"

namespace varno::test {
namespace {

// Empty lines are dropped, so blank separators between sections never count as report lines or
// table rows.
QStringList Lines(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }

struct CliCase {
  const char* model;
  const char* scenario;
  // Compared in order, after Time and Date lines are removed wherever they appear.
  QStringList firstLines;  // the report's opening lines, Time and Date left out
  int channelRows;
  const char* row1;  // the channel table's first row
  // The default header is the MMU table with walk and field check columns. Conflict monitor cases
  // pass their own shorter header.
  const char* tableHeader = "Ch  R Y G W   Red  Yel  Grn  Walk  FC    RP";
};

class StatusCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(StatusCli, PrintsTheReport) {
  const CliCase& c = GetParam();
  SimProcess sim({"--model", c.model, "--status-scenario", c.scenario});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "status"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  QStringList lines = Lines(run.out);
  // Time and Date lines are removed from any position, so the remaining opening lines must match
  // firstLines exactly and contiguously.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const QString& l) {
                               return l.startsWith(QLatin1String("Time: ")) ||
                                      l.startsWith(QLatin1String("Date: "));
                             }),
              lines.end());
  // Checked before mid(), so a short report fails here rather than being compared as a truncated
  // list.
  ASSERT_GE(lines.size(), c.firstLines.size());
  EXPECT_EQ(lines.mid(0, c.firstLines.size()), c.firstLines);
  // The header must appear after at least one line. Every line after it counts as a channel row,
  // so any trailing line would change the count.
  const int table = lines.indexOf(QString::fromLatin1(c.tableHeader));
  ASSERT_GT(table, 0);
  EXPECT_EQ(lines.size() - table - 1, c.channelRows);
  // value() gives an empty string when the table has no rows, so a missing row fails the
  // comparison instead of crashing.
  EXPECT_EQ(lines.value(table + 1), QString::fromLatin1(c.row1));
}

INSTANTIATE_TEST_SUITE_P(
    Families, StatusCli,
    ::testing::Values(
        CliCase{
            "mmu",
            "conflict",
            {"Monitor Status - Monitor ID# 1234", "Fault: Conflict Fault", "Fault Channels: 1,3",
             "AC Line: 120 Vrms", "Frequency: 60 Hz", "Temperature: 72 F"},
            16,
            " 1  . . G       2    1  119     -  -     -"},
        CliCase{"small",
                "normal",
                {"Monitor Status - Monitor ID# 1234", "Fault: No Fault", "Fault Channels: none",
                 "AC Line: 120 Vrms", "Frequency: 60 Hz", "Temperature: 72 F"},
                12,
                " 1  R . . .   118    1    3     2  -     -"},
        CliCase{"mmu",
                "diagnostic",
                {"Monitor Status - Monitor ID# 1234", "Fault: Diagnostic Fault",
                 "Fault Status: (Mesra comm error)", "Fault Channels: none", "AC Line: 120 Vrms"},
                16,
                " 1  R . .     118    1    3     -  -     -"},
        // The conflict monitors: Model 210 style (cm12), Orval style (cm18), short status
        // (m210, comm version 36).
        CliCase{
            "cm12",
            "conflict",
            {"Monitor Status - Monitor ID# 1234", "Fault: Conflict Fault", "Fault Channels: 1,3",
             "AC Line: 120 Vrms", "Frequency: 60 Hz", "Temperature: 72 F", "Status At: At Fault",
             "Red Enable: Active", "Red Enable Voltage: 118 Vrms"},
            16,
            " 1  . . G     2    1  119  -",
            "Ch  R Y G   Red  Yel  Grn  RP"},
        CliCase{"cm12",
                "recurrent-pulse",
                {"Monitor Status - Monitor ID# 1234", "Fault: Recurrent Pulse Conflict",
                 "Fault Channels: 3"},
                16,
                " 1  R . .   118    1    3  -",
                "Ch  R Y G   Red  Yel  Grn  RP"},
        CliCase{"cm18",
                "diagnostic",
                {"Monitor Status - Monitor ID# 70000", "Fault: Diagnostic Fault",
                 "Fault Status: (Mesra comm error)", "Fault Channels: none", "AC Line: 120 Vrms",
                 "Frequency: 60 Hz"},
                18,
                " 1  R . .   118    1    3  -",
                "Ch  R Y G   Red  Yel  Grn  RP"},
        CliCase{"m210",
                "previous-watchdog",
                {"Monitor Status - Monitor ID# 1234", "Fault: No Fault",
                 "Fault Status: with previous WDT Error Status", "Fault Channels: none",
                 "AC Line: 120 Vrms", "Temperature: 71 F", "Status At: Current",
                 "Red Enable: Active", "MC Coil (EE): Off"},
                16,
                " 1  R . .",
                "Ch  R Y G"}));

TEST(StatusCliConflictMonitors, OrvalReportsItsSupplyAndTheModel210ItsRecurrentPulses) {
  SimProcess orval({"--model", "cm18", "--status-scenario", "mc-flash"});
  ASSERT_TRUE(orval.ok());
  const CliRun o = RunCli({"--tcp", orval.tcpAddress(), "status"});
  ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
  // The surrounding newlines make each search match a whole line rather than part of another one.
  EXPECT_TRUE(o.out.contains(QStringLiteral("\nMC Coil (EE): Flash\n")));
  EXPECT_TRUE(o.out.contains(QStringLiteral("\n24VDC: 24.4 Vdc\n24VDC Ripple: 0.50 Vac\n")));
  EXPECT_TRUE(o.out.contains(QStringLiteral("\n18  R . .   118    1    3  -\n")));

  SimProcess m210({"--model", "cm12", "--status-scenario", "recurrent-pulse"});
  ASSERT_TRUE(m210.ok());
  const CliRun r = RunCli({"--tcp", m210.tcpAddress(), "status"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The last column shows R on channel 3 and Y on channel 5 of the recurrent-pulse scenario.
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n 3  R . .   118    1    3  R\n")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n 5  R . .   118    1    3  Y\n")));

  // Comm version 38: the 79-byte form, without recurrent pulse bitmaps.
  SimProcess old(
      {"--model", "cm12", "--comm-version", "38", "--status-scenario", "recurrent-pulse"});
  ASSERT_TRUE(old.ok());
  const CliRun r79 = RunCli({"--tcp", old.tcpAddress(), "status"});
  ASSERT_EQ(r79.exitCode, 0) << r79.err.toStdString();
  // The same scenario at comm version 38 shows "-" in the last column, where the longer form
  // showed R.
  EXPECT_TRUE(r79.out.contains(QStringLiteral("\n 3  R . .   118    1    3  -\n")));
}

TEST(StatusCliConflictMonitors, UndefinedFaultStillPrintsTheReport) {
  SimProcess sim({"--model", "m210", "--status-scenario", "undefined-fault"});
  ASSERT_TRUE(sim.ok());
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "status"});
  // The exit code is still 0: the error goes to stderr, and the report is printed with an empty
  // Fault value.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, QStringLiteral("[Data Error] Invalid Data Error\n"));
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("Monitor Status - Monitor ID# 1234\nFault: \n")));
}

TEST(StatusCliErrors, InvalidClockGivesTheMessageAndNoReport) {
  SimProcess sim({"--model", "mmu", "--status-scenario", "clock-invalid"});
  ASSERT_TRUE(sim.ok());
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "status"});
  // A bad clock is fatal: exit code 1, no report, and the message text exactly as shown.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(run.err,
            QStringLiteral("[Monitor Status] Bad Data Error\nvbError = 13\n\nPlease Reintialize "
                           "Monitor Clock\n"));
}

TEST(StatusCliErrors, FamilyWithoutAReportYet) {
  SimProcess sim({"--model", "cmu"});
  ASSERT_TRUE(sim.ok());
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "status"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.isEmpty());
  // A cmu monitor has no status report yet, so the CLI exits 1 and mentions "not available".
  EXPECT_TRUE(run.err.contains(QStringLiteral("not available"))) << run.err.toStdString();
}

TEST(StatusCliWatch, RepeatsUntilTheMonitorStopsAnswering) {
  // Over a pseudo-terminal the simulator stops answering after identity, name and two status
  // replies; the watch then ends with the third request.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("monitor"));
  // The simulator closes after four replies: identity, name and two status responses.
  SimProcess sim({"--model", "mmu", "--pty", link, "--close-after", "4"});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
  const CliRun run =
      RunCli({"--serial", link, "--rx-timeout", "1", "status", "--watch", "0.1"}, 30000);
  EXPECT_EQ(run.exitCode, 1);
  // Two full reports are printed, separated by a blank line, before the third request fails with
  // exit code 1.
  EXPECT_EQ(run.out.count(QStringLiteral("Monitor Status - Monitor ID# 1234\n")), 2);
  EXPECT_TRUE(run.out.contains(QStringLiteral("\n\nMonitor Status - Monitor ID# 1234\n")));
  EXPECT_TRUE(run.err.startsWith(QStringLiteral("[Communications Error]")))
      << run.err.toStdString();
}

TEST(StatusCliUsage, WatchNeedsAnIntervalAndHelpShowsTheLayout) {
  SimProcess sim({"--model", "mmu"});
  ASSERT_TRUE(sim.ok());
  // Exit code 2 marks a usage error: a zero watch interval, and the unknown --count option.
  EXPECT_EQ(RunCli({"--tcp", sim.tcpAddress(), "status", "--watch", "0"}).exitCode, 2);
  EXPECT_EQ(RunCli({"--tcp", sim.tcpAddress(), "status", "--count"}).exitCode, 2);
  const CliRun help = RunCli({"--help"});
  EXPECT_TRUE(help.out.contains(QStringLiteral("status [--watch SECONDS]")));
  EXPECT_TRUE(help.out.contains(QStringLiteral("Fault Channels: 1,3 | none")));
}

}  // namespace
}  // namespace varno::test

// varno-cli logs against varno-sim over TCP, for every family the simulator models.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "docs/document_file.h"
#include "scripted_ui.h"
#include "sim_process.h"

namespace varno::test {
namespace {

// Keeps the caption lines, printed as "=== caption ===", from the CLI's stdout.
QStringList CaptionLines(const QString& out) {
  QStringList captions;
  for (const QString& line : out.split('\n'))
    if (line.startsWith("=== ")) captions << line;
  return captions;
}

class LogsPerFamily : public ::testing::TestWithParam<const char*> {};

TEST_P(LogsPerFamily, AllLogsMakesFourDocumentsAndTheChronologicalLog) {
  // Each family gets its own simulator process over TCP. sim.ok() stops the test if the simulator
  // did not start, printing its output.
  SimProcess sim({"--model", GetParam()});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "logs", "all"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(CaptionLines(run.out), (QStringList{"=== Configuration Log #1  (unsaved) ===",
                                                "=== Monitor Reset Event Log #2  (unsaved) ===",
                                                "=== AC Line Event Log #3  (unsaved) ===",
                                                "=== Previous Fail Event Log #4  (unsaved) ===",
                                                "=== Chronological Event Log #5  (unsaved) ==="}));
  // The CLI prints LF line ends, so no CR may remain.
  EXPECT_FALSE(run.out.contains('\r'));
  EXPECT_TRUE(run.out.contains("PREVIOUS FAIL EVENT #1 at:\n"));
  EXPECT_TRUE(run.out.contains(" EVENT #1 at:\n"));
  // Output ends with the chronological log's closing separator and a newline.
  EXPECT_TRUE(run.out.endsWith(QString(72, '-') + "\n"));
}

INSTANTIATE_TEST_SUITE_P(Families, LogsPerFamily,
                         ::testing::Values("mmu", "small", "cm12", "cm18", "m210", "cmu", "cmu2"));

TEST(LogsCli, SavesEachDocumentAsSaveFileAsWould) {
  QTemporaryDir dir;
  SimProcess sim({"--model", "cmu", "--log-records", "pf=2,ac=3,mr=0,cf=1"});
  ASSERT_TRUE(sim.ok());
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "logs", "--out", dir.path()});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, "[Get Log Buffer] Monitor Reset event log buffer is empty\n");
  // QDir::Name sorts by file name, hence the alphabetical expected list rather than document
  // order.
  const QStringList files = QDir(dir.path()).entryList({"*.log"}, QDir::Files, QDir::Name);
  EXPECT_EQ(files, (QStringList{"ac_line_event_log_2.log", "chronological_event_log_4.log",
                                "configuration_log_1.log", "previous_fail_event_log_3.log"}));
  for (const QString& name : files) {
    EXPECT_TRUE(run.out.contains("Saved as " + QDir(dir.path()).filePath(name) + "\n"));
    QFile f(QDir(dir.path()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reads the saved file back into text; an empty result means it could not be decoded.
    const auto text = DecodeLogFile(f.readAll());
    ASSERT_TRUE(text.has_value());
    // The printed text is the file's text with LF line ends, the final CR LF being the file's.
    EXPECT_TRUE(text->endsWith(QString(72, '-') + "\r\n"));
    QString lf = *text;
    lf.replace("\r\n", "\n");
    EXPECT_TRUE(run.out.contains(lf)) << name.toStdString();
  }
}

TEST(LogsCli, FullLogOfTheLargestRecordsArrivesWholeInBothModes) {
  SimProcess sim({"--model", "cmu2", "--log-records", "pf=255"});
  ASSERT_TRUE(sim.ok());
  // The 255-record log must arrive whole both in the default mode and with --short-block, which
  // fetches record by record.
  for (const QStringList& mode : {QStringList{}, QStringList{"--short-block"}}) {
    const CliRun run =
        RunCli(QStringList{"--tcp", sim.tcpAddress()} + mode + QStringList{"logs", "pf"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.count("PREVIOUS FAIL EVENT #"), 255);
    EXPECT_TRUE(run.out.contains(">> Number of events = 255\n"));
  }
}

TEST(LogsCli, FullLogArrivesWholeOverThePseudoTerminal) {
  QTemporaryDir dir;
  const QString link = dir.filePath("tty");
  // The simulator serves a pseudo-terminal linked at tty in the temporary directory, and the CLI
  // opens that path as its serial port.
  SimProcess sim({"--pty", link, "--model", "cmu2", "--log-records", "pf=255"});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
  const CliRun run = RunCli({"--serial", link, "logs", "pf"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.count("PREVIOUS FAIL EVENT #"), 255);
}

TEST(LogsCli, BadDateAndEmptyLogsReportedOnStderr) {
  // Configuration is fetched first, so stderr starts with its empty-buffer line. Each log holding
  // a bad-date record then adds its own bracketed error.
  SimProcess sim({"--model", "mmu", "--log-scenario", "bad-date", "--log-records", "cf=0"});
  ASSERT_TRUE(sim.ok());
  const CliRun run = RunCli({"--tcp", sim.tcpAddress(), "logs", "all"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.err.startsWith("[Get Log Buffer] Configuration log buffer is empty\n"))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("[Monitor Reset Event Log] Bad Data Error\nvbError = 13\n"));
  EXPECT_TRUE(run.err.contains("[AC Line Event Log] Bad Data Error\n"));
  EXPECT_TRUE(run.err.contains("[Previous Fail Event Log] Bad Data Error\n"));
  // Record #2 with the impossible date is left out while #3 remains, and the chronological header
  // counts zero configuration events.
  EXPECT_FALSE(run.out.contains("PREVIOUS FAIL EVENT #2 at:"));
  EXPECT_TRUE(run.out.contains("PREVIOUS FAIL EVENT #3 at:"));
  EXPECT_TRUE(run.out.contains(">> Number of Configuration Change Events = 0\n"));
}

TEST(LogsCli, WrongArguments) {
  SimProcess sim({"--model", "mmu"});
  ASSERT_TRUE(sim.ok());
  // An unknown log name, two log names, and --out with no directory must each exit with code 2 and
  // print nothing on stdout.
  for (const QStringList& args :
       {QStringList{"xx"}, QStringList{"pf", "ac"}, QStringList{"--out"}}) {
    const CliRun run = RunCli(QStringList{"--tcp", sim.tcpAddress(), "logs"} + args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
}

}  // namespace
}  // namespace varno::test

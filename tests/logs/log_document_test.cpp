// Document headers, the record split and the chronological merge.
#include "logs/log_document.h"

#include <gtest/gtest.h>

#include "log_test_support.h"
#include "logs/log_kinds.h"
#include "scripted_ui.h"

namespace varno::test {
namespace {

// Fixed download moment: every expected header carries it as "9:05:07 AM  Tuesday, March 4, 2025",
// so changing it changes every header text below.
const QDateTime kDownloaded(QDate(2025, 3, 4), QTime(9, 5, 7));

TEST(LogHeader, LinesOfASingleLog) {
  MonitorIdentity id = Identity(10, 0x38, 0x12, 0x23);
  id.MonitorName = "MAIN ST";
  id.UserName = "DISTRICT 4";
  id.MesraFirmwareType = 0x31;
  id.MesraFirmwareVersion = 0x12;
  // Identity sets the monitor ID to 1234. The firmware type, firmware version and comm version
  // bytes print as their hex digits: 0x12 gives "Type 12", 0x23 gives "V2.3" and 0x38 gives
  // "V3.8". The co-processor bytes 0x31 and 0x12 likewise give "Type 31" and "V1.2". The user name
  // follows the monitor name after a comma, and each line of this header ends in CR LF.
  EXPECT_EQ(LogHeader(LogKind::PreviousFail, id, kDownloaded, 7),
            ">> Previous Fail Event Log\r\n"
            ">> Monitor ID #1234  MAIN ST, DISTRICT 4\r\n"
            ">> Kelt Model 16-Channel MMU, Firmware Type 12, Firmware V2.3, Comm V3.8\r\n"
            ">> Mesra Firmware Type 31, Mesra Firmware V1.2\r\n"
            ">> Varno Version 4.5\r\n"
            ">> Downloaded at 9:05:07 AM  Tuesday, March 4, 2025\r\n"
            ">> Number of events = 7\r\n");
}

TEST(LogHeader, HeadingsAndOptionalLines) {
  // Comm version 0x26 = 38: no co-processor line; no user name: no comma.
  MonitorIdentity mmu = Identity(10, 0x26, 0x21, 0x61);
  mmu.MonitorName = "A";
  const QString ac = LogHeader(LogKind::AcLine, mmu, kDownloaded, 1);
  EXPECT_TRUE(ac.startsWith(">> AC Line Event Log\r\n>> Monitor ID #1234  A\r\n>> Kelt"));
  EXPECT_FALSE(ac.contains("Mesra"));

  const MonitorIdentity dc = Identity(12, 56, 54, 0x61);  // a DC main supply
  // Same AC line kind as above, but with this model the heading reads DC Main instead of AC Line.
  EXPECT_TRUE(LogHeader(LogKind::AcLine, dc, kDownloaded, 1).startsWith(">> DC Main Event Log"));
  EXPECT_TRUE(LogHeader(LogKind::AcLine, dc, kDownloaded, 1).contains("Mesra"));

  // Cabinet monitor units never show the co-processor line.
  const MonitorIdentity cmu = Identity(50, 65, 0x23, 0x12);
  EXPECT_FALSE(LogHeader(LogKind::MonitorReset, cmu, kDownloaded, 1).contains("Mesra"));
  EXPECT_TRUE(LogHeader(LogKind::MonitorReset, cmu, kDownloaded, 1)
                  .startsWith(">> Monitor Reset Event Log\r\n"));

  // Only the configuration log adds the changed-parameter legend, and it comes after the event
  // count.
  const QString cf = LogHeader(LogKind::ConfigChange, mmu, kDownloaded, 3);
  EXPECT_TRUE(cf.startsWith(">> Configuration Log\r\n"));
  EXPECT_TRUE(
      cf.endsWith(">> Number of events = 3\r\n"
                  ">> (A '*>' symbol indicates that parameter has changed)\r\n"));
}

TEST(LogHeader, ChronologicalCounts) {
  const MonitorIdentity dc = Identity(12, 56, 54, 0x61);
  // Counts are passed in the order previous fail, AC/DC, reset, configuration and are printed in
  // reverse. Here that gives 2 configuration, 0 reset, 3 DC main and 4 previous fail.
  const QString t = ChronologicalHeader(dc, kDownloaded, {4, 3, 0, 2});
  EXPECT_TRUE(t.startsWith(">> Chronological Event Log\r\n"));
  EXPECT_TRUE(
      t.endsWith(">> Number of Configuration Change Events = 2\r\n"
                 ">> Number of Monitor Reset Events = 0\r\n"
                 ">> Number of DC Main Events = 3\r\n"
                 ">> Number of Previous Fail Events = 4\r\n"));
  // With model 10 the same count line names AC Line, so the word follows the model just as in
  // LogHeader.
  EXPECT_TRUE(ChronologicalHeader(Identity(10, 56, 0x21, 0x61), kDownloaded, {0, 0, 0, 0})
                  .contains(">> Number of AC Line Events = 0\r\n"));
}

TEST(ChronologicalMerge, NewestFirstTiesInCollectionOrder) {
  const QDateTime t(QDate(2024, 6, 14), QTime(16, 45, 30));
  const QList<ChronoEvent> events = {{LogKind::MonitorReset, t, "MR1"},
                                     {LogKind::MonitorReset, t.addSecs(-60), "MR2"},
                                     {LogKind::AcLine, t, "AC1"},
                                     {LogKind::AcLine, t.addSecs(1), "AC0"},
                                     {LogKind::PreviousFail, t, "PF1"},
                                     {LogKind::PreviousFail, QDateTime(), "PF?"},
                                     {LogKind::PreviousFail, t.addDays(-1), "PF2"}};
  // Trace: AC0 at t+1s is newest. MR1, AC1 and PF1 share t and keep list order. MR2 at t-60s comes
  // next, then PF2 a day back, and PF? with an invalid time sorts after every dated event. The
  // result is the events' texts joined with nothing between them.
  EXPECT_EQ(MergeChronological(events), "AC0MR1AC1PF1MR2PF2PF?");
  // An empty list gives an empty string, with no header or separator added.
  EXPECT_EQ(MergeChronological({}), "");
}

TEST(ChronologicalMerge, EqualTimesKeepCollectionOrderAtScale) {
  // A monitor without a clock reports every event at the same moment.
  QList<ChronoEvent> events;
  QString expected;
  // 1020 identical timestamps: list order must hold for a long input too, not only for the handful
  // of events in the test above.
  for (int i = 0; i < 1020; ++i) {
    events.append(
        {LogKind::AcLine, QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QString::number(i) + ";"});
    expected += QString::number(i) + ";";
  }
  EXPECT_EQ(MergeChronological(events), expected);
}

TEST(SplitLogRecords, OnlyWholeRecordsThatArePresent) {
  const QByteArray header = Bytes({148, 56, 10, 0x21, 0x61, 0xD2, 0x04});
  // Layout used here: seven header bytes, then a count byte (2), then count records of the given
  // length back to back. The trailing 0xEE lies past the second record and is ignored.
  const QByteArray two = header + Bytes({2, 1, 2, 3, 4, 5, 6, 0xEE});
  EXPECT_EQ(SplitLogRecords(two, 3), (QList<QByteArray>{Bytes({1, 2, 3}), Bytes({4, 5, 6})}));
  // A count larger than the bytes there, a zero length, a response cut short.
  EXPECT_EQ(SplitLogRecords(header + Bytes({200, 1, 2, 3, 4}), 3).size(), 1);
  // In the count-200 case above only four bytes follow, so one whole three-byte record is kept and
  // the lone fourth byte dropped. A record length of zero gives nothing even though the count says
  // two.
  EXPECT_TRUE(SplitLogRecords(two, 0).isEmpty());
  // The header alone has no count byte, so there is nothing to split.
  EXPECT_TRUE(SplitLogRecords(header, 3).isEmpty());
  EXPECT_TRUE(SplitLogRecords(QByteArray(), 3).isEmpty());
}

// One row of the length table: a label used as the test name, the identity, and the expected
// previous fail, AC line, monitor reset and configuration record lengths, with -1 meaning no
// length.
struct LengthCase {
  const char* name;
  MonitorIdentity id;
  int pf, ac, mr, cf;
};

class RecordLengthTable : public ::testing::TestWithParam<LengthCase> {};

TEST_P(RecordLengthTable, ByFamilyAndVersion) {
  const LengthCase& c = GetParam();
  // value_or(-1) turns an empty optional (identity not in the table) into -1 so it compares with
  // the row.
  auto length = [&](LogKind k) { return LogRecordLength(k, c.id).value_or(-1); };
  EXPECT_EQ(length(LogKind::PreviousFail), c.pf);
  EXPECT_EQ(length(LogKind::AcLine), c.ac);
  EXPECT_EQ(length(LogKind::MonitorReset), c.mr);
  EXPECT_EQ(length(LogKind::ConfigChange), c.cf);
}

// Rows that differ only in firmware version pin where lengths change: Cm81 at 79 vs Cm97 at 80,
// and CmuOld at 33 vs Cmu at 34. The final lambda makes each label the test-name suffix, so labels
// must stay unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLengthTable,
    ::testing::Values(LengthCase{"OldCommands", Identity(0, 36, 0x10, 0x31), 18, 8, 6, 26},
                      LengthCase{"Cm75", Identity(3, 38, 0x14, 0x45), 75, 8, 6, 44},
                      LengthCase{"Cm81", Identity(3, 39, 0x14, 79), 81, 8, 6, 44},
                      LengthCase{"Cm97", Identity(3, 39, 0x14, 80), 97, 9, 6, 85},
                      LengthCase{"Cm18Channel", Identity(7, 55, 0x24, 0x52), 97, 9, 6, 86},
                      LengthCase{"Mmu", Identity(10, 56, 0x21, 0x61), 92, 8, 7, 47},
                      LengthCase{"Mmu11", Identity(11, 56, 0x21, 0x61), 98, 8, 7, 64},
                      LengthCase{"Small", Identity(24, 50, 0x20, 0x41), 92, 8, 7, 47},
                      LengthCase{"CmuOld", Identity(40, 56, 0x22, 33), 185, 9, 7, 187},
                      LengthCase{"Cmu", Identity(40, 56, 0x22, 34), 185, 9, 7, 205},
                      LengthCase{"Cmu2Early", Identity(50, 57, 0x23, 20), 273, 10, 7, 256},
                      LengthCase{"Cmu2Middle", Identity(50, 58, 0x23, 31), 274, 10, 7, 274},
                      LengthCase{"Cmu2", Identity(55, 65, 0x23, 32), 274, 10, 7, 281},
                      LengthCase{"NotInTable", Identity(26, 45, 0x10, 0x20), -1, -1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogKinds, MenuIndexesCommandsAndRefusal) {
  // KindForMenuIndex returns an optional. Indexes 1 and 6 give none; the retrieval tests use 2 to
  // 5 for the single logs.
  EXPECT_FALSE(KindForMenuIndex(1).has_value());
  EXPECT_FALSE(KindForMenuIndex(6).has_value());
  EXPECT_EQ(KindForMenuIndex(4), LogKind::MonitorReset);
  const MonitorIdentity old = Identity(0, 36, 0x10, 0x31);
  // At comm version 36 the direct commands are 130, 134 and 136. At 37 the previous fail command
  // becomes 148.
  EXPECT_EQ(DirectLogCommand(LogKind::PreviousFail, old), 130);
  EXPECT_EQ(DirectLogCommand(LogKind::ConfigChange, old), 134);
  EXPECT_EQ(DirectLogCommand(LogKind::AcLine, old), 136);
  EXPECT_EQ(DirectLogCommand(LogKind::PreviousFail, Identity(0, 37, 0x10, 0x31)), 148);
  // Refused for model 10 at comm 49 but not at 50, and for model 2 at 39 but not model 3 at 40.
  // Model 12 at comm 30 is not refused, so refusal is not one comm-version cut-off across models.
  EXPECT_TRUE(BlockTransferRefused(Identity(10, 49, 0x21, 0x61)));
  EXPECT_FALSE(BlockTransferRefused(Identity(10, 50, 0x21, 0x61)));
  EXPECT_TRUE(BlockTransferRefused(Identity(2, 39, 0x14, 0x45)));
  EXPECT_FALSE(BlockTransferRefused(Identity(3, 40, 0x14, 0x45)));
  EXPECT_FALSE(BlockTransferRefused(Identity(12, 30, 0x21, 0x61)));
}

}  // namespace
}  // namespace varno::test

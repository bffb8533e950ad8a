// The Get Logs operation against the simulated monitor in-process: the commands it sends, the
// messages it shows, the documents it makes and how it ends when the monitor goes away.
#include "logs/log_retrieval.h"

#include <gtest/gtest.h>

#include "app/identity.h"
#include "app/session.h"
#include "fake_transport.h"
#include "link/frame.h"
#include "log_test_support.h"
#include "logs/log_kinds.h"
#include "scripted_ui.h"
#include "sim_monitor.h"

namespace varno::test {
namespace {

// Injected as the retrieval's clock so the download line is predictable and two rigs give
// identical text.
const QDateTime kNow(QDate(2025, 3, 4), QTime(9, 5, 7));

// Loads the named simulator preset and, when a spec such as "pf=0,ac=0,mr=0,cf=0" is given,
// replaces its log record counts. A failing step is recorded as a test failure, but the profile is
// still returned.
sim::SimProfile Preset(const char* name, const QString& records = {}) {
  sim::SimProfile p;
  EXPECT_TRUE(sim::ModelPreset(QString::fromLatin1(name), &p));
  if (!records.isEmpty()) EXPECT_TRUE(sim::ParseLogRecords(records, &p.Logs));
  return p;
}

// A session whose link reaches a simulated monitor; the monitor is identified as the desktop
// does when it opens the link.
class Rig {
 public:
  // Opens the link to the simulator and identifies the monitor, then resets the capture so tests
  // see only the Get Logs traffic.
  explicit Rig(const sim::SimProfile& profile, bool shortBlock = false) : monitor(profile) {
    session.modes.ShortBlockMode = shortBlock;
    // The simulator splits each written chunk into frames. Frames after answerLimit replies get no
    // answer, which is how tests make the monitor fall silent mid-run.
    transport.responder = [this](const QByteArray& bytes) {
      ScriptedReply r;
      for (const QByteArray& frame : monitor.Feed(bytes)) {
        if (answerLimit >= 0 && answered >= answerLimit) continue;
        ++answered;
        r.bytes += monitor.Reply(frame);
      }
      return r;
    };
    session.link.SetTransport(&transport);
    // A short receive timeout keeps the retries in the link-loss tests fast.
    session.link.RxTimeoutMs = 30;
    // session.identity is filled from the simulator's own reply through the real exchange and
    // parser, so it follows the profile.
    if (session.link.Exchange(BuildFrame(cmd::kIdentity), 8, 0))
      ParseIdentity(session, session.link.RxBuffer);
    retrieval.Now = [] { return kNow; };
    // Clearing here keeps the identity frame out of CommandCodes and out of the answerLimit count.
    transport.sent.clear();
    answered = 0;
  }

  QList<LogDocument> Run(int index) { return retrieval.GetLogs(index); }
  // Byte 1 of each sent frame is read as its command code, which the expected lists such as 149,
  // 138, 136, 148 rely on.
  QList<uint8_t> CommandCodes() const {
    QList<uint8_t> codes;
    for (const QByteArray& f : transport.sent) codes.append(Byte(f, 1));
    return codes;
  }

  // Members are built in declaration order: ui before the session that takes it, and session
  // before the retrieval bound to it.
  ScriptedUi ui;
  Session session{ui};
  FakeTransport transport;
  sim::SimMonitor monitor;
  LogRetrieval retrieval{session};
  // -1 answers every frame; a value N of 0 or more answers only the first N frames sent after
  // construction.
  int answerLimit = -1;
  int answered = 0;
};

QStringList Captions(const QList<LogDocument>& docs) {
  QStringList c;
  for (const LogDocument& d : docs) c << d.caption;
  return c;
}

TEST(GetLogs, EmptyLogShowsItsMessageAndOpensNoDocument) {
  const struct {
    int index;
    const char* message;
  } cases[] = {{2, "Prefious Fail event log buffer is empty"},
               {3, "AC Line event log buffer is empty"},
               {4, "Monitor Reset event log buffer is empty"},
               {5, "Configuration log buffer is empty"}};
  // A fresh rig per case, so each run starts with no boxes and a document count of zero.
  for (const auto& c : cases) {
    Rig rig(Preset("mmu", "pf=0,ac=0,mr=0,cf=0"));
    EXPECT_TRUE(rig.Run(c.index).isEmpty());
    ASSERT_EQ(rig.ui.boxes.size(), 1) << c.index;
    EXPECT_EQ(rig.ui.boxes[0].title, "Get Log Buffer");
    EXPECT_EQ(rig.ui.boxes[0].text, c.message);
    EXPECT_EQ(rig.ui.boxes[0].buttons, Buttons::Ok);
    EXPECT_EQ(rig.session.DocumentCount, 0);
  }
}

TEST(GetLogs, OtherMenuIndexesDoNothing) {
  Rig rig(Preset("mmu"));
  // Indexes other than 0 and 2 to 5 send nothing at all to the monitor.
  for (int index : {-1, 1, 6, 99}) EXPECT_TRUE(rig.Run(index).isEmpty());
  EXPECT_TRUE(rig.transport.sent.isEmpty());
}

TEST(GetLogs, AllLogsEmptyStillOpensTheChronologicalLog) {
  Rig rig(Preset("mmu", "pf=0,ac=0,mr=0,cf=0"));
  const QList<LogDocument> docs = rig.Run(0);
  // One empty-buffer box per log, yet the chronological document is still made. It is numbered #1
  // since no other document was opened, and holds only its header, a blank line and the dashed
  // separator.
  EXPECT_EQ(rig.ui.boxes.size(), 4);
  ASSERT_EQ(docs.size(), 1);
  EXPECT_EQ(docs[0].caption, "Chronological Event Log #1  (unsaved)");
  EXPECT_EQ(docs[0].text, ChronologicalHeader(rig.session.identity, kNow, {0, 0, 0, 0}) + "\r\n" +
                              QString(72, '-'));
  // Configuration change first, then reset, AC line and previous fail.
  EXPECT_EQ(rig.CommandCodes(), (QList<uint8_t>{149, 138, 136, 148}));
}

TEST(GetLogs, AllLogsDocumentsInOrderAndMergedNewestFirst) {
  Rig rig(Preset("mmu"));
  const QList<LogDocument> docs = rig.Run(0);
  EXPECT_TRUE(rig.ui.boxes.isEmpty());
  EXPECT_EQ(Captions(docs),
            (QStringList{"Configuration Log #1  (unsaved)", "Monitor Reset Event Log #2  (unsaved)",
                         "AC Line Event Log #3  (unsaved)", "Previous Fail Event Log #4  (unsaved)",
                         "Chronological Event Log #5  (unsaved)"}));
  // docs[1] is the monitor reset log. Its header counts the preset's five reset records and is
  // followed by the separator; the text ends with a blank line and a closing separator.
  const QString& single = docs[1].text;
  EXPECT_TRUE(single.startsWith(LogHeader(LogKind::MonitorReset, rig.session.identity, kNow, 5) +
                                "\r\n" + QString(72, '-')));
  EXPECT_TRUE(single.endsWith("\r\n\r\n" + QString(72, '-')));
  // The simulator's newest configuration also permits channels 1 and 3; the one before it
  // turned a switch off: one mark each, the oldest record unmarked.
  EXPECT_TRUE(docs[0].text.contains(" *> Ch 1  with: 2  3  \r\n"));
  EXPECT_EQ(docs[0].text.count("\r\n *>"), 2);

  // In the history each fault shares its second with an AC line event, and the reset follows
  // one second later: reset first, then AC (collected before the previous fail) then the fault.
  const QString& chrono = docs[4].text;
  // 3, 5, 10 and 6 are the preset's record counts, printed configuration first and previous fail
  // last.
  EXPECT_TRUE(
      chrono.contains(">> Number of Configuration Change Events = 3\r\n"
                      ">> Number of Monitor Reset Events = 5\r\n"
                      ">> Number of AC Line Events = 10\r\n"
                      ">> Number of Previous Fail Events = 6\r\n"));
  const QStringList order = {"MONITOR MANUAL RESET EVENT #1 at:",
                             "AC EVENT #1 at:",
                             "PREVIOUS FAIL EVENT #1 at:",
                             "MONITOR NON-LATCHED FAULT RESET EVENT #2 at:",
                             "AC EVENT #2 at:",
                             "PREVIOUS FAIL EVENT #2 at:",
                             "AC EVENT #10 at:"};
  // Each heading must come after the previous one. A missing heading makes indexOf return -1,
  // which also fails the comparison.
  qsizetype last = -1;
  for (const QString& heading : order) {
    const qsizetype at = chrono.indexOf(heading);
    EXPECT_GT(at, last) << heading.toStdString();
    last = at;
  }
  // Every event of the four logs, each with its text exactly as in its document.
  EXPECT_EQ(chrono.count(QString(72, '-')), 3 + 5 + 10 + 6 + 1);
  // The 25 separators counted above are one per event plus the one under the header. Subtracting
  // 76 (72 dashes plus two CR LF pairs) moves pf1 back to the separator before event #1, and pf2
  // is the separator before event #2. The slice is therefore event #1 with its leading separator,
  // and it must appear verbatim in the merged log.
  const qsizetype pf1 = docs[3].text.indexOf("PREVIOUS FAIL EVENT #1 at:") - 76;
  const qsizetype pf2 = docs[3].text.indexOf(QString(72, '-') + "\r\n\r\nPREVIOUS FAIL EVENT #2");
  EXPECT_TRUE(chrono.contains(docs[3].text.mid(pf1, pf2 - pf1)));
}

TEST(GetLogs, RecordWithImpossibleDateIsLeftOut) {
  sim::SimProfile p = Preset("mmu");
  // This scenario gives records an impossible date; in the AC line log the affected record is #2.
  p.Logs.Scenario = "bad-date";
  Rig rig(p);
  const QList<LogDocument> docs = rig.Run(3);
  ASSERT_EQ(docs.size(), 1);
  // One error box titled with the log's name. The document is still kept with the other records,
  // and its header counts all 10 records, the left-out one included.
  ASSERT_EQ(rig.ui.boxes.size(), 1);
  EXPECT_EQ(rig.ui.boxes[0].title, "AC Line Event Log");
  EXPECT_EQ(rig.ui.boxes[0].text,
            "Bad Data Error\nvbError = 13\n\nPlease Reintialize Monitor Clock and Clear AC Event "
            "Log");
  EXPECT_EQ(rig.ui.boxes[0].icon, Icon::Error);
  EXPECT_TRUE(docs[0].text.contains("AC EVENT #1 at:"));
  EXPECT_FALSE(docs[0].text.contains("AC EVENT #2 at:"));
  EXPECT_TRUE(docs[0].text.contains("AC EVENT #3 at:"));
  EXPECT_TRUE(docs[0].text.contains(">> Number of events = 10\r\n"));
}

TEST(GetLogs, ShortBlockRefusedBelowTheFirmwareLevel) {
  sim::SimProfile p = Preset("mmu");
  p.CommVersion = 49;
  // Comm version 49 with short-block mode on: each of the four log requests is refused with a
  // warning before any frame is sent.
  Rig rig(p, /*shortBlock=*/true);
  EXPECT_TRUE(rig.Run(0).isEmpty());
  ASSERT_EQ(rig.ui.boxes.size(), 4);
  for (const Box& b : rig.ui.boxes) {
    EXPECT_EQ(b.title, "Get Previous Fail Log");
    EXPECT_EQ(b.text, "Remote event log transfer is not supported by this monitor firmware level.");
    EXPECT_EQ(b.icon, Icon::Warning);
  }
  EXPECT_TRUE(rig.transport.sent.isEmpty());
}

TEST(GetLogs, ShortBlockFetchesRecordByRecordToTheSameDocument) {
  sim::SimProfile p = Preset("mmu", "pf=3");
  // Comm version 50 is where BlockTransferRefused stops refusing this model.
  p.CommVersion = 50;
  Rig block(p, /*shortBlock=*/true);
  const QList<LogDocument> byRecords = block.Run(2);
  ASSERT_EQ(block.transport.sent.size(), 4);
  // The first frame asks for the counts, then one frame goes out per record with the record number
  // in byte 2 (1 in sent[1], 3 in sent[3]). Three records make four frames.
  EXPECT_EQ(block.transport.sent[0], Bytes({153, 102}));
  EXPECT_EQ(block.transport.sent[1], Bytes({152, 148, 1, 210}));
  EXPECT_EQ(block.transport.sent[3], Bytes({152, 148, 3, 208}));

  // The same profile in direct mode must give identical text; the fixed clock keeps the download
  // line equal.
  Rig direct(p);
  const QList<LogDocument> whole = direct.Run(2);
  ASSERT_EQ(byRecords.size(), 1);
  ASSERT_EQ(whole.size(), 1);
  EXPECT_EQ(byRecords[0].text, whole[0].text);
}

TEST(GetLogs, OldCommandsBelowCommVersion37) {
  // This preset's comm version is below 37, so the older codes 134, 138, 136 and 130 are sent in
  // the usual log order.
  Rig rig(Preset("m210"));
  const QList<LogDocument> docs = rig.Run(0);
  EXPECT_EQ(rig.CommandCodes(), (QList<uint8_t>{134, 138, 136, 130}));
  EXPECT_EQ(docs.size(), 5);
  EXPECT_TRUE(rig.ui.boxes.isEmpty());
}

TEST(GetLogs, FullLogOfTheLargestRecordsArrivesWhole) {
  // cmu2 previous fail records are the longest in the length table at 274 bytes. 255 of them, the
  // most one count byte can announce, make 69,870 record bytes.
  Rig rig(Preset("cmu2", "pf=255"));
  const QList<LogDocument> docs = rig.Run(2);
  ASSERT_EQ(docs.size(), 1);
  EXPECT_EQ(docs[0].text.count("PREVIOUS FAIL EVENT #"), 255);
  EXPECT_TRUE(docs[0].text.contains("PREVIOUS FAIL EVENT #255 at:"));
  EXPECT_TRUE(docs[0].text.contains(">> Number of events = 255\r\n"));
}

TEST(GetLogs, LinkLostDuringAllLogsKeepsTheCompleteDocuments) {
  Rig rig(Preset("mmu"));
  rig.answerLimit = 2;  // the configuration and reset logs come, then silence
  const QList<LogDocument> docs = rig.Run(0);
  // Documents finished before the silence are still returned and counted, but no chronological
  // document is made.
  EXPECT_EQ(Captions(docs), (QStringList{"Configuration Log #1  (unsaved)",
                                         "Monitor Reset Event Log #2  (unsaved)"}));
  ASSERT_EQ(rig.ui.boxes.size(), 1);
  EXPECT_EQ(rig.ui.boxes[0].title, "Communications Error");
  // The AC line log was tried three times; nothing was asked after the user's Cancel.
  EXPECT_EQ(rig.CommandCodes(), (QList<uint8_t>{149, 138, 136, 136, 136}));
  EXPECT_EQ(rig.session.DocumentCount, 2);
}

TEST(GetLogs, LinkLostInShortBlockModeMakesNoDocument) {
  sim::SimProfile p = Preset("mmu", "pf=4");
  Rig rig(p, /*shortBlock=*/true);
  rig.answerLimit = 3;  // counts and two records
  // In short-block mode a half-read log does not become a document; only the error box remains.
  EXPECT_TRUE(rig.Run(2).isEmpty());
  ASSERT_EQ(rig.ui.boxes.size(), 1);
  EXPECT_EQ(rig.ui.boxes[0].title, "Communications Error");
}

TEST(GetLogs, DocumentsAreHandedOverAsTheyComplete) {
  Rig rig(Preset("mmu"));
  QStringList seen;
  // Checking sent.size() inside the callback shows when each document is handed over. After the
  // configuration document exactly one frame has gone out, and the chronological fifth still sees
  // four.
  rig.retrieval.DocumentReady = [&](const LogDocument& d) {
    seen << d.caption;
    // The next log has not been asked for yet (the chronological log asks for nothing).
    EXPECT_EQ(rig.transport.sent.size(), std::min<qsizetype>(seen.size(), 4));
  };
  int sequenceFirst = 0;
  // Must run once, and before any log frame is sent.
  rig.retrieval.FetchSignalSequenceFirst = [&] {
    ++sequenceFirst;
    EXPECT_TRUE(rig.transport.sent.isEmpty());
  };
  // The returned documents match the handed-over ones in the same order.
  EXPECT_EQ(Captions(rig.Run(0)), seen);
  EXPECT_EQ(seen.size(), 5);
  EXPECT_EQ(sequenceFirst, 1);
  // With the callback cleared, GetLogs must still run.
  rig.retrieval.DocumentReady = nullptr;
  rig.Run(2);
  EXPECT_EQ(sequenceFirst, 1);  // only All Logs fetches the signal sequence first
}

}  // namespace
}  // namespace varno::test

namespace varno::test {
namespace {

TEST(LogDocumentText, UndefinedFaultIsWrittenAndItsMessageShown) {
  const MonitorIdentity id = Identity(10, 56, 0x21, 0x61);
  // 92 is the previous fail record length for this model 10, comm 56 identity in the length table.
  QByteArray record(92, '\0');
  record[0] = char(0x7E);  // no fault has this code
  const QByteArray clock = Time1645();
  // The BCD clock fills offsets 32 to 37, so the date is valid and only the fault code is bad.
  for (int i = 0; i < 6; ++i) record[32 + i] = clock[i];
  // Framed as SplitLogRecords expects: seven header bytes, count 1, the record, then one trailing
  // byte.
  const QByteArray response = QByteArray(7, '\0') + char(1) + record + char(0);
  const DisplayFlags display;
  // A fixed English (US) locale keeps the date and weekday text independent of the machine's
  // locale.
  const LogDecodeContext ctx{id, display, QLocale(QLocale::English, QLocale::UnitedStates)};
  QList<std::pair<QString, QString>> messages;
  QList<ChronoEvent> chrono;
  // The callback collects messages instead of showing them, and chrono receives the record for a
  // later merge.
  const QString text = BuildLogDocumentText(
      LogKind::PreviousFail, response, 92, ctx, kNow,
      [&](const QString& title, const QString& msg) { messages.append({title, msg}); }, &chrono);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].first, "Data Error");
  EXPECT_EQ(messages[0].second, "Undefined Fault Type Error");
  // The undefined fault still gets its event heading and a chronological entry; only the message
  // reports it.
  EXPECT_TRUE(text.contains("PREVIOUS FAIL EVENT #1 at:")) << text.toStdString();
  EXPECT_EQ(chrono.size(), 1);
}

}  // namespace
}  // namespace varno::test

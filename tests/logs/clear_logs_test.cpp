// Clear Logs against the simulated monitor in-process: the questions, what is sent, the result
// lines, the message of a partly answered All Logs, and the logs the monitor empties.
#include "logs/clear_logs.h"

#include <gtest/gtest.h>

#include "app/identity.h"
#include "app/session.h"
#include "fake_transport.h"
#include "link/frame.h"
#include "log_test_support.h"
#include "logs/log_retrieval.h"
#include "scripted_ui.h"
#include "sim_monitor.h"

namespace varno::test {
namespace {

// Wires a Session to an in-process simulated monitor with the cmu preset, through FakeTransport,
// and identifies it once.
class Rig {
 public:
  Rig() {
    EXPECT_TRUE(sim::ModelPreset(QStringLiteral("cmu"), &monitor.Profile()));
    // The simulator parses every frame it is sent, and each reply counts toward answerLimit. Once
    // answered reaches the limit, later frames are still parsed but get no reply. With a limit of
    // 2, the third and later commands time out; a negative limit answers all of them.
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
    // A 30 ms receive timeout keeps the tests that leave commands unanswered from waiting long at
    // each retry.
    session.link.RxTimeoutMs = 30;
    // The identity read fills session.identity before any test acts; later tests compare against
    // it or change the monitor behind it.
    if (session.link.Exchange(BuildFrame(cmd::kIdentity), 8, 0))
      ParseIdentity(session, session.link.RxBuffer);
    // Clearing both here keeps the identification frame out of CommandCodes and stops it from
    // using up answerLimit.
    transport.sent.clear();
    answered = 0;
  }

  // Frames put their command code first, so Byte(f, 1) of each sent frame gives the command
  // sequence in sending order.
  QList<uint8_t> CommandCodes() const {
    QList<uint8_t> codes;
    for (const QByteArray& f : transport.sent) codes.append(Byte(f, 1));
    return codes;
  }
  int Records(sim::SimLog log) const { return sim::LogRecordCount(monitor.Profile(), log); }

  // ui must stay declared before session, because members are built in declaration order and
  // session is built with a reference to ui.
  ScriptedUi ui;
  Session session{ui};
  FakeTransport transport;
  sim::SimMonitor monitor;
  int answerLimit = -1;
  int answered = 0;
};

struct OneLog {
  int index;
  LogKind kind;
  sim::SimLog log;
  uint8_t command;
  const char* question;
  const char* result;
};
// index is the menu index passed to ClearLogs; 0 means all logs. command is the code sent for that
// log. With no parameters, its frame is the code followed by 255 minus the code, for example 131
// then 124.
const OneLog kOneLog[] = {
    {2, LogKind::PreviousFail, sim::kSimPreviousFail, 131, "Clear Previous Fail log buffer?",
     "Previous Fail log buffer cleared."},
    {3, LogKind::AcLine, sim::kSimAcLine, 137, "Clear AC Line event log buffer?",
     "AC Line event log buffer cleared."},
    {4, LogKind::MonitorReset, sim::kSimReset, 139, "Clear Monitor Reset event log buffer?",
     "Monitor Reset event log buffer cleared."},
    {5, LogKind::ConfigChange, sim::kSimConfig, 135, "Clear Configuration event log buffer?",
     "Configuration event log buffer cleared."},
};

// Cancel and No must both count as declining. The Previous Fail record count checks that the
// simulator still holds that log, whichever log was asked about.
TEST(ClearLogs, AnythingButOkInTheQuestionSendsNothing) {
  const struct {
    int index;
    const char* title;
    const char* question;
  } items[] = {{0, "Clear Log Buffers", "Clear ALL log buffers?"},
               {2, "Clear Log Buffer", "Clear Previous Fail log buffer?"},
               {5, "Clear Log Buffer", "Clear Configuration event log buffer?"}};
  for (const auto& item : items) {
    for (Answer answer : {Answer::Cancel, Answer::No}) {
      SCOPED_TRACE(item.index);
      Rig rig;
      rig.ui.answers = {answer};
      EXPECT_TRUE(ClearLogs(rig.session, item.index).isEmpty());
      ASSERT_EQ(rig.ui.boxes.size(), 1);
      EXPECT_EQ(rig.ui.boxes[0].title, item.title);
      EXPECT_EQ(rig.ui.boxes[0].text, item.question);
      EXPECT_EQ(rig.ui.boxes[0].icon, Icon::Question);
      EXPECT_EQ(rig.ui.boxes[0].buttons, Buttons::OkCancel);
      EXPECT_TRUE(rig.transport.sent.isEmpty());
      EXPECT_TRUE(rig.ui.results.isEmpty());
      EXPECT_GT(rig.Records(sim::kSimPreviousFail), 0);
    }
  }
}

TEST(ClearLogs, OneLogIsClearedAndItsResultLineShown) {
  for (const OneLog& c : kOneLog) {
    SCOPED_TRACE(c.index);
    Rig rig;
    // Another monitor was put on the line since the last identification.
    rig.monitor.Profile().MonitorId = 4321;
    rig.ui.answers = {Answer::Ok};
    EXPECT_EQ(ClearLogs(rig.session, c.index), QList<LogKind>{c.kind});
    ASSERT_EQ(rig.ui.boxes.size(), 1);
    EXPECT_EQ(rig.ui.boxes[0].title, "Clear Log Buffer");
    EXPECT_EQ(rig.ui.boxes[0].text, c.question);
    ASSERT_FALSE(rig.transport.sent.isEmpty());
    // Only the first sent frame is the clear itself; whatever follows it comes from the identity
    // the acknowledgement carried.
    EXPECT_EQ(rig.transport.sent[0], Bytes({c.command, 255 - c.command}));
    ASSERT_EQ(rig.ui.results.size(), 1);
    EXPECT_EQ(rig.ui.results[0].title, "Clear Log Buffer");
    EXPECT_EQ(rig.ui.results[0].text, c.result);
    // The acknowledgement refreshed the identity, and the new monitor's names were read.
    EXPECT_EQ(rig.session.identity.MonitorId, 4321);
    // mid(1) drops the clear command, leaving only the reads that the changed MonitorId caused, in
    // that order.
    EXPECT_EQ(rig.CommandCodes().mid(1), (QList<uint8_t>{cmd::kGetName, cmd::kGetUserName}));
    // Only that log is empty now.
    for (const OneLog& other : kOneLog)
      EXPECT_EQ(rig.Records(other.log) == 0, other.log == c.log) << other.index;
  }
}

TEST(ClearLogs, ClearedLogThenReadsAsEmpty) {
  Rig rig;
  rig.ui.answers = {Answer::Ok};
  // The question is boxes[0]; the empty-log notice from the retrieval that follows becomes
  // boxes[1], and GetLogs returns no events.
  ASSERT_EQ(ClearLogs(rig.session, 2).size(), 1);
  LogRetrieval retrieval(rig.session);
  EXPECT_TRUE(retrieval.GetLogs(2).isEmpty());
  ASSERT_EQ(rig.ui.boxes.size(), 2);
  EXPECT_EQ(rig.ui.boxes[1].text, "Prefious Fail event log buffer is empty");
}

TEST(ClearLogs, AllLogsClearsEachInOrderAndShowsOneMessage) {
  Rig rig;
  rig.ui.answers = {Answer::Ok};
  EXPECT_EQ(ClearLogs(rig.session, 0),
            (QList<LogKind>{LogKind::PreviousFail, LogKind::AcLine, LogKind::MonitorReset,
                            LogKind::ConfigChange}));
  // The four clears go out in table order (Previous Fail, AC Line, Monitor Reset, Configuration),
  // not in code order: 131, 137, 139, 135.
  EXPECT_EQ(rig.CommandCodes(), (QList<uint8_t>{131, 137, 139, 135}));
  ASSERT_EQ(rig.ui.boxes.size(), 1);
  ASSERT_EQ(rig.ui.results.size(), 1);
  EXPECT_EQ(rig.ui.results[0].title, "Clear Log Buffer");
  // The result lines are joined with "\n\r", and none follows the last one when every log
  // answered.
  EXPECT_EQ(rig.ui.results[0].text,
            "Previous Fail log buffer cleared.\n\r"
            "AC Line event log buffer cleared.\n\r"
            "Monitor Reset event log buffer cleared.\n\r"
            "Configuration event log buffer cleared.");
  for (const OneLog& c : kOneLog) EXPECT_EQ(rig.Records(c.log), 0) << c.index;
}

TEST(ClearLogs, AllLogsWithAMonitorThatAnswersOnlyTheFirstTwo) {
  Rig rig;
  const MonitorIdentity before = rig.session.identity;
  rig.answerLimit = 2;
  rig.ui.answers = {Answer::Ok};  // then Cancel in each "Communications Error" box
  // With the limit at 2, Previous Fail and AC Line get replies. Monitor Reset and Configuration
  // each get no answer and one declined error box, and are left out of the returned list.
  EXPECT_EQ(ClearLogs(rig.session, 0), (QList<LogKind>{LogKind::PreviousFail, LogKind::AcLine}));
  // Each silent clear was sent three times before the user was asked.
  EXPECT_EQ(rig.CommandCodes(), (QList<uint8_t>{131, 137, 139, 139, 139, 135, 135, 135}));
  ASSERT_EQ(rig.ui.boxes.size(), 3);
  EXPECT_EQ(rig.ui.boxes[1].title, "Communications Error");
  EXPECT_EQ(rig.ui.boxes[2].title, "Communications Error");
  ASSERT_EQ(rig.ui.results.size(), 1);
  // Here a separator follows each cleared log, so the text of a partly answered All Logs ends in
  // "\n\r".
  EXPECT_EQ(rig.ui.results[0].text,
            "Previous Fail log buffer cleared.\n\rAC Line event log buffer cleared.\n\r");
  // The last clear brought nothing; the monitor is still the one that answered before.
  EXPECT_EQ(rig.session.identity.ModelCode, before.ModelCode);
  EXPECT_EQ(rig.session.identity.CommVersion, before.CommVersion);
  EXPECT_EQ(rig.session.identity.MonitorId, before.MonitorId);
}

TEST(ClearLogs, NoAnswerAtAllShowsNoResult) {
  // Index 0 attempts all four logs and index 3 only AC Line. With no replies at all, the box
  // counts are 1 + 4 = 5 and 1 + 1 = 2.
  for (int index : {0, 3}) {
    SCOPED_TRACE(index);
    Rig rig;
    rig.answerLimit = 0;
    rig.ui.answers = {Answer::Ok};
    EXPECT_TRUE(ClearLogs(rig.session, index).isEmpty());
    EXPECT_TRUE(rig.ui.results.isEmpty());
    // The question, then one "Communications Error" box per log attempted.
    EXPECT_EQ(rig.ui.boxes.size(), index == 0 ? 5 : 2);
    EXPECT_EQ(rig.ui.boxes.last().title, "Communications Error");
  }
}

}  // namespace
}  // namespace varno::test

// "&Get Status" against a scripted monitor: the identity first, the exchange, the messages and
// what happens to the refresh.
#include "status/status_request.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/session.h"
#include "fake_transport.h"
#include "scripted_ui.h"
#include "status/status_refresh.h"
#include "status/status_text.h"
#include "status_bytes.h"

namespace varno {
namespace {

using test::ConflictBytes;
using test::FakeTransport;
using test::ResponseFrame;
using test::ScriptedReply;
using test::ScriptedUi;
using test::StatusBytes;

class StatusRequestTest : public ::testing::Test {
 protected:
  StatusRequestTest() : session(ui), refresh(session) {
    session.link.SetTransport(&transport);
    // A 30 ms receive timeout keeps the silent-monitor case fast.
    session.link.RxTimeoutMs = 30;
    transport.responder = [this](const QByteArray& c) { return Answer(c); };
    QObject::connect(&session, &Session::LinkMenusWanted,
                     [this](bool on) { linkMenus.append(on); });
  }
  // Unless silent, this answers identity and name requests with the fixture's comm version and
  // model, so tests can change the monitor by editing comm or model.
  ScriptedReply Answer(const QByteArray& command) {
    const int code = Byte(command, 1);
    if (silent) return {};
    if (code == cmd::kIdentity) return {ResponseFrame(code, comm, model, 0x21, 0x61, 1234)};
    if (code == cmd::kGetName)
      return {ResponseFrame(code, comm, model, 0x21, 0x61, 1234, QByteArray(30, 'N'))};
    // When conflict is set, it answers the status request in place of the MMU response, for both
    // the Model 210 and Orval command codes.
    if (conflict && (code == cmd::kGetStatus || code == cmd::kGetOrvalStatus))
      return {conflict->Frame()};
    if (code == cmd::kGetStatus) return {status.Frame()};
    if (code == cmd::kGetStatusOld) return {shortStatus.Frame()};
    return {};
  }
  // Collects the command code, byte 1, of each frame the transport received, in the order sent.
  QList<int> SentCodes() const {
    QList<int> codes;
    for (const auto& f : transport.sent) codes.append(Byte(f, 1));
    return codes;
  }

  ScriptedUi ui;
  FakeTransport transport;
  Session session;
  StatusRefresh refresh;
  QList<bool> linkMenus;
  int comm = 56, model = 10;
  bool silent = false;
  StatusBytes status;
  // The short status response at comm version 36, which the tests reach at comm versions below
  // those of the longer forms.
  ConflictBytes shortStatus{ConflictStatusStyle::Short, 36, 10, 0x21, 0x61};
  // The Model 210 or Orval response, when the monitor is a conflict monitor.
  std::optional<ConflictBytes> conflict;
};

TEST_F(StatusRequestTest, UnidentifiedMonitorIsAskedForItsIdentityFirst) {
  // Comm version 0 marks a monitor not yet identified, so identity and name are fetched before the
  // status.
  ASSERT_EQ(session.identity.CommVersion, 0);
  const StatusResult r = GetStatus(session, StatusTrigger::Menu, &refresh);
  EXPECT_EQ(r.outcome, StatusOutcome::Decoded);
  EXPECT_EQ(SentCodes(), QList<int>({cmd::kIdentity, cmd::kGetName, cmd::kGetStatus}));
  EXPECT_EQ(r.caption, QStringLiteral("Monitor Status - Monitor ID# 1234"));
  EXPECT_EQ(r.mmu.faultText, QStringLiteral("No Fault"));
  EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(StatusRequestTest, OldFirmwareFoundByTheIdentityGetsTheShortStatus) {
  comm = 36;
  // The assertions below expect these bytes to decode as a conflict fault on channel 3: bit 2 of
  // the word, so channels[2].
  shortStatus.Set(8, 3).SetWord(10, 0x0004);
  const StatusResult r = GetStatus(session, StatusTrigger::Menu, &refresh);
  EXPECT_EQ(r.choice.decoder, StatusDecoder::ShortStatus);
  EXPECT_EQ(r.outcome, StatusOutcome::Decoded);
  // At comm version 36 the name request is skipped, and the old status command is sent right after
  // the identity.
  EXPECT_EQ(SentCodes(), QList<int>({cmd::kIdentity, cmd::kGetStatusOld}));
  EXPECT_EQ(transport.sent.last(), BuildFrame(cmd::kGetStatusOld));
  EXPECT_EQ(r.conflict.faultText, QStringLiteral("Conflict Fault"));
  EXPECT_TRUE(r.conflict.channels[2].faulted);
}

TEST_F(StatusRequestTest, KnownMonitorIsAskedOnce) {
  // With the identity already filled in, only the status command is sent, and its whole frame is
  // compared.
  session.identity.CommVersion = 56;
  session.identity.ModelCode = 10;
  session.identity.MonitorId = 1234;
  GetStatus(session, StatusTrigger::Menu, &refresh);
  EXPECT_EQ(SentCodes(), QList<int>({cmd::kGetStatus}));
  EXPECT_EQ(transport.sent[0], BuildFrame(cmd::kGetStatus));
  EXPECT_EQ(Byte(transport.sent[0], 2), 108);
}

TEST_F(StatusRequestTest, AbandonedExchangeEndsTheRefresh) {
  // Start() disables the link menus once; the abandoned exchange then turns the refresh off
  // without enabling them again.
  refresh.Start();
  silent = true;
  ui.answers = {Answer::Cancel};
  const StatusResult r = RunStatusDecoder(session, StatusDecoder::Mmu, &refresh);
  EXPECT_EQ(r.outcome, StatusOutcome::NoResponse);
  EXPECT_FALSE(session.modes.StatusUpdateOn);
  EXPECT_FALSE(refresh.RefreshTimer().isActive());
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Communications Error"));
  // The link menus stay disabled until the user turns the refresh off.
  EXPECT_EQ(linkMenus, QList<bool>({false}));
}

TEST_F(StatusRequestTest, UndefinedFaultTypeStopsTheRefreshAndStillDecodes) {
  refresh.Start();
  // Fault type 250 raises the message but the rest still decodes; the word at 31 gives channel 1
  // its first "on" flag.
  status.Set(8, 250).SetWord(31, 0x0001);
  const StatusResult r = RunStatusDecoder(session, StatusDecoder::Mmu, &refresh);
  EXPECT_EQ(r.outcome, StatusOutcome::Decoded);
  EXPECT_TRUE(r.mmu.channels[0].on[0]);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Data Error"));
  EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Undefined Fault Type Error"));
  EXPECT_EQ(ui.boxes[0].icon, Icon::Error);
  EXPECT_FALSE(session.modes.StatusUpdateOn);
  EXPECT_FALSE(refresh.RefreshTimer().isActive());
  // Here the link menus are enabled again, unlike the abandoned-exchange case.
  EXPECT_EQ(linkMenus, QList<bool>({false, true}));
}

TEST_F(StatusRequestTest, InvalidClockEndsTheDecodeWithTheMessage) {
  // The minute argument, 0x61, is a value the decoder must reject. The decode then ends with
  // DataError and the bad-clock text.
  status.Clock(0x00, 0x61, 0x10, 0x01, 0x01, 0x24);
  const StatusResult r = RunStatusDecoder(session, StatusDecoder::Mmu, &refresh);
  EXPECT_EQ(r.outcome, StatusOutcome::DataError);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Monitor Status"));
  EXPECT_EQ(ui.boxes[0].text, BadClockText());
  EXPECT_EQ(ui.boxes[0].icon, Icon::Error);
}

TEST_F(StatusRequestTest, DecodedResponseRestartsAStoppedRefresh) {
  refresh.Start();
  // The timer is stopped while the refresh mode stays on; a good decode restarts it. After Stop()
  // the mode is off and a decode leaves the timer stopped.
  refresh.RefreshTimer().stop();
  RunStatusDecoder(session, StatusDecoder::Mmu, &refresh);
  EXPECT_TRUE(refresh.RefreshTimer().isActive());
  refresh.Stop();
  RunStatusDecoder(session, StatusDecoder::Mmu, &refresh);
  EXPECT_FALSE(refresh.RefreshTimer().isActive());
}

TEST_F(StatusRequestTest, RefreshRateAppliesToARunningTimer) {
  session.RefreshRateMs = 100;
  refresh.Start();
  EXPECT_EQ(refresh.RefreshTimer().interval(), 100);
  session.RefreshRateMs = 2500;
  // AnnouncePreferences passes the new rate to the timer that is already running.
  session.AnnouncePreferences();
  EXPECT_EQ(refresh.RefreshTimer().interval(), 2500);
}

// The conflict monitors' messages: the Model 210 window leaves a running refresh on, the
// Orval window turns it off first, and the short status words its message differently.
struct ConflictErrorCase {
  StatusDecoder decoder;
  ConflictStatusStyle style;
  int comm, model, fwVersion;
  int command;
  int faultCode;
  const char* text;
  // Whether the undefined-fault message also turns the refresh off; only the Orval case does.
  bool refreshStops;
};

class ConflictErrorTest : public StatusRequestTest,
                          public ::testing::WithParamInterface<ConflictErrorCase> {};

TEST_P(ConflictErrorTest, UndefinedFaultTypeAndInvalidClock) {
  const ConflictErrorCase& c = GetParam();
  // The fixture's comm and model are set too, so the identity replies agree with the preset
  // session identity.
  session.identity.CommVersion = comm = c.comm;
  session.identity.ModelCode = model = c.model;
  session.identity.FirmwareVersion = c.fwVersion;
  session.identity.MonitorId = 1234;  // the monitor that answers: no name requests
  ConflictBytes rx(c.style, c.comm, c.model, 0x14, c.fwVersion);
  // The value 117 at position 9 is expected back as the start of acLine.
  rx.Set(8, c.faultCode).Set(9, 117);
  if (c.style == ConflictStatusStyle::Short)
    shortStatus = rx;
  else
    conflict = rx;
  refresh.Start();
  const StatusResult r = RunStatusDecoder(session, c.decoder, &refresh);
  // value(0) gives an empty frame if nothing was sent, so a missing request fails the comparison.
  EXPECT_EQ(transport.sent.value(0), BuildFrame(c.command));
  EXPECT_EQ(r.outcome, StatusOutcome::Decoded);
  EXPECT_EQ(r.conflict.acLine.left(3), QStringLiteral("117"));
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Data Error"));
  EXPECT_EQ(ui.boxes[0].text, QString::fromLatin1(c.text));
  EXPECT_EQ(ui.boxes[0].icon, Icon::Error);
  EXPECT_EQ(session.modes.StatusUpdateOn, !c.refreshStops);
  EXPECT_EQ(refresh.RefreshTimer().isActive(), !c.refreshStops);

  // An impossible clock ends the decode with the message.
  rx.Set(8, 0).Clock(0x00, 0x61, 0x10, 0x01, 0x01, 0x24);
  if (c.style == ConflictStatusStyle::Short)
    shortStatus = rx;
  else
    conflict = rx;
  ui.boxes.clear();
  EXPECT_EQ(RunStatusDecoder(session, c.decoder, &refresh).outcome, StatusOutcome::DataError);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Monitor Status"));
  EXPECT_EQ(ui.boxes[0].text, BadClockText());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ConflictErrorTest,
    ::testing::Values(
        ConflictErrorCase{StatusDecoder::Model210, ConflictStatusStyle::Model210, 38, 3, 0x45,
                          cmd::kGetStatus, 11, "Undefined Fault Type Error", false},
        ConflictErrorCase{StatusDecoder::Model210, ConflictStatusStyle::Model210, 45, 3, 0x45,
                          cmd::kGetStatus, 19, "Undefined Fault Type Error", false},
        ConflictErrorCase{StatusDecoder::Orval, ConflictStatusStyle::Orval, 55, 7, 0x52,
                          cmd::kGetOrvalStatus, 28, "Undefined Fault Type Error", true},
        ConflictErrorCase{StatusDecoder::ShortStatus, ConflictStatusStyle::Short, 36, 3, 0x45,
                          cmd::kGetStatusOld, 14, "Invalid Data Error", false}));

}  // namespace
}  // namespace varno

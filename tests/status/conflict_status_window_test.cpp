// frm210StatusRms, frmOrvalStatusRms and frmStatusBox offscreen, opened by the StatusController
// against a scripted conflict monitor; a screenshot of each for review.
#include "status/conflict_status_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/session.h"
#include "fake_transport.h"
#include "scripted_ui.h"
#include "status/status_controller.h"
#include "status/status_view.h"
#include "status_bytes.h"

namespace varno {
namespace {

using test::ConflictBytes;
using test::FakeTransport;
using test::ResponseFrame;
using test::ScriptedReply;
using test::ScriptedUi;
using S = ConflictStatusStyle;

// Describes one monitor family for the parameterised window test: the window's object name, its
// style and decoder, the identity bytes the fake monitor reports, the status command it answers,
// and the screenshot file name.
struct Family {
  const char* window;
  S style;
  StatusDecoder decoder;
  int comm, model, fwVersion;
  int command;
  int faultCode;  // a conflict fault in the family's code table
  const char* screenshot;
};

class ConflictWindowTest : public ::testing::TestWithParam<Family> {
 protected:
  // Short link and refresh timeouts keep silent replies and live refresh ticks well inside
  // WaitDone's 3-second limit.
  ConflictWindowTest() : session(ui) {
    session.link.SetTransport(&transport);
    session.link.RxTimeoutMs = 40;
    session.RefreshRateMs = 30;
    // Every frame the controller sends goes through Answer, so the fake monitor replies from the
    // fixture's current state.
    transport.responder = [this](const QByteArray& c) { return Answer(c); };
    mdi.resize(1300, 950);
    mdi.show();
    // The controller is created only after the transport is attached, and it is given the MDI area
    // as the parent for its status windows.
    controller = std::make_unique<StatusController>(session, &mdi);
    // Records each LinkMenusWanted value, so a test can check the order in which the menus were
    // disabled and re-enabled.
    QObject::connect(&session, &Session::LinkMenusWanted, [this](bool on) { linkMenus << on; });
    const Family& f = GetParam();
    comm = f.comm;
    model = f.model;
    // Seeds the status bytes with the same identity that Answer reports for the identity command.
    status.emplace(f.style, f.comm, f.model, 0x14, f.fwVersion, id);
  }
  // Destroys the controller before any member is torn down, including status, commands and
  // linkMenus, which are declared after it.
  ~ConflictWindowTest() override { controller.reset(); }

  // Builds the fake monitor's reply to one command frame. Byte 1 holds the command code.
  ScriptedReply Answer(const QByteArray& command) {
    const Family& f = GetParam();
    const int code = Byte(command, 1);
    // Counts every command, silent ones included, so tests can tell how many requests were made.
    ++commands[code];
    // An empty reply means nothing comes back, so the controller's receive times out.
    if (silent) return {};
    if (code == cmd::kIdentity) return {ResponseFrame(code, comm, model, 0x14, f.fwVersion, id)};
    if (code == cmd::kGetName) {
      // The 18-channel generation sends its whole 32-bit ID before 40 bytes of name.
      const bool wide = NameLength(model, f.fwVersion) == 42;
      return {ResponseFrame(code, comm, model, 0x14, f.fwVersion, id,
                            wide ? QByteArray(42, '\0') : QByteArray(30, '\0'))};
    }
    if (code == f.command) {
      // Works on a copy, so the stored status is left unchanged. Bytes 6 and 7 carry the current
      // id in little-endian order; for example, 1234 = 0x04D2 is sent as 0xD2 then 0x04. Changing
      // id therefore changes the ID reported in the status frame.
      ConflictBytes s = *status;
      s.Set(6, id & 0xFF).Set(7, id >> 8);
      return {s.Frame()};
    }
    return {};
  }
  // The spy is created inside the call, so only a StatusDone emitted after this point counts.
  // Returns false if none arrives within the timeout.
  bool WaitDone(int timeoutMs = 3000) {
    QSignalSpy spy(controller.get(), &StatusController::StatusDone);
    return spy.wait(timeoutMs);
  }
  // Returns null if the controller has no window for this family's decoder, or if that window is
  // not a ConflictStatusWindow.
  ConflictStatusWindow* Window() const {
    return qobject_cast<ConflictStatusWindow*>(controller->Window(GetParam().decoder));
  }
  QPushButton* Button(const char* name) const {
    return Window()->findChild<QPushButton*>(QLatin1String(name));
  }
  // A lively cabinet: phases 2 and 6 green, the rest red, a fault on channels 1 and 3.
  void Cabinet(bool fault) {
    const Family& f = GetParam();
    const bool orval = f.style == S::Orval;
    // The red map has bits 1 and 5 cleared (0x...DD), so phases 2 and 6 are not red. It uses 18
    // bits for Orval and 16 bits for the others.
    const uint32_t red = orval ? 0x3FFDD : 0xFFDD;
    if (f.style == S::Short) {
      // The short status uses a different layout: the fault code at 8 and two-byte words for the
      // fault channels (5 = channels 1 and 3), red, and green (0x22 = channels 2 and 6).
      status->Set(8, fault ? f.faultCode : 0).SetWord(10, 5).SetWord(16, red).SetWord(12, 0x22);
      status->Set(25, 0x01);
      return;
    }
    // Both field widths and field offsets move between the 16-channel and 18-channel formats.
    const int bytes = orval ? 3 : 2;
    // Clearing only the fault code leaves the channel map in place, so a fault-free refresh still
    // carries channels 1 and 3 in that field.
    status->Set(8, fault ? f.faultCode : 0)
        .SetBig(11, 5, bytes)
        .SetBig(orval ? 20 : 17, red, bytes);
    status->SetBig(orval ? 14 : 13, 0x22, bytes).Set(orval ? 30 : 26, 0x01);
    // Each channel's red voltage sits at redBase - n and its green voltage at greenBase - n. For
    // Model210, channel 1 uses bytes 46 and 78.
    const int channels = orval ? 18 : 16, redBase = orval ? 53 : 47, greenBase = orval ? 89 : 79;
    for (int n = 1; n <= channels; ++n) {
      const bool green = n == 2 || n == 6;
      // Green phases read 2 V red and 119 V green; red phases read 118 V red and 3 V green.
      status->Set(redBase - n, green ? 2 : 118).Set(greenBase - n, green ? 119 : 3);
    }
    status->Set(orval ? 34 : 30, 118);
    if (orval) status->Set(101, 195);
  }

  ScriptedUi ui;
  FakeTransport transport;
  Session session;
  QMdiArea mdi;
  std::unique_ptr<StatusController> controller;
  QList<bool> linkMenus;
  std::optional<ConflictBytes> status;
  std::map<int, int> commands;
  int comm = 0, model = 0, id = 1234;
  bool silent = false;
};

TEST_P(ConflictWindowTest, OpensRefreshesAndUpdates) {
  const Family& f = GetParam();
  Cabinet(true);
  // Opening the window decodes once, which is why exactly one status command is expected below.
  controller->GetStatus();
  ASSERT_TRUE(Window());
  EXPECT_EQ(Window()->objectName(), QLatin1String(f.window));
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Monitor Status - Monitor ID# 1234"));
  EXPECT_TRUE(Window()->parentWidget()->isVisible());
  ASSERT_TRUE(Window()->Shown());
  EXPECT_EQ(Window()->Shown()->faultText, QStringLiteral("Conflict Fault"));
  // The flash timer runs while a fault is shown and stops once the fault clears.
  EXPECT_TRUE(Window()->FlashTimer().isActive());
  const StatusLayout& l = Window()->View()->CurrentLayout();
  EXPECT_TRUE(l.Text("lblCh1")->alert && l.Text("lblCh3")->alert && !l.Text("lblCh2")->alert);
  EXPECT_EQ(l.Text("txtFault")->text, QStringLiteral("Conflict Fault"));
  EXPECT_EQ(commands[f.command], 1);

  // "&Refresh" runs the window's decoder once.
  Cabinet(false);
  // A Refresh click completes synchronously, so the command count and decoded fault can be checked
  // immediately.
  Button("cmdRefresh")->click();
  EXPECT_EQ(commands[f.command], 2);
  EXPECT_EQ(Window()->Shown()->faultText, QStringLiteral("No Fault"));
  EXPECT_FALSE(Window()->FlashTimer().isActive());

  // "Update Off" refreshes live until "&Update On".
  QPushButton* update = Button("cmdUpdate");
  // Starting live refresh relabels the button "Update Off", disables Refresh, and emits
  // LinkMenusWanted(false).
  update->click();
  EXPECT_EQ(update->text(), QStringLiteral("Update Off"));
  EXPECT_FALSE(Button("cmdRefresh")->isEnabled());
  EXPECT_EQ(linkMenus, QList<bool>({false}));
  Cabinet(true);
  // Waits for a timer tick to pick up the new fault state.
  ASSERT_TRUE(WaitDone());
  EXPECT_EQ(Window()->Shown()->faultText, QStringLiteral("Conflict Fault"));
  // Stopping restores the label and the menus. The window is reused rather than opened a second
  // time.
  update->click();
  EXPECT_EQ(update->text(), QStringLiteral("&Update On"));
  EXPECT_TRUE(Button("cmdRefresh")->isEnabled());
  EXPECT_FALSE(controller->Refresh().RefreshTimer().isActive());
  EXPECT_EQ(linkMenus, QList<bool>({false, true}));
  EXPECT_EQ(mdi.subWindowList().size(), 1);

  // A failed tick stops the refresh and gives "&Refresh" back.
  update->click();
  // With the monitor silent, the next tick times out. The scripted Cancel answers the prompt that
  // follows.
  silent = true;
  ui.answers = {Answer::Cancel};
  ASSERT_TRUE(WaitDone());
  EXPECT_FALSE(session.modes.StatusUpdateOn);
  EXPECT_FALSE(controller->Refresh().RefreshTimer().isActive());
  EXPECT_TRUE(Button("cmdRefresh")->isEnabled());
  EXPECT_EQ(update->text(), QStringLiteral("Update Off"));
}

TEST_P(ConflictWindowTest, AnotherMonitorsBadClockTakesTheDataOff) {
  Cabinet(true);
  controller->GetStatus();
  ASSERT_TRUE(Window() && Window()->Shown());
  // The next reply reports a different monitor ID, and its hour byte 0x99 is not a valid BCD hour.
  id = 999;
  status->Clock(0, 0, 0x99, 1, 1, 0x24);
  Button("cmdRefresh")->click();
  // The caption follows the new ID even though the data is rejected. The shown status is dropped,
  // the fields are blanked, flashing stops, and a "Monitor Status" message box is raised.
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Monitor Status - Monitor ID# 999"));
  EXPECT_FALSE(Window()->Shown());
  EXPECT_TRUE(Window()->View()->CurrentLayout().Text("txtFault")->text.isEmpty());
  EXPECT_FALSE(Window()->FlashTimer().isActive());
  ASSERT_FALSE(ui.boxes.isEmpty());
  EXPECT_EQ(ui.boxes.last().title, QStringLiteral("Monitor Status"));
}

// Screenshots for review (no pixel assertions).
TEST_P(ConflictWindowTest, Screenshot) {
  // The directory comes from a compile-time definition and is created if it does not exist.
  const QString dir = QStringLiteral(VARNO_SCREENSHOT_DIR);
  QDir().mkpath(dir);
  Cabinet(true);
  // For the 16-channel and 18-channel styles, this rewrites the field at 79 or 89 with 4 before
  // the window opens. The short style leaves it as it is.
  if (GetParam().style != S::Short)
    status->SetBig(GetParam().style == S::Orval ? 89 : 79, 4, GetParam().style == S::Orval ? 3 : 2);
  controller->GetStatus();
  ASSERT_TRUE(Window());
  EXPECT_TRUE(
      Window()->parentWidget()->grab().save(dir + u'/' + QLatin1String(GetParam().screenshot)));
}

INSTANTIATE_TEST_SUITE_P(
    Families, ConflictWindowTest,
    ::testing::Values(Family{"frm210StatusRms", S::Model210, StatusDecoder::Model210, 45, 3, 0x45,
                             cmd::kGetStatus, 3, "m210_status_window.png"},
                      Family{"frmOrvalStatusRms", S::Orval, StatusDecoder::Orval, 55, 7, 0x52,
                             cmd::kGetOrvalStatus, 3, "orval_status_window.png"},
                      Family{"frmStatusBox", S::Short, StatusDecoder::ShortStatus, 36, 0, 0x31,
                             cmd::kGetStatusOld, 3, "short_status_window.png"}),
    [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.window); });

// Runs without an MDI area: the identity is set directly on the session, and every request
// receives a default Model210 status frame.
TEST(ConflictWindow, ProductionLoopRunsUntilTheWindowCloses) {
  ScriptedUi ui;
  FakeTransport transport;
  Session session(ui);
  session.link.SetTransport(&transport);
  session.identity.CommVersion = 45;
  session.identity.ModelCode = 3;
  session.identity.FirmwareVersion = 0x45;
  session.identity.MonitorId = 1234;
  int requests = 0;
  transport.responder = [&requests](const QByteArray&) -> ScriptedReply {
    ++requests;
    return {ConflictBytes(S::Model210).Frame()};
  };
  StatusController controller(session, nullptr);
  controller.GetStatus();
  auto* w = qobject_cast<frm210StatusRms*>(controller.Window(StatusDecoder::Model210));
  ASSERT_TRUE(w);
  QList<bool> sequenceMenu;
  QObject::connect(&session, &Session::SequenceMenuWanted,
                   [&sequenceMenu](bool on) { sequenceMenu << on; });
  // Spying starts before the loop begins, so the single end signal from the close is caught.
  QSignalSpy ended(w, &StatusWindow::ProductionLoopEnded);
  // Refresh is disabled while the loop runs. During the 100 ms wait, the loop must request the
  // sequence menu off at least three times and never on.
  w->ProductionLoop210();
  EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->isEnabled());
  QTest::qWait(100);
  EXPECT_GE(sequenceMenu.size(), 3);
  EXPECT_FALSE(sequenceMenu.contains(true));
  w->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
  EXPECT_EQ(ended.size(), 1);
  // After the close, the request count must stay fixed, which shows the loop sent nothing more.
  const int sent = requests;
  QTest::qWait(50);
  EXPECT_EQ(requests, sent);
}

}  // namespace
}  // namespace varno

// frmMMUStatus and the StatusController offscreen, against a scripted monitor.
#include "status/mmu_status_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/session.h"
#include "fake_transport.h"
#include "scripted_ui.h"
#include "status/status_controller.h"
#include "status/status_view.h"
#include "status_bytes.h"

namespace varno {
namespace {

using test::FakeTransport;
using test::ResponseFrame;
using test::ScriptedReply;
using test::ScriptedUi;
using test::StatusBytes;

class StatusWindowTest : public ::testing::Test {
 protected:
  // The transport and timeouts are set before the controller exists, so every exchange it starts
  // goes to the scripted responder. The 40 ms receive timeout keeps silent-monitor tests short,
  // and the 30 ms refresh rate is the interval UpdateOnAndOffToggle expects on the timer.
  StatusWindowTest() : session(ui) {
    session.link.SetTransport(&transport);
    session.link.RxTimeoutMs = 40;
    session.RefreshRateMs = 30;
    transport.responder = [this](const QByteArray& c) { return Answer(c); };
    mdi.resize(1200, 900);
    mdi.show();
    controller = std::make_unique<StatusController>(session, &mdi);
    QObject::connect(&session, &Session::LinkMenusWanted, [this](bool on) { linkMenus << on; });
  }
  // Releases the controller before any member is destroyed, so its window and timers go while the
  // session, transport and MDI area still exist.
  ~StatusWindowTest() override { controller.reset(); }

  // Plays the monitor: every command is counted, even when silent is set, so tests can check that
  // no further requests were sent. A silent monitor answers nothing, and the link then waits out
  // its receive timeout.
  ScriptedReply Answer(const QByteArray& command) {
    ++commands;
    const int code = Byte(command, 1);
    if (code == cmd::kGetStatus) ++statusRequests;
    if (silent) return {};
    // The identity and name replies use the same comm version and firmware bytes as the
    // StatusBytes defaults, and the fixture's current model and id.
    if (code == cmd::kIdentity) return {ResponseFrame(code, 56, model, 0x21, 0x61, id)};
    if (code == cmd::kGetName)
      return {ResponseFrame(code, 56, model, 0x21, 0x61, id, QByteArray(30, '\0'))};
    if (code == cmd::kGetStatus) {
      StatusBytes s = status;
      // Position 3 and the word at 6 are the model and id fields from the ResponseBytes header.
      // Writing them here keeps each status reply matching the current model and id, even after a
      // test reassigns status.
      s.Set(3, model).SetWord(6, id);
      ScriptedReply r{s.Frame()};
      // The reply is held back by replyDelayMs, which lets ClosingDuringTheExchangeLeavesNoWindow
      // close the window while an exchange is still waiting.
      r.gapMs = replyDelayMs;
      return r;
    }
    return {};
  }
  // Waits (event-driven) for the next request to end.
  bool WaitDone(int timeoutMs = 3000) {
    // The spy is created before waiting, so only a StatusDone emitted after this call counts; a
    // request that already ended is not seen.
    QSignalSpy spy(controller.get(), &StatusController::StatusDone);
    return spy.wait(timeoutMs);
  }
  // Null until a status has been shown, and again after the window is closed.
  frmMMUStatus* Window() const { return controller->MmuWindow(); }
  QPushButton* Button(const char* name) const {
    return Window()->findChild<QPushButton*>(QLatin1String(name));
  }

  ScriptedUi ui;
  FakeTransport transport;
  Session session;
  QMdiArea mdi;
  std::unique_ptr<StatusController> controller;
  QList<bool> linkMenus;
  StatusBytes status;
  int model = 10, id = 1234, replyDelayMs = 0, commands = 0, statusRequests = 0;
  bool silent = false;
};

TEST_F(StatusWindowTest, GetStatusShowsTheWindowWithTheMonitorsCaption) {
  // The assertions below expect these bytes to give a conflict fault on channels 1 and 3, where
  // the word 0x0005 has bits 0 and 2 set.
  status.Set(8, 32).SetWord(9, 0x0005).Set(35, 0x02).SetWord(31, 0x0001);
  controller->GetStatus();
  ASSERT_TRUE(Window());
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Monitor Status - Monitor ID# 1234"));
  // The form lives inside a QMdiSubWindow, so its parent is the visible frame, not the form
  // itself.
  EXPECT_TRUE(Window()->parentWidget()->isVisible());
  ASSERT_TRUE(Window()->Shown());
  EXPECT_EQ(Window()->Shown()->faultText, QStringLiteral("Conflict Fault"));
  EXPECT_TRUE(Window()->FlashTimer().isActive());
  EXPECT_EQ(Window()->FlashTimer().interval(), 500);
  const StatusLayout& l = Window()->View()->CurrentLayout();
  EXPECT_TRUE(l.Text("lblCh1")->alert && l.Text("lblCh3")->alert);
  EXPECT_EQ(l.Text("txtFault")->text, QStringLiteral("Conflict Fault"));

  // A second request reuses the window.
  frmMMUStatus* first = Window();
  // A response with a zero at position 8 must stop the 500 ms flashing on the same form, with no
  // second subwindow.
  status.Set(8, 0);
  controller->GetStatus();
  EXPECT_EQ(Window(), first);
  EXPECT_FALSE(Window()->FlashTimer().isActive());
  EXPECT_EQ(mdi.subWindowList().size(), 1);
}

TEST_F(StatusWindowTest, UpdateOnAndOffToggle) {
  controller->GetStatus();
  ASSERT_TRUE(Window());
  QPushButton* update = Button("cmdUpdate");
  QPushButton* refresh = Button("cmdRefresh");
  // The leading ampersand is the button's mnemonic; the "Update Off" caption has none.
  EXPECT_EQ(update->text(), QStringLiteral("&Update On"));

  update->click();
  EXPECT_EQ(update->text(), QStringLiteral("Update Off"));
  EXPECT_FALSE(refresh->isEnabled());
  EXPECT_TRUE(session.modes.StatusUpdateOn);
  EXPECT_TRUE(controller->Refresh().RefreshTimer().isActive());
  EXPECT_EQ(controller->Refresh().RefreshTimer().interval(), 30);
  // Turning the refresh on disables the link menus once; turning it off below re-enables them.
  EXPECT_EQ(linkMenus, QList<bool>({false}));

  // The refresh runs live: a new fault shows without a click.
  status.Set(8, 40).SetWord(9, 0x0002);
  ASSERT_TRUE(WaitDone());
  EXPECT_EQ(Window()->Shown()->faultText, QStringLiteral("Red Fail Fault"));

  update->click();
  EXPECT_EQ(update->text(), QStringLiteral("&Update On"));
  EXPECT_TRUE(refresh->isEnabled());
  EXPECT_FALSE(session.modes.StatusUpdateOn);
  EXPECT_FALSE(controller->Refresh().RefreshTimer().isActive());
  EXPECT_EQ(linkMenus, QList<bool>({false, true}));
}

TEST_F(StatusWindowTest, RefreshStopsAfterAFailedTick) {
  controller->GetStatus();
  Button("cmdUpdate")->click();
  silent = true;
  // The scripted user answers the communications error prompt with Cancel, which abandons the
  // tick.
  ui.answers = {Answer::Cancel};
  ASSERT_TRUE(WaitDone());
  EXPECT_FALSE(controller->Refresh().RefreshTimer().isActive());
  EXPECT_FALSE(session.modes.StatusUpdateOn);
  EXPECT_TRUE(Button("cmdRefresh")->isEnabled());
  // The caption says the refresh was on, and the link menus wait for the user.
  EXPECT_EQ(Button("cmdUpdate")->text(), QStringLiteral("Update Off"));
  // The refresh is stopped, but the button caption and the disabled link menus stay as they were
  // until the user clicks the button.
  EXPECT_EQ(linkMenus, QList<bool>({false}));
  const int sent = commands;
  // The wait is five refresh periods, so a timer still running would have sent more commands.
  QTest::qWait(150);
  EXPECT_EQ(commands, sent);  // no further ticks
}

TEST_F(StatusWindowTest, UndefinedFaultTypeTurnsTheRefreshOff) {
  controller->GetStatus();
  Button("cmdUpdate")->click();
  // 251 is a fault type the decoder rejects; the refresh is turned off and the button caption
  // reset, unlike a failed exchange.
  status.Set(8, 251);
  ASSERT_TRUE(WaitDone());
  EXPECT_EQ(Button("cmdUpdate")->text(), QStringLiteral("&Update On"));
  EXPECT_FALSE(session.modes.StatusUpdateOn);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Undefined Fault Type Error"));
}

TEST_F(StatusWindowTest, ClosingDuringTheExchangeLeavesNoWindow) {
  controller->GetStatus();
  // From now on, each status reply arrives 80 ms after its request, well after the 20 ms close
  // below.
  replyDelayMs = 80;
  QPointer<frmMMUStatus> w = Window();
  QTimer::singleShot(20, [w] {
    // The guard skips the close if the form has already gone by the time the timer fires.
    if (w) qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
  });
  Button("cmdRefresh")->click();
  // The subwindow is deleted later from the event loop, so the QPointer is only cleared after this
  // wait.
  QTest::qWait(50);  // deferred deletion
  EXPECT_FALSE(w);
  EXPECT_FALSE(Window());
  EXPECT_TRUE(mdi.subWindowList().isEmpty());
  // Closing the form re-enables the link menus even though an exchange was still running.
  EXPECT_EQ(linkMenus.last(), true);
}

TEST_F(StatusWindowTest, AnotherMonitorsBadResponseClearsTheOldData) {
  status.Set(8, 32).SetWord(9, 1);
  controller->GetStatus();
  ASSERT_TRUE(Window()->Shown());
  id = 999;
  // An hour byte of 0x99 makes the clock invalid, so this refresh fails decoding.
  status.Clock(0, 0, 0x99, 1, 1, 0x24);
  Button("cmdRefresh")->click();
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Monitor Status - Monitor ID# 999"));
  // A bad response from a different monitor id clears the previous monitor's data, caption and
  // flashing rather than keeping them.
  EXPECT_FALSE(Window()->Shown());
  EXPECT_TRUE(Window()->View()->CurrentLayout().Text("txtFault")->text.isEmpty());
  EXPECT_FALSE(Window()->FlashTimer().isActive());
}

TEST_F(StatusWindowTest, SameMonitorsBadResponseKeepsItsData) {
  controller->GetStatus();
  status.Clock(0, 0, 0x99, 1, 1, 0x24);
  Button("cmdRefresh")->click();
  // A bad response from the same monitor keeps the last decoded data, and the one message box is
  // titled "Monitor Status".
  EXPECT_TRUE(Window()->Shown());
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Monitor Status"));
}

TEST_F(StatusWindowTest, ProductionLoopRunsUntilTheWindowCloses) {
  controller->GetStatus();
  QList<bool> sequenceMenu;
  QObject::connect(&session, &Session::SequenceMenuWanted,
                   [&sequenceMenu](bool on) { sequenceMenu << on; });
  QSignalSpy ended(Window(), &frmMMUStatus::ProductionLoopEnded);
  // While the loop runs, both buttons are disabled and the sequence menu gets repeated requests to
  // stay off.
  Window()->ProductionLoopNema();
  EXPECT_FALSE(Button("cmdRefresh")->isEnabled());
  EXPECT_FALSE(Button("cmdUpdate")->isEnabled());
  QTest::qWait(100);
  EXPECT_GE(sequenceMenu.size(), 3);
  EXPECT_FALSE(sequenceMenu.contains(true));
  // Closing the form ends the loop exactly once; the wait afterwards checks that no more commands
  // are sent.
  Button("cmdClose")->click();
  EXPECT_EQ(ended.size(), 1);
  const int sent = commands;
  QTest::qWait(50);
  EXPECT_EQ(commands, sent);
}

TEST_F(StatusWindowTest, UnbuiltFamiliesShowNothing) {
  // Only the identity exchange happens; no window is created and no status request is sent.
  model = 40;  // a CMU: its report comes later
  controller->GetStatus();
  EXPECT_FALSE(Window());
  EXPECT_FALSE(controller->Available());
  EXPECT_GT(commands, 0);  // the identity was asked for
  EXPECT_EQ(statusRequests, 0);
}

// Screenshots for review (no pixel assertions).
TEST_F(StatusWindowTest, Screenshots) {
  // VARNO_SCREENSHOT_DIR comes from the build; the directory is created in case it does not exist.
  const QString dir = QStringLiteral(VARNO_SCREENSHOT_DIR);
  QDir().mkpath(dir);
  status.Set(8, 32).SetWord(9, 0x0005).Set(35, 0x82).SetWord(31, 0x0105).SetWord(27, 0x0A0A);
  status.SetWord(29, 0x0010).SetWord(15, 0x0004).SetWord(17, 0x0200);
  // Fills positions 95 down to 80 and 63 down to 48, with values that alternate by channel number,
  // so the image shows mixed states.
  for (int n = 1; n <= 16; ++n) status.Set(96 - n, n % 3 ? 2 : 118).Set(64 - n, n % 4 ? 1 : 121);
  status.Set(47, 118);
  controller->GetStatus();
  ASSERT_TRUE(Window());
  QWidget* frame = Window()->parentWidget();
  EXPECT_TRUE(frame->grab().save(dir + QStringLiteral("/mmu_status_window.png")));

  model = 24;
  // The response is rebuilt for model 24, and the refresh below redraws the same form for that
  // monitor.
  status = StatusBytes(56, 24);
  status.SetWord(31, 0x0F0F).SetWord(27, 0x00F0).SetWord(33, 0x0011).Set(8, 0);
  for (int n = 1; n <= 12; ++n) status.Set(96 - n, 115);
  for (int pos : {51, 50, 49, 48, 67, 66, 65, 64, 99, 98, 97, 96}) status.Set(pos, 3);
  Window()->findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->click();
  // The frame is resized to the new layout before the second grab.
  frame->adjustSize();
  EXPECT_TRUE(frame->grab().save(dir + QStringLiteral("/small_monitor_status_window.png")));
}

}  // namespace
}  // namespace varno

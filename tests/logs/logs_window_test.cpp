// The Get Logs window side: each finished document opens as an event-log window.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/identity.h"
#include "app/session.h"
#include "docs/document_manager.h"
#include "docs/log_window.h"
#include "fake_transport.h"
#include "link/frame.h"
#include "logs/logs_controller.h"
#include "scripted_ui.h"
#include "sim_monitor.h"

namespace varno::test {
namespace {

// Runs Get Logs twice against a simulated monitor behind a fake transport: first with every frame
// answered, then with the monitor falling silent after a single answer.
TEST(LogsController, AllLogsOpensEachDocumentAsAWindow) {
  sim::SimProfile profile;
  ASSERT_TRUE(sim::ModelPreset("small", &profile));
  sim::SimMonitor monitor(profile);
  ScriptedUi ui;
  Session session(ui);
  FakeTransport transport;
  int silentAfter = -1;  // answers left before the monitor goes quiet; -1 never
  // The monitor splits the sent bytes into frames, and each frame is answered until silentAfter
  // reaches 0. A positive count drops by one per answer, so 1 lets exactly one frame through and
  // silences every later one.
  transport.responder = [&](const QByteArray& bytes) {
    ScriptedReply r;
    for (const QByteArray& frame : monitor.Feed(bytes)) {
      if (silentAfter == 0) continue;
      if (silentAfter > 0) --silentAfter;
      r.bytes += monitor.Reply(frame);
    }
    return r;
  };
  session.link.SetTransport(&transport);
  session.link.RxTimeoutMs = 30;
  // The identity exchange and ParseIdentity come before GetLogs, so the session holds the monitor
  // identity before any log is fetched.
  ASSERT_TRUE(session.link.Exchange(BuildFrame(cmd::kIdentity), 8, 0));
  ParseIdentity(session, session.link.RxBuffer);

  QMdiArea mdi;
  DocumentManager documents(session, ui, &mdi);
  LogsController controller(session, ui, documents);
  controller.GetLogs(0);

  // Creation order lines the windows up with the order in which the five logs are opened, which is
  // the order the captions are checked in.
  const QList<QMdiSubWindow*> windows = mdi.subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 5);
  QStringList captions;
  for (QMdiSubWindow* w : windows) {
    auto* doc = qobject_cast<frmLog*>(w->widget());
    ASSERT_NE(doc, nullptr);
    captions << doc->Caption();
    // Every window's text starts with a ">> " line and ends with a 72-dash rule, and a new window
    // counts as unsaved.
    EXPECT_TRUE(doc->Text().startsWith(">> "));
    EXPECT_TRUE(doc->Text().endsWith(QString(72, '-')));
    EXPECT_TRUE(doc->IsUnsaved());
  }
  EXPECT_EQ(captions,
            (QStringList{"Configuration Log #1  (unsaved)", "Monitor Reset Event Log #2  (unsaved)",
                         "AC Line Event Log #3  (unsaved)", "Previous Fail Event Log #4  (unsaved)",
                         "Chronological Event Log #5  (unsaved)"}));
  EXPECT_EQ(mdi.activeSubWindow(), windows.last());
  EXPECT_TRUE(ui.boxes.isEmpty());

  // The monitor goes away after the configuration log: its window stays, nothing else opens.
  silentAfter = 1;
  controller.GetLogs(0);
  // Six windows are the first run's five plus the configuration log. The silence costs one
  // Communications Error box and no further window.
  EXPECT_EQ(mdi.subWindowList().size(), 6);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, "Communications Error");
}

}  // namespace
}  // namespace varno::test

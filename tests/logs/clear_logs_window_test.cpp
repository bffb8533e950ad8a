// The Clear Logs menu: each item asks its own log's question and, declined, sends nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include "app/main_window.h"
#include "app/session.h"
#include "fake_transport.h"
#include "logs/clear_logs_menu.h"
#include "scripted_ui.h"

namespace varno::test {
namespace {

// Builds the five actions by hand, disabled and unconnected, as children of a bare QWidget.
// ConnectClearLogsMenu must find each one by object name, mark it implemented and enable it.
TEST(ClearLogsMenu, EachItemAsksItsOwnQuestion) {
  const struct {
    const char* name;
    const char* question;
  } items[] = {{"mnuClearAllLogs", "Clear ALL log buffers?"},
               {"mnuClearPrevFailLog", "Clear Previous Fail log buffer?"},
               {"mnuClearAcLineLog", "Clear AC Line event log buffer?"},
               {"mnuClearManualResetLog", "Clear Monitor Reset event log buffer?"},
               {"mnuClearConfigLog", "Clear Configuration event log buffer?"}};
  ScriptedUi ui;
  Session session(ui);
  FakeTransport transport;
  session.link.SetTransport(&transport);
  QWidget window;
  for (const auto& item : items) {
    auto* a = new QAction(&window);
    a->setObjectName(QLatin1String(item.name));
    a->setEnabled(false);
  }
  ConnectClearLogsMenu(session, &window);
  for (const auto& item : items) {
    SCOPED_TRACE(item.name);
    auto* a = window.findChild<QAction*>(QLatin1String(item.name));
    EXPECT_TRUE(IsImplemented(a));
    EXPECT_TRUE(a->isEnabled());
    // Clearing the boxes per item means only that item's question is counted.
    ui.boxes.clear();
    a->trigger();  // answered Cancel
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, item.question);
  }
  // Declining all five questions leaves the transport untouched.
  EXPECT_TRUE(transport.sent.isEmpty());
}

}  // namespace
}  // namespace varno::test

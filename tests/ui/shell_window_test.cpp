// The desktop shell's windows, offscreen: controls are found by objectName and every message
// box goes to a scripted Ui.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/about_box.h"
#include "app/command_line.h"
#include "app/identity.h"
#include "app/main_window.h"
#include "app/preferences_window.h"
#include "app/qt_ui.h"
#include "app/session.h"
#include "app/settings.h"
#include "link/comm_box.h"
#include "link/connection.h"
#include "link/frame.h"
#include "scripted_ui.h"
#include "sim_process.h"
#include "test_monitor.h"

namespace varno {

using test::ScriptedUi;

// init builds a fresh scripted Ui, session, store and main window for each test function, and
// cleanup destroys them. The members are owning pointers so that this build and teardown order can
// be controlled.
class ShellWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<ScriptedUi> m_ui;
  std::unique_ptr<Session> m_s;
  std::unique_ptr<SettingsStore> m_store;
  std::unique_ptr<frmMain> m_w;

  // Finds a menu item or toolbar action by object name through the main window.
  QAction* Item(const char* name) { return m_w->Item(QLatin1String(name)); }
  template <typename T>
  T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
  }
  // Returns the first visible About box among the top-level windows, or null. Tests poll it to see
  // the box open and then close.
  frmAbout* OpenAbout() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* a = qobject_cast<frmAbout*>(w); a && a->isVisible()) return a;
    return nullptr;
  }
  // Points the session at a loopback TCP monitor and opens it. A failing QVERIFY returns only from
  // this helper, so the caller carries on, with the test already marked failed.
  void ConnectTo(quint16 port) {
    m_s->ConnectionType = kConnectionTcp;
    m_s->IpAddress = QStringLiteral("127.0.0.1");
    m_s->IpPort = port;
    QVERIFY(OpenPort(*m_s));
  }

 private slots:
  // init runs before every test function, so the redirect is in place before a SettingsStore is
  // built without a path. The session needs the Ui, and the window needs both the session and the
  // store.
  void init() {
    // The user's settings folder of each test is a fresh temporary one.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_dir.path() + "/" + QTest::currentTestFunction());
    m_ui = std::make_unique<ScriptedUi>();
    m_s = std::make_unique<Session>(*m_ui);
    m_store = std::make_unique<SettingsStore>();
    m_w = std::make_unique<frmMain>(*m_s, *m_store);
  }
  // Teardown runs in reverse order: first the window, which was built from the store and session,
  // and the Ui last.
  void cleanup() {
    m_w.reset();
    m_store.reset();
    m_s.reset();
    m_ui.reset();
  }

  // Starts a simulated MMU process and points the switches at its port. With an empty settings
  // folder, start-up writes the default entries and identifies the monitor.
  void firstStartWritesDefaultsAndIdentifiesTheMonitor() {
    test::SimProcess sim({"--model", "mmu"});
    QVERIFY2(sim.ok(), qPrintable(sim.output()));
    const CommandLine cl =
        ParseArguments({"/ipad=127.0.0.1", QStringLiteral("/ippo=%1").arg(sim.port())});
    m_w->StartUp(cl);

    // A separate QSettings reads the file back, so the check sees what actually reached the INI
    // file; its keys come back as section/key.
    QSettings ini(m_store->Backend().fileName(), QSettings::IniFormat);
    QMap<QString, QString> stored;
    for (const QString& k : ini.allKeys()) stored[k] = ini.value(k).toString();
    const QMap<QString, QString> defaults = {{"port/mode", "1"},
                                             {"port/portnum", "1"},
                                             {"port/ip", "192.168.1.100"},
                                             {"port/ipport", "10001"},
                                             {"port/setting", "9600,E,8,1"},
                                             {"port/DTREnable", "False"},
                                             {"port/rxtimeout", "1"},
                                             {"preferences/printcolor", "False"},
                                             {"preferences/farenheit", "True"},
                                             {"preferences/refreshrate", "1"}};
    // This is an exact map compare, so any extra or missing key fails. The switch values serve
    // this run only, and the stored ip and ipport stay at their defaults.
    QCOMPARE(stored, defaults);

    QVERIFY(m_s->tcp.IsOpen());
    QCOMPARE(m_w->windowTitle(),
             QStringLiteral("Varno - Monitor ID #%1").arg(m_s->identity.MonitorId));
    QCOMPARE(m_s->identity.ModelCode, 10);
    QCOMPARE(Item("mnuOpenPortItem")->text(), QStringLiteral("&Close Port"));
    QVERIFY(Item("mnuStatus")->isEnabled());
    QVERIFY(Item("mnuAboutMonitor")->isEnabled());
    QVERIFY(Item("mnuGetLogs")->isEnabled());
    QVERIFY(Item("mnuClearLogs")->isEnabled());
    QCOMPARE(m_w->Panel(1)->text(), QStringLiteral("IP Address = 127.0.0.1"));
    QCOMPARE(m_w->Panel(2)->text(), QStringLiteral("IP Port = %1").arg(sim.port()));
    QVERIFY(!m_w->Panel(3)->isVisible());
    QVERIFY(m_ui->boxes.isEmpty());

    // The folder is made first because saving a grab does not create missing folders.
    const QString dir = QStringLiteral(VARNO_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    QVERIFY(m_w->grab().save(dir + "/main_window_mmu.png"));

    // A click into the main window ends the splash before its time is up.
    QPointer<QWidget> splash = m_w->findChild<QWidget*>("frmSplash");
    QVERIFY(splash && splash->isVisible());
    // The QPointer turns null once the splash is deleted, and QTRY_VERIFY waits for that.
    QTest::mouseClick(m_w->MdiArea()->viewport(), Qt::LeftButton);
    QTRY_VERIFY(!splash);
  }

  // These switches make their items visible even though the link stays closed, and the timeout
  // comes from /shor's 5 second default.
  void startUpSwitchesShapeTheMenus() {
    m_store->Store("port", "mode", "2");
    m_store->Store("port", "ip", "127.0.0.1");
    m_store->Store("port", "ipport", "1");  // nothing listens: the link stays closed
    m_w->StartUp(ParseCommandLine("/prod /rres /dial=555 /shor"));
    QVERIFY(!m_s->tcp.IsOpen());
    QVERIFY(!Item("mnuOpenPortItem")->isEnabled());
    QVERIFY(Item("mnuProductionTest")->isVisible());
    QVERIFY(Item("mnuFlashTools")->isVisible());
    QVERIFY(Item("mnuRemoteReset")->isVisible());
    QVERIFY(Item("tbrDialModem")->isVisible());
    QVERIFY(Item("tbrHangupModem")->isVisible());
    QVERIFY(!Item("tbrHangupModem")->isEnabled());
    QVERIFY(!Item("mnuStatus")->isEnabled());
    QCOMPARE(m_s->link.RxTimeoutMs, 5000);
    // The TCP refusal is reported as the link's error event.
    QVERIFY(!m_ui->boxes.isEmpty());
    QCOMPARE(m_ui->boxes.last().title, QStringLiteral("TCP Error"));
  }

  // The window re-applies the model rules after each identity exchange: firmware type 84 first,
  // then type 83 on model 13, then model 40.
  void modelRulesFollowEveryIdentityParse() {
    // Before identification: BT233 shown, load current hidden.
    QVERIFY(Item("mnuBT233")->isVisible());
    QVERIFY(!Item("mnuLoadCurrent")->isVisible());
    QVERIFY(!Item("mnuMonitorConfigMenu")->isVisible());

    test::MonitorProfile lsu;
    lsu.firmwareType = 84;
    test::TestMonitor monitor(lsu);
    ConnectTo(monitor.Port());
    QVERIFY(Item("mnuLsuStatus")->isVisible());
    QVERIFY(Item("mnuLsuReport")->isVisible());
    QVERIFY(!Item("mnuLsuStatus")->isEnabled());  // shown, but its feature is still to come
    QVERIFY(!Item("mnuStopPathUdp")->isVisible());
    QVERIFY(!Item("mnuBT233")->isVisible());

    // The same monitor answers with other codes: the rules follow the new header.
    monitor.profile.firmwareType = 83;
    monitor.profile.modelCode = 13;
    // Identifies again over the same link, so the rules see the changed profile without
    // reconnecting.
    QVERIFY(ExchangeAndIdentify(*m_s, BuildFrame(cmd::kIdentity), 8, 0));
    QVERIFY(!Item("mnuLsuStatus")->isVisible());
    QVERIFY(Item("mnuStopPathUdp")->isVisible());
    QVERIFY(Item("mnuMonitorConfigMenu")->isVisible());
    QVERIFY(!Item("mnuMonitorConfig")->isVisible());

    monitor.profile.modelCode = 40;
    QVERIFY(ExchangeAndIdentify(*m_s, BuildFrame(cmd::kIdentity), 8, 0));
    QVERIFY(Item("mnuLoadCurrent")->isVisible());
    QVERIFY(Item("mnuStatusSep12")->isVisible());
    // Emitting aboutToShow by hand runs the menu's own enabling step, which must refuse Set
    // Monitor ID for model 40.
    Menu("mnuMonitorID")->aboutToShow();
    QVERIFY(!Item("mnuSetMonitorID")->isEnabled());
  }

  // Once mnuGetSequence is marked, comm version 30 leaves mnuSequence off and 37 enables it, while
  // tbrTrace's feature is never marked. SetLinkMenus(false) then turns the link items off but
  // leaves Settings and Close All usable.
  void setLinkMenusGrantsOnlyBuiltFeatures() {
    // A later feature marks its items; the link rule then takes effect for them.
    MarkImplemented(Item("mnuGetSequence"));
    m_s->identity.CommVersion = 30;
    m_w->SetLinkMenus(true);
    QVERIFY(Item("mnuStatus")->isEnabled());
    QVERIFY(Item("tbrAboutMonitor")->isEnabled());
    QVERIFY(!Item("mnuSequence")->isEnabled());  // comm version too old: left as it was
    QVERIFY(Item("mnuClearLogs")->isEnabled());
    QVERIFY(!Item("mnuInitMonitor")->isEnabled());
    m_s->identity.CommVersion = 37;
    m_w->SetLinkMenus(true);
    QVERIFY(Item("mnuSequence")->isEnabled());
    QVERIFY(!Item("tbrTrace")->isEnabled());  // its button's feature is not marked
    m_w->SetLinkMenus(false);
    for (const char* name : {"mnuStatus", "mnuSequence", "tbrAboutMonitor", "mnuAboutMonitor"})
      QVERIFY2(!Item(name)->isEnabled(), name);
    QVERIFY(Item("mnuSettingsItem")->isEnabled());
    QVERIFY(Item("mnuCloseAll")->isEnabled());

    // A status window asks for the same through the session.
    m_s->RequestLinkMenus(true);
    QVERIFY(Item("mnuStatus")->isEnabled());
    m_s->RequestSequenceMenu(false);
    QVERIFY(!Item("mnuSequence")->isEnabled());
  }

  // Close All must close the MDI children and hide Preferences but never destroy the
  // Communications dialog. The QPointer guards show whether an object was deleted.
  void closeAllKeepsTheFrameAndTheCommunicationsDialog() {
    frmCommBox* box = m_w->CommBox();
    QPointer<frmCommBox> guard(box);
    Item("mnuCloseAll")->trigger();
    QVERIFY(guard);

    QPointer<QMdiSubWindow> a = m_w->MdiArea()->addSubWindow(new QWidget);
    QPointer<QMdiSubWindow> b = m_w->MdiArea()->addSubWindow(new QWidget);
    a->show();
    b->show();
    m_w->ShowPreferences();
    QVERIFY(m_w->LoadedPreferences()->isVisible());
    Item("mnuCloseAll")->trigger();
    // Deletion can wait for the event loop, so the check retries until both pointers are null.
    QTRY_VERIFY(!a && !b);
    QVERIFY(!m_w->LoadedPreferences()->isVisible());
    QVERIFY(guard);
  }

  // The CMU row expects five lines, and the MMU row, model 10, expects two extra co-processor
  // lines.
  void aboutMonitorShowsTheIdentity_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("text");
    QTest::newRow("CMU: five lines") << 40
                                     << "Kelt Model CMU\nMonitor ID# 1234\nMonitor Firmware Type "
                                        "22\nMonitor Firmware Version 5.0\nMonitor Comm Version "
                                        "3.8\n";
    QTest::newRow("MMU: co-processor lines") << 10
                                             << "Kelt Model 16-Channel MMU\nMonitor ID# 1234\n"
                                                "Monitor Firmware Type 22\nMonitor Firmware "
                                                "Version 5.0\nMonitor Comm Version 3.8\nMesra "
                                                "Firmware Type 42\nMesra Firmware Version 4.2\n";
  }
  // Firmware type 0x22 shows as 22 and comm version 0x38 as 3.8. The other values come from the
  // profile as constructed.
  void aboutMonitorShowsTheIdentity() {
    QFETCH(int, model);
    QFETCH(QString, text);
    test::MonitorProfile p;
    p.modelCode = model;
    p.firmwareType = 0x22;
    p.commVersion = 0x38;
    test::TestMonitor monitor(p);
    ConnectTo(monitor.Port());
    Item("tbrAboutMonitor")->trigger();
    frmAbout* about = OpenAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About Monitor"));
    QCOMPARE(about->Text(), text);
    QVERIFY(about->isModal());
    // A click on the text closes the modal box, and QTRY waits until no visible About box remains.
    QTest::mouseClick(Child<QLabel>(about, "lblText"), Qt::LeftButton);
    QTRY_VERIFY(!OpenAbout());
  }

  // Only the start and the end of the text are fixed by this check.
  void aboutVarnoNamesTheVersion() {
    Item("mnuAboutVarno")->trigger();
    frmAbout* about = OpenAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About Varno"));
    QVERIFY(about->Text().startsWith("Varno Version 4.5\n"));
    QVERIFY(about->Text().endsWith("\n\nVisit our web site for free Varno software updates."));
    about->close();
  }

  // Drives the dialog's OK through its real controls. A bad port and a bad timeout each leave the
  // dialog open with a box, and the bad timeout is left selected for retyping.
  void commBoxValidatesBeforeItCloses() {
    test::TestMonitor monitor(test::MonitorProfile{});
    m_s->ConnectionType = kConnectionTcp;
    Item("mnuSettingsItem")->trigger();
    frmCommBox* box = m_w->LoadedCommBox();
    QVERIFY(box && box->isVisible());
    // Either form of modality is accepted, so the check does not depend on how the dialog is
    // shown.
    QVERIFY(box->isModal() || box->windowModality() == Qt::ApplicationModal);
    QVERIFY(Child<QRadioButton>(box, "optPortType1")->isChecked());
    // The LAN frame is live, the serial frame with its nested frames is not.
    QVERIFY(Child<QLineEdit>(box, "txtIPAddress")->isEnabled());
    QVERIFY(!Child<QRadioButton>(box, "optBaud3")->isEnabled());
    QVERIFY(!Child<QCheckBox>(box, "chkDTREnable")->isEnabled());
    QVERIFY(!Child<QAbstractButton>(box, "cmdSearch")->isEnabled());

    Child<QLineEdit>(box, "txtIPAddress")->setText("127.0.0.1");
    auto* port = Child<QLineEdit>(box, "txtIPPort");
    auto* timeout = Child<QLineEdit>(box, "txtRxTimeout");
    auto* ok = Child<QAbstractButton>(box, "cmdOK");
    port->setText("65536");
    ok->click();
    QCOMPARE(m_ui->boxes.last().title, QStringLiteral("IP Port Number Error"));
    QVERIFY(box->isVisible());

    port->setText(QString::number(monitor.Port()));
    timeout->setText("51");
    ok->click();
    QCOMPARE(m_ui->boxes.last().text, QStringLiteral("Rx Timeout value must be 1-50 seconds"));
    QVERIFY(box->isVisible());
    QCOMPARE(timeout->selectedText(), QStringLiteral("51"));

    timeout->clear();
    // The timeout field's input filter drops the letter, so typing 1x0 leaves 10.
    QTest::keyClicks(timeout, "1x0");  // letters are not taken
    QCOMPARE(timeout->text(), QStringLiteral("10"));
    ok->click();
    // With valid values, OK closes the dialog, sets 10000 ms, opens the link and updates panel 1.
    QVERIFY(!box->isVisible());
    QCOMPARE(m_s->link.RxTimeoutMs, 10000);
    QVERIFY(m_s->tcp.IsOpen());
    QCOMPARE(m_w->Panel(1)->text(), QStringLiteral("Target IP Address = 127.0.0.1"));
    QCOMPARE(Item("mnuOpenPortItem")->text(), QStringLiteral("&Close Port"));
  }

  // Default refills the serial fields from the session's Actra defaults: 1200, no parity, DTR off,
  // port 1 and 5 s. Test then identifies the LAN monitor and shows its About box while the dialog
  // stays enabled.
  void commBoxDefaultAndTest() {
    test::TestMonitor monitor(test::MonitorProfile{});
    m_s->ConnectionType = kConnectionSerial;
    m_s->modes.ActraMode = true;
    m_s->DefaultPortSettings = "1200,N,8,1";
    m_s->DefaultRxTimeoutText = "5";
    frmCommBox* box = m_w->CommBox();
    box->FillFromSession();
    box->ShowModal();
    Child<QCheckBox>(box, "chkDTREnable")->setChecked(true);
    Child<QAbstractButton>(box, "cmdDefault")->click();
    QVERIFY(Child<QRadioButton>(box, "optBaud0")->isChecked());
    QVERIFY(Child<QRadioButton>(box, "optParity0")->isChecked());
    QVERIFY(!Child<QCheckBox>(box, "chkDTREnable")->isChecked());
    QCOMPARE(Child<QComboBox>(box, "cmbPort")->currentText(), QStringLiteral("1"));
    QCOMPARE(Child<QLineEdit>(box, "txtRxTimeout")->text(), QStringLiteral("5"));

    // Clicking the LAN choice changes the session's connection type at once, before OK is pressed.
    Child<QRadioButton>(box, "optPortType1")->click();
    QCOMPARE(m_s->ConnectionType, kConnectionTcp);
    Child<QLineEdit>(box, "txtIPAddress")->setText("127.0.0.1");
    Child<QLineEdit>(box, "txtIPPort")->setText(QString::number(monitor.Port()));
    Child<QAbstractButton>(box, "cmdTest")->click();
    frmAbout* about = OpenAbout();
    QVERIFY(about);
    QVERIFY(about->Text().startsWith("Kelt Model 16-Channel MMU\n"));
    QVERIFY(box->isEnabled());
    about->close();
  }

  // A rate of 1500 ms shows as 1.5. An out-of-range 61 gets a warning, and the old text is put
  // back and selected. The temperature choice survives a change of tab, and 0 is accepted with no
  // box.
  void preferencesEdgeCases() {
    m_s->RefreshRateMs = 1500;
    m_w->ShowPreferences();
    frmPreferences* p = m_w->LoadedPreferences();
    QVERIFY(p && p->isVisible());
    QCOMPARE(p->windowTitle(), QStringLiteral("Varno Preferences"));
    auto* rate = Child<QLineEdit>(p, "txtRefreshRate");
    QCOMPARE(rate->text(), QStringLiteral("1.5"));

    rate->setText("61");
    QVERIFY(!p->ValidateRefreshRate());
    QCOMPARE(m_ui->boxes.last().title, QStringLiteral("Status Refresh Error"));
    QCOMPARE(m_ui->boxes.last().text,
             QStringLiteral("Refresh Rate is out of 0 or 1-60 second range"));
    QCOMPARE(m_ui->boxes.last().icon, Icon::Warning);
    QCOMPARE(rate->text(), QStringLiteral("1.5"));
    QCOMPARE(rate->selectedText(), QStringLiteral("1.5"));

    // The temperature choice survives a trip to another tab.
    auto* tabs = Child<QTabBar>(p, "tabPreferences");
    // Going by which frames are visible, tab 2 holds the temperature frame and tab 1 the print
    // frame.
    tabs->setCurrentIndex(2);
    QVERIFY(Child<QRadioButton>(p, "optTemp0")->isChecked());
    Child<QRadioButton>(p, "optTemp1")->setChecked(true);
    tabs->setCurrentIndex(1);
    QVERIFY(!Child<QWidget>(p, "fraTemperature")->isVisible());
    QVERIFY(Child<QWidget>(p, "fraPrint")->isVisible());
    tabs->setCurrentIndex(2);
    QVERIFY(Child<QRadioButton>(p, "optTemp1")->isChecked());

    rate->setText("0");
    const int boxes = m_ui->boxes.size();
    Child<QAbstractButton>(p, "cmdOK")->click();
    QCOMPARE(m_ui->boxes.size(), boxes);
    QVERIFY(!p->isVisible());
    // A rate of 0 is stored as typed but runs as 100 ms in the session.
    QCOMPARE(m_s->RefreshRateMs, 100);
    QCOMPARE(m_store->Read("preferences", "refreshrate"), QStringLiteral("0"));
    QCOMPARE(m_store->Read("preferences", "farenheit"), QStringLiteral("False"));
    QCOMPARE(m_store->Read("preferences", "printcolor"), QStringLiteral("False"));
    QVERIFY(!m_s->display.Fahrenheit);
  }

  // Two calls with true need two with false before the override cursor is removed, and the extra
  // false leaves the depth at 0. The gauge clamps 150 to 100.
  void qtUiKeepsThePointerBalancedAndDrivesTheGauge() {
    QtUi ui;
    ui.AttachGauge(m_w->GaugeFrame(), m_w->Gauge());
    // The window is shown so that the gauge frame's visibility can be checked.
    m_w->show();
    ui.SetBusy(true);
    ui.SetBusy(true);
    QVERIFY(QApplication::overrideCursor());
    ui.SetBusy(false);
    ui.SetBusy(false);
    ui.SetBusy(false);  // one too many: ignored
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(ui.BusyDepth(), 0);
    ui.ShowGauge(true);
    ui.SetGauge(150);
    QVERIFY(m_w->GaugeFrame()->isVisible());
    QCOMPARE(m_w->Gauge()->value(), 100);
    QVERIFY(Child<QLabel>(m_w.get(), "lblRxBuffer")->text() == "Rx Buffer");
    ui.ShowGauge(false);
    QVERIFY(!m_w->GaugeFrame()->isVisible());
  }

 private:
  // Finds a menu by object name through the main window, so a test can emit its aboutToShow.
  QMenu* Menu(const char* name) { return m_w->Menu(QLatin1String(name)); }
};

}  // namespace varno

// QTEST_MAIN creates the QApplication the windows need, and the moc include supplies the slot
// metadata.
QTEST_MAIN(varno::ShellWindowTest)
#include "shell_window_test.moc"

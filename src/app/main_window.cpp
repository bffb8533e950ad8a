/*
 * Builds the main MDI frame and keeps its menus and toolbar in step with the session. The
 * constructor builds the menus, toolbar and status bar first, because every later step finds
 * actions by objectName through Item and Menu. It then attaches the document, status and log
 * controllers and subscribes to the session's signals. Enabling goes through SetItemEnabled, which
 * grants it only to actions carrying the implemented property, so link and model rules can ask for
 * any item without enabling features that were never built. StartUp is a separate load sequence:
 * stored settings and switches, then the window and splash, then the port and the command-line
 * documents.
 */
#include "app/main_window.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "app/command_line.h"
#include "app/help_window.h"
#include "app/menu_rules.h"
#include "app/preferences_window.h"
#include "app/session.h"
#include "app/settings.h"
#include "docs/document_manager.h"
#include "docs/file_menu.h"
#include "link/comm_box.h"
#include "link/connection.h"
#include "logs/clear_logs_menu.h"
#include "logs/logs_controller.h"
#include "logs/logs_menu.h"
#include "status/status_controller.h"
#include "status/status_menu.h"

namespace varno {

namespace {
// A dynamic property name on QAction: MarkImplemented writes it and IsImplemented reads it.
constexpr const char* kImplemented = "varnoImplemented";
}

void MarkImplemented(QAction* action, bool implemented) {
  if (action) action->setProperty(kImplemented, implemented);
}

bool IsImplemented(const QAction* action) {
  if (!action) return false;
  // For a submenu's action, the property is ignored and the answer comes from its children,
  // recursively and skipping separators. A submenu holding nothing or only separators therefore
  // returns false.
  if (const QMenu* menu = action->menu()) {
    for (const QAction* child : menu->actions())
      if (!child->isSeparator() && IsImplemented(child)) return true;
    return false;
  }
  // A plain action that never got the property reads false.
  return action->property(kImplemented).toBool();
}

void SetItemEnabled(QAction* action, bool enabled) {
  // Asking for true on an item built without the implemented flag leaves it disabled; asking for
  // false always disables. A null action is ignored.
  if (action) action->setEnabled(enabled && IsImplemented(action));
}

frmMain::frmMain(Session& s, SettingsStore& store, QWidget* parent)
    : QMainWindow(parent), m_s(s), m_store(store) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromLatin1("Varno"));
  m_mdi = new QMdiArea(this);
  m_mdi->setObjectName(QStringLiteral("mdiArea"));
  m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_mdi);
  // Menus must exist before ConnectItems, the document manager and the controllers, because all of
  // them look actions up by name and Item returns null for a name not yet built.
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  ConnectItems();
  m_documents = new DocumentManager(m_s, m_s.ui, m_mdi, this);
  ConnectFileMenu(*m_documents, this);
  ConnectStatusMenu(*new StatusController(m_s, m_mdi, this), m_s, this);
  ConnectLogsMenu(*new LogsController(m_s, m_s.ui, *m_documents, this), this);
  ConnectClearLogsMenu(m_s, this);
  resize(1000, 700);

  // Before start-up the link is closed and no monitor is known.
  Item(QStringLiteral("mnuMonitorConfigMenu"))->setVisible(false);
  Item(QStringLiteral("mnuRemoteReset"))->setVisible(false);
  Item(QStringLiteral("mnuProductionTest"))->setVisible(false);
  Item(QStringLiteral("mnuProductionTest"))->setEnabled(false);
  Item(QStringLiteral("mnuFlashTools"))->setVisible(false);
  // The third status panel starts hidden. All three take their start text from the session's
  // StatusPanels.
  m_panels[2]->setVisible(false);
  for (int i = 0; i < 3; ++i) m_panels[i]->setText(m_s.StatusPanels[i]);
  // Greys every link item until LinkStateChanged reports an open link.
  SetLinkMenus(false);
  ApplyModelMenus();

  connect(&m_s, &Session::LinkStateChanged, this, &frmMain::OnLinkStateChanged);
  // The model-dependent menus are recomputed after each identity parse.
  connect(&m_s, &Session::IdentityParsed, this, &frmMain::ApplyModelMenus);
  connect(&m_s, &Session::CaptionChanged, this, &QWidget::setWindowTitle);
  connect(&m_s, &Session::SettingsDialogWanted, this, &frmMain::ShowSettingsDialog);
  connect(&m_s, &Session::LinkMenusWanted, this, &frmMain::SetLinkMenus);
  // The Sequence menu and the Trace button always change together.
  connect(&m_s, &Session::SequenceMenuWanted, this, [this](bool enabled) {
    SetItemEnabled(Item(QStringLiteral("mnuSequence")), enabled);
    SetItemEnabled(Item(QStringLiteral("tbrTrace")), enabled);
  });
  connect(&m_s, &Session::StatusTextChanged, this, [this](int panel, const QString& text) {
    // Panel numbers are 1-based; Panel returns null for any other number, so such updates are
    // dropped.
    if (QLabel* label = Panel(panel)) label->setText(text);
  });
}

// Each QPointer reads null once its window is gone, so delete then does nothing. The help window
// has no parent and would otherwise outlive the frame.
frmMain::~frmMain() {
  // The dialog and the loose windows are top-level; they go with the frame.
  delete m_commBox;
  delete m_preferences;
  delete m_help;
  delete m_splash;
}

// findChild searches recursively. AddMenu gives a submenu and its menuAction the same name, so
// Item returns the action and Menu returns the menu. With duplicate names, the first match found
// is used.
QAction* frmMain::Item(const QString& objectName) const { return findChild<QAction*>(objectName); }

QMenu* frmMain::Menu(const QString& objectName) const { return findChild<QMenu*>(objectName); }

QLabel* frmMain::Panel(int panel) const {
  // Panel(1) is m_panels[0] and Panel(3) is m_panels[2]; 0 or 4 gives null.
  return panel >= 1 && panel <= 3 ? m_panels[panel - 1] : nullptr;
}

frmCommBox* frmMain::CommBox() {
  // Created on the first call only. The AboutMonitorWanted connection is made once, at creation,
  // so repeated calls add no duplicate connections.
  if (!m_commBox) {
    m_commBox = new frmCommBox(m_s, m_store, this);
    connect(m_commBox, &frmCommBox::AboutMonitorWanted, this, &frmMain::AboutMonitor);
  }
  return m_commBox;
}

frmCommBox* frmMain::LoadedCommBox() const { return m_commBox; }

frmPreferences* frmMain::LoadedPreferences() const { return m_preferences; }

void frmMain::SetLinkMenus(bool enabled) {
  for (const char* name : {"mnuStatus", "tbrStatus", "tbrConfiguration", "tbrCRC",
                           "tbrAboutMonitor", "mnuAboutMonitor", "mnuGetLogs", "tbrGetLogs",
                           "mnuClearLogs", "mnuInitMonitor", "mnuProductionTest", "mnuDialModem"})
    SetItemEnabled(Item(QLatin1String(name)), enabled);
  // Closing the link always greys the sequence items. Opening it enables them only from comm
  // version 37; for an older monitor they are left as they were, so enabled=true with CommVersion
  // 36 changes nothing.
  for (const char* name : {"mnuSequence", "tbrTrace"}) {
    if (!enabled)
      SetItemEnabled(Item(QLatin1String(name)), false);
    else if (m_s.identity.CommVersion > 36)
      SetItemEnabled(Item(QLatin1String(name)), true);
  }
}

void frmMain::ApplyModelMenus() {
  // ModelMenuRules computes every visibility and enabled state here from the identity and the
  // modes.
  const ModelMenuState st = ModelMenuRules(m_s.identity, m_s.modes);
  const auto item = [this](const char* name) { return Item(QLatin1String(name)); };
  SetItemEnabled(item("mnuSetOptions"), st.setOptionsEnabled);
  SetItemEnabled(item("mnuGetCheckValue"), st.checkValueEnabled);
  SetItemEnabled(item("tbrCRC"), st.checkValueEnabled);
  SetItemEnabled(item("mnuSequence"), st.sequenceEnabled);
  SetItemEnabled(item("tbrTrace"), st.sequenceEnabled);
  item("mnuBT233")->setVisible(st.bt233Visible);
  item("mnuStatusSep12")->setVisible(st.loadCurrentVisible);
  item("mnuLoadCurrent")->setVisible(st.loadCurrentVisible);
  item("mnuHdspDiag")->setVisible(st.hdspVisible);
  item("mnuMonitorConfig")->setVisible(st.configItemVisible);
  item("mnuMonitorConfigMenu")->setVisible(st.configMenuVisible);
  for (const char* name : {"mnuStatusSep18", "mnuLsuStatus", "mnuLsuReport"}) {
    // The separator and both LSU items are shown and enabled together.
    item(name)->setVisible(st.lsuShown);
    SetItemEnabled(item(name), st.lsuShown);
  }
  item("mnuStopPathUdp")->setVisible(st.stopPathUdpShown);
  SetItemEnabled(item("mnuStopPathUdp"), st.stopPathUdpShown);
  // An empty optional leaves the Firmware Update item as it is.
  if (st.firmwareUpdateEnabled)
    SetItemEnabled(item("mnuFirmwareUpdate"), *st.firmwareUpdateEnabled);
}

void frmMain::StartUp(const CommandLine& cl) {
  // The AHCP defaults come first once the network search exists.
  ResetForStartup(m_s);
  Item(QStringLiteral("mnuMonitorConfigMenu"))->setVisible(false);
  Item(QStringLiteral("mnuProductionTest"))->setVisible(false);
  Item(QStringLiteral("mnuProductionTest"))->setEnabled(false);
  m_panels[2]->setVisible(false);

  // Switches are applied after the stored settings, so the mode checks below see their result.
  LoadConnectionSettings(m_s, m_store);
  ApplySwitches(m_s, cl, m_store);
  if (m_s.modes.ShortBlockMode) {
    // These two are disabled directly, outside the implemented gate.
    Item(QStringLiteral("mnuGetMonitorSettings"))->setEnabled(false);
    Item(QStringLiteral("mnuOpenPortItem"))->setEnabled(false);
  }
  if (m_s.modes.ProductionMode) {
    for (const char* name : {"mnuProductionTest", "mnuFlashTools"}) {
      Item(QLatin1String(name))->setVisible(true);
      SetItemEnabled(Item(QLatin1String(name)), true);
    }
  }
  if (m_s.modes.DialMode) {
    Item(QStringLiteral("tbrDialModem"))->setVisible(true);
    SetItemEnabled(Item(QStringLiteral("tbrDialModem")), true);
    Item(QStringLiteral("tbrHangupModem"))->setVisible(true);
    // The hang-up button is shown but starts disabled.
    Item(QStringLiteral("tbrHangupModem"))->setEnabled(false);
  }
  if (m_s.modes.RemoteResetAllowed) {
    Item(QStringLiteral("mnuRemoteReset"))->setVisible(true);
    SetItemEnabled(Item(QStringLiteral("mnuRemoteReset")), true);
  }
  // Run after the modes are set, since ModelMenuRules reads them.
  ApplyModelMenus();
  ShowStartupStatus(m_s);

  // The frame shows before the splash. Port parameters and preferences are loaded after both
  // appear, and the port is opened only then.
  show();
  ShowSplash();

  LoadPortParameters(m_s, m_store);
  LoadPreferences(m_s, m_store);

  OpenPort(m_s);
  // Event-log documents open captioned in upper case; signal sequence files go to their
  // opener once that exists.
  m_commandLineFiles = cl.files;
  for (const QString& file : cl.files) {
    // The match is ".log" anywhere in the path in any case, so both "A.LOG" and "x.log.bak" open
    // as event logs; everything else goes through OpenPath.
    if (file.contains(QLatin1String(".log"), Qt::CaseInsensitive))
      m_documents->OpenLogFile(file, /*upperCaseCaption=*/true);
    else
      m_documents->OpenPath(file);
  }
}

}  // namespace varno

// What the menu items and toolbar buttons of frmMain do.
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QUrl>

#include "app/about_box.h"
#include "app/help_window.h"
#include "app/identity.h"
#include "app/main_window.h"
#include "app/menu_rules.h"
#include "app/preferences_window.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/splash_window.h"
#include "link/comm_box.h"
#include "link/connection.h"

namespace varno {

void frmMain::ConnectItems() {
  // Connects an item found by name to a frmMain handler. Every name listed here must already exist
  // from BuildMenus.
  const auto on = [this](const char* name, void (frmMain::*handler)()) {
    connect(Item(QLatin1String(name)), &QAction::triggered, this, handler);
  };
  on("mnuOpenPortItem", &frmMain::OpenPortClick);
  on("mnuSettingsItem", &frmMain::ShowSettingsDialog);
  on("mnuPreferences", &frmMain::ShowPreferences);
  on("mnuGetMonitorID", &frmMain::GetMonitorIdClick);
  on("mnuAboutMonitor", &frmMain::AboutMonitor);
  on("mnuAboutVarno", &frmMain::AboutVarno);
  on("mnuHelpContents", &frmMain::ShowHelp);
  on("mnuWebSite", &frmMain::OpenWebSite);
  on("mnuTileHorizontal", &frmMain::TileHorizontal);
  on("mnuTileVertical", &frmMain::TileVertical);
  on("mnuArrangeIcons", &frmMain::ArrangeIcons);
  on("mnuCloseAll", &frmMain::CloseAll);
  // Cascade goes straight to QMdiArea's own slot.
  connect(Item(QStringLiteral("mnuCascade")), &QAction::triggered, m_mdi,
          &QMdiArea::cascadeSubWindows);
  // Exit closes the frame, which runs closeEvent and ends the program.
  connect(Item(QStringLiteral("mnuExit")), &QAction::triggered, this, &QWidget::close);

  // These handlers refresh item states just before each menu opens, instead of tracking every
  // change as it happens.
  connect(Menu(QStringLiteral("mnuSetup")), &QMenu::aboutToShow, this,
          &frmMain::OnSetupMenuOpening);
  connect(Menu(QStringLiteral("mnuCommPort")), &QMenu::aboutToShow, this,
          &frmMain::OnCommPortMenuOpening);
  connect(Menu(QStringLiteral("mnuMonitorID")), &QMenu::aboutToShow, this,
          &frmMain::OnMonitorIdMenuOpening);
  connect(Menu(QStringLiteral("mnuMonitorConfigMenu")), &QMenu::aboutToShow, this,
          &frmMain::OnConfigMenuOpening);
}

void frmMain::OnLinkStateChanged(bool open) {
  Item(QStringLiteral("mnuOpenPortItem"))
      ->setText(open ? QStringLiteral("&Close Port") : QStringLiteral("&Open Port"));
  SetLinkMenus(open);
}

void frmMain::OnSetupMenuOpening() {
  QAction* getSettings = Item(QStringLiteral("mnuGetMonitorSettings"));
  QAction* dial = Item(QStringLiteral("mnuDialModem"));
  // Over TCP, Get Monitor Settings and Dial Modem are disabled outright, and the Open/Close label
  // is refreshed from the TCP link itself. Otherwise both are offered again through the
  // implemented gate.
  if (m_s.ConnectionType == kConnectionTcp) {
    getSettings->setEnabled(false);
    dial->setEnabled(false);
    Item(QStringLiteral("mnuOpenPortItem"))
        ->setText(m_s.tcp.IsOpen() ? QStringLiteral("&Close Port") : QStringLiteral("&Open Port"));
  } else {
    SetItemEnabled(getSettings, true);
    SetItemEnabled(dial, true);
  }
}

void frmMain::OnCommPortMenuOpening() {
  // The modem is connected while its carrier is present on the serial line.
  const bool connected = m_s.ConnectionType == kConnectionSerial && m_s.link.CarrierDetect;
  Item(QStringLiteral("mnuDialModem"))
      ->setText(connected ? QStringLiteral("Hang-up Modem") : QStringLiteral("Dial Modem"));
}

void frmMain::OnMonitorIdMenuOpening() {
  // Rechecked on each opening against the current model code.
  SetItemEnabled(Item(QStringLiteral("mnuSetMonitorID")),
                 SetMonitorIdAllowed(m_s.identity.ModelCode));
}

void frmMain::OnConfigMenuOpening() {
  QAction* toMonitor = Item(QStringLiteral("mnuSaveToMonitor"));
  QAction* toFile = Item(QStringLiteral("mnuSaveToFile"));
  QAction* wizard = Item(QStringLiteral("mnuSetupWizard"));
  // All three start grey each time the menu opens. Each open frmMMUVXConfig window then enables
  // all three and each frmOrvalConfig enables only Save to File; with both kinds open, the enabled
  // items combine. With no config window open, all three stay grey.
  for (QAction* a : {toMonitor, toFile, wizard}) a->setEnabled(false);
  for (QMdiSubWindow* w : m_mdi->subWindowList()) {
    const QString name = w->widget() ? w->widget()->objectName() : QString();
    if (name == QLatin1String("frmMMUVXConfig")) {
      for (QAction* a : {toMonitor, toFile, wizard}) SetItemEnabled(a, true);
    } else if (name == QLatin1String("frmOrvalConfig")) {
      SetItemEnabled(toFile, true);
    }
  }
}

void frmMain::ConfigurationButtonClick() {
  // The click is ignored while status updates run.
  if (m_s.modes.StatusUpdateOn) return;
  const int m = m_s.identity.ModelCode;
  // Models 11 and 13 use Load Parameters FROM Monitor and the others Monitor Configuration. The
  // item is triggered only when enabled, so a greyed item cannot be reached this way.
  QAction* item = Item(m == 11 || m == 13 ? QStringLiteral("mnuLoadFromMonitor")
                                          : QStringLiteral("mnuMonitorConfig"));
  if (item && item->isEnabled()) item->trigger();
}

void frmMain::OpenPortClick() { OpenPort(m_s); }

void frmMain::ShowSettingsDialog() {
  frmCommBox* box = CommBox();
  // The warning applies only to serial links in short block mode.
  const bool serialShortBlock = m_s.modes.ShortBlockMode && m_s.ConnectionType == kConnectionSerial;
  // The dialog is filled before the question, so answering No leaves it filled but not shown.
  box->FillFromSession(serialShortBlock);
  if (serialShortBlock) {
    const Answer a = m_s.ui.Message(
        QStringLiteral("Varno"),
        QStringLiteral("Changing the Varno port settings will also modify the port settings in "
                       "the monitor and may cause communications to lock up if compatible "
                       "settings are not applied to the Controller Unit port.\r\n\r\n"
                       "Do you want to continue?"),
        Icon::Question, Buttons::YesNo);
    if (a != Answer::Yes) return;
  }
  box->ShowModal();
}

void frmMain::GetMonitorIdClick() { GetMonitorID(m_s, true); }

void frmMain::AboutMonitor() {
  // AboutMonitorText runs link exchanges and may show messages. If the frame is destroyed
  // meanwhile, self reads null and no box is shown; nothing is shown either when the monitor did
  // not answer.
  QPointer<frmMain> self(this);
  const std::optional<QString> text = AboutMonitorText(m_s);
  if (!self || !text) return;
  ShowAboutBox(this, QStringLiteral("About Monitor"), *text);
}

void frmMain::AboutVarno() { ShowAboutBox(this, QStringLiteral("About Varno"), AboutVarnoText()); }

void frmMain::ShowPreferences() {
  // Created once and kept; each call reloads and shows it.
  if (!m_preferences) m_preferences = new frmPreferences(m_s, m_store, this);
  m_preferences->LoadAndShow();
}

void frmMain::ShowHelp() {
  // Without a parent the help window is its own top-level window, deleted in the destructor.
  if (!m_help) m_help = new frmHelp(nullptr);
  m_help->ShowContents();
}

void frmMain::OpenWebSite() {
  // The default browser opens the maker's site; no file is written for it.
  if (!QDesktopServices::openUrl(QUrl(WebSiteAddress(m_store)))) {
    m_s.ui.Message(QStringLiteral("URL Failed"), QStringLiteral("Web Page not Opened"),
                   Icon::Warning, Buttons::Ok);
  }
}

void frmMain::ShowSplash() {
  // The QPointer lets CloseAll and the destructor see whether the splash still exists.
  auto* splash = new frmSplash(this);
  m_splash = splash;
  splash->Start();
}

namespace {

QList<QMdiSubWindow*> OpenChildren(QMdiArea* mdi) {
  QList<QMdiSubWindow*> out;
  // Creation order, leaving out minimised and hidden windows so they keep no tile.
  for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::CreationOrder))
    if (!w->isMinimized() && w->isVisible()) out.append(w);
  return out;
}

}  // namespace

void frmMain::TileHorizontal() {
  // Side by side rows: each window gets the full width and an equal share of the height.
  const QList<QMdiSubWindow*> wins = OpenChildren(m_mdi);
  if (wins.isEmpty()) return;
  const QRect area = m_mdi->viewport()->rect();
  // Integer division: 700 pixels for 3 windows gives 233 each, and the last pixel at the bottom
  // stays empty.
  const int h = area.height() / wins.size();
  for (int i = 0; i < wins.size(); ++i) {
    // showNormal comes before setGeometry, so a maximised window takes its tile size.
    wins[i]->showNormal();
    wins[i]->setGeometry(0, i * h, area.width(), h);
  }
}

void frmMain::TileVertical() {
  const QList<QMdiSubWindow*> wins = OpenChildren(m_mdi);
  if (wins.isEmpty()) return;
  const QRect area = m_mdi->viewport()->rect();
  // 1000 pixels for 3 windows gives 333 each.
  const int w = area.width() / wins.size();
  for (int i = 0; i < wins.size(); ++i) {
    wins[i]->showNormal();
    wins[i]->setGeometry(i * w, 0, w, area.height());
  }
}

void frmMain::ArrangeIcons() {
  // Minimised windows in a row along the bottom edge, wrapping upwards.
  const QRect area = m_mdi->viewport()->rect();
  // y is the bottom edge of the current row; rows grow upwards from the viewport's bottom.
  int x = 0, y = area.height();
  for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
    if (!w->isMinimized()) continue;
    const QSize size = w->size();
    // Wraps when the next icon would pass the right edge, but never when x is 0, so an icon wider
    // than the area still gets a row. With a width of 400 and icons 160 wide, icons go at x 0 and
    // 160, and the third wraps to the row above.
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      y -= size.height();
    }
    w->move(x, y - size.height());
    x += size.width();
  }
}

void frmMain::closeEvent(QCloseEvent* event) {
  // The children close first. The Communications dialog is only hidden, and quit ends the event
  // loop even while parentless windows such as help remain.
  CloseAll();
  if (m_commBox) m_commBox->hide();
  QMainWindow::closeEvent(event);
  QCoreApplication::quit();
}

void frmMain::CloseAll() {
  // Everything but the frame itself and the Communications dialog.
  for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
    // WA_DeleteOnClose makes each closed subwindow be destroyed rather than just hidden.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->close();
  }
  // These are closed but kept, so their QPointers still hold them for the next show.
  if (m_preferences) m_preferences->close();
  if (m_help) m_help->close();
  if (m_splash) m_splash->close();
}

}  // namespace varno

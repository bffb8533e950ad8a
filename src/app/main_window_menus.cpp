// The menu tree, the toolbar and the status bar of frmMain.
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "app/main_window.h"

namespace varno {

namespace {

// A toolbar picture: a rounded tile with a short glyph.
QIcon GlyphIcon(const QString& glyph, const QColor& color) {
  // A 24-pixel transparent square, so only the tile is painted.
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(color.darker(150));
  p.setBrush(color);
  // The 1.5 offset and 21-pixel size keep the rounded edge and its darker pen inside the pixmap.
  p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
  QFont f = p.font();
  f.setBold(true);
  // Longer glyphs get smaller type: three or more characters ("CRC") use 8 pixels, two use 10 and
  // one uses 14.
  f.setPixelSize(glyph.size() > 2 ? 8 : glyph.size() > 1 ? 10 : 14);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, glyph);
  return QIcon(pm);
}

}  // namespace

QMenu* frmMain::AddMenu(QMenu* parent, const char* name, const QString& caption) {
  // A null parent puts the menu on the menu bar itself.
  QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
  menu->setObjectName(QLatin1String(name));
  // The menu and its action share the name: Item finds the action for enabling and visibility, and
  // Menu finds the menu for aboutToShow.
  menu->menuAction()->setObjectName(QLatin1String(name));
  return menu;
}

QAction* frmMain::AddItem(QMenu* menu, const char* name, const QString& caption, bool implemented) {
  // A null menu puts a plain item straight on the menu bar, as with Init Monitor.
  QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
  a->setObjectName(QLatin1String(name));
  // An item built without the implemented flag starts disabled and stays so under SetItemEnabled
  // until MarkImplemented flags it.
  MarkImplemented(a, implemented);
  a->setEnabled(implemented);
  return a;
}

QAction* frmMain::AddSeparator(QMenu* menu, const char* name) {
  QAction* a = menu->addSeparator();
  // Only named separators can be found by Item, which the model rules need to hide them.
  if (name) a->setObjectName(QLatin1String(name));
  return a;
}

void frmMain::BuildMenus() {
  QMenu* file = AddMenu(nullptr, "mnuFile", QStringLiteral("&File"));
  AddItem(file, "mnuOpenFile", QStringLiteral("&Open File..."));
  AddItem(file, "mnuSaveFileAs", QStringLiteral("Save File &As..."));
  AddItem(file, "mnuPrint", QStringLiteral("&Print"));
  AddSeparator(file);
  QMenu* vigon = AddMenu(file, "mnuNewVigonConfig", QStringLiteral("New &VigonConfig"));
  AddItem(vigon, "mnuNewVigonModel0", QStringLiteral("16-Channel Vigon MMU"));
  AddItem(vigon, "mnuNewVigonModel1", QStringLiteral("16-Channel Vigon MMU II"));
  AddItem(vigon, "mnuNewVigonModel2", QStringLiteral("16-Channel Vigon MMU Plus"));
  AddItem(file, "mnuNewCm12Config", QStringLiteral("New 12-Channel Conflict Monitor Config"));
  AddItem(file, "mnuNewCm18Config", QStringLiteral("New 18-Channel Orval Conflict Monitor Config"));
  AddItem(file, "mnuConfigReport", QStringLiteral("Configuration &Report"));
  AddSeparator(file);
  // In File, only Exit is built as implemented; the menu stays enabled through it.
  AddItem(file, "mnuExit", QStringLiteral("&Exit"), true);

  QMenu* setup = AddMenu(nullptr, "mnuSetup", QStringLiteral("Setu&p"));
  QMenu* comm = AddMenu(setup, "mnuCommPort", QStringLiteral("&Comm Port..."));
  // Settings and Open Port are the implemented items here, so Comm Port stays enabled.
  AddItem(comm, "mnuSettingsItem", QStringLiteral("&Settings..."), true);
  AddItem(comm, "mnuGetMonitorSettings", QStringLiteral("&Get Monitor Settings"));
  AddItem(comm, "mnuOpenPortItem", QStringLiteral("&Open Port"), true);
  AddSeparator(comm);
  AddItem(comm, "mnuDialModem", QStringLiteral("&Dial Modem"));
  AddSeparator(setup);
  AddItem(setup, "mnuPreferences", QStringLiteral("&Preferences..."), true);

  QMenu* status = AddMenu(nullptr, "mnuStatus", QStringLiteral("&Status"));
  AddItem(status, "mnuGetStatus", QStringLiteral("&Get Status"));
  AddSeparator(status);
  QMenu* time = AddMenu(status, "mnuTime", QStringLiteral("&Time"));
  AddItem(time, "mnuGetTime", QStringLiteral("&Get Time"));
  AddItem(time, "mnuSetTime", QStringLiteral("&Set Time"));
  AddSeparator(status);
  QMenu* id = AddMenu(status, "mnuMonitorID", QStringLiteral("Monitor &ID"));
  AddItem(id, "mnuGetMonitorID", QStringLiteral("&Get Monitor ID"), true);
  AddItem(id, "mnuSetMonitorID", QStringLiteral("&Set Monitor ID"));
  AddSeparator(status);
  AddItem(status, "mnuMonitorConfig", QStringLiteral("Monitor &Configuration"));
  // The plain item and the submenu share a caption; ApplyModelMenus shows each according to
  // configItemVisible and configMenuVisible.
  QMenu* config = AddMenu(status, "mnuMonitorConfigMenu", QStringLiteral("Monitor &Configuration"));
  AddItem(config, "mnuLoadFromMonitor", QStringLiteral("Load Parameters FROM Monitor"));
  AddItem(config, "mnuLoadFromFile", QStringLiteral("Load Parameters FROM File"));
  AddSeparator(config);
  AddItem(config, "mnuSaveToMonitor", QStringLiteral("Save Parameters TO Monitor"));
  AddItem(config, "mnuSaveToFile", QStringLiteral("Save Parameters TO File"));
  AddSeparator(config);
  AddItem(config, "mnuSetupWizard", QStringLiteral("&Setup Wizard"));
  AddSeparator(status);
  AddItem(status, "mnuSetOptions", QStringLiteral("Set Monitor &Options"));
  AddSeparator(status);
  AddItem(status, "mnuGetCheckValue", QStringLiteral("Get Configuration Check &Value"));
  // This separator is shown and hidden together with Load Current.
  AddSeparator(status, "mnuStatusSep12");
  AddItem(status, "mnuBT233", QStringLiteral("Get &BT233 Status"));
  AddItem(status, "mnuLoadCurrent", QStringLiteral("Get Load Current Status"));
  AddSeparator(status);
  AddItem(status, "mnuGetDatakey", QStringLiteral("Get &Datakey"));
  AddItem(status, "mnuHdspDiag", QStringLiteral("Get &HDSP Diag Status"));
  // This separator is shown and hidden together with the LSU items.
  AddSeparator(status, "mnuStatusSep18");
  AddItem(status, "mnuRemoteReset", QStringLiteral("&Remote Reset"));
  AddItem(status, "mnuLsuStatus", QStringLiteral("Get LSU Status"));
  AddItem(status, "mnuLsuReport", QStringLiteral("Get LSU Report"));
  AddItem(status, "mnuStopPathUdp", QStringLiteral("Stop PATH UDP Process"));

  struct LogItem {
    const char* suffix;
    const char* caption;
  };
  // An entry with a null suffix becomes a separator at that position.
  static const LogItem kLogItems[] = {{"AllLogs", "All &Logs"},
                                      {nullptr, nullptr},
                                      {"PrevFailLog", "&Previous Fail Log"},
                                      {"AcLineLog", "&AC Line Log"},
                                      {"ManualResetLog", "&Manual Reset Log"},
                                      {"ConfigLog", "&Configuration Log"}};
  for (const char* verb : {"Get", "Clear"}) {
    // The same item list is built twice: "Clear" with "AcLineLog" gives mnuClearAcLineLog under
    // mnuClearLogs, captioned "&Clear Logs".
    const QByteArray menuName = QByteArray("mnu") + verb + "Logs";
    QMenu* logs =
        AddMenu(nullptr, menuName.constData(), QStringLiteral("&%1 Logs").arg(QLatin1String(verb)));
    for (const LogItem& item : kLogItems) {
      if (!item.suffix) {
        AddSeparator(logs);
        continue;
      }
      const QByteArray name = QByteArray("mnu") + verb + item.suffix;
      // None of the log items is implemented, so both log menus start grey.
      AddItem(logs, name.constData(), QString::fromLatin1(item.caption));
    }
  }

  QMenu* seq = AddMenu(nullptr, "mnuSequence", QStringLiteral("Signal Se&quence"));
  AddItem(seq, "mnuGetSequence", QStringLiteral("&Get Signal Sequence Log"));
  AddSeparator(seq);
  AddItem(seq, "mnuOpenSequence", QStringLiteral("&Open Signal Sequence Log..."));
  AddSeparator(seq);
  AddItem(seq, "mnuSaveSequence", QStringLiteral("&Save Signal Sequence Log As..."));
  AddSeparator(seq);
  AddItem(seq, "mnuPrintSequence", QStringLiteral("&Print Signal Sequence Window"));

  QMenu* window = AddMenu(nullptr, "mnuWindow", QStringLiteral("&Window"));
  AddItem(window, "mnuCascade", QStringLiteral("&Cascade"), true);
  QMenu* tile = AddMenu(window, "mnuTile", QStringLiteral("&Tile"));
  AddItem(tile, "mnuTileHorizontal", QStringLiteral("&Horizontal"), true);
  AddItem(tile, "mnuTileVertical", QStringLiteral("&Vertical"), true);
  AddItem(window, "mnuArrangeIcons", QStringLiteral("&Arrange Icons"), true);
  AddSeparator(window);
  AddItem(window, "mnuCloseAll", QStringLiteral("C&lose All"), true);

  QMenu* help = AddMenu(nullptr, "mnuHelp", QStringLiteral("&Help"));
  AddItem(help, "mnuHelpContents", QStringLiteral("&Help"), true);
  AddSeparator(help);
  AddItem(help, "mnuWebSite", QStringLiteral("Kelt Web Site"), true);
  AddSeparator(help);
  AddItem(help, "mnuFirmwareUpdate", QStringLiteral("&Firmware Update"));
  AddSeparator(help);
  AddItem(help, "mnuAboutMonitor", QStringLiteral("About &Monitor"), true);
  AddItem(help, "mnuAboutVarno", QStringLiteral("About &Varno"), true);
  AddSeparator(help, "mnuHelpSep8");
  QMenu* flash = AddMenu(help, "mnuFlashTools", QStringLiteral("Flash Tools"));
  AddItem(flash, "mnuFlashLaunch", QStringLiteral("Launch"));
  AddItem(flash, "mnuFlashReadId", QStringLiteral("Read ID"));
  AddItem(flash, "mnuFlashErase", QStringLiteral("Erase"));
  AddItem(flash, "mnuFlashCalculateCs", QStringLiteral("Calculate CS"));
  AddItem(flash, "mnuFlashProgramRecord", QStringLiteral("Program Record"));
  AddItem(flash, "mnuFlashReadRecord", QStringLiteral("Read Record"));
  AddItem(flash, "mnuFlashReboot", QStringLiteral("Reboot Monitor"));

  // The two blank items keep "&Init Monitor" and "&Production Test" apart from the menus.
  AddItem(nullptr, "mnuBlank1", QStringLiteral(" "));
  // A top-level action on the menu bar rather than a menu; link rules enable it through the gate.
  AddItem(nullptr, "mnuInitMonitor", QStringLiteral("&Init Monitor"));
  AddItem(nullptr, "mnuBlank2", QStringLiteral(" "));
  QMenu* prod = AddMenu(nullptr, "mnuProductionTest", QStringLiteral("&Production Test"));
  AddItem(prod, "mnuVoltageTest", QStringLiteral("&Voltage Test"));
  AddItem(prod, "mnuConfigTest", QStringLiteral("&Configuration Test"));
  AddItem(prod, "mnuProgramCardTest", QStringLiteral("NEMA &Program Card Test"));
  AddItem(prod, "mnuDornTest", QStringLiteral("&Dorn Test"));
  AddItem(prod, "mnuDornTest1200", QStringLiteral("Dorn &Test (1200 baud)"));
  AddItem(prod, "mnuDigiComm9600", QStringLiteral("Digi Comm to 9600 (DEBUG ONLY)"));

  // Submenus with nothing built inside them start grey; the link rules keep that.
  for (QMenu* m : findChildren<QMenu*>())
    m->menuAction()->setEnabled(IsImplemented(m->menuAction()));
}

QAction* frmMain::AddButton(const char* name, const QString& key, const QString& target) {
  // The key is the action's text and tooltip; with icon-only buttons it shows only as the tooltip.
  QAction* a = m_toolBar->addAction(key);
  a->setObjectName(QLatin1String(name));
  a->setToolTip(key);
  // The key and the target's objectName are kept as properties on the action.
  a->setProperty("key", key);
  a->setProperty("target", target);
  QAction* item = target.isEmpty() ? nullptr : Item(target);
  // A button counts as implemented only when its target item does. An empty or unknown target
  // leaves it unimplemented and disabled.
  MarkImplemented(a, item && IsImplemented(item));
  a->setEnabled(IsImplemented(a));
  if (item) {
    // A click forwards only while the target is enabled, so a greyed menu item cannot be reached
    // through its button.
    connect(a, &QAction::triggered, this, [item] {
      if (item->isEnabled()) item->trigger();
    });
  }
  return a;
}

void frmMain::BuildToolBar() {
  m_toolBar = addToolBar(QStringLiteral("Toolbar"));
  m_toolBar->setObjectName(QStringLiteral("tbrMain"));
  m_toolBar->setMovable(false);
  QStyle* st = style();
  AddButton("tbrOpenLog", QStringLiteral("Open Log"), QStringLiteral("mnuOpenFile"))
      ->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
  AddButton("tbrSaveLog", QStringLiteral("Save Log"), QStringLiteral("mnuSaveFileAs"))
      ->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
  AddButton("tbrPrintLog", QStringLiteral("Print Log"), QStringLiteral("mnuPrint"))
      ->setIcon(GlyphIcon(QStringLiteral("P"), QColor(90, 90, 90)));
  m_toolBar->addSeparator();
  AddButton("tbrStatus", QStringLiteral("Status"), QStringLiteral("mnuGetStatus"))
      ->setIcon(GlyphIcon(QStringLiteral("S"), QColor(30, 130, 60)));
  // The Configuration button chooses its item by model when clicked.
  QAction* config = AddButton("tbrConfiguration", QStringLiteral("Configuration"), QString());
  config->setIcon(GlyphIcon(QStringLiteral("C"), QColor(40, 90, 170)));
  // This button has no single target, so it counts as implemented when either of the two items it
  // may trigger is.
  MarkImplemented(config, IsImplemented(Item(QStringLiteral("mnuMonitorConfig"))) ||
                              IsImplemented(Item(QStringLiteral("mnuLoadFromMonitor"))));
  config->setEnabled(IsImplemented(config));
  // Triggers ConfigurationButtonClick, which picks the item by model at click time.
  connect(config, &QAction::triggered, this, &frmMain::ConfigurationButtonClick);
  AddButton("tbrCRC", QStringLiteral("CRC"), QStringLiteral("mnuGetCheckValue"))
      ->setIcon(GlyphIcon(QStringLiteral("CRC"), QColor(120, 60, 150)));
  // Get Logs runs All Logs.
  AddButton("tbrGetLogs", QStringLiteral("Get Logs"), QStringLiteral("mnuGetAllLogs"))
      ->setIcon(GlyphIcon(QStringLiteral("L"), QColor(170, 110, 20)));
  AddButton("tbrTrace", QStringLiteral("Trace"), QStringLiteral("mnuGetSequence"))
      ->setIcon(GlyphIcon(QStringLiteral("T"), QColor(20, 130, 140)));
  AddButton("tbrAboutMonitor", QStringLiteral("About Monitor"), QStringLiteral("mnuAboutMonitor"))
      ->setIcon(GlyphIcon(QStringLiteral("?"), QColor(40, 90, 170)));
  // Dial and Hangup both target Dial Modem and stay hidden until StartUp finds dial mode.
  QAction* dial =
      AddButton("tbrDialModem", QStringLiteral("Dial Modem"), QStringLiteral("mnuDialModem"));
  dial->setIcon(GlyphIcon(QStringLiteral("D"), QColor(30, 130, 60)));
  dial->setVisible(false);
  QAction* hangup =
      AddButton("tbrHangupModem", QStringLiteral("Hangup Modem"), QStringLiteral("mnuDialModem"));
  hangup->setIcon(GlyphIcon(QStringLiteral("H"), QColor(170, 40, 40)));
  hangup->setVisible(false);
  // Icons only; the keys appear as tooltips.
  m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

  // The receive gauge sits at the end of the toolbar and shows only while a response flows.
  m_toolBar->addSeparator();
  // The holder keeps the width of the gauge frame's size hint while the frame is hidden, so the
  // toolbar does not reflow when the gauge appears.
  auto* holder = new QWidget(m_toolBar);
  auto* holderLayout = new QHBoxLayout(holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(holder);
  frame->setObjectName(QStringLiteral("frmRxgauge"));
  frame->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(4, 1, 4, 1);
  auto* caption = new QLabel(QStringLiteral("Rx Buffer"), frame);
  caption->setObjectName(QStringLiteral("lblRxBuffer"));
  auto* low = new QLabel(QStringLiteral("0%"), frame);
  low->setObjectName(QStringLiteral("lblGaugeLow"));
  m_gauge = new QProgressBar(frame);
  m_gauge->setObjectName(QStringLiteral("ggeRx"));
  // The gauge runs in percent, matching the 0% and 100% labels beside it.
  m_gauge->setRange(0, 100);
  m_gauge->setTextVisible(false);
  m_gauge->setFixedWidth(140);
  auto* high = new QLabel(QStringLiteral("100%"), frame);
  high->setObjectName(QStringLiteral("lblGaugeHigh"));
  layout->addWidget(caption);
  layout->addWidget(low);
  layout->addWidget(m_gauge);
  layout->addWidget(high);
  holderLayout->addWidget(frame);
  holder->setMinimumWidth(frame->sizeHint().width());
  // Starts hidden; GaugeFrame hands the frame to code that shows it while a response arrives.
  frame->setVisible(false);
  m_gaugeFrame = frame;
  m_toolBar->addWidget(holder);
}

void frmMain::BuildStatusBar() {
  for (int i = 0; i < 3; ++i) {
    m_panels[i] = new QLabel(this);
    m_panels[i]->setObjectName(QStringLiteral("sbrPanel%1").arg(i + 1));
    m_panels[i]->setMinimumWidth(180);
    m_panels[i]->setFrameShape(QFrame::StyledPanel);
    // The first panel stretches with the window; the other two keep their 180-pixel minimum.
    statusBar()->addWidget(m_panels[i], i == 0 ? 1 : 0);
  }
}

}  // namespace varno

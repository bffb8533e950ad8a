// frmMain: the program's MDI frame with the menu tree, the toolbar (and its receive gauge),
// the status bar and the child windows.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QToolBar;

namespace varno {

class Session;
class SettingsStore;
struct CommandLine;
class frmCommBox;
class frmPreferences;
class frmHelp;
class DocumentManager;

// A menu item or toolbar button is enabled only when its feature exists: the link and model
// rules ask for an enabled item, and SetItemEnabled grants it only to items marked
// implemented. A feature that arrives later marks its items and is enabled from then on.
void MarkImplemented(QAction* action, bool implemented = true);
// A submenu counts as implemented when any item inside it is.
bool IsImplemented(const QAction* action);
void SetItemEnabled(QAction* action, bool enabled);

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  frmMain(Session& s, SettingsStore& store, QWidget* parent = nullptr);
  ~frmMain() override;

  // The load sequence: state, stored settings, command line, splash window, the automatic
  // open of the link and the documents named on the command line.
  void StartUp(const CommandLine& cl);

  // The link menus follow the link state.
  void SetLinkMenus(bool enabled);
  // The model-dependent menus after every identity parse.
  void ApplyModelMenus();

  // A menu item, submenu or toolbar button by objectName (mnuOpenPortItem, tbrStatus ...).
  QAction* Item(const QString& objectName) const;
  QMenu* Menu(const QString& objectName) const;
  QMdiArea* MdiArea() const { return m_mdi; }
  // The File menu's document commands (Open File, Save File As, Print).
  DocumentManager* Documents() const { return m_documents; }
  QLabel* Panel(int panel) const;
  QWidget* GaugeFrame() const { return m_gaugeFrame; }
  QProgressBar* Gauge() const { return m_gauge; }

  // The Communications dialog, created on first use and kept loaded.
  frmCommBox* CommBox();
  frmCommBox* LoadedCommBox() const;
  frmPreferences* LoadedPreferences() const;
  // Documents named on the command line; opened once document windows exist.
  const QStringList& CommandLineFiles() const { return m_commandLineFiles; }

  // Handlers other windows call.
  void OpenPortClick();
  void ShowSettingsDialog();
  void GetMonitorIdClick();
  void AboutMonitor();
  void AboutVarno();
  void ShowPreferences();
  void ShowHelp();
  void OpenWebSite();
  void TileHorizontal();
  void TileVertical();
  void ArrangeIcons();
  void CloseAll();
  void ConfigurationButtonClick();

 protected:
  // Closing the frame unloads every window of the program and ends it; nothing is saved,
  // every setting was stored when it changed.
  void closeEvent(QCloseEvent* event) override;

 private:
  // main_window_menus.cpp
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption);
  QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool implemented = false);
  QAction* AddSeparator(QMenu* menu, const char* name = nullptr);
  QAction* AddButton(const char* name, const QString& key, const QString& target);

  // main_window_actions.cpp
  void ConnectItems();
  void OnLinkStateChanged(bool open);
  void OnSetupMenuOpening();
  void OnCommPortMenuOpening();
  void OnMonitorIdMenuOpening();
  void OnConfigMenuOpening();
  void ShowSplash();

  Session& m_s;
  SettingsStore& m_store;
  QMdiArea* m_mdi = nullptr;
  QToolBar* m_toolBar = nullptr;
  QWidget* m_gaugeFrame = nullptr;
  QProgressBar* m_gauge = nullptr;
  QLabel* m_panels[3] = {nullptr, nullptr, nullptr};
  QPointer<frmCommBox> m_commBox;
  QPointer<frmPreferences> m_preferences;
  QPointer<frmHelp> m_help;
  DocumentManager* m_documents = nullptr;
  QPointer<QWidget> m_splash;
  QStringList m_commandLineFiles;
};

}  // namespace varno

// The program-wide state of one run: the link, the connected monitor, the run-time modes.
// One instance is made in main and passed by reference; each test makes its own.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

#include "app/model_table.h"
#include "app/run_modes.h"
#include "app/ui.h"
#include "link/link.h"
#include "link/serial_transport.h"
#include "link/tcp_transport.h"

namespace varno {

constexpr int kConnectionSerial = 1;
constexpr int kConnectionTcp = 2;

class Session : public QObject {
  Q_OBJECT
 public:
  explicit Session(Ui& ui, QObject* parent = nullptr);
  ~Session() override;

  Ui& ui;
  RunModes modes;
  DisplayFlags display;
  MonitorIdentity identity;
  bool VersionWarningShown = false;
  Link link;

  // How the link reaches the monitor.
  int ConnectionType = kConnectionTcp;
  QString PortName = QStringLiteral("COM1");
  QString PortSettings = QStringLiteral("9600,E,8,1");
  bool DTREnable = false;
  QString IpAddress = QStringLiteral("192.168.1.100");
  int IpPort = 10001;
  SerialTransport serial;
  TcpTransport tcp;

  // Start-up values the command line can change, and the status refresh interval.
  QString DefaultPortSettings = QStringLiteral("9600,E,8,1");
  QString DefaultRxTimeoutText = QStringLiteral("1");
  QString DialNumber;
  int RefreshRateMs = 1000;
  // Open document windows, for the next document's caption.
  int DocumentCount = 0;
  // The three status bar panels (index 0 is panel 1).
  std::array<QString, 3> StatusPanels;

  // The transport ConnectionType chooses.
  Transport& ActiveTransport();
  bool LinkOpen();

  // "Varno - Monitor ID #n".
  QString Caption() const;

  // Announcements for the windows (the engine never touches a widget).
  void AnnounceIdentity();
  void AnnounceLinkState(bool open) { emit LinkStateChanged(open); }
  void RequestSettingsDialog() { emit SettingsDialogWanted(); }
  void SetStatusText(int panel, const QString& text);
  void AnnouncePreferences() { emit PreferencesChanged(); }
  // A status window that refreshes itself keeps the link menus disabled meanwhile, so that no
  // second exchange starts from a menu inside a wait; the main window owns the menus.
  void RequestLinkMenus(bool enabled) { emit LinkMenusWanted(enabled); }
  // The production loop of a status window keeps the "Signal Se&quence" menu disabled.
  void RequestSequenceMenu(bool enabled) { emit SequenceMenuWanted(enabled); }

 signals:
  void CaptionChanged(const QString& caption);
  // After every identity parse: the model-dependent menus follow.
  void IdentityParsed();
  void LinkStateChanged(bool open);
  // A serial port failed to open: the Communications dialog should be offered.
  void SettingsDialogWanted();
  // Panel is 1-based, as the status bar numbers its panels.
  void StatusTextChanged(int panel, const QString& text);
  // The refresh rate or a display preference changed: running timers take the new value.
  void PreferencesChanged();
  // SetLinkMenus(enabled) on the main window.
  void LinkMenusWanted(bool enabled);
  // The "Signal Se&quence" menu and its Trace button.
  void SequenceMenuWanted(bool enabled);
};

}  // namespace varno

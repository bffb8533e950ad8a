/*
 * Carries out the dialog's OK. ApplyCommSettings picks the serial or LAN path from the values' lan
 * flag. Each path first sets Session::ConnectionType and closes the other transport, then reopens
 * its own transport with the new parameters, validates and stores the receive time-out, and writes
 * the rest to the SettingsStore under "port". A path returns at the first refused value with the
 * result that tells the dialog where to put focus; whatever was done before that point stays done.
 * The two checks are shared with the dialog's Test.
 */
#include "link/comm_settings.h"

#include <cmath>

#include "app/session.h"
#include "app/settings.h"
#include "link/connection.h"
#include "link/port_settings.h"

namespace varno {

namespace {

const QString kPort = QStringLiteral("port");

// Sets and stores the time-out; false when the value was refused.
bool ApplyRxTimeout(Session& s, SettingsStore& store, const QString& text) {
  // CheckRxTimeout returns 0 only for a refused value. The store is written only when the time-out
  // changes, and it keeps the text as the user entered it, not the computed seconds.
  const int seconds = CheckRxTimeout(s, text);
  if (seconds == 0) return false;
  if (seconds * 1000 != s.link.RxTimeoutMs) {
    s.link.RxTimeoutMs = seconds * 1000;
    store.Store(kPort, QStringLiteral("rxtimeout"), text);
  }
  return true;
}

CommApplyResult ApplySerial(Session& s, SettingsStore& store, const CommDialogValues& v) {
  s.ConnectionType = kConnectionSerial;
  if (s.tcp.IsOpen()) s.tcp.Close();

  // The port number is checked after the type was switched and the TCP client closed, so a refused
  // number still leaves the session in serial mode.
  if (!IsNumericText(v.portText)) {
    s.ui.Message(QStringLiteral("COM Port Number Error"),
                 QStringLiteral("Port Number must be a valid number"), Icon::Error, Buttons::Ok);
    return CommApplyResult::FocusPort;
  }

  const QString oldName = s.PortName;
  // lround rounds to the nearest number, so "3.6" becomes port 4.
  const int newNumber = static_cast<int>(std::lround(ValOf(v.portText)));
  const bool wasOpen = s.serial.IsOpen();
  if (wasOpen) {
    s.serial.Close();
    s.AnnounceLinkState(false);
  }
  // The link is pointed at the serial transport before the open, so it uses that transport whether
  // or not the open succeeds.
  s.link.SetTransport(&s.serial);

  const QString newName = PortNameFromNumber(newNumber);
  // Open returns an empty string on success and a condition text otherwise. On failure the old
  // name is restored, and a port that was open before is opened again; the result is FocusPort
  // either way.
  const QString condition = s.serial.Open(newName, s.PortSettings);
  if (!condition.isEmpty()) {
    s.ui.Message(QStringLiteral("COM Port Open Error"),
                 SerialTransport::PortConditionMessage(condition), Icon::Error, Buttons::Ok);
    s.PortName = oldName;
    if (wasOpen) {
      const QString again = s.serial.Open(oldName, s.PortSettings);
      if (again.isEmpty()) {
        s.AnnounceLinkState(true);
      } else {
        s.ui.Message(QStringLiteral("COM Port Number Error"),
                     QStringLiteral("COM Port could not be reopened.\r\r") + s.serial.ErrorText(),
                     Icon::Error, Buttons::Ok);
      }
    }
    return CommApplyResult::FocusPort;
  }
  s.PortName = newName;
  s.AnnounceLinkState(s.serial.IsOpen());
  store.Store(kPort, QStringLiteral("portnum"), QString::number(newNumber));

  const QString settings = PortSettingsText(v.baudIndex, v.parityIndex);
  // The settings byte is built from the dialog's indexes, and DTR adds 4 to it. It goes to the
  // monitor before the local port changes its own settings, so the command travels at the settings
  // in force until now.
  int settingsByte = PortSettingsByte(v.baudIndex, v.parityIndex, false);

  if (!ApplyRxTimeout(s, store, v.rxTimeoutText)) return CommApplyResult::FocusRxTimeout;

  s.DTREnable = v.dtrEnable;
  if (v.dtrEnable) settingsByte += 4;
  store.Store(kPort, QStringLiteral("DTREnable"), BoolText(v.dtrEnable));

  if (s.serial.IsOpen()) SendPortSettings(s, settingsByte);

  // The local port is reconfigured only when the settings text differs. If that fails, the warning
  // ends OK with PortSettings and the stored "setting" left as they were.
  if (settings != s.serial.SettingsText()) {
    if (!s.serial.ApplySettings(settings)) {
      s.ui.Message(QStringLiteral("Varno"), s.serial.ErrorText(), Icon::Warning, Buttons::Ok);
      return CommApplyResult::Stopped;
    }
    s.PortSettings = settings;
    store.Store(kPort, QStringLiteral("setting"), settings);
  }

  s.SetStatusText(1, QStringLiteral("EIA-232 Port = ") + s.PortName);
  QString mode;
  // Actra is tested after Short Block, so when both modes are on the status shows "Actra".
  if (s.modes.ShortBlockMode) mode = QStringLiteral("Short Block Mode");
  if (s.modes.ActraMode) mode = QStringLiteral("Actra");
  s.SetStatusText(2, mode);
  store.Store(kPort, QStringLiteral("mode"), QString::number(s.ConnectionType));
  return CommApplyResult::Done;
}

CommApplyResult ApplyLan(Session& s, SettingsStore& store, const CommDialogValues& v) {
  s.ConnectionType = kConnectionTcp;
  if (s.serial.IsOpen()) s.serial.Close();
  if (!CheckIpPort(s, v.ipPortText)) return CommApplyResult::FocusIpPort;

  const int port = static_cast<int>(ValOf(v.ipPortText));
  const auto takeFromDialog = [&] {
    s.IpAddress = v.ipAddress;
    s.IpPort = port;
    s.tcp.SetRemote(s.IpAddress, static_cast<quint16>(s.IpPort));
  };
  // While connected, the session first takes the client's live host and port. The connection is
  // replaced only when these differ from the dialog's values. Close comes before OpenPort because
  // OpenPort toggles: with the client still open it would close instead of connect.
  if (s.tcp.IsOpen()) {
    s.IpAddress = s.tcp.RemoteHost();
    s.IpPort = s.tcp.RemotePort();
    if (s.IpAddress != v.ipAddress || s.IpPort != port) {
      s.tcp.Close();
      s.AnnounceLinkState(false);
      takeFromDialog();
      OpenPort(s);
    }
  } else {
    takeFromDialog();
    OpenPort(s);
  }

  if (!ApplyRxTimeout(s, store, v.rxTimeoutText)) return CommApplyResult::FocusRxTimeout;

  // The address and port are stored whether or not OpenPort managed to connect.
  store.Store(kPort, QStringLiteral("ip"), s.IpAddress);
  store.Store(kPort, QStringLiteral("ipport"), QString::number(s.IpPort));
  store.Store(kPort, QStringLiteral("mode"), QString::number(s.ConnectionType));
  s.SetStatusText(1, QStringLiteral("Target IP Address = ") + s.IpAddress);
  s.SetStatusText(2, QStringLiteral("Target IP Port = ") + QString::number(s.IpPort));
  return CommApplyResult::Done;
}

}  // namespace

// Only the upper bound is tested: 65535 passes and 65536 is refused.
bool CheckIpPort(Session& s, const QString& ipPortText) {
  if (ValOf(ipPortText) <= 65535) return true;
  // The run-time has no error pending at this check, so its error text is empty.
  s.ui.Message(QStringLiteral("IP Port Number Error"),
               QStringLiteral("IP Port Number must be less than 65535\r\r"), Icon::Error,
               Buttons::Ok);
  return false;
}

// Blank text is refused regardless of what ValOf makes of it. The range 1 to 50 is inclusive, and
// fractions are truncated: 1.5 gives 1 second, while 50.5 is refused.
int CheckRxTimeout(Session& s, const QString& rxTimeoutText) {
  const double value = ValOf(rxTimeoutText);
  if (rxTimeoutText.trimmed().isEmpty() || value < 1 || value > 50) {
    s.ui.Message(QStringLiteral("Data Entry Error"),
                 QStringLiteral("Rx Timeout value must be 1-50 seconds"), Icon::None, Buttons::Ok);
    return 0;
  }
  return static_cast<int>(value);
}

CommApplyResult ApplyCommSettings(Session& s, SettingsStore& store, const CommDialogValues& v) {
  return v.lan ? ApplyLan(s, store, v) : ApplySerial(s, store, v);
}

}  // namespace varno

/*
 * Opens and closes the link for the Session and turns transport events into messages and
 * link-state announcements. OpenPort toggles whichever transport ConnectionType selects, points
 * the Link at the active transport, runs a silent identity probe after a successful open, and then
 * announces the state. MakeConnection and the Link's reconnect hook both end in OpenPort.
 */
#include "link/connection.h"

#include "app/identity.h"
#include "app/session.h"
#include "link/frame.h"

namespace varno {

namespace {

// The silent identification after the link opens.
void ProbeIdentity(Session& s) {
  s.ui.SetBusy(true);
  // The identity response is a fixed 8 bytes. ProbeOnce fails quietly instead of showing an error,
  // and the version read depends on the identity just parsed, so it must follow ParseIdentity.
  if (s.link.ProbeOnce(BuildFrame(cmd::kIdentity), 8)) {
    ParseIdentity(s, s.link.RxBuffer);
    if (s.identity.CommVersion > 38 && s.identity.ModelCode != 26) ReadMesraVersions(s);
  }
  s.ui.SetBusy(false);
}

}  // namespace

QString TcpErrorText(int number, const QString& description) {
  return QStringLiteral("LAN Connect Error: ") + QString::number(number) +
         QStringLiteral("\r\nDescription: ") + description;
}

bool OpenPort(Session& s, bool probe) {
  bool open = false;
  if (s.ConnectionType != kConnectionSerial) {
    s.ui.SetBusy(true);
    // Toggling: an open client is closed. Otherwise the client is first fully closed, so it is in
    // a closed state before it connects to the session's address.
    if (s.tcp.IsOpen()) {
      s.tcp.CloseAndWait();
    } else {
      s.tcp.CloseAndWait();
      s.tcp.SetRemote(s.IpAddress, static_cast<quint16>(s.IpPort));
      open = s.tcp.ConnectAndWait();
    }
    s.ui.SetBusy(false);
  } else if (s.serial.IsOpen()) {
    s.serial.Close();
  } else {
    const QString condition = s.serial.Open(s.PortName, s.PortSettings);
    open = condition.isEmpty();
    // A "Disconnected" condition fails without a message and without asking for the settings
    // dialog.
    if (!open && condition != QLatin1String("Disconnected")) {
      s.ui.Message(QStringLiteral("COM Port Open Error"),
                   SerialTransport::PortConditionMessage(condition), Icon::Error, Buttons::Ok);
      s.RequestSettingsDialog();
    }
  }
  // The link is pointed at the active transport on every path, including a close or a failed open.
  // The link state is announced only after the probe.
  s.link.SetTransport(&s.ActiveTransport());
  s.serial.ClearOutput();
  if (open && probe) ProbeIdentity(s);
  s.AnnounceLinkState(open);
  return open;
}

void MakeConnection(Session& s, const QString& host, int port) {
  // When the client is not already there, it is closed and the call waits one second in an event
  // loop. Then OpenPort, which finds the client closed, connects it to the new address.
  if (s.tcp.IsOpen() && s.tcp.RemoteHost() == host && s.tcp.RemotePort() == port) return;
  s.tcp.Close();
  s.ui.SetBusy(true);
  s.link.WaitMs(1000);
  s.ui.SetBusy(false);
  s.IpAddress = host;
  s.IpPort = port;
  OpenPort(s);
}

void AttachLinkEvents(Session& s) {
  QObject::connect(&s.tcp, &Transport::TcpError, &s, [&s](int number, const QString& text) {
    s.ui.SetBusy(false);
    s.ui.Message(QStringLiteral("TCP Error"), TcpErrorText(number, text), Icon::Warning,
                 Buttons::Ok);
    // The client is closed only when TCP is the selected connection type, but the link is
    // announced as down in either case.
    if (s.ConnectionType == kConnectionTcp) s.tcp.Close();
    s.AnnounceLinkState(false);
  });
  QObject::connect(&s.tcp, &Transport::RemoteClosed, &s, [&s] { s.AnnounceLinkState(false); });
  // The hook reads IpAddress and IpPort when it runs, so later changes to them are used. All three
  // lambdas hold the Session by reference, so it must outlive the connections.
  s.link.SetReconnect([&s] { MakeConnection(s, s.IpAddress, s.IpPort); });
}

}  // namespace varno

// Opening and closing the link, and the transport events as the user sees them.
#pragma once

#include <QString>

namespace varno {

class Session;

// Toggles the link ("&Open Port" / "&Close Port"). After a successful open the monitor is
// asked for its identity without a message of its own (unless `probe` is false, as the
// command-line front end wants). Returns true when the link is open afterwards.
bool OpenPort(Session& s, bool probe = true);

// Connects the TCP client to host:port unless it is already connected exactly there.
void MakeConnection(Session& s, const QString& host, int port);

// Wires the TCP error and close events and the reconnect of the link; the session does this
// once when it is made.
void AttachLinkEvents(Session& s);

// "LAN Connect Error: n" and the description, as the TCP error box shows it.
QString TcpErrorText(int number, const QString& description);

}  // namespace varno

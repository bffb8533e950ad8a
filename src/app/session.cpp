/*
 * Builds one run's shared state around a Link that always starts on the TCP transport. The setters
 * for windows only emit signals, so the engine never touches a widget.
 */
#include "app/session.h"

#include "link/connection.h"

namespace varno {

Session::Session(Ui& u, QObject* parent) : QObject(parent), ui(u), link(u, modes) {
  link.SetTransport(&tcp);
  AttachLinkEvents(*this);
}

// The transport is detached first because tcp is destroyed before link, so link must not hold its
// address then.
Session::~Session() { link.SetTransport(nullptr); }

Transport& Session::ActiveTransport() {
  if (ConnectionType == kConnectionSerial) return serial;
  return tcp;
}

bool Session::LinkOpen() { return ActiveTransport().IsOpen(); }

QString Session::Caption() const {
  return QStringLiteral("Varno - Monitor ID #") + QString::number(identity.MonitorId);
}

void Session::SetStatusText(int panel, const QString& text) {
  if (panel < 1 || panel > static_cast<int>(StatusPanels.size())) return;
  StatusPanels[panel - 1] = text;
  emit StatusTextChanged(panel, text);
}

void Session::AnnounceIdentity() {
  emit CaptionChanged(Caption());
  emit IdentityParsed();
}

}  // namespace varno

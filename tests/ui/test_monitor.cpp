/*
 * Runs a fake monitor on a loopback port chosen by the system and answers command frames from a
 * MonitorProfile. Bytes from connected sockets collect in one pending buffer. That buffer is cut
 * into frames whose length depends on their first byte. Each frame is appended to frames and
 * answered at once with a reply built by Reply. The reply echoes the command code, then the
 * identity bytes from the profile, then any payload, then a checksum byte. Tests read frames and
 * CountOf to check what the code under test sent.
 */
#include "test_monitor.h"

#include "app/model_table.h"
#include "link/frame.h"

namespace varno::test {

namespace {

// Bytes in a command frame, by command code.
int FrameLength(uint8_t code) {
  // GetOption and SetOption frames carry two bytes after the code and checksum, so they are 4
  // bytes long; every other code is taken as a 2-byte frame.
  switch (code) {
    case cmd::kSetOption:
    case cmd::kGetOption:
      return 4;
    default:
      return 2;
  }
}

}  // namespace

TestMonitor::TestMonitor(const MonitorProfile& p, QObject* parent) : QObject(parent), profile(p) {
  // Port 0 lets the system pick a free port, which Port() reports to the test.
  m_server.listen(QHostAddress::LocalHost, 0);
  connect(&m_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
      // m_pending is shared by all sockets, so a new connection drops any partial frame left by
      // the previous one.
      m_pending.clear();
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnData(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

int TestMonitor::CountOf(int code) const {
  int n = 0;
  for (const QByteArray& f : frames)
    if (!f.isEmpty() && static_cast<uint8_t>(f[0]) == code) ++n;
  return n;
}

void TestMonitor::OnData(QTcpSocket* socket) {
  m_pending += socket->readAll();
  while (!m_pending.isEmpty()) {
    const int length = FrameLength(static_cast<uint8_t>(m_pending[0]));
    // An incomplete frame stays in m_pending until the next readyRead; for example, 3 bytes of a
    // GetOption frame wait for the fourth.
    if (m_pending.size() < length) return;
    const QByteArray frame = m_pending.left(length);
    m_pending.remove(0, length);
    frames.append(frame);
    socket->write(Reply(frame));
  }
}

QByteArray TestMonitor::Reply(const QByteArray& frame) const {
  const uint8_t code = static_cast<uint8_t>(frame[0]);
  QByteArray r;
  r.append(static_cast<char>(code));
  r.append(static_cast<char>(profile.commVersion));
  r.append(static_cast<char>(profile.modelCode));
  r.append(static_cast<char>(profile.firmwareType));
  r.append(static_cast<char>(profile.firmwareVersion));
  // The monitor id goes low byte first: 1234 is 0x04D2, so 0xD2 is sent and then 0x04.
  r.append(static_cast<char>(profile.monitorId & 0xFF));
  r.append(static_cast<char>((profile.monitorId >> 8) & 0xFF));
  int payload = 0;
  if (code == cmd::kGetName) payload = NameLength(profile.modelCode, profile.firmwareVersion);
  if (code == cmd::kGetUserName) payload = 40;
  if (code == cmd::kGetOption) payload = 2;
  if (code == cmd::kGetName || code == cmd::kGetUserName) {
    // The name is cut or space-padded to exactly payload bytes; "Test Cabinet" (12 bytes) with a
    // user-name payload of 40 gets 28 spaces.
    r.append(profile.name.left(payload).leftJustified(payload, ' '));
  } else if (code == cmd::kGetOption) {
    // Echoes the option byte of the GetOption frame before the profile's value.
    r.append(frame[1]);
    r.append(static_cast<char>(profile.optionValue));
  }
  // The checksum covers every reply byte appended so far, so it must be appended last.
  r.append(static_cast<char>(ChecksumByte(r)));
  return r;
}

}  // namespace varno::test

#include "pty_front_end.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace varno::sim {

PtyFrontEnd::PtyFrontEnd(SimMonitor& monitor, const SessionSettings& settings, QObject* parent)
    : QObject(parent), m_session(monitor, settings, [this](const QByteArray& b) { Write(b); }) {
  // A terminal cannot be closed from this side: past the reply limit the monitor goes quiet.
  m_session.SetCanClose(false);
  m_rearm.setSingleShot(true);
  m_rearm.setInterval(200);
  connect(&m_rearm, &QTimer::timeout, this, [this] {
    if (m_readNotifier) m_readNotifier->setEnabled(true);
  });
}

PtyFrontEnd::~PtyFrontEnd() {
  m_readNotifier.reset();
  m_writeNotifier.reset();
  if (!m_link.isEmpty()) {
    // Only remove the link if it is still ours.
    if (QFileInfo(m_link).symLinkTarget() == m_slavePath) QFile::remove(m_link);
  }
  if (m_slave >= 0) ::close(m_slave);
  if (m_master >= 0) ::close(m_master);
}

bool PtyFrontEnd::Fail(const QString& what) {
  m_error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
  return false;
}

bool PtyFrontEnd::Open(const QString& link) {
  if (!m_session.Open()) {
    m_error = m_session.ErrorText();
    return false;
  }
  m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (m_master < 0) return Fail(QStringLiteral("posix_openpt"));
  if (::grantpt(m_master) != 0) return Fail(QStringLiteral("grantpt"));
  if (::unlockpt(m_master) != 0) return Fail(QStringLiteral("unlockpt"));
  char name[256] = {};
  if (::ptsname_r(m_master, name, sizeof name) != 0) return Fail(QStringLiteral("ptsname"));
  m_slavePath = QString::fromLocal8Bit(name);
  m_slave = ::open(name, O_RDWR | O_NOCTTY);
  if (m_slave < 0) return Fail(QStringLiteral("open %1").arg(m_slavePath));

  // Raw: no echo (the monitor would read its own replies back), no line editing, no CR/LF
  // translation, every byte passed as it is.
  termios tio{};
  if (::tcgetattr(m_slave, &tio) != 0) return Fail(QStringLiteral("tcgetattr"));
  ::cfmakeraw(&tio);
  if (::tcsetattr(m_slave, TCSANOW, &tio) != 0) return Fail(QStringLiteral("tcsetattr"));
  const int flags = ::fcntl(m_master, F_GETFL);
  if (flags < 0 || ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK) != 0)
    return Fail(QStringLiteral("fcntl"));

  const QFileInfo existing(link);
  if (existing.isSymLink()) {
    QFile::remove(link);
  } else if (existing.exists()) {
    m_error = QStringLiteral("%1 exists and is not a symbolic link").arg(link);
    return false;
  }
  if (::symlink(name, QFile::encodeName(link).constData()) != 0)
    return Fail(QStringLiteral("symlink %1").arg(link));
  m_link = link;

  m_readNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
  connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &PtyFrontEnd::ReadMaster);
  m_writeNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Write);
  m_writeNotifier->setEnabled(false);
  connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &PtyFrontEnd::FlushOutput);
  return true;
}

void PtyFrontEnd::ReadMaster() {
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(m_master, buf, sizeof buf);
    if (n > 0) {
      m_session.Receive(QByteArray(buf, static_cast<int>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // End-of-file or EIO: no slave is open. The slave held here should prevent it; if it
    // happens anyway, pause reading rather than spin on a notifier that keeps firing.
    m_readNotifier->setEnabled(false);
    m_rearm.start();
    return;
  }
}

void PtyFrontEnd::Write(const QByteArray& bytes) {
  m_output.append(bytes);
  FlushOutput();
}

void PtyFrontEnd::FlushOutput() {
  while (!m_output.isEmpty()) {
    const ssize_t n = ::write(m_master, m_output.constData(), m_output.size());
    if (n > 0) {
      m_output.remove(0, static_cast<int>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // the terminal is full (or gone); wait until it can take more
  }
  if (m_writeNotifier) m_writeNotifier->setEnabled(!m_output.isEmpty());
}

}  // namespace varno::sim

/*
 * Carries the link over QSerialPort: parses and formats settings texts, opens the port with them,
 * writes bytes and watches the modem and line state. The constructor connects the port's arrival
 * and write signals to DataArrived and BytesSent, and runs a 500 ms timer while the port is open
 * that reports carrier changes and checks the UART error counters. On Linux those counters are
 * read by ioctl, and each one that has moved since the last read becomes a LineError; the first
 * read after Open only records the starting values. m_settings outlives Close, so settings applied
 * to a closed port take effect at the next Open.
 */
#include "link/serial_transport.h"

#include <QStringList>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace varno {

// out is written only when all four fields are valid, so a failed parse leaves it untouched;
// "9600,e,8,1" gives even parity, 8 data bits and one stop bit, and "9600,E,8" fails the count.
bool SerialSettings::Parse(const QString& text, SerialSettings* out) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 4) return false;
  bool ok = false;
  SerialSettings s;
  s.baud = parts[0].trimmed().toInt(&ok);
  if (!ok || s.baud <= 0) return false;
  const QString p = parts[1].trimmed().toUpper();
  if (p == QLatin1String("N")) s.parity = QSerialPort::NoParity;
  else if (p == QLatin1String("E")) s.parity = QSerialPort::EvenParity;
  else if (p == QLatin1String("O")) s.parity = QSerialPort::OddParity;
  else if (p == QLatin1String("M")) s.parity = QSerialPort::MarkParity;
  else if (p == QLatin1String("S")) s.parity = QSerialPort::SpaceParity;
  else return false;
  const int data = parts[2].trimmed().toInt(&ok);
  // 5 to 8 equal the values of QSerialPort's Data5 to Data8, so the cast is direct.
  if (!ok || data < 5 || data > 8) return false;
  s.dataBits = static_cast<QSerialPort::DataBits>(data);
  const QString stop = parts[3].trimmed();
  if (stop == QLatin1String("1")) s.stopBits = QSerialPort::OneStop;
  else if (stop == QLatin1String("2")) s.stopBits = QSerialPort::TwoStop;
  else if (stop == QLatin1String("1.5")) s.stopBits = QSerialPort::OneAndHalfStop;
  else return false;
  *out = s;
  return true;
}

// Parity or stop values Parse cannot produce are written as "N" and "1", so the text always parses
// again.
QString SerialSettings::Text() const {
  QChar p = QLatin1Char('N');
  if (parity == QSerialPort::EvenParity) p = QLatin1Char('E');
  else if (parity == QSerialPort::OddParity) p = QLatin1Char('O');
  else if (parity == QSerialPort::MarkParity) p = QLatin1Char('M');
  else if (parity == QSerialPort::SpaceParity) p = QLatin1Char('S');
  const QString stop = stopBits == QSerialPort::TwoStop          ? QStringLiteral("2")
                       : stopBits == QSerialPort::OneAndHalfStop ? QStringLiteral("1.5")
                                                                 : QStringLiteral("1");
  return QStringLiteral("%1,%2,%3,%4").arg(baud).arg(p).arg(static_cast<int>(dataBits)).arg(stop);
}

// Example: 9600,E,8,1 gives 1 + 8 + 1 + 1 = 11 bits; 1.5 stop bits count as 2.
int SerialSettings::BitsPerByte() const {
  return 1 + static_cast<int>(dataBits) + (parity == QSerialPort::NoParity ? 0 : 1) +
         (stopBits == QSerialPort::OneStop ? 1 : 2);
}

SerialTransport::SerialTransport(QObject* parent) : Transport(parent) {
  m_port.setObjectName(QStringLiteral("Comm1"));
  // The counters are checked before DataArrived, so a line error is already signalled when the
  // waiting code reads.
  connect(&m_port, &QSerialPort::readyRead, this, [this] {
    CheckLineCounters();
    emit DataArrived();
  });
  connect(&m_port, &QSerialPort::bytesWritten, this, &Transport::BytesSent);
  connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
    // Only a vanished device closes the port here; other errors surface through Write's result and
    // ErrorText.
    if (e == QSerialPort::ResourceError) {
      // The device went away (a USB adapter pulled out): the port is gone.
      m_port.close();
      m_carrierTimer.stop();
    }
  });
  // Carrier detect has no change notification in QSerialPort; a slow look at the modem lines
  // while the port is open is enough for a dial-up link.
  m_carrierTimer.setInterval(500);
  connect(&m_carrierTimer, &QTimer::timeout, this, [this] {
    const bool cd = CarrierDetect();
    // m_carrier holds the last state, so CarrierChanged is emitted only on a change.
    if (cd != m_carrier) {
      m_carrier = cd;
      emit CarrierChanged(cd);
    }
    CheckLineCounters();
  });
}

SerialTransport::~SerialTransport() { Close(); }

void SerialTransport::Close() {
  // Stopping the timer first keeps it from polling a closed port.
  m_carrierTimer.stop();
  if (m_port.isOpen()) m_port.close();
}

int SerialTransport::Write(const QByteArray& bytes) {
  // A closed serial port reports the same wrong-state number the TCP client uses.
  if (!m_port.isOpen()) return kTcpWrongState;
  // A short write becomes 8000 plus QSerialPort's error code.
  if (m_port.write(bytes) != bytes.size()) return 8000 + static_cast<int>(m_port.error());
  return 0;
}

bool SerialTransport::ApplySettings(const QString& settingsText) {
  SerialSettings s;
  if (!SerialSettings::Parse(settingsText, &s)) return false;
  // Stored even when the port is closed; Open uses it next time.
  m_settings = s;
  if (!m_port.isOpen()) return true;
  // The setters run in order and stop at the first failure, leaving the earlier ones applied.
  return m_port.setBaudRate(s.baud) && m_port.setParity(s.parity) &&
         m_port.setDataBits(s.dataBits) && m_port.setStopBits(s.stopBits);
}

QString SerialTransport::Open(const QString& portName, const QString& settingsText) {
  // Closing first lets Open reopen with fresh state and stops the carrier timer.
  Close();
  SerialSettings s;
  // An invalid text keeps the previous settings instead of failing the open.
  if (SerialSettings::Parse(settingsText, &s)) m_settings = s;
  m_port.setPortName(portName);
  m_port.setBaudRate(m_settings.baud);
  m_port.setParity(m_settings.parity);
  m_port.setDataBits(m_settings.dataBits);
  m_port.setStopBits(m_settings.stopBits);
  m_port.setFlowControl(QSerialPort::NoFlowControl);
  if (!m_port.open(QIODevice::ReadWrite)) {
    switch (m_port.error()) {
      case QSerialPort::PermissionError: return QStringLiteral("Port unavailable");
      case QSerialPort::DeviceNotFoundError: return QStringLiteral("Port not found");
      default: {
        const QString text = m_port.errorString();
        return text.isEmpty() ? QStringLiteral("Port unavailable") : text;
      }
    }
  }
  // Drops bytes left in either direction from before the open.
  m_port.clear();
  // Resetting makes the next read only take a baseline, so counts from before the open raise no
  // errors.
  m_haveCounters = false;
  CheckLineCounters();
  // The initial carrier state is recorded without a signal; only later changes are emitted.
  m_carrier = CarrierDetect();
  m_carrierTimer.start();
  return QString();
}

bool SerialTransport::CarrierDetect() const {
  if (!m_port.isOpen()) return false;
  return (m_port.pinoutSignals() & QSerialPort::DataCarrierDetectSignal) != 0;
}

// QSerialPort in Qt 6 no longer reports framing, parity and overrun errors; on Linux the
// UART driver counts them, so each new count becomes the line-error event of the link.
void SerialTransport::CheckLineCounters() {
#ifdef Q_OS_LINUX
  if (!m_port.isOpen()) return;
  serial_icounter_struct c{};
  // Where the driver gives no counters the call fails and nothing is reported; m_haveCounters
  // stays false.
  if (::ioctl(static_cast<int>(m_port.handle()), TIOCGICOUNT, &c) != 0) return;
  if (m_haveCounters) {
    // Each counter that moved emits one LineError, however much it grew.
    if (c.frame != m_frame) emit LineError(kRxFramingError);
    if (c.overrun != m_overrun) emit LineError(kRxDataOverrun);
    if (c.buf_overrun != m_bufOverrun) emit LineError(kRxBufferOverrun);
    if (c.parity != m_parity) emit LineError(kRxParityError);
  }
  m_haveCounters = true;
  m_frame = c.frame;
  m_overrun = c.overrun;
  m_bufOverrun = c.buf_overrun;
  m_parity = c.parity;
#endif
}

// Only the two conditions Open itself returns are expanded; any other text is returned unchanged.
QString SerialTransport::PortConditionMessage(const QString& condition) {
  if (condition == QLatin1String("Port unavailable"))
    return QStringLiteral("Port did not open.\r\nCheck that the port is not already used by another application.");
  if (condition == QLatin1String("Port not found"))
    return QStringLiteral("Port number is not valid.\r\nCheck that port number is a valid Comm port on your system.");
  return condition;
}

}  // namespace varno

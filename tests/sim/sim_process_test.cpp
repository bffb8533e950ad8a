// The varno-sim program itself, over a pseudo-terminal and over TCP.
#include "sim_process.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "link/frame.h"
#include "sim_commands.h"

namespace varno::sim {
namespace {

using test::SimProcess;

// Reads until `n` bytes have come or nothing arrives for `quietMs`.
template <typename Device>
QByteArray ReadBytes(Device& device, int n, int quietMs = 5000) {
  QByteArray got;
  while (got.size() < n) {
    if (device.bytesAvailable() == 0 && !device.waitForReadyRead(quietMs)) break;
    got += device.read(n - got.size());
  }
  return got;
}

TEST(SimProgram, AnswersIdentityOverThePseudoTerminalAndRemovesItsLink) {
  QTemporaryDir dir;
  const QString link = dir.filePath(QStringLiteral("ttysim"));
  {
    SimProcess sim({"--pty", link, "--model", "mmu", "--monitor-id", "1234"});
    ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
    ASSERT_TRUE(QFileInfo(link).isSymLink());

    // Twice, closing in between: the monitor must survive its client going away.
    for (int round = 0; round < 2; ++round) {
      QSerialPort port(link);
      port.setBaudRate(9600);
      port.setParity(QSerialPort::EvenParity);
      ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
      port.write(BuildFrame(cmd::kIdentity));
      const QByteArray reply = ReadBytes(port, 8);
      ASSERT_EQ(reply.size(), 8) << "round " << round;
      EXPECT_TRUE(FrameChecksumOk(reply));
      EXPECT_EQ(Byte(reply, 3), 10);
      EXPECT_EQ(Word(reply, 6), 1234);
      port.close();
    }
  }
  EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(SimProgram, PacedBulkReplyOverTcpThenCloseAfter) {
  const int records = 10, length = 96;
  SimProcess sim({"--model", "cmu", "--baud", "38400", "--settings", "38400,E,8,1",
                  "--bulk-records", QString::number(records), "--bulk-record-len",
                  QString::number(length), "--close-after", "1"});
  ASSERT_TRUE(sim.ok()) << sim.output().toStdString();
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(sim.port()));
  ASSERT_TRUE(socket.waitForConnected(5000));

  QElapsedTimer t;
  t.start();
  socket.write(BuildFrame(cmd::kGetPreviousFailLog));
  const int total = 8 + records * length + 1;
  const QByteArray reply = ReadBytes(socket, total);
  const qint64 elapsedMs = t.elapsed();
  ASSERT_EQ(reply.size(), total);
  EXPECT_TRUE(FrameChecksumOk(reply));
  EXPECT_EQ(Byte(reply, 8), records);
  EXPECT_EQ(Byte(reply, 9), BulkRecordByte(1, 1));
  // The wire cannot be beaten: 11 bits per byte at 38400 baud for the command and the reply.
  const qint64 wireMs = (2 + total) * 11 * 1000LL / 38400;
  EXPECT_GE(elapsedMs, wireMs - 5);
  EXPECT_LT(elapsedMs, wireMs * 10 + 2000);

  // One reply was allowed: the simulator hangs up.
  EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState ||
              socket.waitForDisconnected(5000));
}

}  // namespace
}  // namespace varno::sim

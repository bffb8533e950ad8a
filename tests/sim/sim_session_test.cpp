// The link layer of the simulator: pacing, close-after and the command trace, with a writer
// that records instead of a socket.
#include "sim_session.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "link/frame.h"
#include "wire_pacer.h"

namespace varno::sim {
namespace {

TEST(SimPacing, BytesDue) {
  struct Case {
    qint64 Start, PerByte;
    int Size;
    qint64 Now;
    int Due;
  } cases[] = {
      {100, 10, 5, 50, 0},   // not started
      {100, 10, 5, 109, 0},  // first byte still on the wire
      {100, 10, 5, 110, 1},  {100, 10, 5, 135, 3},
      {100, 10, 5, 1000, 5},  // never more than there is
      {100, 0, 5, 99, 0},     // unpaced, not yet started
      {100, 0, 5, 100, 5},    // unpaced: all at once
  };
  for (const Case& c : cases)
    EXPECT_EQ(BytesDue(c.Start, c.PerByte, c.Size, c.Now), c.Due) << c.Now;
}

struct Write {
  qint64 AtNs;
  QByteArray Bytes;
};

// Runs the event loop until `done` or a generous deadline.
void RunUntil(const std::function<bool()>& done, int deadlineMs = 5000) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(5);
  QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
  if (!done()) loop.exec();
}

TEST(SimPacing, NeverWritesAByteBeforeItsTimeAndKeepsOrder) {
  std::vector<Write> writes;
  WirePacer* pacerPtr = nullptr;
  WirePacer pacer([&](const QByteArray& b) { writes.push_back({pacerPtr->NowNs(), b}); });
  pacerPtr = &pacer;
  const qint64 perByte = 2'000'000;  // 2 ms
  const QByteArray first(40, 'a'), second(10, 'b');
  int done = 0;
  const qint64 start = pacer.NowNs();
  pacer.Queue(first, start, perByte, [&] { done = 1; });
  pacer.Queue(second, start, perByte, [&] { done = 2; });
  RunUntil([&] { return done == 2; });
  ASSERT_EQ(done, 2);

  QByteArray all;
  for (const Write& w : writes) {
    all += w.Bytes;
    // The second block queues behind the first, so position in the joined stream is what
    // decides when a byte may leave.
    EXPECT_GE(w.AtNs - start, all.size() * perByte) << all.size();
  }
  EXPECT_EQ(all, first + second);
  // Batched, not one write per byte and not one write for everything.
  EXPECT_GT(writes.size(), 2u);
  EXPECT_LT(writes.size(), 50u);
}

class SimSessionTest : public ::testing::Test {
 protected:
  SimSession& Make(SessionSettings s) {
    m_session =
        std::make_unique<SimSession>(m_monitor, s, [this](const QByteArray& b) { m_written += b; });
    QObject::connect(m_session.get(), &SimSession::CloseRequested, [this] { ++m_closes; });
    EXPECT_TRUE(m_session->Open()) << m_session->ErrorText().toStdString();
    return *m_session;
  }

  SimMonitor m_monitor;
  std::unique_ptr<SimSession> m_session;
  QByteArray m_written;
  int m_closes = 0;
};

const QByteArray kIdentity = BuildFrame(cmd::kIdentity);

TEST_F(SimSessionTest, CloseAfterRepliesThenClosesWithoutAnsweringMore) {
  SessionSettings s;
  s.CloseAfter = 2;
  SimSession& session = Make(s);
  session.Receive(kIdentity + kIdentity);
  EXPECT_EQ(m_written.size(), 16);
  EXPECT_EQ(m_closes, 1);
  session.Receive(kIdentity);
  EXPECT_EQ(m_written.size(), 16);

  // A new client gets its own count.
  session.Restart();
  session.Receive(kIdentity);
  EXPECT_EQ(m_written.size(), 24);
}

TEST_F(SimSessionTest, CloseAfterZeroClosesOnTheFirstCommand) {
  SessionSettings s;
  s.CloseAfter = 0;
  SimSession& session = Make(s);
  session.Receive(kIdentity);
  EXPECT_TRUE(m_written.isEmpty());
  EXPECT_EQ(m_closes, 1);
}

TEST_F(SimSessionTest, WhereTheLinkCannotCloseTheMonitorStopsAnswering) {
  SessionSettings s;
  s.CloseAfter = 1;
  SimSession& session = Make(s);
  session.SetCanClose(false);
  session.Receive(kIdentity + kIdentity + kIdentity);
  EXPECT_EQ(m_written.size(), 8);
  EXPECT_EQ(m_closes, 0);
}

TEST_F(SimSessionTest, TraceHasOneLinePerReceivedFrame) {
  QTemporaryDir dir;
  SessionSettings s;
  s.TraceFile = dir.filePath(QStringLiteral("trace.txt"));
  SimSession& session = Make(s);
  const QByteArray option = BuildFrame(cmd::kGetOption, {4, 0});
  session.Receive(kIdentity + QByteArray(1, '\x07') + option.left(2));
  session.Receive(option.mid(2) + BuildFrame(129));  // 129 is not known: not traced
  QFile f(s.TraceFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "140 115\n145 4 0 106\n");
}

TEST_F(SimSessionTest, PacedReplyWaitsForTheCommandAndItsOwnWireTime) {
  SessionSettings s;
  s.Baud = 9600;
  s.BitsPerByte = 11;
  SimSession& session = Make(s);
  QElapsedTimer t;
  t.start();
  session.Receive(kIdentity);
  // Nothing can be out before the command has even arrived.
  EXPECT_TRUE(m_written.isEmpty());
  RunUntil([&] { return m_written.size() == 8; });
  ASSERT_EQ(m_written.size(), 8);
  EXPECT_TRUE(FrameChecksumOk(m_written));
  // 2 bytes in, 8 bytes out, 11 bits each at 9600 baud.
  EXPECT_GE(t.nsecsElapsed(), 10 * session.ByteTimeNs());
}

}  // namespace
}  // namespace varno::sim

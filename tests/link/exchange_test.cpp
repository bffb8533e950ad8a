// The exchange with the monitor against a scripted monitor.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "fake_transport.h"
#include "link/frame.h"
#include "link/link.h"
#include "scripted_ui.h"

namespace varno {
namespace {

using test::FakeTransport;
using test::ResponseFrame;
using test::ScriptedReply;
using test::ScriptedUi;

// The payload's first byte is the record count, cast to char so that 255 still fits in one byte,
// followed by count × recordLength filler bytes. Tests pass the same recordLength as Exchange's r.
QByteArray Counted(int count, int recordLength) {
  QByteArray payload(1, static_cast<char>(count));
  for (int i = 0; i < count * recordLength; ++i) payload.append(static_cast<char>(i * 7));
  return ResponseFrame(148, 56, 10, 0x48, 0x60, 1234, payload);
}

// Only the last byte is changed, so the length stays valid and only the checksum fails.
QByteArray WithBadSum(QByteArray frame) {
  frame[frame.size() - 1] = static_cast<char>(frame.back() + 1);  // sums to 0 instead of 255
  return frame;
}

class ExchangeTest : public ::testing::Test {
 protected:
  // The 60 ms time-out keeps the silent cases short: three sends wait about 180 ms in all.
  ExchangeTest() : link(ui, modes), transport(/*serial=*/false) {
    link.SetTransport(&transport);
    link.RxTimeoutMs = 60;
  }
  // Sends a command-148 frame and expects a header of h bytes. The fixed identity case passes an r
  // of 0, while counted replies pass their record length.
  bool Run(int h, int r) { return link.Exchange(BuildFrame(148), h, r); }

  ScriptedUi ui;
  RunModes modes;
  Link link;
  FakeTransport transport;
};

TEST_F(ExchangeTest, ValidResponsesOfBothShapes) {
  struct Case {
    const char* name;
    QByteArray reply;
    int h, r;
  };
  const QByteArray identity = ResponseFrame(140, 56, 10, 0x48, 0x60, 1234);
  const Case cases[] = {
      {"fixed identity", identity, 8, 0},
      {"counted, two records", Counted(2, 18), 8, 18},
      {"counted, no records: header and checksum only", Counted(0, 18), 8, 18},
      {"counted, 255 long records", Counted(255, 274), 8, 274},
  };
  // Each case starts with an empty send log and one scripted reply. A first-try success leaves
  // RetriesLeft at 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport.sent.clear();
    transport.replies = {{c.reply}};
    EXPECT_TRUE(Run(c.h, c.r));
    EXPECT_EQ(link.RxBuffer, c.reply);
    EXPECT_EQ(transport.sent.size(), 1);
    EXPECT_EQ(link.RetriesLeft, 2);
  }
  EXPECT_TRUE(ui.boxes.isEmpty());
  // busyDepth back at 0 shows that every busy start was matched by an end.
  EXPECT_EQ(ui.busyDepth, 0);
}

// repeatLast gives every send the same bad reply, so no attempt can recover.
TEST_F(ExchangeTest, BadChecksumRetriedSilentlyThenOffered) {
  transport.replies = {{WithBadSum(ResponseFrame(140, 56, 10, 0x48, 0x60, 1))}};
  transport.repeatLast = true;
  ui.answers = {Answer::Retry, Answer::Cancel};

  EXPECT_FALSE(Run(8, 0));
  // Three sends, the box, Retry: three more, the box, Cancel.
  EXPECT_EQ(transport.sent.size(), 6);
  ASSERT_EQ(ui.boxes.size(), 2);
  for (const auto& box : ui.boxes) {
    EXPECT_EQ(box.title, "Communications Error");
    EXPECT_EQ(box.text, "Checksum Error");
    EXPECT_EQ(box.icon, Icon::Error);
    EXPECT_EQ(box.buttons, Buttons::RetryCancel);
  }
  // A failed exchange leaves RxBuffer empty rather than holding the bad frame.
  EXPECT_TRUE(link.RxBuffer.isEmpty());
}

TEST_F(ExchangeTest, ChecksumRecoversOnThirdAttemptWithoutAMessage) {
  const QByteArray good = ResponseFrame(140, 56, 10, 0x48, 0x60, 1);
  transport.replies = {{WithBadSum(good)}, {WithBadSum(good)}, {good}};
  EXPECT_TRUE(Run(8, 0));
  EXPECT_EQ(link.RxBuffer, good);
  EXPECT_EQ(transport.sent.size(), 3);
  EXPECT_TRUE(ui.boxes.isEmpty());
}

// No replies are scripted, so every send meets silence.
TEST_F(ExchangeTest, SilenceGivesThreeSendsThenTimeout) {
  EXPECT_FALSE(Run(8, 0));
  EXPECT_EQ(transport.sent.size(), 3);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, "Communications Error");
  EXPECT_EQ(ui.boxes[0].text, "Rx Timeout Error");
  EXPECT_TRUE(link.RxBuffer.isEmpty());
  EXPECT_EQ(ui.busyDepth, 0);
}

// The counted header promises five more bytes than ever arrive. The link waits for them and times
// out instead of accepting a partial frame.
TEST_F(ExchangeTest, ShortResponseTimesOutInsteadOfReadingPastItsEnd) {
  const QByteArray frame = Counted(3, 18);
  transport.replies = {{frame.left(frame.size() - 5)}};
  transport.repeatLast = true;
  EXPECT_FALSE(Run(8, 18));
  EXPECT_EQ(transport.sent.size(), 3);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].text, "Rx Timeout Error");
}

TEST_F(ExchangeTest, SlowDripShorterThanTheTimeoutIsReceivedInFull) {
  // 41 bytes, one every 10 ms: longer than the 250 ms time-out in all, yet never 250 ms of
  // silence (the margin keeps a loaded machine's late timers from failing it).
  link.RxTimeoutMs = 250;
  const QByteArray frame = Counted(2, 16);
  transport.replies = {{frame, 1, 10}};
  EXPECT_TRUE(Run(8, 16));
  EXPECT_EQ(link.RxBuffer, frame);
  EXPECT_EQ(transport.sent.size(), 1);
}

TEST_F(ExchangeTest, DripSlowerThanTheTimeoutFails) {
  // A 150 ms gap between bytes exceeds the 60 ms time-out, so each attempt fails partway through
  // the frame.
  transport.replies = {{Counted(2, 16), 1, 150}};
  transport.repeatLast = true;
  EXPECT_FALSE(Run(8, 16));
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].text, "Rx Timeout Error");
}

// Fifty extra bytes follow a complete 8-byte frame. The link takes only the frame, and the
// progress gauge stops at 100.
TEST_F(ExchangeTest, GaugeNeverPassesOneHundred) {
  QByteArray extra = ResponseFrame(140, 56, 10, 0x48, 0x60, 1);
  extra += QByteArray(50, '\x55');  // a chatty monitor: more than the frame
  transport.replies = {{extra}};
  EXPECT_TRUE(Run(8, 0));
  EXPECT_EQ(link.RxBuffer.size(), 8);
  EXPECT_EQ(ui.maxGauge, 100);
  // What is left over is dropped by the next exchange.
  EXPECT_GT(transport.BytesAvailable(), 0);
  link.ClearRxBuffer();
  EXPECT_EQ(transport.BytesAvailable(), 0);
}

TEST_F(ExchangeTest, LineErrorEndsTheWaitAtOnce) {
  link.RxTimeoutMs = 5000;
  // The reply carries no bytes, only kRxFramingError, and every retry gets the same.
  transport.replies = {{QByteArray(), 0, 0, kRxFramingError}};
  transport.repeatLast = true;
  EXPECT_FALSE(Run(8, 0));
  EXPECT_EQ(transport.sent.size(), 3);
  ASSERT_EQ(ui.boxes.size(), 1);
  // Had the wait gone on to the time-out, the text would say so.
  EXPECT_EQ(ui.boxes[0].text, "Rx Framing Error");
}

TEST_F(ExchangeTest, LineErrorTexts) {
  const std::pair<int, const char*> cases[] = {{kRxFramingError, "Rx Framing Error"},
                                               {kRxDataOverrun, "Rx Data Overrun Error"},
                                               {kRxBufferOverrun, "Rx Buffer Overrun Error"},
                                               {kRxParityError, "Rx Parity Error"},
                                               {7, ""}};
  // An unknown code such as 7 maps to an empty string.
  for (const auto& [code, text] : cases) EXPECT_EQ(Link::LineErrorText(code), text) << code;
}

// The transport is closed before the first send, so Exchange must call the reconnect callback
// exactly once and then send.
TEST_F(ExchangeTest, ClosedTcpClientIsReconnectedBeforeSending) {
  transport.open = false;
  int reconnects = 0;
  link.SetReconnect([&] {
    ++reconnects;
    transport.open = true;
  });
  const QByteArray good = ResponseFrame(140, 56, 10, 0x48, 0x60, 1);
  transport.replies = {{good}};
  EXPECT_TRUE(Run(8, 0));
  EXPECT_EQ(reconnects, 1);
  EXPECT_EQ(link.RxBuffer, good);
}

// The first write gets no reply; 1 ms later the transport closes and emits RemoteClosed. The link
// must reconnect and resend at once, and the second write is answered.
TEST_F(ExchangeTest, ConnectionDroppedDuringTheWaitIsRetriedAtOnce) {
  link.RxTimeoutMs = 30000;
  const QByteArray good = ResponseFrame(140, 56, 10, 0x48, 0x60, 1);
  int writes = 0;
  transport.responder = [&](const QByteArray&) -> ScriptedReply {
    if (++writes == 1) {
      QTimer::singleShot(1, [&] {
        transport.open = false;
        emit transport.RemoteClosed();
      });
      return {};
    }
    return {good};
  };
  int reconnects = 0;
  link.SetReconnect([&] {
    ++reconnects;
    transport.open = true;
  });
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(Run(8, 0));
  EXPECT_EQ(link.RxBuffer, good);
  EXPECT_EQ(reconnects, 1);
  EXPECT_TRUE(ui.boxes.isEmpty());
  // Sitting out the 30 s time-out would mean the close went unnoticed.
  EXPECT_LT(t.elapsed(), 15000);
}

// The timer fires 5 ms into a reply delayed by 30 ms. The nested Exchange returns false without
// sending, and the outer one still completes with its own reply.
TEST_F(ExchangeTest, SecondExchangeInsideAWaitIsRefused) {
  const QByteArray good = ResponseFrame(140, 56, 10, 0x48, 0x60, 1);
  transport.replies = {{good, 0, 30}};
  bool nestedResult = true;
  QTimer::singleShot(5, [&] { nestedResult = link.Exchange(BuildFrame(140), 8, 0); });
  EXPECT_TRUE(Run(8, 0));
  EXPECT_FALSE(nestedResult);
  EXPECT_EQ(transport.sent.size(), 1);
  EXPECT_EQ(link.RxBuffer, good);
}

// ProbeOnce sends one frame and shows no box. Silence and a bad checksum each return false with no
// retry, so the good reply queued second is only seen by the next probe.
TEST_F(ExchangeTest, ProbeIsSilentAndTriesOnce) {
  EXPECT_FALSE(link.ProbeOnce(BuildFrame(140), 8));
  EXPECT_EQ(transport.sent.size(), 1);
  EXPECT_TRUE(ui.boxes.isEmpty());
  const QByteArray good = ResponseFrame(140, 56, 10, 0x48, 0x60, 1);
  transport.replies = {{WithBadSum(good)}, {good}};
  EXPECT_FALSE(link.ProbeOnce(BuildFrame(140), 8));
  EXPECT_TRUE(link.ProbeOnce(BuildFrame(140), 8));
  EXPECT_EQ(link.RxBuffer, good);
  EXPECT_TRUE(ui.boxes.isEmpty());
}

}  // namespace
}  // namespace varno

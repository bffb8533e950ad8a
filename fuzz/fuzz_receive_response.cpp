// The exchange fed arbitrary byte streams in arbitrary chunks, with arbitrary response shapes.
//
// Input: H, R (two bytes, low first), a mode byte, then the replies (see ReadReply). Mode bit 0
// runs ReceiveResponse alone on bytes that arrive unasked instead of the whole Exchange.
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "fuzz_transport.h"
#include "link/frame.h"
#include "link/link.h"
#include "scripted_ui.h"

using varno::fuzz::Require;

namespace {

// The length a valid response of this shape has.
qint64 ExpectedLength(const QByteArray& rx, int h, int r) {
  const int header = std::max(h, 1);
  if (r == 0) return header;
  return header + static_cast<qint64>(r) * varno::Byte(rx, header) + 1;
}

bool IsSubstring(const QByteArray& part, const QByteArray& whole) {
  return part.isEmpty() || whole.contains(part);
}

}  // namespace

VARNO_FUZZ_QT_APPLICATION("fuzz_receive_response")

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varno;
  fuzz::InputReader in(data, size);
  const int h = in.Byte() % 65;
  const int r = (in.Byte() | (in.Byte() << 8)) % 301;
  const uint8_t mode = in.Byte();

  test::ScriptedUi ui;  // answers Cancel to "Communications Error"
  RunModes modes;
  Link link(ui, modes);
  fuzz::FuzzTransport transport;
  link.SetTransport(&transport);
  link.RxTimeoutMs = 1;
  for (int i = 0; i < 8 && !in.AtEnd(); ++i) transport.replies.push_back(fuzz::ReadReply(in));

  bool valid = false;
  if (mode & 1) {
    for (const auto& reply : transport.replies) transport.Deliver(reply);
    transport.replies.clear();
    const bool finished = link.ReceiveResponse(h, r);
    valid = finished;
    // With retries left a failure asks for the command again, leaving RxBuffer empty.
    Require(finished != link.RxBuffer.isEmpty(), "RxBuffer does not match the outcome");
    Require(link.RetriesLeft == (finished ? 2 : 1), "the retry count did not follow the outcome");
    Require(ui.boxes.isEmpty(), "a box while retries were left");
  } else {
    valid = link.Exchange(BuildFrame(cmd::kGetPreviousFailLog), h, r);
    // Cancel ends it after the first box: three tries at most, one box at most.
    Require(transport.sent.size() >= 1 && transport.sent.size() <= 3, "wrong number of sends");
    Require(ui.boxes.size() == (valid ? 0 : 1), "a box without failure, or failure without one");
    Require(valid || link.RxBuffer.isEmpty(), "a cancelled exchange left bytes in RxBuffer");
    for (const auto& box : ui.boxes) {
      Require(
          box.title == QLatin1String("Communications Error") && box.buttons == Buttons::RetryCancel,
          "unexpected box");
      const bool known = box.text == QLatin1String("Checksum Error") ||
                         box.text == QLatin1String("Rx Timeout Error") ||
                         box.text == Link::LineErrorText(link.RxError);
      Require(known && !box.text.isEmpty(), "unexpected error text");
    }
  }
  if (valid) {
    Require(SumMod256(link.RxBuffer) == 255, "accepted a response whose sum is not 255");
    Require(link.RxBuffer.size() == ExpectedLength(link.RxBuffer, h, r),
            "accepted a response of the wrong length");
  }
  // The link only ever takes bytes that arrived, in the order they arrived.
  Require(transport.read.size() <= transport.arrived.size(), "read more than arrived");
  Require(transport.arrived.startsWith(transport.read), "read bytes that never arrived");
  Require(IsSubstring(link.RxBuffer, transport.arrived), "RxBuffer holds bytes that never arrived");
  Require(!link.Busy(), "the link stayed busy");
  Require(ui.busyDepth == 0, "the busy pointer was left on");
  return 0;
}

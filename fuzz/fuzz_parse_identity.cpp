// ParseIdentity on arbitrary response headers, with a monitor that answers the name requests
// from the input or stays silent.
//
// Input: a flags byte (bit 0 skipNames), the previous monitor ID (four bytes, low first), the
// header length and header, then the replies to the name requests (see ReadReply).
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/identity.h"
#include "app/session.h"
#include "fuzz_support.h"
#include "fuzz_transport.h"
#include "link/frame.h"
#include "scripted_ui.h"

using varno::fuzz::Require;

VARNO_FUZZ_QT_APPLICATION("fuzz_parse_identity")

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varno;
  fuzz::InputReader in(data, size);
  const uint8_t flags = in.Byte();
  qint64 previous = 0;
  for (int i = 0; i < 4; ++i) previous |= static_cast<qint64>(in.Byte()) << (8 * i);
  QByteArray response = in.Bytes(in.Byte() % 64);

  test::ScriptedUi ui;  // Cancel to "Communications Error", OK to the rest
  Session session(ui);
  fuzz::FuzzTransport transport;
  session.link.SetTransport(&transport);
  session.link.RxTimeoutMs = 1;
  session.identity.MonitorId = previous;
  for (int i = 0; i < 4 && !in.AtEnd(); ++i) transport.replies.push_back(fuzz::ReadReply(in));

  const QByteArray before = response;
  ParseIdentity(session, response, 2, flags & 1);

  Require(response == before, "the response changed");
  const MonitorIdentity& id = session.identity;
  Require(id.CommVersion == Byte(before, 2) && id.ModelCode == Byte(before, 3),
          "the header fields were not taken from the response");
  // Only the name requests go out, and only when asked for and a new monitor answered.
  Require(transport.sent.size() <= 6, "too many requests");
  for (const QByteArray& frame : transport.sent) {
    Require(FrameChecksumOk(frame), "a command frame with a bad checksum");
    Require(Byte(frame, 1) == cmd::kGetName || Byte(frame, 1) == cmd::kGetUserName,
            "a request other than the names");
  }
  if (flags & 1) Require(transport.sent.isEmpty(), "names requested although skipped");
  Require(id.MonitorName.size() <= 42 && id.UserName.size() <= 40, "a name longer than its field");
  Require(!id.MonitorName.contains(QChar(0)) && !id.UserName.contains(QChar(0)),
          "a name holding a NUL");
  Require(!session.link.Busy() && ui.busyDepth == 0, "the link or the pointer stayed busy");
  return 0;
}

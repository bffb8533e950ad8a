// The Get Logs operation on arbitrary monitor replies: direct log responses, the counts reply
// and the record replies of Short Block mode, for any identity, log and record count.
//
// Input: a mode byte (bits 0-2: menu index mod 6; bit 3: Short Block mode), comm version, model
// code (mod 64), firmware type, firmware version, then up to 12 replies, one per command sent;
// each reply is a byte (bit 0: give it a valid checksum, so it is accepted) and a reply as
// ReadReply reads it.
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/session.h"
#include "fuzz_support.h"
#include "fuzz_transport.h"
#include "link/frame.h"
#include "logs/log_event.h"
#include "logs/log_retrieval.h"
#include "scripted_ui.h"

using varno::fuzz::Require;

VARNO_FUZZ_QT_APPLICATION("fuzz_log_retrieval")

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varno;
  fuzz::InputReader in(data, size);
  const uint8_t mode = in.Byte();
  test::ScriptedUi ui;  // Cancel to "Communications Error", OK to the rest
  Session session(ui);
  session.modes.ShortBlockMode = (mode & 8) != 0;
  MonitorIdentity& id = session.identity;
  id.CommVersion = in.Byte();
  id.ModelCode = in.Byte() % 64;
  id.FirmwareType = in.Byte();
  id.FirmwareVersion = in.Byte();
  id.MonitorId = 1;
  DeriveFlags(id);
  fuzz::FuzzTransport transport;
  session.link.SetTransport(&transport);
  session.link.RxTimeoutMs = 1;
  for (int i = 0; i < 12 && !in.AtEnd(); ++i) {
    const bool fix = in.Byte() & 1;
    fuzz::FuzzReply r = fuzz::ReadReply(in);
    if (fix) {
      r.bytes.append(static_cast<char>(ChecksumByte(r.bytes)));
      if (r.chunks.isEmpty())
        r.chunks.append(1);
      else
        r.chunks.last() += 1;
    }
    transport.replies.push_back(r);
  }

  LogRetrieval retrieval(session);
  const QList<LogDocument> docs = retrieval.GetLogs(mode % 6);
  Require(docs.size() <= 5, "more documents than four logs and the merge");
  for (const LogDocument& d : docs) {
    Require(d.caption.endsWith(QStringLiteral("  (unsaved)")), "a caption without its marker");
    Require(d.text.startsWith(QStringLiteral(">> ")), "a document without its header");
    Require(d.text.endsWith(HyphenLine()), "a document without its closing line");
  }
  Require(session.DocumentCount == docs.size(), "documents counted apart from those made");
  Require(!session.link.Busy() && ui.busyDepth == 0, "the link or the pointer stayed busy");
  return 0;
}

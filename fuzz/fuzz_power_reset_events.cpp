// The AC line (DC main) and monitor reset decoders on arbitrary records and identities.
//
// Input: comm version, model code (mod 64, so the families come up often), firmware type,
// firmware version, a flags byte (bit 0: a monitor without a clock), the record number, then
// the record (any length).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/model_table.h"
#include "app/run_modes.h"
#include "fuzz_support.h"
#include "logs/power_reset_events.h"

using varno::fuzz::At;
using varno::fuzz::Require;

namespace {

void Check(const varno::DecodedEvent& e, const char* title) {
  using varno::HyphenLine;
  if (!e.ok) {
    Require(e.text.isEmpty() && e.chronoText.isEmpty(), "a rejected record has text");
    Require(e.errorTitle == QLatin1String(title), "a rejected record without its message");
    return;
  }
  Require(e.text.startsWith(HyphenLine() + QStringLiteral("\r\n\r\n")), "no opening lines");
  Require(e.text.endsWith(QStringLiteral("\r\n")), "the text does not end its line");
  Require(e.chronoText == e.text + QStringLiteral("\r\n"), "the chronological text differs");
  Require(e.when.isValid(), "an accepted record without a time");
  Require(!e.text.contains(QChar(0)), "a NUL in the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varno;
  constexpr size_t kHead = 6;
  MonitorIdentity id = fuzz::IdentityFromInput(data, size);
  id.NoEventTimes = (At(data, size, 4) & 1) != 0;
  const int n = At(data, size, 5);
  const QByteArray record = size > kHead ? QByteArray(reinterpret_cast<const char*>(data + kHead),
                                                      static_cast<qsizetype>(size - kHead))
                                         : QByteArray();
  const DisplayFlags display;
  const LogDecodeContext ctx{id, display};
  Check(DecodeAcLineEvent(record, n, ctx), "AC Line Event Log");
  Check(DecodeResetEvent(record, n, ctx), "Monitor Reset Event Log");
  return 0;
}

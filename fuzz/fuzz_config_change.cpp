// The configuration change decoder, the "*>" formatter and the log builder on arbitrary
// records and identities.
//
// Input: comm version, model code (mod 64, so the families come up often), firmware type,
// firmware version, a flags byte (bit 0: ph/ped labels), the record length (two bytes, low
// first, mod 300), then the records back to back (the last one may be short).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/model_table.h"
#include "app/run_modes.h"
#include "fuzz_support.h"
#include "logs/config_change.h"

using varno::fuzz::At;
using varno::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varno;
  // The header is seven bytes: comm version, model code, firmware type, firmware version, flags
  // and the two length bytes. The records start after it.
  constexpr size_t kHead = 7;
  const MonitorIdentity id = fuzz::IdentityFromInput(data, size);
  DisplayFlags display;
  display.PhPedLabels = (At(data, size, 4) & 1) != 0;
  // The record length is 1 to 300. For example, bytes 0x2C and 0x01 give 300, then 300 % 300 + 1 =
  // 1.
  const int length = (At(data, size, 5) | At(data, size, 6) << 8) % 300 + 1;
  const QByteArray bytes = size > kHead ? QByteArray(reinterpret_cast<const char*>(data + kHead),
                                                     static_cast<qsizetype>(size - kHead))
                                        : QByteArray();
  QList<QByteArray> records;
  // The bytes are split into at most 8 records, and the last one may be short. For example, 650
  // bytes at length 300 give records of 300, 300 and 50.
  for (qsizetype from = 0; from < bytes.size() && records.size() < 8; from += length)
    records.append(bytes.mid(from, length));
  // Empty input still gives one empty record, so the decoder and the log builder see it.
  if (records.isEmpty()) records.append(QByteArray());

  const LogDecodeContext ctx{id, display};
  // The family depends only on the identity, so every decoded record must report this same family.
  const ConfigChangeFamily family = ChooseConfigChangeFamily(id);
  const QString crlf = QStringLiteral("\r\n");
  // `previous` points at the copy in `last`, not at `f`, because `f` is destroyed at the end of
  // each pass.
  const ConfigChangeFields* previous = nullptr;
  ConfigChangeFields last;
  int written = 0;
  for (const QByteArray& record : records) {
    const ConfigChangeFields f = DecodeConfigChange(record, ctx);
    Require(f.family == family, "the layout does not follow the identity");
    if (family == ConfigChangeFamily::None) {
      Require(f.permissives.isEmpty() && f.body.isEmpty(), "a model without layout decoded");
      continue;
    }
    // A record without a valid time is not written. The log must leave it out, and it must report
    // it by a message.
    if (!f.timeValid) continue;
    Require(!f.permissives.isEmpty(), "a layout without permissive lines");
    // Formatting against the record itself and against no record must match, since "*>" marks only
    // differences from a previous record.
    const QString self = FormatConfigChange(f, &f, 1);
    Require(!self.contains(QStringLiteral("*>")), "a record compared with itself is marked");
    Require(FormatConfigChange(f, nullptr, 1) == self, "the first record is not unmarked");
    const QString t = FormatConfigChange(f, previous, 1);
    Require(t.startsWith(QString(72, QLatin1Char('-')) + crlf + crlf +
                         QStringLiteral("CONFIGURATION CHANGE #1 at:") + crlf),
            "the event does not open with its frame");
    Require(t.endsWith(crlf), "the last line has no CR LF");
    // Each CR and each LF in the text must belong to a CR LF pair.
    Require(
        t.count(QLatin1Char('\r')) == t.count(crlf) && t.count(QLatin1Char('\n')) == t.count(crlf),
        "a lone CR or LF");
    last = f;
    previous = &last;
    ++written;
  }

  int messages = 0;
  QList<ChronoEvent> chrono;
  const QString log = BuildConfigChangeLog(
      records, ctx, [&](const QString&, const QString&) { ++messages; }, &chrono);
  Require(chrono.size() == written, "the log collected other records than were written");
  Require(log.count(QStringLiteral("CONFIGURATION CHANGE #")) == written,
          "the log holds other records than were written");
  // For a family with a layout, each record is either written or reported by exactly one message.
  if (family != ConfigChangeFamily::None)
    Require(messages + written == records.size(), "a left-out record without its message");
  return 0;
}

// The previous fail decoder on arbitrary records and identities.
//
// Input: comm version, model code (mod 64, so the families come up often), firmware type,
// firmware version, a flags byte (bit 0: Fahrenheit), the record number, then the record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/model_table.h"
#include "app/run_modes.h"
#include "fuzz_support.h"
#include "logs/previous_fail.h"

using varno::fuzz::At;
using varno::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varno;
  constexpr size_t kHead = 6;
  // The four identity bytes fix every field of id, including the NoEventTimes checked below. The
  // flags byte only sets Fahrenheit here.
  const MonitorIdentity id = fuzz::IdentityFromInput(data, size);
  DisplayFlags display;
  display.Fahrenheit = (At(data, size, 4) & 1) != 0;
  const int n = At(data, size, 5);
  // The record is whatever follows the six header bytes. With ten input bytes it is four bytes
  // long, and with six or fewer it is empty.
  const QByteArray record = size > kHead ? QByteArray(reinterpret_cast<const char*>(data + kHead),
                                                      static_cast<qsizetype>(size - kHead))
                                         : QByteArray();

  const LogDecodeContext ctx{id, display};
  const DecodedEvent e = DecodePreviousFail(record, n, ctx);
  // Decoding twice with the same input must agree; only ok and text are compared.
  const DecodedEvent again = DecodePreviousFail(record, n, ctx);
  Require(e.text == again.text && e.ok == again.ok, "the decoder is not a pure function");

  // The layout depends on the identity alone. With None, the decoder must accept the record and
  // write nothing.
  const PreviousFailFormat format = ChoosePreviousFailFormat(id);
  if (format == PreviousFailFormat::None) {
    Require(e.ok && e.text.isEmpty() && e.chronoText.isEmpty(), "a model without layout wrote");
    return 0;
  }
  // A refusal carries no text, the fixed title and the bad-data message, and is allowed only for a
  // monitor with event times.
  if (!e.ok) {
    Require(e.text.isEmpty() && e.chronoText.isEmpty(), "a refused record left text");
    Require(e.errorTitle == QStringLiteral("Previous Fail Event Log") &&
                e.errorText == PreviousFailBadDataMessage(),
            "a refused record without the bad data message");
    Require(!id.NoEventTimes, "a clockless monitor's record was refused");
    return 0;
  }
  const QString crlf = QStringLiteral("\r\n");
  // For record 3, the text opens with 72 dashes, two CR LF pairs, then "PREVIOUS FAIL EVENT #3
  // at:" and CR LF.
  Require(e.text.startsWith(QString(72, QLatin1Char('-')) + crlf + crlf +
                            QStringLiteral("PREVIOUS FAIL EVENT #") + QString::number(n) +
                            QStringLiteral(" at:") + crlf),
          "the event does not open with its frame");
  Require(e.text.endsWith(crlf), "the last line has no CR LF");
  // If both CR and LF counts equal the count of CR LF pairs, every CR and LF is part of a pair.
  // "a\r\nb\n" has one pair but two LFs, so it fails.
  const qsizetype pairs = e.text.count(crlf);
  Require(e.text.count(QLatin1Char('\r')) == pairs && e.text.count(QLatin1Char('\n')) == pairs,
          "a lone CR or LF");
  Require(e.chronoText == e.text + crlf, "the chronological text is not the event plus CR LF");
  Require(e.when.isValid(), "a written event without a time");
  // A notice is optional, but when present it must carry the "Data Error" title.
  Require(e.noticeText.isEmpty() || e.noticeTitle == QStringLiteral("Data Error"),
          "a notice without its title");
  return 0;
}

// The CMU and ATC CMU previous fail decoders on arbitrary records and identities.
//
// Input: a flags byte (bit 0: ATC CMU, else CMU; bit 1: VoltScaleDouble; bit 2:
// VoltScaleQuarter; bit 3: DcMainSupply; bit 4: PhPedLabels; bit 5: Fahrenheit; bit 6:
// firmware type 56; bit 7: put a valid clock into the record so that the sections are reached
// more often), the comm version, then the record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/model_table.h"
#include "app/run_modes.h"
#include "fuzz_support.h"
#include "logs/cmu_previous_fail.h"

using varno::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varno;
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  const bool atc = flags & 0x01;
  MonitorIdentity id;
  id.ModelCode = atc ? 50 : 40;
  id.CommVersion = data[1];
  id.FirmwareType = (flags & 0x40) ? 56 : 0x20;
  id.VoltScaleDouble = flags & 0x02;
  id.VoltScaleQuarter = flags & 0x04;
  id.DcMainSupply = flags & 0x08;
  DisplayFlags display;
  display.PhPedLabels = flags & 0x10;
  display.Fahrenheit = flags & 0x20;
  QByteArray record(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
  const int clock = atc ? 241 : 161;
  if ((flags & 0x80) && record.size() >= clock + 5) {
    const char valid[] = {0x30, 0x15, 0x10, 0x04, 0x07, 0x23};
    for (int i = 0; i < 6; ++i) record[clock - 1 + i] = valid[i];
  }

  const LogDecodeContext ctx{id, display};
  const DecodedEvent e =
      atc ? DecodeAtcCmuPreviousFail(record, 1, ctx) : DecodeCmuPreviousFail(record, 1, ctx);
  if (!e.ok) {
    Require(e.text.isEmpty() && e.chronoText.isEmpty(), "a rejected record left text");
    Require(e.errorTitle == QStringLiteral("Previous Fail Event Log"), "rejection untitled");
    return 0;
  }
  Require(e.errorText.isEmpty(), "an accepted record carries the bad data message");
  Require(e.when.isValid(), "an accepted record has no time");
  Require(e.chronoText == e.text + QStringLiteral("\r\n"),
          "the chronological text is not the document's plus a line end");
  Require(e.text.startsWith(HyphenLine() + QStringLiteral("\r\n\r\nPREVIOUS FAIL EVENT #1 at:")),
          "the event does not open with its frame");
  Require(e.text.endsWith(QStringLiteral("\r\n\r\n")), "the event does not end its lines");
  Require(e.text.contains(QStringLiteral("\r\n   Cabinet Status:\r\n")), "no cabinet status");
  Require(e.noticeText.isEmpty() == e.noticeTitle.isEmpty(), "a notice without its title");
  for (const QString& line : e.text.split(QStringLiteral("\r\n"))) {
    Require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
            "a lone line end");
    Require(line.size() <= 110, "a line wider than any grid");
  }
  return 0;
}

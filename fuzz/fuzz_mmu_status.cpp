// libFuzzer target for the MMU and small-monitor status decoder: any identity, any response
// bytes. The decoder, its text and its window layout must never crash, and the record must
// hold together.
#include <QByteArray>
#include <QLocale>
#include <cstdlib>

#include "status/mmu_status.h"
#include "status/mmu_status_layout.h"
#include "status/status_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  varno::MonitorIdentity id;
  id.ModelCode = data[0];
  id.FirmwareType = data[1];
  id.CommVersion = data[2];
  id.MonitorId = data[3];
  varno::DeriveFlags(id);
  varno::DisplayFlags flags;
  flags.Fahrenheit = (data[2] & 1) != 0;
  const QByteArray rx(reinterpret_cast<const char*>(data + 4), static_cast<qsizetype>(size - 4));

  const varno::MmuStatus st = varno::DecodeMmuStatus(rx, id, flags);
  if (st.channelCount != 12 && st.channelCount != 16) std::abort();  // channel columns
  if (!st.clockValid) return 0;
  if (!st.time.isValid() || !st.date.isValid()) std::abort();     // a clock taken as valid
  if (st.faultTypeKnown == st.faultText.isEmpty()) std::abort();  // fault text and its code
  for (int i = st.channelCount; i < varno::kMmuChannels; ++i)
    if (st.channels[i].faulted || st.channels[i].on[0]) std::abort();  // a hidden channel lit
  const varno::StatusLayout layout = varno::LayoutMmuStatus(st);
  if (layout.size.isEmpty()) std::abort();
  const QString text =
      varno::FormatMmuStatusText(st, varno::StatusCaption(id.MonitorId), QLocale::c());
  if (!text.startsWith(QLatin1String("Monitor Status - Monitor ID#"))) std::abort();
  return 0;
}

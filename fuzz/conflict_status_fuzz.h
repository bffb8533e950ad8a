// The checks the conflict monitors' status fuzz targets share: any identity, any response
// bytes. The decoder, its text and its window layout must never crash, and the record must
// hold together.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <cstdlib>

#include "status/conflict_status.h"
#include "status/conflict_status_layout.h"
#include "status/status_text.h"

namespace varno::fuzz {

// Input: model code, firmware type, comm version, monitor ID, then the response.
inline int FuzzConflictStatus(const uint8_t* data, size_t size, ConflictStatusStyle style) {
  if (size < 4) return 0;
  MonitorIdentity id;
  id.ModelCode = data[0];
  id.FirmwareType = data[1];
  id.CommVersion = data[2];
  id.MonitorId = data[3];
  DeriveFlags(id);
  DisplayFlags flags;
  flags.Fahrenheit = (data[2] & 1) != 0;
  const QByteArray rx(reinterpret_cast<const char*>(data + 4), static_cast<qsizetype>(size - 4));

  const ConflictStatus st = style == ConflictStatusStyle::Model210
                                ? DecodeModel210Status(rx, id, flags)
                            : style == ConflictStatusStyle::Orval ? DecodeOrvalStatus(rx, id, flags)
                                                                  : DecodeShortStatus(rx, id);
  const int channels = style == ConflictStatusStyle::Orval ? 18 : 16;
  if (st.style != style || st.channelCount != channels) std::abort();  // the window's columns
  if (st.voltageChannels > st.channelCount) std::abort();              // boxes without a column
  if (!st.clockValid) return 0;
  if (st.clockRead && (!st.time.isValid() || !st.date.isValid())) std::abort();
  if (st.faultTypeKnown == st.faultText.isEmpty()) std::abort();  // fault text and its code
  if (!st.faultTypeKnown && st.faultChannels != 0) std::abort();  // channels of no fault
  for (int i = 0; i < kConflictChannels; ++i) {
    const ChannelStatus& ch = st.channels[i];
    if (i >= st.channelCount && (ch.faulted || ch.on[0] || ch.on[1] || ch.on[2] || ch.rp[0]))
      std::abort();  // a channel the window does not have
    if (!st.rpShown && (ch.rp[0] || ch.rp[1] || ch.rp[2])) std::abort();
  }
  // The 79-byte Model 210 form ends before the recurrent pulse bitmaps.
  if (style == ConflictStatusStyle::Model210 && rx.size() < kModel210RpStatusLength)
    for (const ChannelStatus& ch : st.channels)
      if (ch.rp[0] || ch.rp[1] || ch.rp[2]) std::abort();
  const StatusLayout layout = LayoutConflictStatus(st);
  if (layout.size.isEmpty()) std::abort();
  const QString text = FormatConflictStatusText(st, StatusCaption(id.MonitorId), QLocale::c());
  if (!text.startsWith(QLatin1String("Monitor Status - Monitor ID#"))) std::abort();
  return 0;
}

}  // namespace varno::fuzz

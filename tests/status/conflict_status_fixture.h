// Conflict-monitor status responses with the identity of the monitor that sends them, for the
// decoder, text and layout tests.
#pragma once

#include <QList>

#include "status/conflict_status.h"
#include "status_bytes.h"

namespace varno::test::conflict {

using S = ConflictStatusStyle;

inline constexpr int R = 0, Y = 1, G = 2;

inline MonitorIdentity Identity(int model = 3, int fwType = 0x14, int comm = 45,
                                int fwVersion = 0x45) {
  MonitorIdentity id;
  id.CommVersion = comm;
  id.ModelCode = model;
  id.FirmwareType = fwType;
  id.FirmwareVersion = fwVersion;
  id.MonitorId = 1234;
  DeriveFlags(id);
  return id;
}

inline ConflictStatus Decode(const ConflictBytes& rx, const MonitorIdentity& id,
                             const DisplayFlags& flags = {}) {
  switch (rx.style) {
    case S::Model210:
      return DecodeModel210Status(rx.Frame(), id, flags);
    case S::Orval:
      return DecodeOrvalStatus(rx.Frame(), id, flags);
    case S::Short:
      return DecodeShortStatus(rx.Frame(), id);
  }
  return {};
}

// A response and the identity of a monitor that sends it: a 12-channel conflict monitor for
// the Model 210 style and the short status, an 18-channel one for the Orval style.
struct Monitor {
  ConflictBytes rx;
  MonitorIdentity id;
  explicit Monitor(S style, int comm = 45, int model = -1, int fwType = 0x14)
      : rx(style, comm,
           model >= 0          ? model
           : style == S::Orval ? 7
                               : 3,
           fwType, style == S::Orval ? 0x52 : 0x45),
        id(Identity(model >= 0          ? model
                    : style == S::Orval ? 7
                                        : 3,
                    fwType, comm, style == S::Orval ? 0x52 : 0x45)) {}
  ConflictStatus Decode(const DisplayFlags& flags = {}) const {
    return conflict::Decode(rx, id, flags);
  }
};

inline QList<int> Faulted(const ConflictStatus& st) {
  QList<int> out;
  for (int i = 0; i < kConflictChannels; ++i)
    if (st.channels[i].faulted) out << i + 1;
  return out;
}

// Where each style keeps its fault value and flags.
inline void SetFault(ConflictBytes& rx, int code, uint32_t value, bool previousWatchdog) {
  switch (rx.style) {
    case S::Model210:
      rx.Set(8, code).SetBig(11, value, 2).Set(26, previousWatchdog ? 0x40 : 0);
      break;
    case S::Orval:
      rx.Set(8, code).SetBig(11, value, 3).Set(30, previousWatchdog ? 0x40 : 0);
      break;
    case S::Short:
      rx.Set(8, code | (previousWatchdog ? 0x40 : 0)).SetWord(10, static_cast<int>(value));
      break;
  }
}

}  // namespace varno::test::conflict

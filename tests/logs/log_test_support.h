// Small helpers shared by the event-log retrieval and decoder tests.
#pragma once

#include <QByteArray>
#include <initializer_list>

#include "app/model_table.h"

namespace varno::test {

inline MonitorIdentity Identity(int model, int comm, int fwType, int fwVersion) {
  MonitorIdentity id;
  id.ModelCode = model;
  id.CommVersion = comm;
  id.FirmwareType = fwType;
  id.FirmwareVersion = fwVersion;
  id.MonitorId = 1234;
  DeriveFlags(id);
  return id;
}

inline QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b.append(static_cast<char>(v));
  return b;
}

// 16:45:30 on 14 June 2024, seconds first, in BCD.
inline QByteArray Time1645() { return Bytes({0x30, 0x45, 0x16, 0x14, 0x06, 0x24}); }

}  // namespace varno::test

/*
 * Builds a monitor response frame for tests: seven header bytes, the payload, then a checksum byte
 * over all of them.
 */
#include "fake_transport.h"

#include "link/frame.h"

namespace varno::test {

QByteArray ResponseFrame(int code, int commVersion, int modelCode, int fwType, int fwVersion,
                         int monitorId, const QByteArray& payload) {
  QByteArray f;
  // The monitor id goes low byte first, so 1234 (0x04D2) gives 0xD2 then 0x04.
  for (int b : {code, commVersion, modelCode, fwType, fwVersion, monitorId & 0xFF,
                (monitorId >> 8) & 0xFF})
    f.append(static_cast<char>(b));
  f.append(payload);
  f.append(static_cast<char>(ChecksumByte(f)));
  return f;
}

}  // namespace varno::test

// A 106-byte MMU status response built field by field, for the decoder and window tests.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "link/frame.h"

namespace varno::test {

struct StatusBytes {
  QByteArray b = QByteArray(106, '\0');

  StatusBytes(int comm = 56, int model = 10, int fwType = 0x21, int fwVersion = 0x61,
              int id = 1234) {
    b[0] = char(cmd::kGetStatus);
    b[1] = char(comm);
    b[2] = char(model);
    b[3] = char(fwType);
    b[4] = char(fwVersion);
    b[5] = char(id & 0xFF);
    b[6] = char((id >> 8) & 0xFF);
    Clock(0x30, 0x15, 0x10, 0x05, 0x03, 0x24);  // 10:15:30, 5 March 2024
    Set(36, 60);
    Set(38, 120);
    Set(39, 112);
  }
  StatusBytes& Set(int pos, int value) {
    b[pos - 1] = char(value);
    return *this;
  }
  StatusBytes& SetWord(int pos, int value) {
    Set(pos, value & 0xFF);
    return Set(pos + 1, (value >> 8) & 0xFF);
  }
  StatusBytes& Clock(int s, int mi, int h, int d, int mo, int y) {
    return Set(40, s).Set(41, mi).Set(42, h).Set(43, d).Set(44, mo).Set(45, y);
  }
  // The response with its checksum.
  QByteArray Frame() const {
    QByteArray f = b.left(105);
    f.append(char(ChecksumByte(f)));
    return f;
  }
};

}  // namespace varno::test

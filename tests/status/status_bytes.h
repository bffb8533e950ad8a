// Status responses built field by field, for the decoder and window tests: the 106-byte MMU
// response, and the conflict monitors' Model 210, Orval and short status responses.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "link/frame.h"
#include "status/conflict_status.h"

namespace varno::test {

// A response of a fixed length with its header, written by 1-based positions; Frame() adds
// the checksum in the last byte.
struct ResponseBytes {
  QByteArray b;

  ResponseBytes(int length, int code, int comm, int model, int fwType, int fwVersion, int id)
      : b(length, '\0') {
    for (int pos = 1; int v : {code, comm, model, fwType, fwVersion, id & 0xFF, (id >> 8) & 0xFF})
      Set(pos++, v);
  }
  void Set(int pos, int value) { b[pos - 1] = char(value); }
  QByteArray Frame() const {
    QByteArray f = b.left(b.size() - 1);
    f.append(char(ChecksumByte(f)));
    return f;
  }
};

// The 106-byte MMU status response.
struct StatusBytes : ResponseBytes {
  StatusBytes(int comm = 56, int model = 10, int fwType = 0x21, int fwVersion = 0x61, int id = 1234)
      : ResponseBytes(106, cmd::kGetStatus, comm, model, fwType, fwVersion, id) {
    Clock(0x30, 0x15, 0x10, 0x05, 0x03, 0x24);  // 10:15:30, 5 March 2024
    Set(36, 60);
    Set(38, 120);
    Set(39, 112);
  }
  StatusBytes& Set(int pos, int value) {
    ResponseBytes::Set(pos, value);
    return *this;
  }
  StatusBytes& SetWord(int pos, int value) {
    Set(pos, value & 0xFF);
    return Set(pos + 1, (value >> 8) & 0xFF);
  }
  StatusBytes& Clock(int s, int mi, int h, int d, int mo, int y) {
    return Set(40, s).Set(41, mi).Set(42, h).Set(43, d).Set(44, mo).Set(45, y);
  }
};

// A conflict-monitor status response: the Model 210 style (79 bytes below comm version 39,
// else 85), the Orval style (103) or the short status (26), with a valid clock (10:15:30,
// 5 March 2024), 120 V at 60 Hz and 72 F.
struct ConflictBytes : ResponseBytes {
  ConflictStatusStyle style;

  explicit ConflictBytes(ConflictStatusStyle s, int comm = 45, int model = 3, int fwType = 0x14,
                         int fwVersion = 0x45, int id = 1234)
      : ResponseBytes(Length(s, comm), Command(s), comm, model, fwType, fwVersion, id), style(s) {
    Clock(0x30, 0x15, 0x10, 0x05, 0x03, 0x24);
    Set(9, 120);
    if (s == ConflictStatusStyle::Short) {
      Set(24, 22);  // degrees Celsius
    } else {
      Set(10, 60);
      Set(s == ConflictStatusStyle::Orval ? 29 : 25, 112);
    }
  }
  static int Length(ConflictStatusStyle s, int comm) {
    switch (s) {
      case ConflictStatusStyle::Short:
        return kShortStatusLength;
      case ConflictStatusStyle::Orval:
        return kOrvalStatusLength;
      default:
        return comm < 39 ? kModel210StatusLength : kModel210RpStatusLength;
    }
  }
  static int Command(ConflictStatusStyle s) {
    return s == ConflictStatusStyle::Short   ? cmd::kGetStatusOld
           : s == ConflictStatusStyle::Orval ? cmd::kGetOrvalStatus
                                             : cmd::kGetStatus;
  }
  int ClockPos() const {
    return style == ConflictStatusStyle::Short ? 18 : style == ConflictStatusStyle::Orval ? 23 : 19;
  }
  ConflictBytes& Set(int pos, int value) {
    ResponseBytes::Set(pos, value);
    return *this;
  }
  // Low byte first, as in the short status.
  ConflictBytes& SetWord(int pos, int value) {
    Set(pos, value & 0xFF);
    return Set(pos + 1, (value >> 8) & 0xFF);
  }
  // Most significant byte first, as in the Model 210 and Orval styles.
  ConflictBytes& SetBig(int pos, uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) Set(pos + k, (value >> (8 * (bytes - 1 - k))) & 0xFF);
    return *this;
  }
  ConflictBytes& Clock(int s, int mi, int h, int d, int mo, int y) {
    const int p = ClockPos();
    return Set(p, s).Set(p + 1, mi).Set(p + 2, h).Set(p + 3, d).Set(p + 4, mo).Set(p + 5, y);
  }
};

}  // namespace varno::test

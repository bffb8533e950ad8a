/*
 * Checks command frames and the byte readers: BuildFrame writes the code, its parameters, then 255
 * minus their byte sum modulo 256, and FrameChecksumOk accepts that. Byte and Word read 1-based
 * positions and read 0 outside the array.
 */
#include <gtest/gtest.h>

#include "link/frame.h"

namespace varno {
namespace {

QByteArray Bytes(std::initializer_list<int> v) {
  QByteArray b;
  for (int x : v) b.append(static_cast<char>(x));
  return b;
}

TEST(Frame, CommandFramesCarryTheComplementOfTheirSum) {
  struct Case {
    uint8_t code;
    std::initializer_list<uint8_t> params;
    QByteArray expected;
  };
  // Worked numbers: 145 + 4 + 0 = 149, so the last byte is 255 - 149 = 106; 200 + 100 + 200 = 500
  // wraps to 244, so the last byte is 11.
  const Case cases[] = {
      {140, {}, Bytes({140, 115})},
      {147, {}, Bytes({147, 108})},
      {145, {4, 0}, Bytes({145, 4, 0, 106})},
      {145, {5, 0}, Bytes({145, 5, 0, 105})},
      {145, {11, 0}, Bytes({145, 11, 0, 99})},
      {145, {12, 0}, Bytes({145, 12, 0, 98})},
      // A sum above 255 wraps before the complement is taken.
      {200, {100, 200}, Bytes({200, 100, 200, 11})},
  };
  for (const Case& c : cases) {
    const QByteArray f = BuildFrame(c.code, c.params);
    EXPECT_EQ(f, c.expected) << int(c.code);
    EXPECT_TRUE(FrameChecksumOk(f));
  }
}

TEST(Frame, ByteAccessIsOneBasedAndBounded) {
  const QByteArray b = Bytes({1, 2, 0xFE});
  EXPECT_EQ(Byte(b, 1), 1);
  EXPECT_EQ(Byte(b, 3), 0xFE);
  EXPECT_EQ(Byte(b, 0), 0);
  EXPECT_EQ(Byte(b, 4), 0);
  // Word is little-endian: byte 2 (0x02) is the low byte and byte 3 (0xFE) the high byte. At 3,
  // the missing byte 4 supplies a zero high byte.
  EXPECT_EQ(Word(b, 2), 0xFE02);
  EXPECT_EQ(Word(b, 3), 0x00FE);
}

}  // namespace
}  // namespace varno

/*
 * Computes the protocol's modulo-256 checksum and builds command frames as a code byte, then the
 * parameter bytes, then the byte that brings the whole frame's sum to 255.
 */
#include "link/frame.h"

namespace varno {

uint8_t SumMod256(const QByteArray& bytes) {
  unsigned sum = 0;
  // Each byte is cast to uint8_t first, so bytes above 127 count as 128 to 255, not as negative
  // values.
  for (char c : bytes) sum += static_cast<uint8_t>(c);
  return static_cast<uint8_t>(sum & 0xFF);
}

uint8_t ChecksumByte(const QByteArray& bytes) {
  // For example, a frame holding only the code 140 gets 115, since 140 + 115 = 255.
  return static_cast<uint8_t>(255 - SumMod256(bytes));
}

bool FrameChecksumOk(const QByteArray& frame) { return SumMod256(frame) == 255; }

QByteArray BuildFrame(uint8_t code, const QByteArray& params) {
  QByteArray frame;
  frame.reserve(params.size() + 2);
  frame.append(static_cast<char>(code));
  frame.append(params);
  frame.append(static_cast<char>(ChecksumByte(frame)));
  return frame;
}

QByteArray BuildFrame(uint8_t code, std::initializer_list<uint8_t> params) {
  QByteArray p;
  for (uint8_t b : params) p.append(static_cast<char>(b));
  return BuildFrame(code, p);
}

}  // namespace varno

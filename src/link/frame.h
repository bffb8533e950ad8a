// Command and response frames of the monitor protocol.
//
// Every frame is a byte string whose bytes, checksum included, sum to 255 modulo 256.
// Positions are 1-based, as everywhere in the protocol: byte 9 of a response is Byte(rx, 9).
#pragma once

#include <QByteArray>
#include <cstdint>
#include <initializer_list>

namespace varno {

// The value that makes the sum of `bytes` plus itself come to 255 modulo 256.
uint8_t ChecksumByte(const QByteArray& bytes);

// Sum of all bytes modulo 256.
uint8_t SumMod256(const QByteArray& bytes);

// True when the whole frame (checksum included) sums to 255 modulo 256.
bool FrameChecksumOk(const QByteArray& frame);

// Code, parameters, checksum.
QByteArray BuildFrame(uint8_t code, std::initializer_list<uint8_t> params = {});
QByteArray BuildFrame(uint8_t code, const QByteArray& params);

// Byte at a 1-based position; 0 when the position lies outside the string, so a short
// response never reads past its end.
inline uint8_t Byte(const QByteArray& buf, int pos) {
  return (pos >= 1 && pos <= buf.size()) ? static_cast<uint8_t>(buf[pos - 1]) : 0;
}

// 16-bit value, low byte first, at a 1-based position.
inline uint16_t Word(const QByteArray& buf, int pos) {
  return static_cast<uint16_t>(Byte(buf, pos) | (Byte(buf, pos + 1) << 8));
}

// Command codes of the monitor protocol.
namespace cmd {
constexpr uint8_t kBt233Status = 2;
constexpr uint8_t kGetTime = 129;
constexpr uint8_t kGetPreviousFailOld = 130;
constexpr uint8_t kClearPreviousFail = 131;
constexpr uint8_t kGetStatusOld = 132;
constexpr uint8_t kSetMonitorId = 133;
constexpr uint8_t kGetConfigLogOld = 134;
constexpr uint8_t kClearConfigLog = 135;
constexpr uint8_t kGetAcLineLog = 136;
constexpr uint8_t kClearAcLineLog = 137;
constexpr uint8_t kGetResetLog = 138;
constexpr uint8_t kClearResetLog = 139;
constexpr uint8_t kIdentity = 140;
constexpr uint8_t kSetTime = 142;
constexpr uint8_t kSetOption = 144;
constexpr uint8_t kGetOption = 145;
constexpr uint8_t kGetSignalSequence = 146;
constexpr uint8_t kGetStatus = 147;
constexpr uint8_t kGetPreviousFailLog = 148;
constexpr uint8_t kGetConfigLog = 149;
constexpr uint8_t kSetIdAndName = 150;
constexpr uint8_t kGetName = 151;
constexpr uint8_t kGetLogRecord = 152;
constexpr uint8_t kGetLogCounts = 153;
constexpr uint8_t kWriteConfig = 154;
constexpr uint8_t kGetUserName = 155;
constexpr uint8_t kGetSequencePart = 156;
constexpr uint8_t kGetOrvalStatus = 157;
constexpr uint8_t kFlashLoader = 158;
constexpr uint8_t kGetDataKey = 160;
constexpr uint8_t kHdspOrRemoteReset = 161;
constexpr uint8_t kGetLsuStatus = 163;
constexpr uint8_t kGetLsuMinima = 164;
constexpr uint8_t kGetLsuMaxima = 165;
}  // namespace cmd

}  // namespace varno

/*
 * Builds one configuration change record as a zero-filled byte array of the requested length. It
 * picks a byte layout from the monitor's comm version, model and firmware, then a channel count
 * from that layout. Each layout writes the same history: a channel-pair permissive table (packed
 * bits or one word per channel), a switch grid, a few fixed setting bytes, a BCD timestamp and a
 * check value. Every write goes through Put, so a layout field that falls past the requested
 * length is dropped rather than growing the record.
 */
#include "sim_config_records.h"

namespace varno::sim {

namespace {

enum class Layout { K26, K44, K85, M47, S47, M64, C187, A256 };

// Order matters: a comm version below 37 wins over every family test, and models 11 and 13 are
// taken as M64 before the family tests run, so they never reach M47. A model no family claims
// falls to S47.
Layout LayoutOf(const MonitorIdentity& id) {
  const int m = id.ModelCode;
  if (id.CommVersion < 37) return Layout::K26;
  if (ConflictMonitorFamily(m)) return id.FirmwareVersion >= 80 ? Layout::K85 : Layout::K44;
  if (m == 11 || m == 13) return Layout::M64;
  if (MmuFamily(m)) return Layout::M47;
  if (CmuFamily(m)) return Layout::C187;
  if (Cmu2Family(m)) return Layout::A256;
  return Layout::S47;
}

// Channel count per layout; e.g. a K85 unit with model 7 or above has 18 channels and one below 7
// has 16, while an S47 model 26 has 3.
int Channels(const MonitorIdentity& id, Layout l) {
  const int m = id.ModelCode;
  switch (l) {
    case Layout::K85:
      return m >= 7 ? 18 : 16;
    case Layout::S47:
      if (m == 26) return 3;
      return m == 21 || m == 23 || m == 25 || m == 31 || m == 33 ? 6 : 12;
    case Layout::C187:
    case Layout::A256:
      return 32;
    default:
      return 16;
  }
}

// Positions are 1-based; a position outside the record is ignored, and only the low byte of v is
// stored.
void Put(QByteArray& r, int pos, int v) {
  if (pos >= 1 && pos <= r.size()) r[pos - 1] = static_cast<char>(v & 0xFF);
}
void PutLe(QByteArray& r, int pos, uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) Put(r, pos + k, static_cast<int>(v >> (8 * k)));
}
void PutBe(QByteArray& r, int pos, uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) Put(r, pos + k, static_cast<int>(v >> (8 * (bytes - 1 - k))));
}

// Packed decimal, valid for 0 to 99: 45 becomes 0x45.
uint8_t Bcd(int v) { return static_cast<uint8_t>(((v / 10) << 4) | (v % 10)); }

void PutTime(QByteArray& r, int pos, const QDateTime& t) {
  // Second, minute, hour, day, month, two-digit year, in that order from `pos`.
  const int fields[6] = {t.time().second(), t.time().minute(), t.time().hour(),
                         t.date().day(),    t.date().month(),  t.date().year() % 100};
  for (int k = 0; k < 6; ++k) Put(r, pos + k, Bcd(fields[k]));
}

// Channel pairs that may be green together: the odd channel with the one after it and 2 with
// 6; record 1 adds 1 with 3.
bool Permitted(int i, int j, int channels, int n) {
  if (i % 2 == 1 && j == i + 1) return true;
  if (i == 2 && j == 6 && channels >= 6) return true;
  return n == 1 && i == 1 && j == 3;
}

// One bit per pair (i < j), row after row from bit 0 of byte `pos` on; a set bit permits.
void PutPackedPairs(QByteArray& r, int pos, int channels, int n) {
  // Bits count the pairs in the order (1,2), (1,3) … (1,channels), (2,3) …; with 16 channels the
  // pair (2,6) is bit 18, so byte pos+2, bit 2. Each set bit is ORed into what the byte already
  // holds.
  int bit = 0;
  for (int i = 1; i < channels; ++i)
    for (int j = i + 1; j <= channels; ++j, ++bit)
      if (Permitted(i, j, channels, n) && pos + bit / 8 <= r.size())
        Put(r, pos + bit / 8, static_cast<uint8_t>(r.at(pos + bit / 8 - 1)) | 1 << (bit % 8));
}

// One word per channel; a clear bit permits the partner.
void PutPermissiveWords(QByteArray& r, int channels, int n, int width, bool bigEndian) {
  for (int i = 1; i < channels; ++i) {
    // The word starts with 24 bits set; e.g. channel 1 in record 1 clears bits 1 and 2 (partners 2
    // and 3) to 0xFFFFF9, of which width 2 keeps 0xFFF9. Only channels 1 to channels-1 get a word,
    // so the last channel's slot stays zero.
    uint32_t word = 0xFFFFFF;
    for (int j = i + 1; j <= channels; ++j)
      if (Permitted(i, j, channels, n)) word &= ~(1u << (j - 1));
    const int pos = width * (i - 1) + 1;
    if (bigEndian)
      PutBe(r, pos, word, width);
    else
      PutLe(r, pos, word, width);
  }
}

}  // namespace

QByteArray ConfigChangeRecord(const MonitorIdentity& id, int length, const QDateTime& when, int n) {
  QByteArray r(length, '\0');
  const Layout l = LayoutOf(id);
  const int channels = Channels(id, l);
  // Every switch on, except channel 2 once record 2 turned it off.
  const uint32_t grid = n <= 2 ? 0xFFFFFFFD : 0xFFFFFFFF;
  // e.g. record 1 carries 0x3111 and record 3 carries 0x3333.
  const uint32_t check = 0x3000 + 0x111 * static_cast<uint32_t>(n);
  switch (l) {
    case Layout::K26:
      PutPackedPairs(r, 1, 16, n);
      PutLe(r, 18, grid, 2);
      Put(r, 20, 0x0A);  // GY enable, watchdog enable
      PutTime(r, 21, when);
      break;
    case Layout::K44:
      PutPermissiveWords(r, 16, n, 2, true);
      PutBe(r, 33, grid & 0xFFFF, 2);
      Put(r, 35, 0x08);
      Put(r, 36, 0x01);
      PutTime(r, 37, when);
      PutBe(r, 43, check, 2);
      break;
    case Layout::K85:
      PutPermissiveWords(r, channels, n, 3, true);
      PutBe(r, 52, grid & 0x3FFFF, 3);
      Put(r, 73, 6);  // minimum flash 6 seconds on the 18-channel units, watchdog switch on others
      Put(r, 74, 0x08);
      Put(r, 76, 0x06);
      PutTime(r, 78, when);
      PutBe(r, 84, check, 2);
      if (length >= 86) Put(r, 86, 0x01);
      break;
    case Layout::M47:
    case Layout::S47:
      PutPermissiveWords(r, channels, n, 2, false);
      // Masked to the channel count: with 12 channels records 1 and 2 keep 0xFFD.
      PutLe(r, 33, grid & ((1u << channels) - 1), 2);
      Put(r, 35, 0x06);
      Put(r, 36, 0xA0);
      Put(r, 38, 0x01);
      PutTime(r, 40, when);
      PutLe(r, 46, check, 2);
      break;
    case Layout::M64:
      PutPermissiveWords(r, 16, n, 2, false);
      PutLe(r, 47, grid & 0xFFFF, 2);
      Put(r, 49, 0x05);
      Put(r, 50, 0x20);
      Put(r, 54, 0x01);
      PutTime(r, 56, when);
      Put(r, 62, 2);  // downloaded
      PutLe(r, 63, check, 2);
      break;
    case Layout::C187:
    case Layout::A256: {
      // The A256 record places its tail fields 69 bytes further on than C187.
      const int shift = l == Layout::A256 ? 69 : 0;
      Put(r, 1, 3);  // data key format version
      PutPackedPairs(r, 2, 32, n);
      PutLe(r, 64, grid, 4);  // lack of signal enable
      Put(r, 159 + shift, n <= 2 ? 8 : 6);
      Put(r, 161 + shift, 0x21);  // channel 29 red from channel 1 red
      Put(r, 177 + shift, 0x02);
      PutLe(r, 178 + shift, 0x5A5A, 2);
      PutTime(r, 180 + shift, when);
      PutLe(r, 186 + shift, check, 2);
      break;
    }
  }
  return r;
}

}  // namespace varno::sim

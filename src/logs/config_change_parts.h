// Building blocks the configuration change decoders share: bit masks, channel grids,
// permissive lists and the parameter lines with their "=" signs in one column.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "link/frame.h"
#include "logs/config_change.h"

namespace varno::config_change {

inline QString Spaces(int n) { return QString(n > 0 ? n : 0, QLatin1Char(' ')); }

// Masks as the record stores them, channel 1 in bit 0. Positions past the end read as 0.
inline uint32_t Le16(const QByteArray& r, int pos) { return Word(r, pos); }
inline uint32_t Be16(const QByteArray& r, int pos) {
  return static_cast<uint32_t>(Byte(r, pos) << 8 | Byte(r, pos + 1));
}
inline uint32_t Be24(const QByteArray& r, int pos) {
  return static_cast<uint32_t>(Byte(r, pos) << 16 | Byte(r, pos + 1) << 8 | Byte(r, pos + 2));
}
inline uint32_t Le32(const QByteArray& r, int pos) { return Le16(r, pos) | Le16(r, pos + 2) << 16; }
inline bool Bit(uint32_t mask, int channel) { return (mask >> (channel - 1)) & 1u; }

inline QString OnOff(bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); }
inline QString EnabledText(bool on) {
  return on ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED");
}
inline QString Hex(uint32_t v) { return QString::number(v, 16).toUpper(); }

// "    Ch:  1  2  3 ..." for the conflict monitors, MMUs and small monitors.
QString ChannelHeader(int channels);
// "  X" for a set bit, "  ." for a clear one, channel 1 first.
QString Cells(uint32_t mask, int channels);

// "2  3  12 " as the conflict monitors, MMUs and small monitors list permitted channels.
QString PermissiveList(const QList<int>& channels);
// The permissive lines of those families, one per list: "    Ch 1  with: " and the list.
QList<ConfigLine> PermissiveLines(const QList<QList<int>>& lists);
// Lists from 16-bit (or 24-bit) words, one per channel 1..channels-1: channel j > i is
// permitted with i when bit j-1 of word i is clear.
QList<QList<int>> ClearBitPermissives(const QList<uint32_t>& words, int channels);

ConfigLine Fixed(const QString& text);
inline ConfigLine EmptyLine() { return Fixed(QString()); }
// A line written after an indent of `width` blanks, or " *>" and `width` - 3 blanks.
ConfigLine Marked(const QString& key, int width, const QString& text);
// A parameter line "label = value" with its "=" at 1-based `column`, keyed by its label.
ConfigLine Aligned(const QString& label, const QString& value, int column);
// The same line, never marked (check values change with every configuration).
ConfigLine AlignedUnmarked(const QString& label, const QString& value, int column);

// An empty line, the title, the channel header and the row (" *>    " or seven blanks).
void AddGrid(QList<ConfigLine>& out, const QString& title, uint32_t mask, int channels);
// A grid without the empty line in front (the parts of a grid group).
void AddSubGrid(QList<ConfigLine>& out, const QString& title, uint32_t mask, int channels);

// The family decoders: everything but the time stamp.
void DecodeK26(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f);
void DecodeK44(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f);
void DecodeK85(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f);
void DecodeM47(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f);
void DecodeS47(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f);
void DecodeM64(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f);
void DecodeCmu(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f);

}  // namespace varno::config_change

#include "sim_status.h"

#include <QDateTime>
#include <cmath>

#include "app/model_table.h"
#include "link/frame.h"
#include "sim_monitor.h"

namespace varno::sim {

namespace {

uint8_t Bcd(int v) { return static_cast<uint8_t>(((v / 10) << 4) | (v % 10)); }

// Writes a response by 1-based positions, as the decoders read it.
struct Payload {
  QByteArray b;
  explicit Payload(int length) : b(length, '\0') {}
  void Set(int pos, int v) { b[pos - 1] = static_cast<char>(v & 0xFF); }
  // Low byte first.
  void Word(int pos, int v) {
    Set(pos, v);
    Set(pos + 1, v >> 8);
  }
  // Most significant byte first, as the conflict monitors' 16- and 24-bit bitmaps.
  void Big(int pos, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) Set(pos + k, static_cast<int>(v >> (8 * (bytes - 1 - k))));
  }
  // Bytes 8 to the one before the checksum.
  QByteArray Body() const { return b.mid(7, b.size() - 8); }
};

// Seconds, minutes, hours, day, month and year as BCD bytes.
std::array<uint8_t, 6> ClockBytes(const SimStatus& s) {
  if (s.Clock) return *s.Clock;
  const QDateTime now = QDateTime::currentDateTime();
  return {Bcd(now.time().second()), Bcd(now.time().minute()), Bcd(now.time().hour()),
          Bcd(now.date().day()),    Bcd(now.date().month()),  Bcd(now.date().year() % 100)};
}

// Voltages that follow the lamps: a lit lamp near line voltage, a dark one a few volts.
void VoltsFromLamps(SimStatus& s) {
  for (int i = 0; i < 18; ++i) {
    s.RedVolts[i] = (s.RedOn >> i) & 1 ? 118 : 2;
    s.YellowVolts[i] = (s.YellowOn >> i) & 1 ? 117 : 1;
    s.GreenVolts[i] = (s.GreenOn >> i) & 1 ? 119 : 3;
  }
  for (int i = 0; i < 12; ++i) s.WalkVolts[i] = (s.WalkOn >> i) & 1 ? 116 : 2;
}

// A cabinet running its normal cycle: phases 2 and 6 green with the walk of phase 2, the other
// channels red.
SimStatus Normal() {
  SimStatus s;
  s.GreenOn = 0x0022;
  s.RedOn = 0x3FFFF & ~0x0022;
  s.WalkOn = 0x0002;
  return s;
}

struct Scenario {
  const char* name;
  void (*apply)(SimStatus&);
};

// Each scenario sets the fault in both code tables, so every family reports the same
// situation in its own words.
const Scenario kScenarios[] = {
    {"normal", [](SimStatus&) {}},
    {"conflict",
     [](SimStatus& s) {
       s.FaultCode = 32;
       s.CmFaultCode = 3;
       s.FaultValue = s.CmFaultValue = 0x0005;
       s.GreenOn |= 0x0005;
       s.RedOn &= ~0x0005;
     }},
    {"red-fail",
     [](SimStatus& s) {
       s.FaultCode = 40;
       s.CmFaultCode = 5;
       s.FaultValue = s.CmFaultValue = 0x0010;
       s.RedOn &= ~0x0010;
     }},
    {"diagnostic",
     [](SimStatus& s) {
       s.FaultCode = 80;
       s.FaultValue = 40;  // Mesra comm error
       s.CmFaultCode = 8;
       s.CmFaultValue = 1670;  // the same error in the conflict monitors' numbering
     }},
    {"field-check",
     [](SimStatus& s) {
       // Field check exists on the MMU family only; the conflict monitors report no fault.
       s.FaultCode = 96;
       s.FaultValue = 0x0001;
       s.FcGreen = 0x0001;
       s.RpRed = 0x0004;
     }},
    {"recurrent-pulse",
     [](SimStatus& s) {
       s.FaultCode = 136;
       s.CmFaultCode = 15;
       s.FaultValue = s.CmFaultValue = 0x0004;
       s.RpRed = 0x0004;
       s.RpYellow = 0x0010;
     }},
    {"config-change",
     [](SimStatus& s) {
       s.FaultCode = 120;
       s.CmFaultCode = 13;
       s.FaultValue = s.CmFaultValue = 0x1234;
     }},
    {"previous-watchdog", [](SimStatus& s) { s.CmFlags |= 0x40; }},
    {"mc-flash",
     [](SimStatus& s) {
       s.CmFlags |= 0x08;
       s.Flags |= 0x40;  // the MMU's CU load switch flash
     }},
    {"clock-invalid",
     [](SimStatus& s) { s.Clock = std::array<uint8_t, 6>{0, 0, 0x25, 1, 1, 0x24}; }},
    {"undefined-fault",
     [](SimStatus& s) {
       s.FaultCode = 9;
       s.CmFaultCode = 11;  // undefined in every conflict-monitor style
     }},
};

// The conflict monitors keep 16 (Model 210 style) or 18 (Orval style) channel voltages, red
// from `redBase` - n, yellow and green likewise.
void ChannelVolts(Payload& p, const SimStatus& s, int channels, int redBase, int yellowBase,
                  int greenBase) {
  for (int n = 1; n <= channels; ++n) {
    p.Set(redBase - n, s.RedVolts[n - 1]);
    p.Set(yellowBase - n, s.YellowVolts[n - 1]);
    p.Set(greenBase - n, s.GreenVolts[n - 1]);
  }
}

}  // namespace

QStringList StatusScenarioNames() {
  QStringList names;
  for (const Scenario& s : kScenarios) names << QString::fromLatin1(s.name);
  return names;
}

bool StatusScenario(const QString& name, SimStatus* out) {
  for (const Scenario& sc : kScenarios) {
    if (name.compare(QLatin1String(sc.name), Qt::CaseInsensitive) != 0) continue;
    SimStatus s = Normal();
    sc.apply(s);
    VoltsFromLamps(s);
    *out = s;
    return true;
  }
  return false;
}

QByteArray MmuStatusPayload(const SimStatus& s, int model) {
  Payload p(106);
  const bool sixteen = MmuFamily(model);
  p.Set(8, s.FaultCode);
  p.Word(9, s.FaultValue);
  p.Word(11, s.FcGreen);
  p.Word(13, s.FcYellow);
  p.Word(15, s.FcRed);
  p.Word(17, s.RpGreen);
  p.Word(19, s.RpYellow);
  p.Word(21, s.RpRed);
  p.Word(23, s.RpWalk);
  p.Word(27, s.GreenOn);
  p.Word(29, s.YellowOn);
  p.Word(31, s.RedOn);
  p.Word(33, s.WalkOn);
  p.Set(35, (s.Flags & ~0x02) | (sixteen ? 0x02 : 0));
  p.Set(36, s.Frequency);
  p.Set(38, s.AcLine);
  p.Set(39, s.Temperature);
  const std::array<uint8_t, 6> clock = ClockBytes(s);
  for (int k = 0; k < 6; ++k) p.Set(40 + k, clock[k]);
  p.Set(46, s.Dc48Supply);
  p.Set(47, s.RedEnableVolts);
  ChannelVolts(p, s, 16, 96, 80, 64);
  // Walk voltages take the places the model's display reads them from.
  if (sixteen) {
    if (model == 13)
      for (int k = 0; k < 4; ++k) p.Set(99 - k, s.WalkVolts[1 + 2 * k]);
  } else {
    const int places[12] = {51, 50, 49, 48, 67, 66, 65, 64, 99, 98, 97, 96};
    const int walks = (model == 26) ? 3
                      : (model == 21 || model == 23 || model == 25 || model == 31 || model == 33)
                          ? 6
                          : 12;
    for (int k = 0; k < walks; ++k) p.Set(places[k], s.WalkVolts[k]);
  }
  return p.Body();
}

namespace {

// The Model 210 and Orval styles share one order of fields; only the bitmap width (2 or 3
// bytes, most significant first) and the channel count (16 or 18) move them.
Payload LongStylePayload(const SimStatus& s, int length, int width, int channels,
                         bool recurrentPulse) {
  Payload p(length);
  p.Set(8, s.CmFaultCode);
  p.Set(9, s.AcLine);
  p.Set(10, s.Frequency);
  int pos = 11;
  for (uint32_t bitmap : {s.CmFaultValue, s.GreenOn, s.YellowOn, s.RedOn}) {
    p.Big(pos, bitmap, width);
    pos += width;
  }
  for (uint8_t b : ClockBytes(s)) p.Set(pos++, b);
  for (uint8_t b :
       {s.Temperature, s.CmFlags, s.McCoilVolts, s.Sf2Volts, s.Sf1Volts, s.RedEnableVolts})
    p.Set(pos++, b);
  const int redBase = pos + channels;
  ChannelVolts(p, s, channels, redBase, redBase + channels, redBase + 2 * channels);
  pos = redBase + 2 * channels;
  if (recurrentPulse) {
    for (uint32_t bitmap : {s.RpRed, s.RpYellow, s.RpGreen}) {
      p.Big(pos, bitmap, width);
      pos += width;
    }
  }
  return p;
}

}  // namespace

QByteArray Model210StatusPayload(const SimStatus& s, int commVersion) {
  // Below comm version 39 the response ends before the recurrent pulse bitmaps.
  const bool rp = commVersion >= 39;
  return LongStylePayload(s, rp ? 85 : 79, 2, 16, rp).Body();
}

QByteArray OrvalStatusPayload(const SimStatus& s) {
  Payload p = LongStylePayload(s, 103, 3, 18, true);
  p.Set(101, s.Dc24Supply);
  p.Set(102, s.Dc24Ripple);
  return p.Body();
}

QByteArray ShortStatusPayload(const SimStatus& s) {
  Payload p(26);
  const uint8_t f = s.CmFlags;
  p.Set(8, (s.CmFaultCode & 0x0F) | (f & 0x40));
  p.Set(9, s.AcLine);
  p.Word(10, static_cast<int>(s.CmFaultValue));
  p.Word(12, static_cast<int>(s.GreenOn));
  p.Word(14, static_cast<int>(s.YellowOn));
  p.Word(16, static_cast<int>(s.RedOn));
  const std::array<uint8_t, 6> clock = ClockBytes(s);
  for (int k = 0; k < 6; ++k) p.Set(18 + k, clock[k]);
  // This generation reports degrees Celsius in a signed byte.
  p.Set(24, static_cast<int>(std::lround((s.Temperature - 72) / 1.8)));
  // Its flags byte orders the bits differently: red enable, MC coil, special function 2, 1.
  p.Set(25, (f & 0x01) | ((f & 0x08) ? 0x02 : 0) | (f & 0x04) | ((f & 0x02) ? 0x08 : 0));
  return p.Body();
}

std::optional<QByteArray> StatusReply(SimMonitor& m, const QByteArray& frame) {
  const SimProfile& p = m.Profile();
  if (p.CommVersion < 37) return std::nullopt;
  if (MmuFamily(p.ModelCode) || SmallMonitorFamily(p.ModelCode))
    return m.Header(Byte(frame, 1)) + MmuStatusPayload(p.Status, p.ModelCode);
  if (ConflictMonitorFamily(p.ModelCode) && p.FirmwareVersion < 80)
    return m.Header(Byte(frame, 1)) + Model210StatusPayload(p.Status, p.CommVersion);
  return std::nullopt;
}

std::optional<QByteArray> OrvalStatusReply(SimMonitor& m, const QByteArray& frame) {
  const SimProfile& p = m.Profile();
  if (!ConflictMonitorFamily(p.ModelCode) || p.FirmwareVersion < 80) return std::nullopt;
  return m.Header(Byte(frame, 1)) + OrvalStatusPayload(p.Status);
}

std::optional<QByteArray> ShortStatusReply(SimMonitor& m, const QByteArray& frame) {
  if (m.Profile().CommVersion > 36) return std::nullopt;
  return m.Header(Byte(frame, 1)) + ShortStatusPayload(m.Profile().Status);
}

}  // namespace varno::sim

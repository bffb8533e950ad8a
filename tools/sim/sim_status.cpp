#include "sim_status.h"

#include <QDateTime>

#include "app/model_table.h"
#include "link/frame.h"
#include "sim_monitor.h"

namespace varno::sim {

namespace {

uint8_t Bcd(int v) { return static_cast<uint8_t>(((v / 10) << 4) | (v % 10)); }

// Voltages that follow the lamps: a lit lamp near line voltage, a dark one a few volts.
void VoltsFromLamps(SimStatus& s) {
  for (int i = 0; i < 16; ++i) {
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
  s.RedOn = 0xFFFF & ~0x0022;
  s.WalkOn = 0x0002;
  return s;
}

struct Scenario {
  const char* name;
  void (*apply)(SimStatus&);
};

const Scenario kScenarios[] = {
    {"normal", [](SimStatus&) {}},
    {"conflict",
     [](SimStatus& s) {
       s.FaultCode = 32;
       s.FaultValue = 0x0005;
       s.GreenOn |= 0x0005;
       s.RedOn &= ~0x0005;
     }},
    {"red-fail",
     [](SimStatus& s) {
       s.FaultCode = 40;
       s.FaultValue = 0x0010;
       s.RedOn &= ~0x0010;
     }},
    {"diagnostic",
     [](SimStatus& s) {
       s.FaultCode = 80;
       s.FaultValue = 40;
     }},
    {"field-check",
     [](SimStatus& s) {
       s.FaultCode = 96;
       s.FaultValue = 0x0001;
       s.FcGreen = 0x0001;
       s.RpRed = 0x0004;
     }},
    {"clock-invalid",
     [](SimStatus& s) { s.Clock = std::array<uint8_t, 6>{0, 0, 0x25, 1, 1, 0x24}; }},
    {"undefined-fault", [](SimStatus& s) { s.FaultCode = 9; }},
};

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
  QByteArray b(106, '\0');
  const auto set = [&b](int pos, int v) { b[pos - 1] = static_cast<char>(v & 0xFF); };
  const auto word = [&set](int pos, int v) {
    set(pos, v);
    set(pos + 1, v >> 8);
  };
  const bool sixteen = MmuFamily(model);
  set(8, s.FaultCode);
  word(9, s.FaultValue);
  word(11, s.FcGreen);
  word(13, s.FcYellow);
  word(15, s.FcRed);
  word(17, s.RpGreen);
  word(19, s.RpYellow);
  word(21, s.RpRed);
  word(23, s.RpWalk);
  word(27, s.GreenOn);
  word(29, s.YellowOn);
  word(31, s.RedOn);
  word(33, s.WalkOn);
  set(35, (s.Flags & ~0x02) | (sixteen ? 0x02 : 0));
  set(36, s.Frequency);
  set(38, s.AcLine);
  set(39, s.Temperature);
  std::array<uint8_t, 6> clock{};
  if (s.Clock) {
    clock = *s.Clock;
  } else {
    const QDateTime now = QDateTime::currentDateTime();
    clock = {Bcd(now.time().second()), Bcd(now.time().minute()), Bcd(now.time().hour()),
             Bcd(now.date().day()),    Bcd(now.date().month()),  Bcd(now.date().year() % 100)};
  }
  for (int k = 0; k < 6; ++k) set(40 + k, clock[k]);
  set(46, s.Dc48Supply);
  set(47, s.RedEnableVolts);
  for (int n = 1; n <= 16; ++n) {
    set(64 - n, s.GreenVolts[n - 1]);
    set(80 - n, s.YellowVolts[n - 1]);
    set(96 - n, s.RedVolts[n - 1]);
  }
  // Walk voltages take the places the model's display reads them from.
  if (sixteen) {
    if (model == 13)
      for (int k = 0; k < 4; ++k) set(99 - k, s.WalkVolts[1 + 2 * k]);
  } else {
    const int places[12] = {51, 50, 49, 48, 67, 66, 65, 64, 99, 98, 97, 96};
    const int walks = (model == 26) ? 3
                      : (model == 21 || model == 23 || model == 25 || model == 31 || model == 33)
                          ? 6
                          : 12;
    for (int k = 0; k < walks; ++k) set(places[k], s.WalkVolts[k]);
  }
  return b.mid(7, 98);
}

std::optional<QByteArray> StatusReply(SimMonitor& m, const QByteArray& frame) {
  const SimProfile& p = m.Profile();
  if (!(MmuFamily(p.ModelCode) || SmallMonitorFamily(p.ModelCode)) || p.CommVersion < 37)
    return std::nullopt;
  return m.Header(Byte(frame, 1)) + MmuStatusPayload(p.Status, p.ModelCode);
}

}  // namespace varno::sim

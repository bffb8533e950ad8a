#include "sim_monitor.h"

namespace varno::sim {

namespace {

struct Preset {
  const char* Name;
  uint8_t ModelCode;
  uint8_t CommVersion;
  uint8_t FirmwareType;
  uint8_t FirmwareVersion;
  const char* MonitorName;
};

// One plausible unit per family. The versions are chosen so that each preset takes the
// family's usual paths: the 18-channel conflict monitor is of the newer generation (32-bit ID,
// 42-byte name), the Model 210 speaks the old protocol, the CMUs have user names.
constexpr Preset kPresets[] = {
    {"mmu", 10, 56, 0x21, 0x61, "MMU Main St"},    {"cmu", 40, 56, 0x22, 0x35, "CMU Oak Ave"},
    {"cmu2", 50, 65, 0x23, 0x12, "CMU2 Elm St"},   {"cm12", 3, 45, 0x14, 0x45, "CM12 Pine Rd"},
    {"cm18", 7, 55, 0x24, 0x52, "CM18 Cedar Ln"},  {"m210", 0, 36, 0x10, 0x31, "M210 Birch Dr"},
    {"small", 24, 50, 0x20, 0x41, "SSM Maple Ct"}, {"small3", 26, 45, 0x10, 0x20, "SSM3 Ash Way"},
};

// Option bytes a freshly initialised monitor holds, plus co-processor firmware (4/5 and 11/12)
// and a configuration check value (2/3).
const std::map<uint8_t, uint8_t> kDefaultOptions = {
    {1, 255}, {2, 0x34}, {3, 0x12}, {4, 0x31},  {5, 0x12},  {7, 0},
    {8, 0},   {9, 139},  {10, 19},  {11, 0x24}, {12, 0x10},
};

}  // namespace

QStringList ModelPresetNames() {
  QStringList names;
  for (const Preset& p : kPresets) names << QString::fromLatin1(p.Name);
  return names;
}

bool ModelPreset(const QString& name, SimProfile* out) {
  for (const Preset& p : kPresets) {
    if (name.compare(QLatin1String(p.Name), Qt::CaseInsensitive) != 0) continue;
    SimProfile profile;
    profile.ModelCode = p.ModelCode;
    profile.CommVersion = p.CommVersion;
    profile.FirmwareType = p.FirmwareType;
    profile.FirmwareVersion = p.FirmwareVersion;
    profile.MonitorId = p.ModelCode == 7 ? 70000u : 1234u;
    profile.MonitorName = p.MonitorName;
    profile.UserName = "Varno Test Bench";
    profile.Options = kDefaultOptions;
    *out = profile;
    return true;
  }
  return false;
}

}  // namespace varno::sim

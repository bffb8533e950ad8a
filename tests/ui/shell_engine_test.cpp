// The shell's engine side: command line, start-up settings, menu rules, port numbering and
// the Communications dialog's OK, without any window.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/command_line.h"
#include "app/menu_rules.h"
#include "app/session.h"
#include "app/settings.h"
#include "link/comm_settings.h"
#include "link/connection.h"
#include "link/frame.h"
#include "link/port_settings.h"
#include "scripted_ui.h"
#include "test_monitor.h"

namespace varno {
namespace {

using test::ScriptedUi;

// Each test gets a fresh temporary folder whose varno.ini backs the store, and a Session that
// reports to the scripted Ui. Members are built in declaration order, so ui exists before s takes
// it and dir exists before store names a file in it.
class ShellFixture : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ScriptedUi ui;
  Session s{ui};
  SettingsStore store{dir.filePath(QStringLiteral("varno.ini"))};
};

// ---- command line ----

struct SwitchCase {
  // One command line, plus checks run against the session, the store and the recorded boxes after
  // that line is applied.
  const char* line;
  std::function<void(const Session&, const SettingsStore&, const ScriptedUi&)> check;
};

TEST_F(ShellFixture, SwitchesApplyInOrderOverStoredSettings) {
  const SwitchCase cases[] = {
      {"/shor",
       [](const Session& s, const SettingsStore&, const ScriptedUi&) {
         EXPECT_TRUE(s.modes.ShortBlockMode);
         EXPECT_FALSE(s.modes.ActraMode);
         // /shor sets its mode and also the defaults the Communications dialog offers: 9600 with
         // even parity and a 5 second receive timeout.
         EXPECT_EQ(s.DefaultPortSettings, "9600,E,8,1");
         EXPECT_EQ(s.DefaultRxTimeoutText, "5");
         EXPECT_EQ(s.StatusPanels[1], "Short Block Mode");
       }},
      {"/actr",
       [](const Session& s, const SettingsStore&, const ScriptedUi&) {
         // /actr also leaves short block mode on, while its own port default drops to 1200 with no
         // parity.
         EXPECT_TRUE(s.modes.ShortBlockMode);
         EXPECT_TRUE(s.modes.ActraMode);
         EXPECT_EQ(s.DefaultPortSettings, "1200,N,8,1");
         EXPECT_EQ(s.StatusPanels[1], "Actra Mode");
       }},
      {"/actr /shor",
       [](const Session& s, const SettingsStore&, const ScriptedUi&) {
         // Switches apply left to right, so /shor after /actr turns Actra off again and restores
         // the 9600 default.
         EXPECT_FALSE(s.modes.ActraMode);
         EXPECT_EQ(s.DefaultPortSettings, "9600,E,8,1");
       }},
      {"/prod", [](const Session& s, const SettingsStore&,
                   const ScriptedUi&) { EXPECT_TRUE(s.modes.ProductionMode); }},
      {"/dial=5551234",
       [](const Session& s, const SettingsStore&, const ScriptedUi&) {
         EXPECT_TRUE(s.modes.DialMode);
         EXPECT_EQ(s.DialNumber, "5551234");
       }},
      {"/comm=0",
       [](const Session& s, const SettingsStore& st, const ScriptedUi&) {
         // /comm=0 leaves the stored port 7 in force.
         EXPECT_EQ(s.PortName, PortNameFromNumber(7));
         EXPECT_EQ(st.Read("port", "portnum"), "7");
       }},
      {"/comm=3",
       [](const Session& s, const SettingsStore& st, const ScriptedUi&) {
         EXPECT_EQ(s.PortName, PortNameFromNumber(3));
         EXPECT_EQ(st.Read("port", "portnum"), "7");  // used for this run only
       }},
      {"/ipad",
       [](const Session& s, const SettingsStore&, const ScriptedUi&) {
         // A bare /ipad switches to TCP and keeps the stored address.
         EXPECT_EQ(s.ConnectionType, kConnectionTcp);
         EXPECT_EQ(s.IpAddress, "10.1.1.1");
       }},
      {"/ipad=10.0.0.5",
       [](const Session& s, const SettingsStore&, const ScriptedUi&) {
         EXPECT_EQ(s.ConnectionType, kConnectionTcp);
         EXPECT_EQ(s.IpAddress, "10.0.0.5");
         // The value is passed to the TCP link as well as kept on the session.
         EXPECT_EQ(s.tcp.RemoteHost(), "10.0.0.5");
       }},
      {"/ipad=a=b",  // more than one "=": the value is not used
       [](const Session& s, const SettingsStore&, const ScriptedUi&) {
         EXPECT_EQ(s.ConnectionType, kConnectionTcp);
         EXPECT_EQ(s.IpAddress, "10.1.1.1");
       }},
      {"/ippo=65536",
       [](const Session& s, const SettingsStore&, const ScriptedUi& ui) {
         // 65536 is refused with exactly one error box, and the stored 2000 stays.
         EXPECT_EQ(s.IpPort, 2000);
         ASSERT_EQ(ui.boxes.size(), 1);
         EXPECT_EQ(ui.boxes[0].title, "IP Port Number Error");
         EXPECT_EQ(ui.boxes[0].text,
                   "IP Port Number must be less than 65535. Command Line parameter ignored.\r\r");
         EXPECT_EQ(ui.boxes[0].icon, Icon::Error);
       }},
      {"/ippo=65535 /ipad",
       [](const Session& s, const SettingsStore&, const ScriptedUi& ui) {
         // 65535 is accepted with no box and reaches the TCP link once /ipad selects it.
         EXPECT_EQ(s.IpPort, 65535);
         EXPECT_EQ(s.tcp.RemotePort(), 65535);
         EXPECT_TRUE(ui.boxes.isEmpty());
       }},
      {"/disp=PhPed",
       [](const Session& s, const SettingsStore& st, const ScriptedUi&) {
         EXPECT_TRUE(s.display.PhPedLabels);
         // The /disp choice is written back to the store in lower case, whatever case was typed.
         EXPECT_EQ(st.Read("display", "ch_mode"), "phped");
       }},
      {"/disp=normal",
       [](const Session& s, const SettingsStore& st, const ScriptedUi&) {
         EXPECT_FALSE(s.display.PhPedLabels);
         EXPECT_EQ(st.Read("display", "ch_mode"), "normal");
       }},
      {"/fwrv=96.5 /cmrv=54.6",  // the run-time's rounding: halves to even
       [](const Session& s, const SettingsStore&, const ScriptedUi&) {
         // Worked example: 96.5 sits exactly on the half and goes to the even 96, while 54.6 is
         // past the half and gives 55.
         EXPECT_EQ(s.identity.FirmwareVersion, 96);
         EXPECT_EQ(s.identity.CommVersion, 55);
       }},
      {"/rres", [](const Session& s, const SettingsStore&,
                   const ScriptedUi&) { EXPECT_TRUE(s.modes.RemoteResetAllowed); }},
      {"  /SHORT/IPAD = 1.2.3.4 /xyz",
       [](const Session& s, const SettingsStore&, const ScriptedUi&) {
         // Leading blanks, upper case, switches run together without a space and blanks around '='
         // are all accepted here, and /SHORT still turns short block mode on.
         EXPECT_TRUE(s.modes.ShortBlockMode);
         EXPECT_EQ(s.IpAddress, "1.2.3.4");
       }},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.line);
    QTemporaryDir d;
    SettingsStore st(d.filePath(QStringLiteral("varno.ini")));
    st.Store("port", "portnum", "7");
    st.Store("port", "ip", "10.1.1.1");
    st.Store("port", "ipport", "2000");
    ScriptedUi u;
    Session session(u);
    // The steps follow start-up order: reset the session, load the stored connection settings,
    // then let the switches override them. The seeding above must therefore come before the load.
    ResetForStartup(session);
    LoadConnectionSettings(session, st);
    // The store is passed in so that switches which persist, such as /disp, can write to it.
    ApplySwitches(session, ParseCommandLine(QString::fromLatin1(c.line)), st);
    c.check(session, st, u);
  }
}

// Of the four quoted names, only the first two are kept as files, and both are lower-cased.
// notes.txt and the bare a.log are not kept, while the switch before them is still seen.
TEST(CommandLineFiles, QuotedNamesOfDocumentsAreKeptInLowerCase) {
  const CommandLine cl =
      ParseCommandLine(R"(/shor "c:\logs\a.LOG" "C:\Trace.SSQ" "notes.txt" "a.log")");
  EXPECT_EQ(cl.files, QStringList({"c:\\logs\\a.log", "c:\\trace.ssq"}));
  EXPECT_TRUE(cl.Has("shor"));
}

// ParseArguments takes arguments that are already split, so the blank inside "Cab 12.LOG" stays
// part of the one name.
TEST(CommandLineFiles, ArgumentsKeepPathsWhole) {
  // A path with slashes must not be read as switches, and keeps its case.
  const CommandLine cl = ParseArguments({"/data/shortcuts/Cab 12.LOG", "/ipad=10.0.0.9", "/prod"});
  EXPECT_EQ(cl.files, QStringList({"/data/shortcuts/Cab 12.LOG"}));
  // Switch order is kept, with the name and the value split at '='.
  ASSERT_EQ(cl.switches.size(), 2u);
  EXPECT_EQ(cl.switches[0].name, "ipad");
  EXPECT_EQ(cl.switches[0].value, QString("10.0.0.9"));
  EXPECT_EQ(cl.switches[1].name, "prod");
  EXPECT_FALSE(cl.Has("shor"));
}

// ---- start-up settings ----

TEST_F(ShellFixture, StoredSerialSettingWinsOverActraDefaults) {
  // A stored port setting and timeout beat the /actr defaults. The timeout text is read as seconds
  // with fractions, so 2.5 becomes 2500 ms.
  store.Store("port", "setting", "4800,O,8,1");
  store.Store("port", "rxtimeout", "2.5");
  ApplySwitches(s, ParseCommandLine("/actr"), store);
  LoadPortParameters(s, store);
  EXPECT_EQ(s.PortSettings, "4800,O,8,1");
  EXPECT_EQ(s.link.RxTimeoutMs, 2500);
}

// With nothing stored, the /actr port setting and a 5000 ms timeout are in force, and the store
// gains the two entries checked below.
TEST_F(ShellFixture, ActraWithoutStoredSettingUsesItsDefaults) {
  ApplySwitches(s, ParseCommandLine("/actr"), store);
  LoadPortParameters(s, store);
  EXPECT_EQ(s.PortSettings, "1200,N,8,1");
  EXPECT_EQ(s.link.RxTimeoutMs, 5000);
  EXPECT_EQ(store.Read("port", "setting"), "1200,N,8,1");
  EXPECT_EQ(store.Read("port", "rxtimeout"), "1");
}

// Stored text is matched regardless of case (TRUE, PHPED), and a refresh rate of 0 becomes 100 ms
// in the session.
TEST_F(ShellFixture, PreferencesFromTheStore) {
  store.Store("preferences", "refreshrate", "0");
  store.Store("preferences", "printcolor", "TRUE");
  store.Store("preferences", "farenheit", "false");
  store.Store("display", "ch_mode", "PHPED");
  store.Store("port", "DTREnable", "true");
  LoadPortParameters(s, store);
  LoadPreferences(s, store);
  EXPECT_EQ(s.RefreshRateMs, 100);
  EXPECT_TRUE(s.display.PrintColor);
  EXPECT_FALSE(s.display.Fahrenheit);
  EXPECT_TRUE(s.display.PhPedLabels);
  EXPECT_TRUE(s.DTREnable);
}

// A file written by hand, with no quotes around the comma list, still reads back as one whole
// value.
TEST_F(ShellFixture, HandWrittenSettingWithoutQuotesReadsWhole) {
  {
    QFile f(dir.filePath("hand.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The enclosing braces destroy the QFile, which closes and flushes it before the store reads
    // the file.
    f.write("[port]\nsetting=2400,E,8,1\n");
  }
  SettingsStore hand(dir.filePath("hand.ini"));
  EXPECT_EQ(hand.Read("port", "setting"), "2400,E,8,1");
}

// ---- menu rules ----

struct RuleCase {
  // Monitor header values and run modes go in; the expected menu state comes out.
  int model, comm, fwType, fwVersion;
  bool production, statusUpdate;
  ModelMenuState expect;
};

// Builds the expected state from short keys, and any unknown key is silently ignored. Fields that
// are not named keep ModelMenuState's defaults, except the config item, which starts visible
// because only two rows hide it. The firmware entry stays nullopt unless it is given.
ModelMenuState Expect(std::initializer_list<std::pair<const char*, bool>> on,
                      std::optional<bool> firmware = std::nullopt) {
  ModelMenuState st;
  st.configItemVisible = true;
  for (const auto& [name, v] : on) {
    const std::string n = name;
    if (n == "options") st.setOptionsEnabled = v;
    if (n == "crc") st.checkValueEnabled = v;
    if (n == "seq") st.sequenceEnabled = v;
    if (n == "bt233") st.bt233Visible = v;
    if (n == "load") st.loadCurrentVisible = v;
    if (n == "hdsp") st.hdspVisible = v;
    if (n == "item") st.configItemVisible = v;
    if (n == "menu") st.configMenuVisible = v;
    if (n == "lsu") st.lsuShown = v;
    if (n == "path") st.stopPathUdpShown = v;
  }
  st.firmwareUpdateEnabled = firmware;
  return st;
}

TEST(ModelMenuRules, FollowModelAndVersions) {
  // Rows change one input at a time. On models 3 and 9, comm versions 34 to 37 turn on options,
  // then the check value, then the sequence. On model 10, firmware type 84 or 85 shows the LSU
  // items and 83 shows the stop path item. Production mode adds hdsp on model 50.
  const RuleCase cases[] = {
      // Before any identification.
      {-1, 0, 0, 0, false, false, Expect({{"bt233", true}})},
      {10, 56, 84, 0x61, false, false,
       Expect({{"options", true}, {"crc", true}, {"seq", true}, {"lsu", true}}, true)},
      {10, 56, 85, 0x61, false, false,
       Expect({{"options", true}, {"crc", true}, {"seq", true}, {"lsu", true}}, true)},
      {10, 56, 83, 0x61, false, false,
       Expect({{"options", true}, {"crc", true}, {"seq", true}, {"path", true}}, true)},
      {12, 56, 84, 0x61, false, false,
       Expect({{"options", true}, {"crc", true}, {"seq", true}}, true)},
      {11, 54, 0x21, 0x50, false, false,
       Expect({{"options", true}, {"crc", true}, {"seq", true}, {"item", false}, {"menu", true}},
              false)},
      {13, 55, 0x21, 0x50, false, false,
       Expect({{"options", true}, {"crc", true}, {"seq", true}, {"item", false}, {"menu", true}},
              true)},
      {3, 34, 0, 0x50, false, false, Expect({{"bt233", true}}, false)},
      {3, 35, 0, 0x50, false, false, Expect({{"bt233", true}, {"options", true}}, false)},
      {3, 36, 0, 0x50, false, false,
       Expect({{"bt233", true}, {"options", true}, {"crc", true}}, false)},
      {9, 37, 0, 0x50, false, false,
       Expect({{"bt233", true}, {"options", true}, {"crc", true}, {"seq", true}}, false)},
      {40, 56, 0x22, 0x35, false, false,
       Expect({{"options", true}, {"crc", true}, {"seq", true}, {"load", true}}, true)},
      {45, 54, 0x22, 0x35, false, false,
       Expect({{"options", true}, {"crc", true}, {"seq", true}, {"load", true}}, false)},
      {50, 0, 0x23, 0x12, true, false, Expect({{"load", true}, {"hdsp", true}}, true)},
      {55, 0, 0x23, 0x12, false, false, Expect({{"load", true}}, true)},
      {54, 65, 0x23, 0x12, true, false, Expect({{"options", true}, {"crc", true}, {"seq", true}})},
      {26, 56, 0, 0x10, false, false, Expect({{"options", true}, {"crc", true}, {"seq", true}})},
      {24, 55, 0, 0x10, false, false,
       Expect({{"options", true}, {"crc", true}, {"seq", true}}, true)},
      // A status window refreshing itself holds the check value and the sequence back.
      {10, 56, 0x21, 0x61, false, true, Expect({{"options", true}}, true)},
  };
  // Rows with no firmware argument, such as models 54 and 26, expect the firmware update entry to
  // be left unset rather than false.
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "model " << c.model << " comm " << c.comm << " type " << c.fwType);
    // Only these four header fields and two modes feed the rules; everything else in
    // MonitorIdentity and RunModes keeps its defaults.
    MonitorIdentity id;
    id.ModelCode = c.model;
    id.CommVersion = c.comm;
    id.FirmwareType = c.fwType;
    id.FirmwareVersion = c.fwVersion;
    RunModes modes;
    modes.ProductionMode = c.production;
    modes.StatusUpdateOn = c.statusUpdate;
    const ModelMenuState got = ModelMenuRules(id, modes);
    const ModelMenuState& want = c.expect;
    EXPECT_EQ(got.setOptionsEnabled, want.setOptionsEnabled);
    EXPECT_EQ(got.checkValueEnabled, want.checkValueEnabled);
    EXPECT_EQ(got.sequenceEnabled, want.sequenceEnabled);
    EXPECT_EQ(got.bt233Visible, want.bt233Visible);
    EXPECT_EQ(got.loadCurrentVisible, want.loadCurrentVisible);
    EXPECT_EQ(got.hdspVisible, want.hdspVisible);
    EXPECT_EQ(got.configItemVisible, want.configItemVisible);
    EXPECT_EQ(got.configMenuVisible, want.configMenuVisible);
    EXPECT_EQ(got.lsuShown, want.lsuShown);
    EXPECT_EQ(got.stopPathUdpShown, want.stopPathUdpShown);
    // firmwareUpdateEnabled is optional, so unset, false and true are three distinct outcomes.
    EXPECT_EQ(got.firmwareUpdateEnabled, want.firmwareUpdateEnabled);
  }
}

// The first list holds the models that must refuse. Both -1, the value used before identification,
// and 0 must allow it.
TEST(ModelMenuRules, SetMonitorIdNotForModelsWithoutIt) {
  for (int m : {7, 8, 40, 45, 50, 53, 55}) EXPECT_FALSE(SetMonitorIdAllowed(m)) << m;
  for (int m : {-1, 0, 6, 9, 10, 26, 54}) EXPECT_TRUE(SetMonitorIdAllowed(m)) << m;
}

// ---- serial port numbers and port settings ----

TEST(PortNumbers, MapBothWays) {
#ifndef Q_OS_WIN
  // Off Windows, 1 to 16 map to ttyS0 to ttyS15, 17 to 32 map to ttyUSB0 to ttyUSB15, 33 maps to
  // ttyACM0 and 49 maps to COM49. Each pair must also map back.
  const std::pair<int, const char*> cases[] = {{1, "/dev/ttyS0"},    {16, "/dev/ttyS15"},
                                               {17, "/dev/ttyUSB0"}, {32, "/dev/ttyUSB15"},
                                               {33, "/dev/ttyACM0"}, {49, "COM49"}};
  for (const auto& [n, name] : cases) {
    EXPECT_EQ(PortNameFromNumber(n), QString::fromLatin1(name));
    EXPECT_EQ(PortNumberFromName(QString::fromLatin1(name)), n);
  }
  // Names without /dev/ are accepted: ttyUSB3 is 17 + 3 = 20. ttyUSB16 lies past the sixteen USB
  // slots and a pts device has no number, so both give -1.
  EXPECT_EQ(PortNumberFromName("ttyUSB3"), 20);
  EXPECT_EQ(PortNumberFromName("ttyUSB16"), -1);
  EXPECT_EQ(PortNumberFromName("/dev/pts/4"), -1);
#endif
  EXPECT_EQ(PortNumberFromName("COM12"), 12);
  // The list must start at 1 and hold 16 at index 15, whatever devices the machine has.
  const QList<int> list = PortListNumbers();
  ASSERT_GE(list.size(), 16);
  EXPECT_EQ(list.first(), 1);
  EXPECT_EQ(list[15], 16);
}

TEST(PortSettingsByte, BaudParityAndDtr) {
  EXPECT_EQ(PortSettingsByte(0, 2, true), 31);  // 1200 odd with DTR: 3 + 4 + 24
  EXPECT_EQ(PortSettingsByte(3, 1, false), 16);
  EXPECT_EQ(PortSettingsByte(1, 0, false), 2);
  // The text form uses the same indices, with parity 2 shown as O and parity 1 as E.
  EXPECT_EQ(PortSettingsText(0, 2), "1200,O,8,1");
  EXPECT_EQ(PortSettingsText(3, 1), "9600,E,8,1");
  // Index lookups read the leading baud rate and the parity letter, with the letter in any case; a
  // baud rate that is not in the list gives -1.
  EXPECT_EQ(BaudIndexOf("4800,N,8,1"), 2);
  EXPECT_EQ(BaudIndexOf("19200,N,8,1"), -1);
  EXPECT_EQ(ParityIndexOf("4800,o,8,1"), 2);
}

// ---- the Communications dialog's OK, over a monitor on loopback ----

class CommOkFixture : public ShellFixture {
 protected:
  // Each test gets its own loopback monitor built with the default profile.
  test::TestMonitor monitor{test::MonitorProfile{}};
  // Dialog values for the LAN choice, pointed at that monitor; only the timeout text varies.
  CommDialogValues Lan(const QString& timeout) {
    CommDialogValues v;
    v.lan = true;
    v.ipAddress = QStringLiteral("127.0.0.1");
    v.ipPortText = QString::number(monitor.Port());
    v.rxTimeoutText = timeout;
    return v;
  }
};

TEST_F(CommOkFixture, TimeoutOutsideOneToFiftyIsRefused) {
  // Zero, 51 and an empty field each get one box and FocusRxTimeout, and no address is stored, so
  // validation runs before anything is saved.
  for (const char* bad : {"0", "51", ""}) {
    SCOPED_TRACE(bad);
    // The boxes are cleared for each value so that each one is counted alone.
    ui.boxes.clear();
    EXPECT_EQ(ApplyCommSettings(s, store, Lan(QString::fromLatin1(bad))),
              CommApplyResult::FocusRxTimeout);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, "Data Entry Error");
    EXPECT_EQ(ui.boxes[0].text, "Rx Timeout value must be 1-50 seconds");
    EXPECT_FALSE(store.Has("port", "ip"));
  }
  // Both ends of the range pass and are converted to milliseconds; the store keeps the last
  // accepted value, 50.
  for (const auto& [text, ms] : {std::pair{"1", 1000}, std::pair{"50", 50000}}) {
    EXPECT_EQ(ApplyCommSettings(s, store, Lan(QString::fromLatin1(text))), CommApplyResult::Done);
    EXPECT_EQ(s.link.RxTimeoutMs, ms);
  }
  EXPECT_EQ(store.Read("port", "rxtimeout"), "50");
  // The LAN choice is stored as mode 2.
  EXPECT_EQ(store.Read("port", "mode"), "2");
  EXPECT_EQ(store.Read("port", "ipport"), QString::number(monitor.Port()));
  EXPECT_EQ(s.StatusPanels[0], "Target IP Address = 127.0.0.1");
  EXPECT_EQ(s.StatusPanels[1], "Target IP Port = " + QString::number(monitor.Port()));
}

// The first OK identifies once and reads the monitor id 1234 from the default profile. A second OK
// with the same address leaves the open link alone and sends no further identity request.
TEST_F(CommOkFixture, SameAddressKeepsTheConnectionWithoutIdentifyingAgain) {
  ASSERT_EQ(ApplyCommSettings(s, store, Lan("5")), CommApplyResult::Done);
  ASSERT_TRUE(s.tcp.IsOpen());
  EXPECT_EQ(s.identity.MonitorId, 1234);
  const int identifies = monitor.CountOf(cmd::kIdentity);
  EXPECT_EQ(identifies, 1);
  ASSERT_EQ(ApplyCommSettings(s, store, Lan("5")), CommApplyResult::Done);
  EXPECT_TRUE(s.tcp.IsOpen());
  EXPECT_EQ(monitor.CountOf(cmd::kIdentity), identifies);
}

// The port is refused before any connection is attempted, so the monitor never receives a frame.
TEST_F(CommOkFixture, IpPortAbove65535IsRefused) {
  CommDialogValues v = Lan("5");
  v.ipPortText = "65536";
  EXPECT_EQ(ApplyCommSettings(s, store, v), CommApplyResult::FocusIpPort);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, "IP Port Number Error");
  EXPECT_EQ(ui.boxes[0].text, "IP Port Number must be less than 65535\r\r");
  EXPECT_EQ(ui.boxes[0].icon, Icon::Error);
  EXPECT_FALSE(s.tcp.IsOpen());
  EXPECT_TRUE(monitor.frames.isEmpty());
}

// A non-numeric serial port gets FocusPort, and the session's connection type stays serial.
TEST_F(ShellFixture, SerialPortTextMustBeANumber) {
  CommDialogValues v;
  v.portText = "abc";
  v.rxTimeoutText = "5";
  EXPECT_EQ(ApplyCommSettings(s, store, v), CommApplyResult::FocusPort);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, "COM Port Number Error");
  EXPECT_EQ(ui.boxes[0].text, "Port Number must be a valid number");
  EXPECT_EQ(s.ConnectionType, kConnectionSerial);
}

// A port that cannot be opened gets the open error box; the session keeps port 2 and nothing is
// written to the store.
TEST_F(ShellFixture, SerialPortThatDoesNotExistKeepsTheOldPort) {
  s.PortName = PortNameFromNumber(2);
  CommDialogValues v;
  v.portText = "49";  // no such device on any system this runs on
  v.rxTimeoutText = "5";
  EXPECT_EQ(ApplyCommSettings(s, store, v), CommApplyResult::FocusPort);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, "COM Port Open Error");
  EXPECT_EQ(ui.boxes[0].text,
            "Port number is not valid.\r\nCheck that port number is a valid Comm port on your "
            "system.");
  EXPECT_EQ(s.PortName, PortNameFromNumber(2));
  EXPECT_FALSE(store.Has("port", "portnum"));
}

// Opens the link directly and sends a settings byte. The monitor's last frame must be option 7
// carrying that byte, followed by one confirmation box, and the busy count must return to 0.
TEST_F(CommOkFixture, NewPortSettingsGoToTheMonitorAsOptionSeven) {
  s.ConnectionType = kConnectionTcp;
  s.IpAddress = "127.0.0.1";
  s.IpPort = monitor.Port();
  ASSERT_TRUE(OpenPort(s));
  ui.boxes.clear();
  EXPECT_TRUE(SendPortSettings(s, PortSettingsByte(0, 2, true)));
  ASSERT_FALSE(monitor.frames.isEmpty());
  EXPECT_EQ(monitor.frames.last(), BuildFrame(cmd::kSetOption, {7, 31}));
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].text, "New Port settings accepted by the monitor.");
  EXPECT_EQ(ui.busyDepth, 0);
}

}  // namespace
}  // namespace varno

// The simulator's command line and model presets.
#include "sim_options.h"

#include <gtest/gtest.h>

#include "app/model_table.h"

namespace varno::sim {
namespace {

// Tests for the simulator's command line parser and its model presets. Parse puts a program name
// in front of the arguments before calling ParseSimOptions, which treats the first entry as that
// name. The preset test checks each name against its family predicate and the four options it must
// set. The parse tests cover explicit flags overriding a preset, default values, rejected input
// reported through a non-empty Error, and --help.
ParseResult Parse(QStringList args, SimOptions* out) {
  args.prepend(QStringLiteral("varno-sim"));
  return ParseSimOptions(args, out);
}

TEST(SimPresets, EachPresetBelongsToItsFamily) {
  struct Expect {
    const char* Name;
    bool (*Family)(int);
  };
  const Expect expected[] = {
      {"mmu", MmuFamily},
      {"cmu", CmuFamily},
      {"cmu2", Cmu2Family},
      {"cm12", ConflictMonitorFamily},
      {"cm18", ConflictMonitorFamily},
      {"m210", ConflictMonitorFamily},
      {"small", SmallMonitorFamily},
      {"small3", SmallMonitorFamily},
  };
  // Requiring equal counts means a new preset cannot go unlisted here.
  ASSERT_EQ(ModelPresetNames().size(), static_cast<int>(std::size(expected)));
  for (const Expect& e : expected) {
    SimProfile p;
    ASSERT_TRUE(ModelPreset(QString::fromLatin1(e.Name), &p)) << e.Name;
    EXPECT_TRUE(e.Family(p.ModelCode)) << e.Name;
    EXPECT_FALSE(p.MonitorName.isEmpty()) << e.Name;
    // Every preset must set options 4, 5, 11 and 12.
    EXPECT_EQ(p.Options.count(4) + p.Options.count(5) + p.Options.count(11) + p.Options.count(12),
              4u)
        << e.Name;
  }
  SimProfile p;
  EXPECT_FALSE(ModelPreset(QStringLiteral("tsx"), &p));
  // The 18-channel preset is of the generation whose name reply carries the full ID.
  ASSERT_TRUE(ModelPreset(QStringLiteral("cm18"), &p));
  EXPECT_EQ(NameLength(p.ModelCode, p.FirmwareVersion), 42);
}

TEST(SimOptionsParse, ExplicitValuesOverrideThePreset) {
  SimOptions o;
  const ParseResult r =
      Parse({"--pty",    "/tmp/link",      "--model",  "cm18",         "--fw-version",
             "0x40",     "--comm-version", "50",       "--monitor-id", "99999999",
             "--name",   "ELM & OAK",      "--option", "4=49",         "--option",
             "12=0x10",  "--bad-checksum", "0",        "--silent",     "--close-after",
             "3",        "--drip-ms",      "5",        "--trace",      "/tmp/t.txt",
             "--verbose"},
            &o);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(o.Profile.ModelCode, 7);
  EXPECT_EQ(o.Profile.FirmwareVersion, 0x40);
  EXPECT_EQ(o.Profile.CommVersion, 50);
  EXPECT_EQ(o.Profile.MonitorId, 99999999u);
  EXPECT_EQ(o.Profile.MonitorName, "ELM & OAK");
  EXPECT_EQ(o.Profile.Options.at(4), 49);
  EXPECT_EQ(o.Profile.Options.at(12), 0x10);
  EXPECT_EQ(o.Faults.BadChecksumReplies, 0);
  EXPECT_TRUE(o.Faults.Silent);
  EXPECT_EQ(o.Session.CloseAfter, 3);
  EXPECT_EQ(o.Session.DripMs, 5);
  EXPECT_EQ(o.Session.TraceFile, "/tmp/t.txt");
  EXPECT_TRUE(o.Session.Verbose);
  EXPECT_EQ(o.PtyLink, "/tmp/link");
  // -1 for the port and bulk count and 0 for the baud rate are the values the parser leaves for
  // "not given".
  EXPECT_EQ(o.TcpPort, -1);
  EXPECT_EQ(o.Profile.BulkRecords, -1);
  EXPECT_EQ(o.Session.Baud, 0);
}

TEST(SimOptionsParse, PacingAndBulkLog) {
  SimOptions o;
  // The --settings string fixes the frame at 10 bits per byte (start, 8 data, stop, no parity),
  // while the rate still comes from --baud. "none" clears the monitor ID.
  ASSERT_TRUE(Parse({"--tcp", "0", "--baud", "19200", "--settings", "9600,N,8,1", "--bulk-records",
                     "255", "--bulk-record-len", "275", "--monitor-id", "none"},
                    &o)
                  .Error.isEmpty());
  EXPECT_EQ(o.TcpPort, 0);
  EXPECT_EQ(o.ListenAddress, "127.0.0.1");
  EXPECT_EQ(o.Session.Baud, 19200);
  EXPECT_EQ(o.Session.BitsPerByte, 10);
  EXPECT_EQ(o.Profile.BulkRecords, 255);
  EXPECT_EQ(o.Profile.BulkRecordLength, 275);
  EXPECT_FALSE(o.Profile.MonitorId.has_value());

  SimOptions d;
  ASSERT_TRUE(Parse({"--tcp", "5000", "--baud", "9600"}, &d).Error.isEmpty());
  // Even parity adds one bit, giving 11.
  EXPECT_EQ(d.Session.BitsPerByte, 11);  // 9600,E,8,1 unless told otherwise
  EXPECT_EQ(d.Profile.ModelCode, 10);    // mmu unless told otherwise
}

TEST(SimOptionsParse, RejectsBadInput) {
  // The rejected inputs are: no transport; both transports at once; a port above 65535 or not a
  // number; an unknown preset; a model code or option value above a byte; a negative ID; an option
  // without "="; an unknown parity letter; a baud rate of 0; more than 255 records; a record
  // length of 0; an unknown flag; and a stray positional argument.
  const QStringList bad[] = {
      {},
      {"--tcp", "1", "--pty", "/tmp/x"},
      {"--tcp", "65536"},
      {"--tcp", "x"},
      {"--tcp", "0", "--model", "tsx"},
      {"--tcp", "0", "--model-code", "256"},
      {"--tcp", "0", "--monitor-id", "-1"},
      {"--tcp", "0", "--option", "4"},
      {"--tcp", "0", "--option", "4=300"},
      {"--tcp", "0", "--settings", "9600,Q,8,1"},
      {"--tcp", "0", "--baud", "0"},
      {"--tcp", "0", "--bulk-records", "256"},
      {"--tcp", "0", "--bulk-record-len", "0"},
      {"--tcp", "0", "--no-such-option"},
      {"--tcp", "0", "extra"},
  };
  for (const QStringList& args : bad) {
    SimOptions o;
    EXPECT_FALSE(Parse(args, &o).Error.isEmpty()) << args.join(' ').toStdString();
  }
  SimOptions o;
  // --help sets HelpRequested even with no transport given.
  EXPECT_TRUE(Parse({"--help"}, &o).HelpRequested);
  EXPECT_TRUE(SimHelpText().contains("--bad-checksum"));
}

}  // namespace
}  // namespace varno::sim

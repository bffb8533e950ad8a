// Identification of the monitor from its response headers and name replies.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/helpers.h"
#include "app/identity.h"
#include "app/session.h"
#include "fake_transport.h"
#include "link/frame.h"
#include "scripted_ui.h"

namespace varno {
namespace {

using test::FakeTransport;
using test::ResponseFrame;
using test::ScriptedReply;
using test::ScriptedUi;

// A monitor that answers the identity, name, user-name and option commands.
struct FakeMonitor {
  // ParseIdentity reads back these defaults in the first test, and the identity name and
  // about-text tests also depend on them.
  int comm = 56, model = 10, fwType = 48, fwVersion = 0x60;
  qint64 id = 1234;  // the full ID; the header carries its low 16 bits
  QByteArray name = "MAIN ST & 1ST AVE";
  QByteArray user = "CITY TRAFFIC";
  // Each option number n answers 0x10 + n, so the about text can be checked against the option it
  // asked for.
  int option(int n) const { return 0x10 + n; }

  QByteArray Header(int code) const {
    return ResponseFrame(code, comm, model, fwType, fwVersion, static_cast<int>(id & 0xFFFF));
  }
  QByteArray Frame(int code, const QByteArray& payload) const {
    return ResponseFrame(code, comm, model, fwType, fwVersion, static_cast<int>(id & 0xFFFF),
                         payload);
  }
  ScriptedReply Answer(const QByteArray& command) const {
    // The command code is at byte 1 of the sent frame; any other command gets an empty reply.
    const int code = Byte(command, 1);
    if (code == cmd::kIdentity) return {Header(code)};
    // The option reply is a zero byte followed by the value of the option number taken from
    // command byte 2.
    if (code == cmd::kGetOption) return {Frame(code, QByteArray(1, '\0') + char(option(Byte(command, 2))))};
    if (code == cmd::kGetUserName) return {Frame(code, Padded(user, 40))};
    if (code == cmd::kGetName) {
      // The name length depends on model and firmware version; the 42-byte case has its own frame
      // layout.
      const int length = NameLength(model, fwVersion);
      if (length == 42) {
        // The 32-bit ID replaces header bytes 6 and 7 and runs on into the payload.
        QByteArray f = ResponseFrame(code, comm, model, fwType, fwVersion, 0, Padded(name, 40, ' '));
        // The checksum is dropped and the low two ID bytes written into header bytes 5 and 6, then
        // two more inserted; e.g. 70000 is 0x00011170, giving 0x70, 0x11, 0x01, 0x00.
        f.chop(1);
        f[5] = char(id & 0xFF);
        f[6] = char((id >> 8) & 0xFF);
        f.insert(7, char((id >> 16) & 0xFF));
        f.insert(8, char((id >> 24) & 0xFF));
        // The checksum is recomputed over the frame that grew by two bytes.
        f.append(char(ChecksumByte(f)));
        return {f};
      }
      return {Frame(code, Padded(name, length))};
    }
    return {};
  }
  static QByteArray Padded(const QByteArray& text, int length, char pad = '\0') {
    // Text is cut to length, then padded; e.g. "CITY TRAFFIC" padded to 40 gets 28 pad bytes.
    return text.left(length) + QByteArray(length - std::min<int>(length, text.size()), pad);
  }
};

class IdentityTest : public ::testing::Test {
 protected:
  IdentityTest() : session(ui) {
    // A 50 ms receive timeout keeps exchanges without an answer short in tests.
    session.link.SetTransport(&transport);
    session.link.RxTimeoutMs = 50;
    // Every sent frame is answered by the fixture's current monitor, so a test can change the
    // monitor between parses.
    transport.responder = [this](const QByteArray& c) { return monitor.Answer(c); };
    QObject::connect(&session, &Session::CaptionChanged, [this](const QString& c) { caption = c; });
  }
  // Parses a fresh identity reply as every exchange does.
  void Parse(bool skipNames = false) {
    QByteArray rx = monitor.Header(cmd::kIdentity);
    const QByteArray before = rx;
    // The check after the call holds ParseIdentity to leaving the response bytes unchanged.
    ParseIdentity(session, rx, 2, skipNames);
    EXPECT_EQ(rx, before);
  }
  QList<int> SentCodes() const {
    QList<int> codes;
    // Each sent frame's command code is collected so a test can compare the requests in order.
    for (const auto& f : transport.sent) codes.append(Byte(f, 1));
    return codes;
  }

  ScriptedUi ui;
  Session session;
  FakeTransport transport;
  FakeMonitor monitor;
  QString caption;
};

TEST_F(IdentityTest, MmuHeaderFillsTheRecordAndFetchesTheName) {
  Parse();
  const MonitorIdentity& id = session.identity;
  EXPECT_EQ(id.CommVersion, 56);
  EXPECT_EQ(id.ModelCode, 10);
  EXPECT_EQ(id.FirmwareType, 48);
  EXPECT_EQ(id.FirmwareVersion, 0x60);
  EXPECT_EQ(id.MonitorId, 1234);
  EXPECT_TRUE(id.MonitorIdValid);
  EXPECT_EQ(id.MonitorName, "MAIN ST & 1ST AVE");
  EXPECT_TRUE(id.VoltScaleDouble);
  EXPECT_EQ(caption, "Varno - Monitor ID #1234");
  // The first parse sends exactly one name request and shows no message box.
  EXPECT_EQ(SentCodes(), QList<int>{cmd::kGetName});
  EXPECT_TRUE(ui.boxes.isEmpty());

  // The same monitor again: no name request.
  transport.sent.clear();
  // Parsing the same monitor again sends nothing, because the name is not fetched twice.
  Parse();
  EXPECT_TRUE(transport.sent.isEmpty());
}

TEST_F(IdentityTest, UnassignedIdIsReportedOnEveryParse) {
  // This header ID is treated as unassigned: ID 0, not valid, and the warning is shown on each of
  // the two passes.
  monitor.id = 0xFFFE;
  for (int pass = 0; pass < 2; ++pass) {
    Parse();
    EXPECT_EQ(session.identity.MonitorId, 0);
    EXPECT_FALSE(session.identity.MonitorIdValid);
    EXPECT_EQ(caption, "Varno - Monitor ID #0");
  }
  ASSERT_EQ(ui.boxes.size(), 2);
  EXPECT_EQ(ui.boxes[0].title, "Monitor ID Error");
  EXPECT_EQ(ui.boxes[0].text, "The monitor has not had a valid ID# assigned");
  EXPECT_EQ(ui.boxes[0].icon, Icon::Warning);
}

TEST_F(IdentityTest, ConflictMonitorWithThirtyTwoBitId) {
  // The test relies on this model taking the name reply that carries the full ID, since only that
  // reply can restore 70000 from the 16-bit header value.
  monitor.model = 3;
  monitor.comm = 55;
  monitor.fwVersion = 0x50;
  monitor.id = 70000;  // the header carries 4464
  Parse();
  EXPECT_EQ(session.identity.MonitorId, 70000);
  EXPECT_TRUE(session.identity.MonitorIdValid);
  EXPECT_EQ(session.identity.MonitorName, "MAIN ST & 1ST AVE");
  EXPECT_EQ(SentCodes(), QList<int>{cmd::kGetName});
  // The full ID comes with the name reply alone; no extra frame is sent for it.
  EXPECT_EQ(transport.sent.size(), 1);

  transport.sent.clear();
  Parse();
  EXPECT_EQ(session.identity.MonitorId, 70000);
  EXPECT_TRUE(transport.sent.isEmpty());
}

TEST_F(IdentityTest, ThirtyTwoBitIdOutOfRange) {
  monitor.model = 8;
  monitor.comm = 55;
  monitor.fwVersion = 0x50;

  // The message box appears for this ID on the first parse only in this test.
  monitor.id = 0x06000001;  // top byte above 5: no valid ID
  Parse();
  EXPECT_EQ(session.identity.MonitorId, 0);
  EXPECT_FALSE(session.identity.MonitorIdValid);
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, "Monitor ID Error");

  monitor.id = 0x05FFFFFF;  // 100663295: above 99999999, ignored without a message
  Parse();
  EXPECT_FALSE(session.identity.MonitorIdValid);
  // Only inequality is checked, so the test does not fix which ID remains after an ignored value.
  EXPECT_NE(session.identity.MonitorId, 0x05FFFFFF);
  // The ignored value adds no second box.
  EXPECT_EQ(ui.boxes.size(), 1);
}

TEST_F(IdentityTest, NameRequestLengthsByModel) {
  struct Case {
    int model, fwVersion, comm;
    int expectedSends;  // name request (and user name)
    int nameLength;
  };
  // expectedSends is 0 for no name request, 1 for the name only, and 2 for name and user name.
  const Case cases[] = {
      {26, 0x20, 56, 0, 0},   // the 3-channel monitor has no name
      {54, 0x20, 60, 1, 30},  // the very-high-voltage CMU2 uses the short name
      {10, 0x20, 56, 1, 30},
      {50, 0x20, 60, 1, 40},
      {40, 0x20, 52, 2, 40},  // CMU: user name too from comm version 52
      {40, 0x20, 51, 1, 40},
      {7, 0x20, 55, 1, 42},
      {10, 0x20, 38, 0, 0},   // too old a protocol for names
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    ScriptedUi caseUi;
    // A fresh session per case keeps one case's stored identity from suppressing the next case's
    // name request.
    Session s(caseUi);
    FakeTransport t;
    s.link.SetTransport(&t);
    s.link.RxTimeoutMs = 50;
    FakeMonitor m = monitor;
    m.model = c.model;
    m.fwVersion = c.fwVersion;
    m.comm = c.comm;
    int expectedLength = 0;
    // expectedLength stays 0 unless a name request is seen, which the cases with no name rely on.
    t.responder = [&](const QByteArray& command) {
      if (Byte(command, 1) == cmd::kGetName) expectedLength = NameLength(m.model, m.fwVersion);
      return m.Answer(command);
    };
    QByteArray rx = m.Header(cmd::kIdentity);
    ParseIdentity(s, rx);
    EXPECT_EQ(t.sent.size(), c.expectedSends);
    if (c.nameLength) EXPECT_EQ(expectedLength, c.nameLength);
    if (c.expectedSends == 2) EXPECT_EQ(s.identity.UserName, "CITY TRAFFIC");
    if (c.expectedSends > 0) EXPECT_EQ(s.identity.MonitorName, "MAIN ST & 1ST AVE");
  }
}

TEST_F(IdentityTest, SkipNamesNeverSends) {
  // Skipping names still fills the header fields.
  Parse(/*skipNames=*/true);
  EXPECT_EQ(session.identity.MonitorId, 1234);
  EXPECT_TRUE(transport.sent.isEmpty());
}

TEST_F(IdentityTest, NewerProtocolWarnsOncePerRun) {
  monitor.comm = 56;
  Parse();
  EXPECT_TRUE(ui.boxes.isEmpty());
  monitor.comm = 57;
  // A higher comm version warns on the first parse only; the repeated parse adds no box.
  Parse();
  Parse();
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, "Varno Version Update");
  // Message lines end in CRLF, which the prefix check includes.
  EXPECT_TRUE(ui.boxes[0].text.startsWith(
      "The monitor is reporting a Monitor Comm Version higher than this current install of "
      "Varno (v4.5) supports.\r\n\r\n"));
}

TEST_F(IdentityTest, DerivedFlags) {
  struct Case {
    int model, fwType, fwVersion, comm;
    bool dbl, quarter, dc, noTimes, byParts;
  };
  // DeriveFlags works on the record alone, so these cases need no transport.
  const Case cases[] = {
      {10, 48, 0x20, 56, true, false, false, false, false},
      {10, 84, 0x61, 56, true, false, false, false, true},   // type above 72
      {42, 48, 0x20, 56, false, true, true, false, false},   // DC model clears double scale
      {30, 56, 0x20, 56, false, true, true, false, false},
      {0, 0, 0x50, 55, false, false, false, true, true},
      {26, 0, 0x10, 56, false, false, false, true, false},
      {11, 0, 0x70, 52, false, false, false, false, true},
      {11, 0, 0x70, 51, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    MonitorIdentity id;
    id.ModelCode = c.model;
    id.FirmwareType = c.fwType;
    id.FirmwareVersion = c.fwVersion;
    id.CommVersion = c.comm;
    DeriveFlags(id);
    SCOPED_TRACE(::testing::Message() << "model " << c.model << " type " << c.fwType);
    EXPECT_EQ(id.VoltScaleDouble, c.dbl);
    EXPECT_EQ(id.VoltScaleQuarter, c.quarter);
    EXPECT_EQ(id.DcMainSupply, c.dc);
    EXPECT_EQ(id.NoEventTimes, c.noTimes);
    EXPECT_EQ(id.SequenceByParts, c.byParts);
  }
}

TEST_F(IdentityTest, AboutMonitorLinesByModel) {
  struct Case {
    int model, fwVersion, comm;
    int lines;
  };
  const Case cases[] = {
      {40, 0x20, 52, 5},  // CMU: no co-processor lines
      {10, 0x20, 56, 7},  // MMU: Mesra lines
      {10, 0x60, 56, 9},  // newer MMU: 24 V logic lines too
      {26, 0x10, 56, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    monitor.model = c.model;
    monitor.fwVersion = c.fwVersion;
    monitor.comm = c.comm;
    const auto text = AboutMonitorText(session);
    ASSERT_TRUE(text.has_value());
    const QStringList lines = text->split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), c.lines) << text->toStdString();
    EXPECT_EQ(lines[0], "Kelt Model " + ModelDisplayName(c.model, c.fwVersion));
    EXPECT_EQ(lines[1], "Monitor ID# 1234");
    // Firmware type 48 is written in hexadecimal, as "30".
    EXPECT_EQ(lines[2], "Monitor Firmware Type 30");
    EXPECT_EQ(lines[3], "Monitor Firmware Version " + VersionText(c.fwVersion));
    if (c.lines >= 7) {
      EXPECT_EQ(lines[5], "Mesra Firmware Type 14");     // option 4 = 0x14
      EXPECT_EQ(lines[6], "Mesra Firmware Version 1.5");  // option 5 = 0x15
    }
    if (c.lines == 9) {
      EXPECT_EQ(lines[7], "24VLogic Firmware Type 111");   // 0x1B
      EXPECT_EQ(lines[8], "24VLogic Firmware Version 1.12");
    }
  }
}

TEST_F(IdentityTest, AboutMonitorEndsSilentlyWhenNobodyAnswers) {
  // With no responder the exchange times out, and the Cancel answer to the timeout box ends the
  // request without a result.
  transport.responder = nullptr;
  ui.answers = {Answer::Cancel};
  EXPECT_FALSE(AboutMonitorText(session).has_value());
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].text, "Rx Timeout Error");
}

TEST_F(IdentityTest, GetMonitorIdText) {
  monitor.model = 40;
  monitor.comm = 52;
  // With true, the text is shown as a result box; with false and a text pointer, it comes back to
  // the caller and the result count stays 1.
  EXPECT_TRUE(GetMonitorID(session, true));
  ASSERT_EQ(ui.results.size(), 1);
  EXPECT_EQ(ui.results[0].title, "Monitor ID");
  EXPECT_EQ(ui.results[0].text,
            "Monitor ID # 1234\r\nMonitor Name: MAIN ST & 1ST AVE\r\nUser Name: CITY TRAFFIC");

  monitor.model = 10;
  monitor.name.clear();
  QString text;
  EXPECT_TRUE(GetMonitorID(session, false, &text));
  EXPECT_EQ(text, "Monitor ID # 1234\r\nMonitor Name: <none>");
  EXPECT_EQ(ui.results.size(), 1);
}

}  // namespace
}  // namespace varno

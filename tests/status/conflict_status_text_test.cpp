// The conflict monitors' report text and window layout.
#include <gtest/gtest.h>

#include <QStringList>

#include "conflict_status_fixture.h"
#include "status/conflict_status_layout.h"
#include "status/status_text.h"

namespace varno {
namespace {

using namespace test::conflict;

// --- report text ---

TEST(ConflictStatusText, ReportLinesPerStyle) {
  // Pins an explicit en_US locale so the 12-hour time and the long date format are fixed.
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  Monitor m210(S::Model210, 45);
  // The channel bitmap 0x0005 sets bits 0 and 2, which gives channels 1 and 3 in the "Fault
  // Channels" line.
  SetFault(m210.rx, 3, 0x0005, false);
  // A two-byte big-endian value of 1 at 17 turns on channel 1's red lamp. Byte 46 is channel 1's
  // red voltage (47 - 1, as in the window fixture), which gives the "118" in the first table row.
  m210.rx.SetBig(17, 0x0001, 2).Set(46, 118);
  const QStringList lines =
      FormatConflictStatusText(m210.Decode(), StatusCaption(1234), us).split(u'\n');
  // Checks only the first eight lines of the header, in order. The MC Coil line and the channel
  // table are found by content further down.
  EXPECT_EQ(lines.mid(0, 8),
            QStringList({"Monitor Status - Monitor ID# 1234", "Fault: Conflict Fault",
                         "Fault Channels: 1,3", "Time: 10:15:30 AM", "Date: Tuesday, March 5, 2024",
                         "AC Line: 120 Vrms", "Frequency: 60 Hz", "Temperature: 72 F"}));
  EXPECT_TRUE(lines.contains(QStringLiteral("MC Coil (EE): Auto")));
  // The table is located by its header rather than by a fixed index, because the number of header
  // lines varies by style and fault.
  const int table = lines.indexOf(QStringLiteral("Ch  R Y G   Red  Yel  Grn  RP"));
  ASSERT_GT(table, 0);
  EXPECT_EQ(lines[table + 1], QStringLiteral(" 1  R . .   118    0    0  -"));
  // The header line, 16 channel rows, and the empty piece that split() leaves after the final
  // newline.
  EXPECT_EQ(lines.size(), table + 1 + 16 + 1);

  // The diagnostic fault hides the clock; the short status has no frequency, no voltages.
  Monitor diag(S::Model210, 45);
  // Fault code 8 with value 1670 selects the diagnostic text. The whole block is matched as one
  // string, so the Time and Date lines must be absent between Fault Channels and AC Line.
  SetFault(diag.rx, 8, 1670, false);
  const QString d = FormatConflictStatusText(diag.Decode(), StatusCaption(1), QLocale::c());
  EXPECT_TRUE(d.contains(QStringLiteral(
      "\nFault: Diagnostic Fault\nFault Status: (Mesra comm error)\nFault Channels: none\nAC "
      "Line: 120 Vrms\n")));

  Monitor s(S::Short, 36);
  // For the short style, the last argument set to true is what produces the "with previous WDT
  // Error Status" line.
  SetFault(s.rx, 0, 0, true);
  const QString t = FormatConflictStatusText(s.Decode(), StatusCaption(1), QLocale::c());
  EXPECT_TRUE(t.contains(QStringLiteral("\nFault Status: with previous WDT Error Status\n")));
  EXPECT_FALSE(t.contains(QStringLiteral("Frequency")));
  EXPECT_FALSE(t.contains(QStringLiteral("Voltage")));
  // The short table has only the lamp columns, and channel 1 shows all three lamps off.
  EXPECT_TRUE(t.contains(QStringLiteral("\nCh  R Y G\n 1  . . .\n")));

  // A monitor without event times: no clock lines.
  Monitor none(S::Model210, 45, 0);
  const QString n = FormatConflictStatusText(none.Decode(), StatusCaption(1), QLocale::c());
  EXPECT_FALSE(n.contains(QStringLiteral("\nTime: ")));
}

// --- layout ---

void ExpectInsideAndApart(const StatusLayout& l) {
  // The window's own rectangle, anchored at the origin, is what every text rectangle must fit
  // inside.
  const QRectF all(QPointF(0, 0), l.size);
  for (const LayoutText& a : l.texts) {
    EXPECT_TRUE(all.contains(a.rect)) << a.name.toStdString();
    // Unboxed texts (labels) may overlap; only boxed value fields are checked against each other.
    if (!a.boxed) continue;
    for (const LayoutText& b : l.texts) {
      // Identity is checked by address so that an element is not compared with itself. Each pair
      // is therefore tested twice, once from each side.
      if (&a == &b || !b.boxed) continue;
      EXPECT_FALSE(a.rect.intersects(b.rect)) << a.name.toStdString();
    }
  }
}

TEST(ConflictStatusLayout, FollowsTheStyle) {
  Monitor orval(S::Orval, 55);
  // Bit 17 of the three-byte channel map (0x020000) is channel 18. This makes the last Orval
  // channel the alerted one.
  SetFault(orval.rx, 15, 0x020000, false);
  // Bit 0 of the three-byte field at 89 gives channel 1 the red circle counted in the symbols
  // below.
  orval.rx.SetBig(89, 0x000001, 3);
  const StatusLayout lo = LayoutConflictStatus(orval.Decode());
  // Eighteen channels with three lamps each.
  EXPECT_EQ(lo.lamps.size(), 18u * 3);
  EXPECT_TRUE(lo.Text("lblCh18")->alert);
  EXPECT_TRUE(lo.Text("txtRChVolt18"));
  EXPECT_TRUE(lo.Text("txtFaultStatus"));
  EXPECT_TRUE(lo.Text("txt24VDC"));
  EXPECT_TRUE(lo.Frame("fraLegend"));
  EXPECT_EQ(lo.Frame("fraLegend")->title, QStringLiteral("Symbol Legend"));
  EXPECT_EQ(lo.symbols.size(), 2u);  // channel 1's red circle and the legend's
  EXPECT_TRUE(lo.pictureShown);
  ExpectInsideAndApart(lo);

  // With the third constructor argument set to 3, all 18 channel labels remain, but channel 17
  // gets no red voltage box.
  Monitor narrow(S::Orval, 55, 3);
  const StatusLayout ln = LayoutConflictStatus(narrow.Decode());
  EXPECT_TRUE(ln.Text("lblCh18"));
  EXPECT_FALSE(ln.Text("txtRChVolt17"));

  // The fourth argument, 49, is what changes the red-enable label to the 48 V DC wording checked
  // below.
  Monitor m210(S::Model210, 45, 3, 49);
  const StatusLayout l2 = LayoutConflictStatus(m210.Decode());
  EXPECT_FALSE(l2.Text("txtFaultStatus"));  // shown only when it has something to say
  EXPECT_EQ(l2.Text("lblRedEnable")->text, QStringLiteral("48Vdc Signal Bus"));
  EXPECT_FALSE(l2.pictureShown);
  ExpectInsideAndApart(l2);

  Monitor s(S::Short, 36);
  SetFault(s.rx, 0, 0, true);
  const StatusLayout ls = LayoutConflictStatus(s.Decode());
  EXPECT_EQ(ls.Frame("fraChannels")->title, QStringLiteral("Channel Status"));
  EXPECT_FALSE(ls.Text("txtRChVolt1"));
  EXPECT_FALSE(ls.Text("txtRedEnableVolt"));
  EXPECT_EQ(ls.Text("lblFaultStatus")->text, QStringLiteral("with previous WDT Error Status"));
  // The short window drops the voltage boxes, so it must come out shorter than the full Orval
  // window.
  EXPECT_LT(ls.size.height(), lo.size.height());
  ExpectInsideAndApart(ls);
}

TEST(ConflictStatusLayout, BlankWindowsShowNothing) {
  // Each style's blank layout is checked: no picture, every boxed value empty, every lamp off.
  // Unboxed captions may still hold text.
  for (S style : {S::Model210, S::Orval, S::Short}) {
    const StatusLayout l = BlankConflictStatusLayout(style);
    EXPECT_FALSE(l.pictureShown);
    for (const LayoutText& t : l.texts) {
      if (!t.boxed) continue;
      EXPECT_TRUE(t.text.isEmpty()) << t.name.toStdString();
    }
    for (const LayoutLamp& lamp : l.lamps) EXPECT_FALSE(lamp.on);
  }
}

}  // namespace
}  // namespace varno

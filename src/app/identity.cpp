/*
 * Reads the connected monitor's identity from the header that each reply carries and keeps it in
 * the session's MonitorIdentity. ParseIdentity decodes the header and decides whether the ID is
 * valid or belongs to another monitor. When it is another monitor, ParseIdentity calls
 * RequestNames to fetch the names and, for some models, the full ID. Those name exchanges
 * overwrite the link's RxBuffer, so the header is copied first and restored afterwards.
 * GetMonitorID and AboutMonitorText build display text from the same fields after a fresh identity
 * exchange, and GetOption reads single option bytes through ExchangeAndIdentify.
 */
#include "app/identity.h"

#include "app/helpers.h"
#include "app/session.h"
#include "app/text_codec.h"
#include "link/frame.h"

namespace varno {

namespace {

// The run-time's Trim: spaces only.
QString TrimSpaces(const QString& s) {
  // Only the space character is stripped, from both ends; tabs and other whitespace stay. "  AB  "
  // gives "AB", and a string of spaces gives an empty string.
  int b = 0, e = s.size();
  while (b < e && s[b] == QLatin1Char(' ')) ++b;
  while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}

// `from` is 1-based: Field(reply, 8, 40, ...) takes the 40 bytes at 0-based indices 7 to 46, or
// fewer if the reply is shorter. With cutAtNul, "AB\0CD" becomes "AB".
QByteArray Field(const QByteArray& reply, int from, int length, bool cutAtNul) {
  QByteArray f = reply.mid(from - 1, length);
  if (cutAtNul) {
    const int nul = f.indexOf('\0');
    if (nul >= 0) f.truncate(nul);
  }
  return f;
}

// A NUL never belongs to a name: monitors pad with NULs or spaces, and a NUL shown in a box or
// written into a report would hide or garble what follows, so every name ends at its first NUL.
QString NameField(const QByteArray& reply, int from, int length) {
  // The cut comes before decoding and trimming, so space padding in front of the first NUL is
  // removed as well.
  return TrimSpaces(FromCp1252(Field(reply, from, length, true)));
}

// Clears the ID and both names before the warning, so nothing from the previous monitor stays on
// show. An ID of 0 also differs from any nonzero previous ID.
void MonitorIdError(Session& s) {
  s.identity.MonitorId = 0;
  s.identity.MonitorName.clear();
  s.identity.UserName.clear();
  s.identity.MonitorIdValid = false;
  s.ui.Message(QStringLiteral("Monitor ID Error"),
               QStringLiteral("The monitor has not had a valid ID# assigned"), Icon::Warning,
               Buttons::Ok);
}

// Firmware 79 gives false and 80 gives true, and only for models inside ConflictMonitorFamily.
bool NewGenerationConflictMonitor(const MonitorIdentity& id) {
  return ConflictMonitorFamily(id.ModelCode) && id.FirmwareVersion > 79;
}

// The names of a monitor that has just answered with another ID.
void RequestNames(Session& s, int start) {
  MonitorIdentity& id = s.identity;
  // Cleared first, so a skipped or unanswered request leaves the names empty instead of keeping
  // the previous monitor's.
  id.MonitorName.clear();
  id.UserName.clear();
  s.link.RetriesLeft = 2;
  // Model code 26 gets no name request, so its names stay empty.
  if (id.ModelCode == 26) return;
  const int length = NameLength(id.ModelCode, id.FirmwareVersion);
  // The expected reply is the name length plus 8 header bytes. With no answer, the ID stays as
  // ParseIdentity set it.
  if (!s.link.Exchange(BuildFrame(cmd::kGetName), length + 8, 0)) return;
  // Copied because the user-name exchange below replaces RxBuffer.
  const QByteArray reply = s.link.RxBuffer;
  const int m = id.ModelCode;
  if (CmuFamily(m)) {
    id.MonitorName = NameField(reply, 8, 40);
    // The user name needs comm version 52 or later and its own 48-byte reply, with the name at
    // positions 8 to 47.
    if (id.CommVersion >= 52 && s.link.Exchange(BuildFrame(cmd::kGetUserName), 48, 0))
      id.UserName = NameField(s.link.RxBuffer, 8, 40);
  } else if (m >= 0 && m <= 6 && id.FirmwareVersion < 80) {
    id.MonitorName = NameField(reply, 8, 30);
  } else if ((m >= 7 && m <= 9) || (m >= 0 && m <= 6 && id.FirmwareVersion > 79)) {
    // In this layout the name starts two bytes later, at position 10.
    id.MonitorName = NameField(reply, 10, 40);
    // A top byte above 5 gives at least 6 << 24 = 100663296, more than eight decimal digits, so it
    // is treated as no ID assigned.
    if (Byte(reply, start + 7) > 5) {
      MonitorIdError(s);
      return;
    }
    // The four bytes are combined little-endian; the low two sit where the header carried its
    // 16-bit ID.
    const qint64 full = static_cast<qint64>(Byte(reply, start + 4)) |
                        (static_cast<qint64>(Byte(reply, start + 5)) << 8) |
                        (static_cast<qint64>(Byte(reply, start + 6)) << 16) |
                        (static_cast<qint64>(Byte(reply, start + 7)) << 24);
    // A top byte of 5 can still be too large: bytes 00 E1 F5 05 give 100000000. That value is
    // refused here without the warning box, leaving the ID that ParseIdentity stored, which is
    // still invalid.
    if (full <= 99999999) {
      id.MonitorId = full;
      id.MonitorIdValid = true;
    }
  } else {
    id.MonitorName = NameField(reply, 8, length);
  }
}

}  // namespace

void ParseIdentity(Session& s, QByteArray& response, int start, bool skipNames) {
  // When `response` is the link's RxBuffer, the name exchanges below overwrite it. The copy keeps
  // the header, and the restore at the end hands callers such as GetOption their original reply.
  const QByteArray copy = response;
  MonitorIdentity& id = s.identity;
  id.FirmwareType = Byte(copy, start + 2);
  id.FirmwareVersion = Byte(copy, start + 3);
  id.CommVersion = Byte(copy, start);
  id.ModelCode = Byte(copy, start + 1);
  const qint64 previous = id.MonitorId;

  // A 16-bit little-endian ID: bytes 0x39 then 0x30 give 0x3039 = 12345.
  const int headerId = Byte(copy, start + 4) | (Byte(copy, start + 5) << 8);
  if (NewGenerationConflictMonitor(id)) {
    // Only the low 16 bits travel in the header; another value means another monitor, whose
    // full ID the name request brings.
    if (headerId != (previous & 0xFFFF)) {
      // previous + 1 only makes the ID differ from previous, so the name request below runs; the
      // ID stays invalid until RequestNames reads the full value. With previous 70000 (low 16 bits
      // 4464), a header ID of 4464 changes nothing, while 5 gives 70001.
      id.MonitorId = previous + 1;
      id.MonitorIdValid = false;
    }
  } else if (headerId < 0xFFFE) {
    // Values up to 0xFFFD are the ID itself; 0xFFFE and 0xFFFF fall to the error below.
    id.MonitorId = headerId;
    id.MonitorIdValid = true;
  } else {
    MonitorIdError(s);
  }

  // Names are fetched only when the ID changed, the caller did not skip them and the comm version
  // is 39 or later. Repeated replies from the same monitor therefore cost no extra exchange.
  if (!skipNames && id.MonitorId != previous && id.CommVersion > 38) RequestNames(s, start);

  // These run after the name request, so they see the final ID, validity and names.
  DeriveFlags(id);
  s.AnnounceIdentity();
  const int highest = HighestCommVersion(id.ModelCode);
  // A zero from HighestCommVersion skips the version check.
  if (highest != 0) CheckCommVersion(s, highest);
  response = copy;
}

bool ExchangeAndIdentify(Session& s, const QByteArray& command, int headerLength,
                         int recordLength) {
  // Without an answer, the identity is untouched. Otherwise the header at the default offset 2 is
  // parsed, and names are fetched when the ID changed.
  if (!s.link.Exchange(command, headerLength, recordLength)) return false;
  ParseIdentity(s, s.link.RxBuffer);
  return true;
}

QString VersionWarningText() {
  return QStringLiteral(
             "The monitor is reporting a Monitor Comm Version higher than this current install "
             "of Varno (v") +
         ProgramVersionText() + QStringLiteral(") supports.") + QStringLiteral("\r\n\r\n") +
         QStringLiteral("Please check the Kelt web site for an updated version of Varno.");
}

bool CheckCommVersion(Session& s, int highest) {
  // With a highest version of 55, comm version 55 passes and 57 fails.
  if (highest >= s.identity.CommVersion) return true;
  // After the first warning, every later failure returns false silently for the rest of the
  // session.
  if (s.VersionWarningShown) return false;
  s.VersionWarningShown = true;
  s.ui.Message(QStringLiteral("Varno Version Update"), VersionWarningText(), Icon::Warning,
               Buttons::Ok);
  return false;
}

bool GetMonitorID(Session& s, bool displayMode, QString* textOut) {
  s.link.RetriesLeft = 2;
  if (!s.link.Exchange(BuildFrame(cmd::kIdentity), 8, 0)) return false;
  ParseIdentity(s, s.link.RxBuffer);
  MonitorIdentity& id = s.identity;
  // The text always starts with the ID, even when no name exchange follows or one gets no answer.
  QString text = QStringLiteral("Monitor ID #") + SignedNumberText(id.MonitorId);
  bool lastArrived = true;

  if (id.CommVersion >= 39) {
    const int m = id.ModelCode;
    const bool cmu = CmuFamily(m) || Cmu2Family(m);
    // For example, a ConflictMonitorFamily model with firmware 80 expects a 42-byte name, so it
    // asks for 50 bytes; other CMU models ask for 48 and the rest for 38.
    const int length = (ConflictMonitorFamily(m) && id.FirmwareVersion >= 80) ? 42 : cmu ? 40 : 30;
    lastArrived = s.link.Exchange(BuildFrame(cmd::kGetName), length + 8, 0);
    if (lastArrived) {
      const QByteArray reply = s.link.RxBuffer;
      QString name;
      if (ConflictMonitorFamily(m)) {
        // Older firmware keeps 30 bytes at position 8; from firmware 80 the name is 40 bytes at
        // position 10.
        name = id.FirmwareVersion < 80 ? NameField(reply, 8, 30)
                                       : NameField(reply, 10, 40);
      } else if (cmu) {
        name = NameField(reply, 8, 40);
      } else {
        name = NameField(reply, 8, 30);
      }
      id.MonitorName = name;
      text += QStringLiteral("\r\nMonitor Name: ") +
              (name.isEmpty() ? QStringLiteral("<none>") : name);
      // The user name is read only for the CMU families and only from comm version 52.
      if (cmu && id.CommVersion > 51) {
        lastArrived = s.link.Exchange(BuildFrame(cmd::kGetUserName), 48, 0);
        if (lastArrived) {
          const QString user = FromCp1252(Field(s.link.RxBuffer, 8, 40, true));
          id.UserName = TrimSpaces(user);
          text += QStringLiteral("\r\nUser Name: ") +
                  (user.isEmpty() ? QStringLiteral("<none>") : user);
        }
      }
    }
  }
  if (displayMode) s.ui.ShowResult(QStringLiteral("Monitor ID"), text);
  if (textOut) *textOut = text;
  // False when any attempted exchange got no answer, even if the ID itself arrived; the text is
  // still shown and handed out.
  return lastArrived;
}

std::optional<int> GetOption(Session& s, int option) {
  // The option number goes out as one byte followed by a zero byte, so option values above 255
  // lose their high bits.
  const QByteArray frame =
      BuildFrame(cmd::kGetOption, {static_cast<uint8_t>(option), static_cast<uint8_t>(0)});
  // The reply has 10 header bytes. Byte 9 is read after ParseIdentity restored RxBuffer, so it
  // comes from this option reply.
  if (!ExchangeAndIdentify(s, frame, 10, 0)) return std::nullopt;
  return Byte(s.link.RxBuffer, 9);
}

void ReadMesraVersions(Session& s) {
  // The version is requested only when the type arrived.
  const auto type = GetOption(s, 4);
  if (!type) return;
  s.identity.MesraFirmwareType = *type;
  if (const auto version = GetOption(s, 5)) s.identity.MesraFirmwareVersion = *version;
}

void GetV24PICVersion(Session& s) {
  const auto type = GetOption(s, 11);
  if (!type) return;
  s.identity.Logic24FirmwareType = *type;
  if (const auto version = GetOption(s, 12)) s.identity.Logic24FirmwareVersion = *version;
}

std::optional<QString> AboutMonitorText(Session& s) {
  if (!ExchangeAndIdentify(s, BuildFrame(cmd::kIdentity), 8, 0)) return std::nullopt;
  const MonitorIdentity& id = s.identity;
  const int m = id.ModelCode;
  // The option 4 and 5 versions are read for every model except 26 from comm version 39. They are
  // printed below only for a narrower set of models.
  if (id.CommVersion > 38 && m != 26) ReadMesraVersions(s);

  const QString eol = QStringLiteral("\r\n");
  QString text = QStringLiteral("Kelt Model ") + ModelDisplayName(m, id.FirmwareVersion) + eol;
  text += QStringLiteral("Monitor ID#") + SignedNumberText(id.MonitorId) + eol;
  text += QStringLiteral("Monitor Firmware Type ") + FirmwareTypeText(id.FirmwareType) + eol;
  text += QStringLiteral("Monitor Firmware Version ") + VersionText(id.FirmwareVersion) + eol;
  text += QStringLiteral("Monitor Comm Version ") + VersionText(id.CommVersion) + eol;
  if (m != 26 && !CmuFamily(m) && !Cmu2WithoutVeryHigh(m) && id.CommVersion > 38) {
    text += QStringLiteral("Mesra Firmware Type ") + FirmwareTypeText(id.MesraFirmwareType) + eol;
    text += QStringLiteral("Mesra Firmware Version ") + VersionText(id.MesraFirmwareVersion) + eol;
  }
  // The 24 V logic lines apply to ConflictMonitorFamily from firmware 80, and to the MMU family
  // and model codes 20–25 and 30–34 from firmware 96. The versions are read only from comm version
  // 54.
  const bool logic24 =
      (ConflictMonitorFamily(m) && id.FirmwareVersion >= 80) ||
      ((MmuFamily(m) || (m >= 20 && m <= 25) || (m >= 30 && m <= 34)) && id.FirmwareVersion >= 96);
  if (logic24 && id.CommVersion > 53) {
    GetV24PICVersion(s);
    text += QStringLiteral("24VLogic Firmware Type ") + FirmwareTypeText(id.Logic24FirmwareType) +
            eol;
    text += QStringLiteral("24VLogic Firmware Version ") +
            VersionText(id.Logic24FirmwareVersion) + eol;
  }
  return text;
}

}  // namespace varno

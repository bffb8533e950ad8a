// Identification of the connected monitor from every response header.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace varno {

class Session;

// Refreshes the session's MonitorIdentity from the header at `start` (always 2) of `response`,
// fetches the names when another monitor answers (unless `skipNames`), updates the caption
// and the model menus. `response` is as it was on entry when this returns.
void ParseIdentity(Session& s, QByteArray& response, int start = 2, bool skipNames = false);

// The exchange pattern followed by ParseIdentity: true when a response is in RxBuffer.
bool ExchangeAndIdentify(Session& s, const QByteArray& command, int headerLength,
                         int recordLength);

// Warns once per run when the monitor speaks a newer protocol than this program knows.
bool CheckCommVersion(Session& s, int highest);

// "Get Monitor ID": the ID and names, shown in the "Monitor ID" box in display mode.
// `text` receives the text built. Returns false when the monitor did not answer.
bool GetMonitorID(Session& s, bool displayMode, QString* text = nullptr);

// One option byte (GetOption): the value, or nothing when the monitor gave no answer.
std::optional<int> GetOption(Session& s, int option);

// The co-processor versions (options 4 and 5), read as after opening the link.
void ReadMesraVersions(Session& s);
// The 24 V logic processor versions (options 11 and 12).
void GetV24PICVersion(Session& s);

// "About Monitor": the identity text, or nothing when the monitor did not answer.
std::optional<QString> AboutMonitorText(Session& s);

// The text of the version warning.
QString VersionWarningText();

}  // namespace varno

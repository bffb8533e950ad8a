// Byte strings from the monitor and from files are Windows-1252 ("ANSI") text.
#pragma once

#include <QByteArray>
#include <QString>

namespace varno {

QString FromCp1252(const QByteArray& bytes);
// Characters outside Windows-1252 become "?".
QByteArray ToCp1252(const QString& text);

}  // namespace varno

// Printing a text document on a printer, or on a PDF writer, with the page layout of
// print_layout.h measured in the print font on that device.
#pragma once

#include <QFont>
#include <QString>

#include "app/ui.h"

class QPagedPaintDevice;

namespace varno {

// "Courier New" 9 pt where it exists; otherwise the system's fixed-pitch face at 9 pt.
QFont PrintFont();

// Lays out the text and draws it, one page after another, then ends the document.
// Failures go to ReportError ("PrintPage", "Printer Formatting Error."): Retry repeats the
// failed step, Ignore gives up. True when the document was completed.
bool PrintText(Ui& ui, QPagedPaintDevice* device, const QString& text);

}  // namespace varno

// A PDF of laid-out pages without any windowing or font machinery: the text is set in the
// PDF's own built-in Courier, so varno-cli can print documents headless under a plain
// QCoreApplication. The desktop prints through QPrinter instead (page_painter.h).
#pragma once

#include <QByteArray>
#include <vector>

#include "docs/print_layout.h"

namespace varno {

// US Letter, 9 pt Courier in WinAnsi (Windows-1252) encoding. Characters outside that code
// page print as "?".
QByteArray RenderPdf(const std::vector<PrintedPage>& pages);

}  // namespace varno

// varno-cli print FILE.log --pdf OUT.pdf: a saved document printed to PDF with the layout the
// desktop's Print uses, without windows or a display.
#include <QString>

#include "app/session.h"
#include "cli_commands.h"
#include "cli_ui.h"
#include "docs/document_file.h"
#include "docs/pdf_writer.h"
#include "docs/print_layout.h"

namespace varno::cli {

int PrintToPdf(Context& c) {
  QString input;
  QString output;
  for (int i = 0; i < c.args.size(); ++i) {
    const QString& a = c.args[i];
    if (a == QLatin1String("--pdf")) {
      if (i + 1 >= c.args.size()) return ArgumentError(QStringLiteral("--pdf needs a file name"));
      output = c.args[++i];
    } else if (a.startsWith(QLatin1Char('-')) || !input.isEmpty()) {
      return ArgumentError(QStringLiteral("print takes one FILE and --pdf OUT.pdf"));
    } else {
      input = a;
    }
  }
  if (input.isEmpty() || output.isEmpty())
    return ArgumentError(QStringLiteral("print needs FILE and --pdf OUT.pdf"));

  QString text;
  if (!ReadDocumentFile(c.ui, input, &text)) return kExitNoResult;
  // The whole document followed by CR LF, as the desktop prints it.
  const auto pages = PrintPage(text + QStringLiteral("\r\n"));
  if (!WriteWholeFile(c.ui, output, RenderPdf(pages))) return kExitNoResult;
  c.ui.ShowResult(QStringLiteral("Print"),
                  QString::number(pages.size()) +
                      (pages.size() == 1 ? QStringLiteral(" page") : QStringLiteral(" pages")) +
                      QStringLiteral(" written to ") + output);
  return kExitResult;
}

}  // namespace varno::cli

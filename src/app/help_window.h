// frmHelp: the program's own help pages (shipped inside the program) in a browser window.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace varno {

class frmHelp : public QWidget {
  Q_OBJECT
 public:
  explicit frmHelp(QWidget* parent = nullptr);
  // Shows the contents page and brings the window forward.
  void ShowContents();
  QTextBrowser* Browser() const { return m_browser; }

 private:
  QTextBrowser* m_browser;
};

}  // namespace varno

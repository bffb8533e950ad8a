/*
 * Builds a top-level help window with Contents and Back buttons above a text browser. Contents
 * loads the contents page from the program's resources and brings the window forward. Back steps
 * through the browser's history. External links open outside the window.
 */
#include "app/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace varno {

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(QStringLiteral("Varno Help"));
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
  contents->setObjectName(QStringLiteral("cmdContents"));
  auto* back = new QPushButton(QStringLiteral("&Back"), this);
  back->setObjectName(QStringLiteral("cmdBack"));
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addStretch(1);
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("txtHelp"));
  m_browser->setOpenExternalLinks(true);
  layout->addLayout(buttons);
  layout->addWidget(m_browser, 1);
  connect(contents, &QPushButton::clicked, this, &frmHelp::ShowContents);
  connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  resize(640, 560);
}

void frmHelp::ShowContents() {
  // Each call sets the contents page again, replacing whatever page was open.
  m_browser->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
  show();
  raise();
  activateWindow();
}

}  // namespace varno

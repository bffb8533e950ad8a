#include "docs/log_window.h"

#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/helpers.h"

namespace varno {

frmLog::frmLog(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLog"));
  setWindowTitle(QStringLiteral("Event Log"));
  m_txtLog = new QPlainTextEdit(this);
  m_txtLog->setObjectName(QStringLiteral("txtLog"));
  // A report is a record of what the monitor said: it can be selected and copied, not edited,
  // so what is saved or printed is always what was received.
  m_txtLog->setReadOnly(true);
  m_txtLog->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_txtLog->setUndoRedoEnabled(false);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(9);
  m_txtLog->setFont(font);

  auto* layout = new QVBoxLayout(this);
  // The text box leaves 100 twips at the right and 200 at the bottom of the window.
  layout->setContentsMargins(0, 0, TwipsToPixels(100), TwipsToPixels(200));
  layout->addWidget(m_txtLog);
}

void frmLog::SetText(const QString& text) {
  m_text = text;
  m_txtLog->setPlainText(ToLf(text));
}

bool frmLog::HasSelection() const { return m_txtLog->textCursor().hasSelection(); }

QString frmLog::SelectedText() const {
  QString s = m_txtLog->textCursor().selectedText();
  s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  s.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return s;
}

void frmLog::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowTitle(caption);
}

bool frmLog::IsUnsaved() const { return Caption().endsWith(QLatin1String("(unsaved)")); }

}  // namespace varno

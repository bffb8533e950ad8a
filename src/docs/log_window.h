// frmLog: the event-log document window, the content of one MDI child. It shows a report's
// text in a fixed-pitch font without wrapping and keeps the text exactly as it will be saved.
#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace varno {

// 15 twips make one pixel at 96 dpi.
constexpr int TwipsToPixels(int twips) { return twips / 15; }

class frmLog : public QWidget {
  Q_OBJECT
 public:
  // Documents the program creates are this wide.
  static constexpr int kWidthTwips = 14000;

  explicit frmLog(QWidget* parent = nullptr);

  // The document text, CR LF line ends, exactly as Save File As writes it.
  const QString& Text() const { return m_text; }
  void SetText(const QString& text);

  bool HasSelection() const;
  // The selected characters with CR LF line ends; empty without a selection.
  QString SelectedText() const;

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption);
  // A document exists only in memory exactly while its caption ends with "(unsaved)".
  bool IsUnsaved() const;

  QPlainTextEdit* TextBox() const { return m_txtLog; }

 private:
  QPlainTextEdit* m_txtLog = nullptr;
  QString m_text;
};

}  // namespace varno

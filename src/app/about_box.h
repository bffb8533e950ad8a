// frmAbout, the information box of "About Monitor" and "About Varno", and the program's own
// name, copyright and maker lines (shared with the splash window).
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QWidget;

namespace varno {

inline constexpr const char* kCopyrightLine = "Kelt. All rights reserved.";
inline constexpr const char* kMakerName = "Kelt";
inline constexpr const char* kMakerSlogan = "Watching over every intersection";
// Contact lines of the About box; the web address itself lives in the settings.
inline constexpr const char* kMakerContact = "Traffic signal monitor products and support";

// "Varno Version 4.5", the copyright, the maker's lines and the update hint.
QString AboutVarnoText();

// A logo drawn by the program, for the About box and the splash window.
QPixmap VarnoLogo(int size);

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  frmAbout(const QString& caption, const QString& text, QWidget* parent = nullptr);
  QString Text() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* m_text = nullptr;
};

// Shows the box modally without holding the caller: the rest of the program is blocked until
// it closes, while the operation that produced the text has already finished.
frmAbout* ShowAboutBox(QWidget* parent, const QString& caption, const QString& text);

}  // namespace varno

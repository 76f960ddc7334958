#pragma once
// A one-line label that shows as much of its text as its width holds. A
// text too long for it loses its middle ("…"), so that its start and the
// end of the path or file name it ends with stay in view; the tooltip then
// holds the whole text. The label asks for no width of its own text, so a
// long text never widens the window it stands in.

#include <QLabel>
#include <QString>

namespace platform {

class ElidedLabel final : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void setFullText(const QString& text);
  [[nodiscard]] const QString& fullText() const { return full_; }

  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void show_fitting();

  QString full_;
};

}  // namespace platform

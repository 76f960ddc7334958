#include "platform/qt/elided_label.hpp"

#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>

namespace platform {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  show_fitting();
}

QSize ElidedLabel::minimumSizeHint() const {
  const QSize hint = QLabel::minimumSizeHint();
  return {0, hint.height()};
}

QSize ElidedLabel::sizeHint() const {
  const QSize hint = QLabel::sizeHint();
  return {0, hint.height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  show_fitting();
}

void ElidedLabel::show_fitting() {
  const QFontMetrics metrics(font());
  const int room = contentsRect().width() - 2 * margin() - 2 * indent();
  const QString shown = metrics.elidedText(full_, Qt::ElideMiddle, std::max(room, 0));
  setText(shown);
  setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace platform

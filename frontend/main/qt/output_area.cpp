#include "frontend/main/qt/output_area.hpp"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "platform/text/utf8_text.hpp"

namespace femain {

namespace {

QString shown(std::string_view bytes) { return QString::fromStdString(platform::utf8_from_bytes(bytes)); }

// Ends a settled stretch: an ASCII byte is a character of its own in any
// text, and a "\r\n" pair cannot begin at any byte but a carriage return.
bool settles(char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r'; }

// The places in the document that `bytes` take: a "\r\n" pair is one line
// end, as a single "\r" or "\n" is; a character beyond U+FFFF takes two.
int document_length(std::string_view bytes) {
  qsizetype pairs = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos; at = bytes.find("\r\n", at + 2)) ++pairs;
  return static_cast<int>(shown(bytes).size() - pairs);
}

}  // namespace

OutputArea::OutputArea(QPlainTextEdit& area, int paint_interval_ms)
    : area_(area), paint_interval_ms_(paint_interval_ms) {
  // An output area has nothing to undo; kept, its history would grow with every piece.
  area_.document()->setUndoRedoEnabled(false);
  area_.clear();
}

void OutputArea::insert_at_end(std::string_view text) {
  text_.append(text);
  unpainted_ = unpainted_ || !text.empty();
}

void OutputArea::remove_front(std::size_t n) {
  n = std::min(n, length());
  unpainted_ = unpainted_ || n > 0;
  start_ += n;
  cut_ += n;
  if (start_ >= length()) {
    text_.erase(0, start_);
    start_ = 0;
  }
}

void OutputArea::update_document() {
  if (cut_ >= shown_.size()) {
    // Nothing shown is left.
    shown_.clear();
    settled_ = 0;
    settled_end_ = 0;
    area_.clear();
  } else {
    unshow_front(cut_);
  }
  cut_ = 0;
  show_at_end(std::string_view(text_).substr(start_ + shown_.size()));
}

void OutputArea::show_at_end(std::string_view bytes) {
  if (bytes.empty()) return;
  shown_.append(bytes);
  std::size_t settled = settled_;
  for (std::size_t at = shown_.size(); at > settled_; --at)
    if (settles(shown_[at - 1])) {
      settled = at;
      break;
    }
  QTextCursor cursor(area_.document());
  cursor.setPosition(settled_end_);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.insertText(shown(std::string_view(shown_).substr(settled_, settled - settled_)));
  settled_end_ = cursor.position();
  cursor.insertText(shown(std::string_view(shown_).substr(settled)));
  document_bytes_ += shown_.size() - settled_;
  settled_ = settled;
}

void OutputArea::unshow_front(std::size_t n) {
  if (n == 0) return;
  // A cut behind a settling byte takes the same characters from the
  // document; any other (inside a UTF-8 character or a "\r\n" pair, or in
  // the unsettled rest) shows the rest again whole.
  if (n > settled_ || !settles(shown_[n - 1])) {
    ++rebuilds_;
    const std::string rest = shown_.substr(n);
    shown_.clear();
    settled_ = 0;
    settled_end_ = 0;
    area_.clear();
    show_at_end(rest);
    return;
  }
  const int places = document_length(std::string_view(shown_).substr(0, n));
  QTextCursor cursor(area_.document());
  cursor.setPosition(places, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  shown_.erase(0, n);
  settled_ -= n;
  settled_end_ -= places;
}

void OutputArea::refresh() {
  if (!since_paint_.isValid() || since_paint_.elapsed() >= paint_interval_ms_) paint();
}

void OutputArea::redraw() { paint(); }

void OutputArea::quiet() {
  if (unpainted_)
    paint();
  else
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void OutputArea::paint() {
  update_document();
  area_.moveCursor(QTextCursor::End);
  area_.verticalScrollBar()->setValue(area_.verticalScrollBar()->maximum());
  area_.repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  since_paint_.restart();
  unpainted_ = false;
  ++paints_;
}

}  // namespace femain

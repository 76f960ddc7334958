#pragma once
// The main window's output area as the program runner writes into it. The
// text is kept here as the runner sees it, bytes, and the area shows it as
// UTF-8 (a byte outside UTF-8 as its ISO 8859-1 character). When the area is
// painted, what came since is added at the end of its document and what was
// cut goes from its start, so that the work follows the bytes shown, not the
// length of the text or the number of pieces. While output comes, the area
// is painted at a pace a person can follow; when the program goes quiet,
// what it has not painted yet is painted at once, and the window is painted
// as it needs (a resize) while the program stays quiet. The user's input
// waits until the program's output ends.

#include <QElapsedTimer>

#include <cstddef>
#include <string>
#include <string_view>

#include "frontend/core/application/ui.hpp"

class QPlainTextEdit;

namespace femain {

class OutputArea final : public fecore::OutputText {
 public:
  // While output comes, the area is painted at most this often.
  static constexpr int kPaintIntervalMs = 50;

  explicit OutputArea(QPlainTextEdit& area, int paint_interval_ms = kPaintIntervalMs);

  [[nodiscard]] std::size_t length() const override { return text_.size() - start_; }
  [[nodiscard]] std::string head(std::size_t n) const override { return text_.substr(start_, n); }
  void insert_at_end(std::string_view text) override;
  void remove_front(std::size_t n) override;
  // The caret goes to the end when the area is next painted.
  void caret_to_end() override {}
  void refresh() override;
  void redraw() override;
  void quiet() override;

  // How often the area has been painted.
  [[nodiscard]] int paints() const { return paints_; }
  // The bytes of text handed to the document so far, and how often the
  // document was emptied and given the whole text again: what an area that
  // adds at the end does not do while its text is ASCII.
  [[nodiscard]] std::size_t document_bytes() const { return document_bytes_; }
  [[nodiscard]] int rebuilds() const { return rebuilds_; }

 private:
  void paint();
  // Brings the document to the text.
  void update_document();
  void show_at_end(std::string_view bytes);
  void unshow_front(std::size_t n);

  QPlainTextEdit& area_;
  int paint_interval_ms_;
  // The text is text_ from start_ on: a cut moves start_, and the bytes
  // before it go once they are as many as the rest.
  std::string text_;
  std::size_t start_ = 0;
  // The bytes the document shows: the text once cut_ bytes from its start
  // are gone and those after shown_.size() - cut_ are added.
  std::string shown_;
  std::size_t cut_ = 0;
  // shown_[0, settled_) shows as it will stay whatever bytes follow: it ends
  // in an ASCII byte other than a carriage return, which neither a UTF-8
  // character nor a "\r\n" line end can reach across. The rest is shown
  // again with the next bytes.
  std::size_t settled_ = 0;
  // Where the rest begins in the document.
  int settled_end_ = 0;
  QElapsedTimer since_paint_;
  // The text has changed since the area was last painted.
  bool unpainted_ = false;
  int paints_ = 0;
  std::size_t document_bytes_ = 0;
  int rebuilds_ = 0;
};

}  // namespace femain

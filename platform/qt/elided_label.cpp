#include "platform/qt/elided_label.hpp"

#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

const QString kLeftOut = QStringLiteral("\u2026/");

// A whole path in a text: where it starts, where it ends, and the "/" that
// closes each of its folders.
struct PathIn {
  qsizetype start = 0;
  qsizetype end = 0;
  std::vector<qsizetype> folder_ends;
  std::size_t dropped = 0;  // folders left out from the start

  [[nodiscard]] qsizetype shown_length() const {
    if (dropped == 0) return end - start;
    return end - (folder_ends[dropped - 1] + 1) + kLeftOut.size();
  }
};

bool opens_path(const QString& text, qsizetype at) {
  if (text[at] != QLatin1Char('/')) return false;
  if (at == 0) return true;
  const QChar before = text[at - 1];
  return before.isSpace() || before == QLatin1Char('(') || before == QLatin1Char('"') ||
         before == QLatin1Char('\'') || before == QLatin1Char('[') || before == QLatin1Char('<');
}

// Where the words that follow a path stop being part of it: at a line
// break or tab, at ", ", "; ", ": ", " - " or " (", and before a word that
// opens a path of its own. A folder's name may hold blanks.
bool ends_path(const QString& text, qsizetype at) {
  const QChar c = text[at];
  const QChar next = at + 1 < text.size() ? text[at + 1] : QChar();
  if (c.isSpace() && c != QLatin1Char(' ')) return true;
  if ((c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':')) && next == QLatin1Char(' '))
    return true;
  if (c != QLatin1Char(' ')) return false;
  if (next == QLatin1Char('/') || next == QLatin1Char('(')) return true;
  return next == QLatin1Char('-') && at + 2 < text.size() && text[at + 2] == QLatin1Char(' ');
}

std::vector<PathIn> paths_in(const QString& text) {
  std::vector<PathIn> paths;
  qsizetype at = 0;
  while (at < text.size()) {
    if (!opens_path(text, at)) {
      ++at;
      continue;
    }
    PathIn path;
    path.start = at;
    qsizetype stop = at + 1;
    while (stop < text.size() && !ends_path(text, stop)) ++stop;
    // What follows the last "/" is the file name; a path that ends in "/"
    // names a folder, whose own name is kept.
    qsizetype last = stop;
    while (last > path.start + 1 && text[last - 1] == QLatin1Char('/')) --last;
    for (qsizetype i = path.start + 1; i < last; ++i)
      if (text[i] == QLatin1Char('/')) path.folder_ends.push_back(i);
    // The path ends with the word of its file name.
    path.end = path.folder_ends.empty() ? stop : path.folder_ends.back() + 1;
    while (path.end < stop && !text[path.end].isSpace()) ++path.end;
    if (!path.folder_ends.empty()) paths.push_back(path);
    at = stop;
  }
  return paths;
}

QString with_paths_as_shown(const QString& text, const std::vector<PathIn>& paths) {
  QString out;
  qsizetype at = 0;
  for (const PathIn& p : paths) {
    if (p.dropped == 0) continue;
    out += QStringView(text).mid(at, p.start - at);
    out += kLeftOut;
    at = p.folder_ends[p.dropped - 1] + 1;
  }
  out += QStringView(text).mid(at);
  return out;
}

}  // namespace

QString ShortenedPaths(const QString& text, const std::function<bool(const QString&)>& fits) {
  if (fits(text)) return text;
  std::vector<PathIn> paths = paths_in(text);
  QString shown = text;
  for (;;) {
    PathIn* longest = nullptr;
    for (PathIn& p : paths)
      if (p.dropped < p.folder_ends.size() && (longest == nullptr || p.shown_length() > longest->shown_length()))
        longest = &p;
    if (longest == nullptr) return shown;
    ++longest->dropped;
    shown = with_paths_as_shown(text, paths);
    if (fits(shown)) return shown;
  }
}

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
  const int room = std::max(contentsRect().width() - 2 * margin() - 2 * indent(), 0);
  const QString line = full_.section(QLatin1Char('\n'), 0, 0);
  const QString shortened =
      ShortenedPaths(line, [&metrics, room](const QString& text) { return metrics.horizontalAdvance(text) <= room; });
  const QString shown = metrics.elidedText(shortened, Qt::ElideMiddle, room);
  setText(shown);
  setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace platform

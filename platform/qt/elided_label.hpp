#pragma once
// A one-line label that shows as much of its text as its width holds. A
// text too long for it first loses the folders of the paths in it, from
// each path's start ("…/PLOT/KPDEMO.HDR"), so that the file names stay
// whole and in view; a text still too long then loses its middle ("…"). A
// text of several lines shows its first line. The tooltip holds the whole
// text whenever less of it is shown. The label asks for no width of its own
// text, so a long text never widens the window it stands in.

#include <QLabel>
#include <QString>

#include <functional>

namespace platform {

// `text` with the leading folders of the whole paths in it (from a word that
// begins with "/" up to its last "/" before a line break, ", ", "; ", ": ",
// " - ", " (" or another path: a folder's name may hold blanks) replaced by
// "…/", one folder at a time and the longest path first, until `fits` takes
// it. What ends a path after its last "/" (the file name) is
// never cut. The text as it stands when it fits; the shortest form when
// nothing fits.
[[nodiscard]] QString ShortenedPaths(const QString& text, const std::function<bool(const QString&)>& fits);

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

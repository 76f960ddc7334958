#pragma once
// The program's own read-only viewer of a file, for when no program of the
// computer opens it: a listing or a status file as text in a fixed-width
// font, the help as HTML. A window of its own beside the main window, sized
// to its text within the screen it is shown on, closed with Esc or Close.

#include <QDialog>

#include <string>

#include "frontend/main/desktop.hpp"

class QPlainTextEdit;
class QTextBrowser;

namespace femain {

class FileViewer final : public QDialog {
 public:
  FileViewer(QWidget* owner, const ViewedFile& file);

  // Shows the file's text afresh (the file read again), keeping the place
  // shown when it is the same kind.
  void show_file(const ViewedFile& file);
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  void fit_to_screen();
  void follow_link(const class QUrl& url);

  std::string path_;
  ViewedAs kind_ = ViewedAs::Text;
  QPlainTextEdit* text_ = nullptr;   // a listing or a status file
  QTextBrowser* html_ = nullptr;     // the help
};

}  // namespace femain

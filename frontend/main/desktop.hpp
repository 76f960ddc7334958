#pragma once
// What the main window's commands ask of the desktop besides message boxes:
// file dialogs, the folder browser, the about box, the settings dialog, the
// window's caption and pointer, watching a viewer it started, the program's
// own viewer, and the vehicle editor. The windows implement it with Qt;
// tests answer from a script.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fecore {
class VehicleListObject;
}

namespace femain {

struct FileFilter {
  std::string name;     // "Kurvo Files(*.*)"
  std::string pattern;  // "*.*"
};

struct FileDialogRequest {
  std::string title;
  std::vector<FileFilter> filters;
  int selected_filter = 0;  // 0-based
  std::string start_folder;
  std::string proposed_name;
  bool must_exist = false;
};

// A file shown in the program's own read-only viewer: a listing or a status
// file as text in a fixed-width font, the help as HTML.
enum class ViewedAs { Text, Html };

struct ViewedFile {
  std::string path;  // named in the viewer's title; its folder holds what the HTML links to
  std::string text;  // the file's bytes
  ViewedAs kind = ViewedAs::Text;
  std::string anchor;  // HTML: the part of the page to show first (empty: its top)
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  // The chosen full path, or the empty text when the dialog was cancelled.
  virtual std::string open_file(const FileDialogRequest& request) = 0;
  virtual std::string save_file(const FileDialogRequest& request) = 0;
  // The chosen folder, or the empty text when the browser was cancelled.
  virtual std::string browse_folder(std::string_view prompt, const std::string& start) = 0;
  virtual void show_about() = 0;
  // The settings dialog with its text.
  virtual void show_settings(const std::string& text) = 0;
  virtual void set_caption(const std::string& caption) = 0;
  virtual void set_busy_pointer(bool busy) = 0;
  // Paints the windows as they now are, at once, serving no input of the
  // user's: the commands go on waiting.
  virtual void show_now() = 0;
  // A program the commands started to show a file (platform::start_watched)
  // runs on its own; when it ends, `ended` gets its wait status on the
  // window's thread. The commands go on at once.
  virtual void watch_program(pid_t pid, std::function<void(int status)> ended) = 0;
  // Shows the file in the program's own read-only viewer, a window beside
  // the main window (the one already showing that file is shown afresh and
  // raised). The commands go on at once.
  virtual void show_file(const ViewedFile& file) = 0;
  // The vehicle library editor on `list`, modally.
  virtual void edit_vehicles(fecore::VehicleListObject& list) = 0;
};

}  // namespace femain

#pragma once
// The printed listing: records with a carriage-control character (blank: new
// line, "1": form feed and new page, "+": continue the current line), pages of
// 57 counted lines with their heading, and the banner of the first page.
//
// A listing writes to the file it opens, or, made with Listing::InMemory, keeps its
// bytes for a test to read. Before it is open every write is dropped: a run
// that fails at start-up has no listing.
//
// The file is written under a temporary name beside it and takes its own
// name when it is closed with every line written: a run that is killed, or
// whose disk fills up, leaves the previous listing of that name as it was.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/files/replacement.hpp"

namespace engine {

// The line that ends a run which cannot go on, in the listing and on the screen.
inline constexpr std::string_view kRunAbandoned = " RUN ABANDONED";

class Listing {
 public:
  Listing() = default;
  // A listing whose bytes stay in memory; open() records the name only.
  struct InMemory {};
  explicit Listing(InMemory) : memory_(true) {}
  ~Listing();
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  // Opens the listing from its beginning (an existing file is overwritten).
  [[nodiscard]] bool open(const std::string& path);
  [[nodiscard]] bool is_open() const { return open_; }
  // Ends the last line and closes the file, putting it in place; a listing
  // that could not be written in full, synced, closed or put in place is
  // dropped, the previous one kept, and gives false (error() says why).
  // Closing a listing that is not open is true.
  [[nodiscard]] bool close();
  // As close(), with `alongside` (another file's new content, to be placed
  // after the listing) made ready with the listing, their contents synced at
  // once. `alongside` is then the caller's to place; one that could not be
  // made ready is discarded (direct() then tells so). A listing with no
  // file (not open, or kept in memory) leaves it as it was.
  [[nodiscard]] bool close(platform::Replacement& alongside);
  // Hands what is buffered to the file; false once any write of the listing
  // has failed (a full disk), so that the run is not reported as a success.
  [[nodiscard]] bool flush();
  // The errno of a failed open, or of the first write of the listing that
  // failed (0 when none did).
  [[nodiscard]] int error() const { return error_; }

  // One record; its first character is the carriage control.
  void record(std::string_view record);
  // A record that starts on a new line: `text` from column 1.
  void line(std::string_view text);

  // Reserves `lines` lines on the current page; when the page would run past
  // 57 lines, a new page begins with its heading and the job title.
  void NEWLINES(int lines, std::string_view title);
  // The first page's head: date, page, time, the model line, version and
  // site. The page count starts here.
  void BANNER(std::string_view version, std::string_view site, std::string_view run_date,
              std::string_view run_time);

  int LINCNT = 0;  // lines on the current page
  int PAGENO = 0;

  [[nodiscard]] const std::string& captured() const { return captured_; }
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  void put(std::string_view bytes);
  void page_heading();
  bool close_with(platform::Replacement* alongside);

  std::FILE* file_ = nullptr;
  bool memory_ = false;
  bool open_ = false;
  bool line_open_ = false;
  bool anything_written_ = false;
  int error_ = 0;
  std::string captured_;
  std::string path_;
  platform::Replacement replacement_;  // where the lines go until the close
  std::string run_date_;
  bool title_fixed_ = false;  // the title's length and column are fixed from page 2 on
  int title_length_ = 0;
  int title_column_ = 1;
};

}  // namespace engine

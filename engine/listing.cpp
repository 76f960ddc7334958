#include "engine/listing.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

#include "engine/records.hpp"
#include "plotfiles/fields.hpp"
#include "platform/text/utf8_text.hpp"

namespace engine {

using plotfiles::Line;

namespace {
constexpr int kPageLines = 57;
constexpr std::string_view kProgramLine = "PROGRAM:  ZELVO";
constexpr std::string_view kModelLine = "THIS PROGRAM USES A SWEPT PATH MODEL WHICH INCLUDES TYRE MECHANICS";

// The column from which a text of `length` characters is centred on the 120-column page.
int centre_column(int length) { return (120 - length) / 2 + 1; }
}  // namespace

Listing::~Listing() { (void)close(); }  // a run reports its listing at its end

bool Listing::open(const std::string& path) {
  (void)close();  // a run opens its listing once
  path_ = path;
  captured_.clear();
  line_open_ = false;
  anything_written_ = false;
  error_ = 0;
  if (!memory_) {
    if (const platform::FileResult made = replacement_.open(path); !made) {
      error_ = made.number;
      return false;
    }
    file_ = ::fdopen(replacement_.fd(), "wb");
    if (file_ == nullptr) {
      error_ = errno;
      replacement_.discard();
      return false;
    }
    (void)replacement_.release_fd();  // the stream closes it
  }
  open_ = true;
  return true;
}

bool Listing::close() { return close_with(nullptr); }

bool Listing::close(platform::Replacement& alongside) { return close_with(&alongside); }

bool Listing::close_with(platform::Replacement* alongside) {
  if (!open_) return true;
  if (line_open_) put("\n");
  line_open_ = false;
  bool placed = true;
  if (file_ != nullptr) {
    const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    if (!written && error_ == 0) error_ = errno != 0 ? errno : EIO;
    const bool closed = std::fclose(file_) == 0;
    if (!closed && error_ == 0) error_ = errno;
    if (written && closed) {
      platform::FileResult put{true, {}, 0};
      // Both contents are synced at once: a disk takes them together in
      // about the time of one.
      if (alongside != nullptr) put = platform::Replacement::ready({&replacement_, alongside}).front();
      if (put.ok) put = replacement_.place();
      placed = put.ok;
      if (!placed && error_ == 0) error_ = put.number;
    } else {
      replacement_.discard();
      placed = false;
    }
  }
  file_ = nullptr;
  open_ = false;
  return placed;
}

bool Listing::flush() {
  if (file_ == nullptr) return true;
  if (std::fflush(file_) != 0 && error_ == 0) error_ = errno;
  return std::ferror(file_) == 0;
}

void Listing::put(std::string_view bytes) {
  if (memory_) {
    captured_.append(bytes);
  } else if (file_ != nullptr) {
    // The listing's stream is the run's own: written without the stream lock.
    if (::fwrite_unlocked(bytes.data(), 1, bytes.size(), file_) != bytes.size() && error_ == 0) error_ = errno;
  }
}

void Listing::record(std::string_view record) {
  if (!open_) return;
  const char control = record.empty() ? ' ' : record.front();
  const std::string_view text = record.empty() ? record : record.substr(1);
  if (control != '+' && line_open_) put("\n");
  // A new page is a form feed, except at the very start of the listing,
  // which is a fresh page already.
  if (control == '1' && anything_written_) put("\f");
  put(text);
  line_open_ = true;
  anything_written_ = true;
}

void Listing::line(std::string_view text) {
  std::string rec(" ");
  rec.append(text);
  record(rec);
}

void Listing::page_heading() {
  record(std::string("1") + Line().a("DATE ").a(run_date_, 10).tab_to(113).a("PAGE ").ia(PAGENO, 3).str());
  line(Line().tab_to(50).a(kProgramLine).str());
}

void Listing::NEWLINES(int lines, std::string_view title) {
  LINCNT += lines;
  if (LINCNT <= kPageLines) return;
  ++PAGENO;
  page_heading();
  if (!title_fixed_ && PAGENO >= 2) {
    title_length_ = LASTNB(title);
    title_column_ = centre_column(title_length_);
    title_fixed_ = true;
  }
  // The title as fixed when page 2 began; later titles keep its length.
  const std::string shown(platform::utf8_cut(title, static_cast<size_t>(std::max(title_length_, 0))));
  line(title_length_ > 0 ? Line().tab_to(title_column_).a(shown).str() : std::string());
  line("");
  line("");
  LINCNT = lines + 6;
}

void Listing::BANNER(std::string_view version, std::string_view site, std::string_view run_date,
                     std::string_view run_time) {
  run_date_ = std::string(run_date);
  PAGENO = 1;
  page_heading();
  line("");
  line(Line().a("TIME ").a(trimmed(run_time)).str());
  line("");
  line("");
  line(Line().tab_to(20).a(kModelLine).str());
  line(Line().tab_to(49).a("VERSION: ").a(trimmed(version)).str());
  line("");
  line(Line().tab_to(59).a("SITE").str());
  const std::string_view site_text = trimmed(site);
  line(site_text.empty() ? std::string()
                         : Line().tab_to(centre_column(static_cast<int>(site_text.size()))).a(site_text).str());
  line("");
  line("");
  LINCNT = 13;
}

}  // namespace engine

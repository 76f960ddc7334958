#include "engine/output/oska_output.hpp"

#include <cmath>
#include <filesystem>

#include "engine/output/cad_output.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "plotfiles/path_table.hpp"
#include "plotfiles/fields.hpp"
#include "platform/text/utf8_text.hpp"

namespace engine {

using plotfiles::format_i_strict;
using plotfiles::format_nint_strict;
using plotfiles::PlotwrStatus;

namespace {

// A held record is kept after its operation word, which has four characters.
constexpr int kWordSize = 4;

// A real as the engine writes it in a record: whole 1/10000 m in 12 columns.
// The plot driver reads the records by their columns, so a value too large
// for its field refuses the drawing (shown in metres).
std::string r12(double value, std::string_view field = "COORDINATE") {
  try {
    return format_nint_strict(10000.0 * value, 12, field);
  } catch (const plotfiles::FieldTooWide&) {
    throw plotfiles::FieldTooWide(std::string(field) + " " + plotfiles::format_f_wide(value, 1, 4) + " M");
  }
}


}  // namespace

void OskaOutput::ScreenSink::message(std::string_view line) { host_.to_screen(plotfiles::Line().x(1).a(line).str()); }

OskaOutput::OskaOutput(OutputHost& host, OutputSetup setup, const std::string& folder, const platform::Clock& clock)
    : Output(OutputKind::Oska, host),
      setup_(std::move(setup)),
      sink_(host),
      io_(plotfiles::BuildProfile::Engine, sink_, clock),
      writer_(io_) {
  io_.set_current_folder(folder);
  folder_ = folder;
  identifier_ = plotfiles::Line().a("PLOTKP").a(setup_.name, 6).str();
}

namespace {

// The current folder as the screen names it; a folder removed since the run
// began has no name, and the note says so rather than end the run.
std::string current_folder_for_screen() {
  std::error_code failed;
  const std::filesystem::path here = std::filesystem::current_path(failed);
  if (failed) return "(the current folder, which has no name: " + failed.message() + ")";
  return platform::with_trailing_slash(here.string());
}

}  // namespace

bool OskaOutput::open() {
  const PlotwrStatus opened = writer_.open(identifier_);
  if (opened != PlotwrStatus::Done) PLOTERR(opened, "OPEN");
  // Without a path table the set's names are taken from the current folder,
  // where no plot driver looks for it: the screen says where it went.
  plotfiles::PathTable table;
  const char* table_name = plotfiles::path_table_file_name(plotfiles::BuildProfile::Engine);
  if (plotfiles::read_path_table(platform::join_path(folder_, table_name), table) == plotfiles::PathTableStatus::Missing)
    host().to_screen(plotfiles::Line().x(1).a(kSetInCurrentFolder).a(current_folder_for_screen()).str());
  // The header record; the writer completes it with the date and time.
  const std::string header = plotfiles::Line()
                                 .i(31, 4)
                                 .i(1, 4)
                                 .a(setup_.name, 6)
                                 .x(6)
                                 .a(setup_.title, 76)
                                 .x(4)
                                 .str();
  const PlotwrStatus written = writer_.write(0, header);
  if (written != PlotwrStatus::Done) PLOTERR(written, "HEAD");
  return true;
}

void OskaOutput::close() {
  flush_drawing();
  // A set whose index cannot be written is lost work: the run ends
  // abandoned rather than report the set as closed.
  const PlotwrStatus closed = writer_.close();
  if (closed != PlotwrStatus::Done) PLOTERR(closed, "CLOS", false);
  const std::string line = plotfiles::Line().x(7).a("PLOT FILE ").a(identifier_).a(" CLOSED").str();
  host().newlines(1);
  host().to_listing(line);
  host().to_screen(line);
}

void OskaOutput::PLOTERR(PlotwrStatus status, std::string_view word, bool close_set) {
  // What the system said of a file that failed follows the operation.
  const std::string error = plotfiles::Line()
                                .a(kPlotwrError)
                                .x(1)
                                .i(plotfiles::code(status), 2)
                                .x(1)
                                .a(word)
                                .a(status == PlotwrStatus::FileFailed ? writer_.last_reason() : std::string())
                                .str();
  host().to_listing(error);
  // The screen is told by the end of the run, whose message this is.
  if (close_set && status != PlotwrStatus::FileFailed && writer_.close() == PlotwrStatus::Done) {
    const std::string closed = plotfiles::Line().a(" FILE ").a(identifier_).a(" CLOSED").str();
    host().to_listing(closed);
    host().to_screen(closed);
  }
  host().to_listing(kRunAbandoned);
  // The status file tells why, not only that the run was abandoned.
  host().abandon(error.substr(1));
}

void OskaOutput::write(const std::string& record, std::string_view word) {
  if (drawing_open_) {
    hold(record.size() + 1);  // with its line end
    pending_.add(plotfiles::format_a(word, kWordSize) + record);
    return;
  }
  const PlotwrStatus status = writer_.write(drawing_, record);
  if (status != PlotwrStatus::Done) PLOTERR(status, word);
}

void OskaOutput::flush_drawing() {
  if (!drawing_open_) return;
  drawing_open_ = false;
  HeldLines records;
  std::swap(records, pending_);
  records.each([this](std::string_view held) {
    write(std::string(held.substr(std::size_t{kWordSize})), platform::trim_trailing_blanks(held.substr(0, std::size_t{kWordSize})));
  });
}

void OskaOutput::drop_drawing() {
  Output::drop_drawing();
  if (!drawing_open_) return;
  drawing_open_ = false;
  pending_.clear();
  --drawing_;  // its number goes to the next drawing
}

void OskaOutput::start_drawing(const DrawingStart& s) {
  flush_drawing();
  // Nothing of a drawing reaches the set until its area has ended: a value
  // too large for its field refuses the drawing whole.
  drawing_open_ = true;
  ++drawing_;
  write(plotfiles::Line()
            .i(6, 4)
            .i(11, 4)
            .i(drawing_, 4)
            .a(format_i_strict(s.STCODE, 4, "STATIONERY CODE"))
            .a(format_nint_strict(s.DRWX, 4, "SHEET WIDTH (MM)"))
            .a(format_nint_strict(s.DRWY, 4, "SHEET HEIGHT (MM)"))
            .str(),
        "DRAW");
  // The area covers the sheet at the drawing scale.
  const double n = s.SCALE;
  write(plotfiles::Line()
            .i(23, 4)
            .i(21, 4)
            .i(1, 4)
            .i(0, 8)
            .a(format_nint_strict(100.0 * n, 8, "SCALE (1:N, N X 100)"))
            .a(format_nint_strict(100.0 * n, 8, "SCALE (1:N, N X 100)"))
            .i(0, 4)
            .i(0, 4)
            .a(r12(s.ORGX, "SHEET ORIGIN X"))
            .a(r12(n * s.DRWX * 0.001 + s.ORGX, "SHEET END X"))
            .a(r12(s.ORGY, "SHEET ORIGIN Y"))
            .a(r12(n * s.DRWY * 0.001 + s.ORGY, "SHEET END Y"))
            .str(),
        "AREA");
}

void OskaOutput::end_area() {
  write(plotfiles::Line().i(3, 4).i(22, 4).i(1, 4).str(), "ENDA");
  flush_drawing();
}

void OskaOutput::set_colour(int pen, int colour, int line_style) {
  write(plotfiles::Line()
            .i(8, 4)
            .i(31, 4)
            .a(format_i_strict(pen, 4, "PEN"))
            .a(format_i_strict(colour, 4, "COLOUR"))
            .a(format_i_strict(line_style, 4, "LINE STYLE"))
            .i(1000, 6)
            .i(1000, 6)
            .str(),
        "PILN");
}

void OskaOutput::line(Point a, Point b) {
  write(plotfiles::Line().i(15, 4).i(101, 4).i(2, 4).a(r12(a.x)).a(r12(a.y)).a(r12(b.x)).a(r12(b.y)).str(),
        "LINE");
}

void OskaOutput::arc(Point start, Point end, Point centre, double radius, int direction) {
  write(plotfiles::Line()
            .i(24, 4)
            .i(201, 4)
            .a(r12(start.x))
            .a(r12(start.y))
            .a(r12(end.x))
            .a(r12(end.y))
            .a(r12(centre.x))
            .a(r12(centre.y))
            .a(r12(radius, "RADIUS"))
            .i(direction, 2)
            .x(2)
            .str(),
        "ARC ");
}

void OskaOutput::label_start() {
  // The text style of the label lines.
  write(plotfiles::Line()
            .i(13, 4)
            .i(301, 4)
            .i(25, 4)
            .i(1, 2)
            .i(1000, 6)
            .i(1000, 6)
            .i(0, 4)
            .i(2, 2)
            .i(1000, 6)
            .i(1000, 6)
            .i(0, 4)
            .i(1000, 4)
            .str(),
        "TENV");
}

void OskaOutput::text_line(const TextLine& t) {
  const std::string_view text = platform::utf8_cut(t.text, kMostOskaText);
  const int length = static_cast<int>(text.size());
  const int groups = (length + 3) / 4;
  const std::string y = r12(t.y);
  write(plotfiles::Line()
            .i(groups + 17, 4)
            .i(311, 4)
            .a(r12(t.x))
            .a(y)
            .a(format_nint_strict(std::round(10000.0 * t.x) + std::round(10000.0 * t.baseline), 12, "TEXT END"))
            .a(y)
            .i(1, 2)
            .i(0, 4)
            .i(0, 4)
            .i(length, 2)
            .a(text, groups * 4)
            .str(),
        t.word);
}

}  // namespace engine

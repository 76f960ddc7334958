#include "engine/output/cad_output.hpp"

#include <cerrno>
#include <string>

#include "engine/engine.hpp"
#include "engine/records.hpp"
#include "plotfiles/fields.hpp"
#include "platform/files/paths.hpp"

namespace engine {

using platform::FileResult;

namespace {

// GETREC's message for a template that cannot be read (the unit follows).
constexpr std::string_view kReadFailed = "GETREC: ERROR READING UNIT ";
constexpr int kTemplateUnit = 12;
// Template records are read as every engine input record is.
constexpr size_t kTemplateWidth = 256;

constexpr std::string_view kMarker = "%SUB%";

}  // namespace

std::string BASENAME(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

CadOutput::CadOutput(OutputKind kind, OutputHost& host, OutputSetup setup)
    : Output(kind, host), setup_(std::move(setup)) {
  default_layer_ = setup_.layer.empty();
  layer_ = default_layer_ ? std::string(kDefaultLayer) + "  " : setup_.layer;
}

bool CadOutput::open() {
  // A name longer than the engine opens is refused, never cut to a shorter one.
  if (setup_.path.size() > kMaxFileName) {
    open_error_ = ENAMETOOLONG;
    return false;
  }
  // Written under a temporary name and put in place at the close: a run
  // that stops before leaves the previous file of that name as it was.
  open_error_ = file_.open(setup_.path, platform::Form::Text, platform::Intent::Replace).number;
  if (open_error_ != 0) return false;
  heading();
  return true;
}

void CadOutput::close() {
  flush_drawing();
  trailer();
  if (const FileResult closed = file_.close(); !closed) write_failed(closed.number);
}

void CadOutput::put(std::string_view line) {
  if (drawing_open_) {
    hold(line.size() + 1);  // with its line end
    pending_.add(line);
  } else {
    write_line(line);
  }
}

void CadOutput::write_line(std::string_view line) {
  if (const FileResult written = file_.write_text(line); !written) write_failed(written.number);
}

void CadOutput::flush_drawing() {
  if (!drawing_open_) return;
  drawing_open_ = false;
  pending_.each([this](std::string_view line) { write_line(line); });
  pending_.clear();
}

void CadOutput::drop_drawing() {
  Output::drop_drawing();
  if (!drawing_open_) return;
  drawing_open_ = false;
  pending_.clear();
  layer_ = before_.layer;
  drawings_ = before_.drawings;
  colour_ = before_.colour;
  site_offset_ = before_.site_offset;
}

void CadOutput::write_failed(int error_number) {
  // The path, then what the system said of the failure.
  const std::string path =
      std::string(platform::trim_trailing_blanks(setup_.path)) + platform::error_reason(error_number, ": ");
  host().to_listing(std::string(kWriteFailed) + path);
  host().to_listing(kRunAbandoned);
  (void)file_.close(platform::CloseAction::Delete);  // the previous file stays
  host().abandon(std::string(kWriteFailed.substr(1)) + path);
}

void CadOutput::start_drawing(const DrawingStart& start) {
  flush_drawing();
  before_ = {layer_, drawings_, colour_, site_offset_};
  drawing_open_ = true;
  site_offset_ = site_for(start);
  ++drawings_;
  if (default_layer_) {
    // Two digits with a leading zero; a run of more drawings than that keeps
    // every digit rather than writing asterisks into a name.
    layer_ = std::string(kDefaultLayer) +
             (drawings_ < 100 ? plotfiles::format_i(drawings_, 2, 2) : std::to_string(drawings_));
  }
  layer_started(start);
}

void CadOutput::set_colour(int /*pen*/, int colour, int /*line_style*/) {
  colour_ = colour > 255 ? 255 : colour;
  if (colour_ <= 0) colour_ = 1;
  colour_changed();
}

void CadOutput::COPYHF(char which, std::string_view base) {
  std::string_view name;
  if (kind() == OutputKind::Script) name = which == 'H' ? "HEADER.SCR" : "FOOTER.SCR";
  else if (kind() == OutputKind::Lisp) name = which == 'H' ? "HEADER.LSP" : "FOOTER.LSP";
  else return;

  const auto found = platform::find_existing_nocase(JOINPATH(setup_.data_folder, name));
  if (!found) return;  // a missing template is skipped without a word
  platform::RecordFile templ;
  if (!templ.open(*found, platform::Form::Text, platform::Intent::Read)) return;

  const bool substitute = !platform::trim_trailing_blanks(base).empty();
  std::string record;
  for (;;) {
    const FileResult read = templ.read_line(record, kTemplateWidth, platform::LineEnds::AlsoLoneCr);
    if (read.at_end()) break;
    if (!read) {
      (void)templ.close();
      host().abandon(std::string(kReadFailed) + plotfiles::format_i(kTemplateUnit, 2) +
                     platform::error_reason(read.number, ": "));
    }
    const std::string_view text = platform::trim_trailing_blanks(record);
    if (text.empty() || text.front() == '*') continue;
    const size_t at = text.find(kMarker);
    if (at == std::string_view::npos || !substitute) {
      put(text);
      continue;
    }
    std::string out(text.substr(0, at));
    out += base;
    out += text.substr(at + kMarker.size());
    put(platform::trim_trailing_blanks(out));
  }
  (void)templ.close();
}

}  // namespace engine

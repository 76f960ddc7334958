#include "plotdriver/core/device_config.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>

#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "plotdriver/core/output_setup.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotdriver/core/record_fields.hpp"
#include "plotfiles/fields.hpp"

namespace plotdriver {

namespace {

// The values of a free-format line: words separated by blanks or commas.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::string word;
  for (const char c : line) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!word.empty()) out.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

std::optional<double> number(const std::vector<std::string>& w, std::size_t k) {
  if (k >= w.size()) return std::nullopt;
  return read_number(w[k], 0);
}

bool is(std::string_view device, std::string_view name) { return plotfiles::format_a(name, 5) == device; }

}  // namespace

bool writes_to_file(std::string_view device_name) {
  static constexpr std::array<std::string_view, 9> kFileDevices = {"PREV ", "DXF  ", "DOGS ", "PS   ", "PSM  ",
                                                                   "PSC  ", "HPM  ", "HPC  ", "HPS  "};
  const std::string device = plotfiles::format_a(device_name, 5);
  return std::find(kFileDevices.begin(), kFileDevices.end(), device) != kFileDevices.end();
}

DeviceFile read_device_file(std::string_view device_name, const std::vector<std::string>& lines) {
  const std::string device = plotfiles::format_a(device_name, 5);
  DeviceFile f;
  auto line = [&](std::size_t k) -> std::optional<std::string> {
    if (k >= lines.size()) return std::nullopt;
    return lines[k];
  };
  f.family = device;
  // The output folder or file, whole: cut short it would name another one.
  if (auto l = line(0)) f.output_line = plotfiles::format_a(*l, std::max(kOutputLineWidth, static_cast<int>(l->size())));
  const bool postscript = is(device, "PSC") || is(device, "PSM") || is(device, "PS");
  if (auto l = line(1)) {
    if (postscript) {
      f.postpr = plotfiles::format_a(*l, 40);
    } else {
      const auto w = words(*l);
      const auto escape = number(w, 0), terminator = number(w, 1);
      if (escape && *escape >= 0 && *escape < 256) f.escape = static_cast<char>(static_cast<int>(*escape));
      if (terminator && *terminator >= 0 && *terminator < 256)
        f.terminator = static_cast<char>(static_cast<int>(*terminator));
    }
  }
  if (auto l = line(2)) f.init = plotfiles::format_a(*l, 80);
  // Every "$" before the first blank stands for the escape character.
  for (char& c : f.init) {
    if (c == ' ') break;
    if (c == '$') c = f.escape;
  }
  const auto family = line(3);
  if (!family) return f;
  f.family = plotfiles::format_a(*family, 5);
  std::transform(f.family.begin(), f.family.end(), f.family.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  std::size_t next = 4;
  if (is(device, "HPS") || is(device, "HPM") || is(device, "HPC")) {
    if (auto l = line(next)) f.postpr = plotfiles::format_a(*l, 40);
    ++next;
  }
  if (is(device, "PSC") || is(device, "HPC")) {
    const auto count_line = line(next++);
    const auto count = count_line ? number(words(*count_line), 0) : std::nullopt;
    // A count beyond the table (or beyond any whole number) reads the whole table.
    const int n = count && *count > 0 ? static_cast<int>(std::min(*count, double{kMaxDeviceColours})) : 0;
    for (int k = 0; k < n; ++k) {
      const auto l = line(next++);
      if (!l) break;
      const auto w = words(*l);
      const auto r = number(w, 0), g = number(w, 1), b = number(w, 2);
      if (!r || !g || !b) break;
      f.colours.push_back({static_cast<float>(*r), static_cast<float>(*g), static_cast<float>(*b)});
    }
  }
  return f;
}

void oz_plot_config(PlotRun& run, std::string_view device_name, std::string& outline, int& status) {
  plotlib::PlotContext& ctx = run.ctx;
  const std::string device = plotfiles::format_a(device_name, 5);
  status = 0;
  ctx.set_family(device);
  ctx.hplcom.dogs_line_styles = device == "DOGS " ? 1 : 0;
  ctx.dev_flags = {};
  if (device.starts_with("HP747")) ctx.dev_flags.a3_plotter = 1;
  if (device == "HPS  ") ctx.dev_flags.spoolable = 1;
  if (device == "HPM  " || device == "HPC  ") ctx.dev_flags.hpgl2 = 1;
  if (device == "HPM  ") ctx.dev_flags.monochrome = 1;
  // The terminals draw text with the stroke fonts and take the mode letter "Y".
  if (device == "T4010" || device == "T4014" || device == "T4016") {
    run.driver.settings.hardware_characters = 'N';
    run.driver.settings.pen_change = 'Y';
  }

  const std::string name = "CONFIG" + std::string(device.substr(0, device.find_last_not_of(' ') + 1));
  // Opened once: whether the device file is there is what the open found,
  // so that the file decided on is the file read.
  int unit = 92;
  const plotfiles::OskaioStatus opened = run.io.open_if_there(name, unit);
  if (opened == plotfiles::OskaioStatus::Missing) {
    // The file looked for, with its whole path: the plot driver reads its
    // device files from the folder it was started in, which the user may
    // not have thought of.
    std::error_code failed;
    const std::filesystem::path file = std::filesystem::absolute(run.io.full_name(), failed);
    run.messages.message(std::string(kConfigMissing) + ": " + (failed ? run.io.full_name() : file.string()));
    status = 1;
    return;
  }
  if (opened != plotfiles::OskaioStatus::Done) {
    run.messages.message(kConfigCannotOpen);
    status = 1;
    return;
  }
  std::vector<std::string> lines;
  if (platform::RecordFile* file = run.io.file(unit); file != nullptr) {
    std::string line;
    // Lines as long as a path can be, so that the output line is never cut.
    while (lines.size() < 4 + 2 + kMaxDeviceColours && file->read_line(line, PATH_MAX)) lines.push_back(line);
  }
  (void)run.io.close(unit, "KEEP");

  const DeviceFile f = read_device_file(device, lines);
  outline = f.output_line;
  ctx.cfgcom.init = f.init;
  ctx.cfgcom.escape = f.escape;
  ctx.cfgcom.terminator = f.terminator;
  ctx.colfac = {};
  for (std::size_t k = 0; k < f.colours.size(); ++k) {
    ctx.colfac.red[k] = f.colours[k].red;
    ctx.colfac.green[k] = f.colours[k].green;
    ctx.colfac.blue[k] = f.colours[k].blue;
  }
  ctx.colfac.count = static_cast<int>(f.colours.size());

  if (!writes_to_file(device)) {
    // The port: the output line taken whole (cut to its first 16 characters
    // it would name another file), resolved by the logical-file service.
    std::string port = "PLOT" + std::string(platform::trim_spaces(f.output_line));
    int port_unit = 0;
    int mode = static_cast<int>(plotfiles::OskaioMode::Resolve);
    (void)run.io.OSKAIO(port_unit, port, mode);
    if (!open_port(run, run.io.full_name())) {
      run.messages.message(kPlotterNotAccessible);
      status = 1;
      return;
    }
  }
  ctx.set_family(f.family);
  // The plotter's start: its initialisation and label terminator.
  if (!writes_to_file(device)) plotlib::start_file(ctx);
}

}  // namespace plotdriver

#include "plotdriver/core/output_setup.hpp"

#include "plotdriver/kit/kit.hpp"
#include "plotlib/devices/dogs_styles.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/core/names.hpp"
#include "plotfiles/fields.hpp"

namespace plotdriver {

namespace {

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool names_folder(std::string_view name) {
  const std::string_view t = trimmed(name);
  return !t.empty() && (t.back() == '\\' || t.back() == '/');
}

}  // namespace

bool open_output(PlotRun& run, const std::string& name) {
  close_output(run);
  auto stream = std::make_unique<std::ofstream>(name, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!stream->is_open()) {
    run.messages.message(std::string(kCanNotOpen) + std::string(name.substr(0, 67)));
    return false;
  }
  run.driver.output.stream = std::move(stream);
  run.driver.output.name = name;
  run.ctx.hplcom.output = run.driver.output.stream.get();
  return true;
}

OutputDialog output_dialog(const plotlib::PlotContext& ctx) {
  switch (ctx.family()) {
    case plotlib::DeviceFamily::PostScript: return {103, ".PS"};
    case plotlib::DeviceFamily::Dxf: return {105, ".DXF"};
    case plotlib::DeviceFamily::Dogs: return {106, ".DOG"};
    default: return ctx.dev_flags.hpgl2 != 0 ? OutputDialog{104, ".HP"} : OutputDialog{};
  }
}

std::string proposed_name(std::string_view output_line, std::string_view identifier, std::string_view extension) {
  const std::string_view job = identifier.size() > 4 ? identifier.substr(4, 8) : std::string_view();
  return std::string(trimmed(output_line)) + std::string(trimmed(job)) + std::string(extension);
}

SetupResult set_up_output(PlotRun& run, std::string& outname, int& newfile) {
  plotlib::PlotContext& ctx = run.ctx;
  const OutputDialog d = output_dialog(ctx);
  if (d.dialog == 0) return SetupResult::Go;

  const std::string proposal = proposed_name(outname.substr(0, std::min<std::size_t>(outname.size(), 120)),
                                             run.driver.identifier, d.extension);
  std::string name = proposal;
  if (run.kit != nullptr) {
    kit::Kit& k = *run.kit;
    k.wdialogselect(d.dialog);
    k.wdialogputstring(kFieldFileName, proposal);
    k.wdialogshow(kit::kCentred, kit::kCentred, 0, kit::DialogMode::Modal);
    const int exit = k.winfodialog(kit::InfoDialog::ExitButton);
    if (exit == kButtonCancel) {
      run.driver.cancelled = true;
      return SetupResult::Cancelled;
    }
    if (exit == kButtonOk) {
      name = plotfiles::format_a(k.wdialoggetstring(kFieldFileName), 120);
      if (d.dialog == 103 || d.dialog == 104) ctx.output.copies = std::max(1, k.wdialoggetinteger(kFieldCopies));
      ctx.softch = k.wdialoggetcheckbox(kFieldHardwareCharacters) ? 0 : 1;
      if (d.dialog == 103 || d.dialog == 104) ctx.output.landscape = k.wdialoggetcheckbox(kFieldOption1);
      if (d.dialog == 103) ctx.output.a3 = k.wdialoggetcheckbox(kFieldA3);
      if (d.dialog == 106) ctx.output.dogs_set_scale = k.wdialoggetcheckbox(kFieldOption1);
    }
  }
  outname = plotfiles::format_a(name, 120);

  if (ctx.writer().file_per_drawing() || newfile == 1) {
    std::string path(trimmed(name));
    if (names_folder(path)) {
      path.pop_back();
      path = plotlib::setful(path, proposed_name("", run.driver.identifier, d.extension));
    }
    if (!open_output(run, path)) return SetupResult::Failed;
    newfile = 0;
    plotlib::start_file(ctx);
  }

  if (ctx.family() == plotlib::DeviceFamily::Dogs) {
    ctx.output.dogs_version = std::string(plotlib::kDogsVersionPlain);
    if (ctx.hplcom.dogs_line_styles == 1) {
      const std::string path = plotlib::setful(run.io.folders().system_folder, kDogsStyleFile);
      const plotlib::DogsStyleSetup setup = plotlib::set_up_dogs_styles(path, ctx.output.dogs_styles);
      if (setup.status == plotlib::DogsStyleStatus::CannotOpen) {
        run.messages.message(kInputFileCorrupt);
        return SetupResult::Failed;
      }
      if (!setup.message.empty()) run.messages.message(setup.message);
      ctx.hplcom.dogs_line_styles = setup.styles ? 1 : 0;
      ctx.output.dogs_version = std::string(setup.version);
    }
    ctx.store.line_type = 0;
  }
  return SetupResult::Go;
}

bool flush_output(PlotRun& run) {
  std::ofstream* s = run.driver.output.stream.get();
  if (s == nullptr) return true;
  s->flush();
  if (s->good()) return true;
  run.messages.message(std::string(kCanNotWrite) + run.driver.output.name.substr(0, 67));
  s->clear();
  return false;
}

bool close_output(PlotRun& run) {
  if (!run.driver.output.stream) return true;
  const bool ok = flush_output(run);
  run.driver.output.stream->close();
  run.driver.output.stream.reset();
  if (run.ctx.hplcom.output != nullptr) run.ctx.hplcom.output = nullptr;
  return ok;
}

}  // namespace plotdriver

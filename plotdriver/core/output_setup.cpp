/*
 * Sets up the output of the file device families and wraps the output file's open, complete,
 * resume, abandon and close so that each failure reaches the run's messages. set_up_output picks
 * the family's dialog and proposes a name built from the output line and the plot identifier. It
 * reads the chosen name and options back into the plot context, then either opens a new file or
 * resumes the complete one, and for DOGS loads the line-style table. open_output and open_port
 * hand the output file's stream to the context, and close_output takes it away again.
 */
#include "plotdriver/core/output_setup.hpp"
#include "platform/text/utf8_text.hpp"

#include "platform/files/paths.hpp"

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
  // Only blanks are stripped: "  A B  " gives "A B", and all blanks give an empty view.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool names_folder(std::string_view name) {
  const std::string_view t = trimmed(name);
  // A name ending in a slash or backslash, once trimmed, names a folder rather than a file.
  return !t.empty() && (t.back() == '\\' || t.back() == '/');
}

}  // namespace

namespace {

bool reported(PlotRun& run, const std::string& name, bool done, const std::string& why) {
  // The name is cut to 67 for the message only, and the reason follows after a colon.
  if (!done) run.messages.message(std::string(kCanNotWrite) + std::string(platform::utf8_cut(name, 67)) + ": " + why);
  return done;
}

}  // namespace

bool open_output(PlotRun& run, const std::string& name) {
  // Any file still open is completed first, so its failure is shown before the new file is tried.
  close_output(run);
  std::string why;
  if (!run.driver.output.open(name, why)) {
    run.messages.message(std::string(kCanNotOpen) + std::string(platform::utf8_cut(name, 67)) + ": " + why);
    return false;
  }
  // The stream object outlives each file, so the context may keep this pointer across opens.
  run.ctx.set_device_output(&run.driver.output.stream());
  return true;
}

bool complete_output(PlotRun& run) {
  const std::string name = run.driver.output.name();
  std::string why;
  return reported(run, name, run.driver.output.complete(why), why);
}

bool resume_output(PlotRun& run) {
  const std::string name = run.driver.output.name();
  std::string why;
  return reported(run, name, run.driver.output.resume(why), why);
}

void abandon_output(PlotRun& run) { run.driver.output.abandon(); }

bool close_output(PlotRun& run) {
  // With no file open there is nothing to complete: true, with nothing shown.
  if (!run.driver.output.is_open()) return true;
  const std::string name = run.driver.output.name();
  std::string why;
  const bool done = run.driver.output.close(why);
  // The context loses the stream even when the close failed.
  run.ctx.set_device_output(nullptr);
  return reported(run, name, done, why);
}

bool open_port(PlotRun& run, const std::string& path) {
  // Unlike open_output, a port refused here shows nothing: an empty path, or one holding a control
  // character, gives false at once.
  if (path.empty() || platform::has_control_character(path)) return false;
  close_output(run);
  std::string why;
  if (!run.driver.output.open(path, why)) return false;
  run.ctx.set_device_output(&run.driver.output.stream());
  return true;
}

OutputDialog output_dialog(const plotlib::PlotContext& ctx) {
  switch (ctx.family()) {
    case plotlib::DeviceFamily::PostScript: return {103, ".PS"};
    case plotlib::DeviceFamily::Dxf: return {105, ".DXF"};
    case plotlib::DeviceFamily::Dogs: return {106, ".DOG"};
    // Other families get dialog 104 only for HP-GL/2 and otherwise dialog 0, which set_up_output
    // takes as no dialog.
    default: return ctx.dev_flags.hpgl2 != 0 ? OutputDialog{104, ".HP"} : OutputDialog{};
  }
}

std::string proposed_name(std::string_view output_line, std::string_view identifier, std::string_view extension) {
  // Characters 5 to 12: "ABCDJOB12345" with output line " /tmp/ " and ".PS" gives
  // "/tmp/JOB12345.PS"; an identifier of four characters or fewer adds nothing.
  const std::string_view job = identifier.size() > 4 ? identifier.substr(4, 8) : std::string_view();
  return std::string(trimmed(output_line)) + std::string(trimmed(job)) + std::string(extension);
}

SetupResult set_up_output(PlotRun& run, std::string& outname, int& newfile) {
  plotlib::PlotContext& ctx = run.ctx;
  const OutputDialog d = output_dialog(ctx);
  // A family without a dialog only continues into the complete output file.
  if (d.dialog == 0) return resume_output(run) ? SetupResult::Go : SetupResult::Failed;

  const std::string proposal = proposed_name(outname, run.driver.identifier, d.extension);
  std::string name = proposal;
  // Without a kit the proposal stands, and so do the options.
  if (run.kit != nullptr) {
    kit::Kit& k = *run.kit;
    k.wdialogselect(d.dialog);
    k.wdialogputstring(kFieldFileName, proposal);
    k.wdialogshow(kit::kCentred, kit::kCentred, 0, kit::DialogMode::Modal);
    const int exit = k.winfodialog(kit::InfoDialog::ExitButton);
    // Any exit other than OK or Cancel keeps the proposal and leaves the options unchanged.
    if (exit == kButtonCancel) {
      run.driver.cancelled = true;
      return SetupResult::Cancelled;
    }
    if (exit == kButtonOk) {
      // The name is taken whole: cut short it would name another file.
      name = k.wdialoggetstring(kFieldFileName);
      // Copies and landscape belong to the PostScript and HP-GL/2 dialogs, A3 only to PostScript,
      // and the same checkbox means set scale for DOGS; copies are at least 1.
      if (d.dialog == 103 || d.dialog == 104) ctx.output.copies = std::max(1, k.wdialoggetinteger(kFieldCopies));
      ctx.softch = k.wdialoggetcheckbox(kFieldHardwareCharacters) ? 0 : 1;
      if (d.dialog == 103 || d.dialog == 104) ctx.output.landscape = k.wdialoggetcheckbox(kFieldOption1);
      if (d.dialog == 103) ctx.output.a3 = k.wdialoggetcheckbox(kFieldA3);
      if (d.dialog == 106) ctx.output.dogs_set_scale = k.wdialoggetcheckbox(kFieldOption1);
    }
  }
  // Padded to at least kOutputLineWidth, so a longer name is kept whole.
  outname = plotfiles::format_a(name, std::max(kOutputLineWidth, static_cast<int>(name.size())));

  // A writer that writes one file per drawing, or newfile 1, starts a new file; newfile is cleared
  // so later sets resume into it.
  if (ctx.writer().file_per_drawing() || newfile == 1) {
    std::string path(trimmed(name));
    if (names_folder(path)) {
      // "OUT/" with ".DXF" becomes setful("OUT", "JOB12345.DXF") for the identifier above.
      path.pop_back();
      path = plotlib::setful(path, proposed_name("", run.driver.identifier, d.extension));
    }
    if (!open_output(run, path)) return SetupResult::Failed;
    newfile = 0;
    // A printer set up by no initialisation string is an A4 printer.
    if (ctx.family() == plotlib::DeviceFamily::PostScript) {
      const std::string_view init = ctx.cfgcom.init;
      const std::size_t first = init.find_first_not_of(' ');
      // A blank initialisation string, or one starting with '%', forces A4.
      if (first == std::string_view::npos || init[first] == '%') ctx.output.a3 = false;
    }
    plotlib::start_file(ctx);
  } else if (!resume_output(run)) {
    return SetupResult::Failed;
  }

  if (ctx.family() == plotlib::DeviceFamily::Dogs) {
    ctx.output.dogs_version = std::string(plotlib::kDogsVersionPlain);
    // Only when line styles are asked for: a table that cannot be opened stops the setup, while
    // other findings are shown and the run goes on with the styles flag set from the result.
    if (ctx.hplcom.dogs_line_styles == 1) {
      const std::string path = plotlib::setful(run.io.folders().system_folder, kDogsStyleFile);
      const plotlib::DogsStyleSetup setup = plotlib::set_up_dogs_styles(path, ctx.output.dogs_styles);
      if (setup.status == plotlib::DogsStyleStatus::CannotOpen) {
        run.messages.message(std::string(kInputFileCorrupt) + ": THE DOGS LINE STYLE FILE " + path +
                             " CANNOT BE OPENED");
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

}  // namespace plotdriver

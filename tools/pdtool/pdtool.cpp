// pdtool [-C FOLDER] dump ID
// pdtool [-C FOLDER] areas ID DRAWING
// pdtool [-C FOLDER] render ID SELECTION W H OUT.png
// pdtool [-C FOLDER] transfer DEVICE ID SELECTION OUTFILE
// Shows a plot-file set as the plot driver's reader returns it, draws it on
// the screen family into an image, or transfers it to a device file. FOLDER
// stands for the plot driver's current folder, whose path table names the
// plot folder; ID is the plot identifier ("PLOT" + type code + job name).

#include <QApplication>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/record_file.hpp"

#include "plotdriver/core/device_config.hpp"
#include "plotdriver/core/driver_state.hpp"
#include "plotdriver/core/kit_screen.hpp"
#include "plotdriver/core/output_setup.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/kit/dialog_tables.hpp"
#include "plotdriver/kit/scripted_kit.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "platform/processes/write_signals.hpp"
#include "plotfiles/fields.hpp"
#include "tools/pdtool/no_set.hpp"

namespace {

using plotdriver::ReaderStatus;

// The reader's messages: one line each on standard error.
class StderrSink final : public plotfiles::MessageSink {
 public:
  void message(std::string_view line) override {
    std::fflush(stdout);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
};

// Standard output is what dump and areas make: a write that failed (a full
// disk, a size limit, a pipe whose reader has gone) fails the command.
int output_written(int code) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return code;
  const int err = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "CAN NOT WRITE standard output: %s\n", std::strerror(err));
  return 1;
}

int usage() {
  std::fprintf(stderr,
               "usage: pdtool [-C FOLDER] dump ID\n       pdtool [-C FOLDER] areas ID DRAWING\n"
               "       pdtool [-C FOLDER] render ID SELECTION W H OUT.png\n"
               "       pdtool [-C FOLDER] transfer DEVICE ID SELECTION OUTFILE\n");
  return 2;
}

// Words 1 to n of the buffer as the set's form holds them: the characters of
// a text record, the integers of a binary one.
std::string shown(const plotdriver::RecordBuffer& buffer, plotdriver::SetForm form, int first, int n) {
  if (form == plotdriver::SetForm::Text) return std::string(buffer.text(first, n));
  std::string out;
  for (int k = first; k < first + n; ++k) {
    if (k > first) out += ' ';
    out += std::to_string(buffer.word(k));
  }
  return out;
}

void print(const std::string& tag, const std::string& body) { std::printf("%-8s|%s|\n", tag.c_str(), body.c_str()); }

int dump(plotdriver::DriverState& state, plotdriver::ReaderIo io) {
  const plotdriver::SetForm form = state.reader.form;
  std::printf("form    %s\n", form == plotdriver::SetForm::Text ? "text" : "binary");
  plotdriver::ReaderPosition& p = state.info1;
  plotdriver::RecordBuffer buffer;
  p = {};
  ReaderStatus status = plotrd(state.reader, io, p, buffer, 2);
  if (status == ReaderStatus::Done) print("header", shown(buffer, form, 1, plotdriver::kHeaderWords));
  if (status == ReaderStatus::Done) rdnxto(state.reader, p, status);
  while (status == ReaderStatus::Done) {
    buffer.set_length(0);
    status = plotrd(state.reader, io, p, buffer, 2);
    if (buffer.length() == 0) break;  // nothing handed out
    if (p.continuation == 1) {
      // A record of area (d, a): its length, then its words as read.
      const int L = buffer.length();
      const std::string body = form == plotdriver::SetForm::Text
                                   ? plotfiles::format_i(L, 4) + shown(buffer, form, 2, L - 1)
                                   : shown(buffer, form, 1, L);
      print("record " + std::to_string(p.drawing) + "." + std::to_string(p.area), body);
    } else {
      print("entry", shown(buffer, form, 1, plotdriver::kEntryWords));
    }
  }
  std::printf("status  %d\n", code(status));
  return status == ReaderStatus::NoFurtherDrawing ? 0 : 1;
}

// The measuring tool's store that keeps nothing: the interpreter reads every
// field of every record and draws (almost) nothing.
class NoSnaps final : public plotdriver::SnapStore {
 public:
  void oz_snap_point(plotdriver::SnapKind /*kind*/, std::span<const double> /*values*/) override {}
};

// Every used drawing of the set read through the record interpreter, as the
// measuring tool reads it, so that dump refuses a record whose fields render
// and transfer cannot read. 0 when all of them read; 1 after the
// interpreter's message.
int check_fields(plotdriver::DriverState& state, plotfiles::Oskaio& service, plotfiles::MessageSink& messages,
                 std::string_view identifier) {
  std::vector<int> drawings;
  // A drawing without a used area has nothing to read (its entry was dumped).
  for (int d = 1; d <= plotfiles::kMaxDrawings; ++d)
    for (int a = 1; a <= plotfiles::kMaxAreas; ++a)
      if (state.reader.flag(d, 0) != 0 && state.reader.flag(d, a) == 1) {
        drawings.push_back(d);
        break;
      }
  plotdriver::kit::ScriptedKit kit;
  plotlib::PlotContext ctx(messages);
  plotdriver::KitScreen screen(kit, ctx, state.screen, {});
  ctx.screen = &screen;
  ctx.set_family("GKS");
  NoSnaps snaps;
  plotdriver::PlotRun run{state, ctx, service, messages, &kit, &snaps};
  for (const int d : drawings) {
    // Each drawing drawn closes the set.
    if (plotdriver::open_plot_set(state, {service, messages}, identifier) != ReaderStatus::Done) return 1;
    ctx.pman.redraw = 1;
    std::string outline(120, ' ');
    int newfile = 0;
    int status = 0;
    plotdriver::oz_plot(run, outline, plotfiles::format_a(std::to_string(d), 3) + " 0", newfile, status);
    if (status != 0) return 1;
  }
  return 0;
}

int areas(plotdriver::DriverState& state, plotdriver::ReaderIo io, const std::string& drawing) {
  const auto d = plotfiles::read_i(drawing);
  if (!d) return usage();
  plotdriver::RecordBuffer buffer;
  state.info1 = {static_cast<int>(*d), 0, 0};
  const ReaderStatus status = plotrd(state.reader, io, state.info1, buffer, 5);
  if (status == ReaderStatus::Done) print("areas", std::string(buffer.text(1, plotfiles::kMaxAreas)));
  std::printf("status  %d\n", code(status));
  return status == ReaderStatus::Done ? 0 : 1;
}

// The selection as the run hands it over: the drawing in three characters,
// a blank, then the area list.
std::string selection_text(const std::string& words) {
  const std::size_t blank = words.find(' ');
  const std::string drawing = words.substr(0, blank);
  const std::string areas = blank == std::string::npos ? std::string() : words.substr(blank + 1);
  return plotfiles::format_a(drawing, 3) + " " + plotfiles::format_a(areas, 33);
}

int render(plotdriver::DriverState& state, plotfiles::Oskaio& service, plotfiles::MessageSink& messages,
           const std::string& selection, int width, int height, const std::string& out) {
  if (width < 1 || height < 1 || width > 10000 || height > 10000) return usage();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "pdtool";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  // The drawing is only saved: its window is never shown.
  plotdriver::qt::QtKit kit;
  kit.size_canvas_unshown(width, height);

  plotlib::PlotContext ctx(messages);
  plotdriver::KitScreen screen(kit, ctx, state.screen, {});
  ctx.screen = &screen;
  ctx.set_family("GKS");
  ctx.pman.redraw = 1;
  plotdriver::PlotRun run{state, ctx, service, messages, &kit};
  std::string outline(120, ' ');
  int newfile = 0;
  int status = 0;
  plotdriver::oz_plot(run, outline, selection_text(selection), newfile, status);
  if (status != 0) return 1;
  kit.igrarea(0, 0, 1, 1);
  if (const std::string why_not = kit.igrsaveimage(out); !why_not.empty()) {
    std::fprintf(stderr, "CANNOT SAVE %s: %s\n", out.c_str(), why_not.c_str());
    return 1;
  }
  return 0;
}

int transfer(plotdriver::DriverState& state, plotfiles::Oskaio& service, plotfiles::MessageSink& messages,
             const std::string& device, const std::string& selection, const std::string& out) {
  plotdriver::kit::ScriptedKit kit;
  plotlib::PlotContext ctx(messages);
  plotdriver::PlotRun run{state, ctx, service, messages, &kit};
  std::string outline(120, ' ');
  int status = 0;
  plotdriver::oz_plot_config(run, device, outline, status);
  if (status != 0) return 1;
  int newfile = 1;
  // The output dialog is answered with the file name.
  const int dialog = plotdriver::output_dialog(ctx).dialog;
  if (dialog != 0) {
    kit.wdialogload(dialog);
    kit.user_types(dialog, plotdriver::kFieldFileName, out);
    kit.user_presses(dialog, plotdriver::kButtonOk);
  } else {
    // A plotter or terminal connected directly has its port open already.
    if (plotdriver::writes_to_file(device) && !plotdriver::open_output(run, out)) return 1;
    newfile = 0;
  }
  plotdriver::oz_plot(run, outline, selection_text(selection), newfile, status);
  const bool closed = plotdriver::close_output(run);
  return status == 0 && closed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe or a file-size limit fails a write, which the transfer reports.
  platform::ignore_write_signals();
  std::string folder;
  int k = 1;
  if (k + 1 < argc && std::string(argv[k]) == "-C") {
    folder = argv[k + 1];
    k += 2;
  }
  if (k + 1 >= argc) return usage();
  const std::string command = argv[k];
  std::string device;
  if (command == "transfer" && k + 5 == argc) device = argv[++k];
  const std::string identifier = argv[k + 1];
  if (!(command == "dump" && k + 2 == argc) && !(command == "areas" && k + 3 == argc) &&
      !(command == "render" && k + 6 == argc) && !(command == "transfer" && k + 4 == argc))
    return usage();

  StderrSink messages;
  plotfiles::Oskaio service(plotfiles::BuildProfile::PlotDriver, messages);
  service.set_current_folder(folder);
  std::string name(6, ' ');
  if (service.init(1, name) != plotfiles::OskaioStatus::Done) {
    std::fprintf(stderr, "ERROR IN INITIALISATION\n");
    return 1;
  }
  plotdriver::DriverState state;
  const plotdriver::ReaderIo io{service, messages};
  const ReaderStatus opened = plotdriver::open_plot_set(state, io, identifier);
  if (opened != ReaderStatus::Done) {
    if (opened == ReaderStatus::SetMissing) messages.message(pdtool::why_no_set(service, identifier));
    std::printf("status  %d\n", code(opened));
    return 1;
  }
  if (command == "render") {
    const auto w = plotfiles::read_i(argv[k + 3]);
    const auto h = plotfiles::read_i(argv[k + 4]);
    if (!w || !h) return usage();
    return render(state, service, messages, argv[k + 2], static_cast<int>(*w), static_cast<int>(*h), argv[k + 5]);
  }
  if (command == "transfer") return transfer(state, service, messages, device, argv[k + 2], argv[k + 3]);
  if (command == "dump") {
    const int dumped = output_written(dump(state, io));
    return dumped != 0 ? dumped : check_fields(state, service, messages, identifier);
  }
  return output_written(areas(state, io, argv[k + 2]));
}

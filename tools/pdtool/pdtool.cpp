// pdtool [-C FOLDER] dump ID
// pdtool [-C FOLDER] areas ID DRAWING
// Shows a plot-file set as the plot driver's reader returns it. FOLDER stands
// for the plot driver's current folder, whose path table names the plot
// folder; ID is the plot identifier ("PLOT" + type code + job name).

#include <cstdio>
#include <string>

#include "plotdriver/core/driver_state.hpp"
#include "plotfiles/fields.hpp"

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

int usage() {
  std::fprintf(stderr, "usage: pdtool [-C FOLDER] dump ID\n       pdtool [-C FOLDER] areas ID DRAWING\n");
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

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  int k = 1;
  if (k + 1 < argc && std::string(argv[k]) == "-C") {
    folder = argv[k + 1];
    k += 2;
  }
  if (k + 1 >= argc) return usage();
  const std::string command = argv[k];
  const std::string identifier = argv[k + 1];
  if (!(command == "dump" && k + 2 == argc) && !(command == "areas" && k + 3 == argc)) return usage();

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
  plotdriver::RecordBuffer buffer;
  buffer.set_text(plotfiles::format_a(identifier, 12));
  const ReaderStatus opened = plotrd(state.reader, io, state.info1, buffer, 1);
  if (opened != ReaderStatus::Done) {
    std::printf("status  %d\n", code(opened));
    return 1;
  }
  return command == "dump" ? dump(state, io) : areas(state, io, argv[k + 2]);
}

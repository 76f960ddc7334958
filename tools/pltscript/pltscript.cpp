// pltscript [-o OUT] [--trace] SCRIPT
// Runs a script of plotting-library calls (see README.md): the device file
// goes to OUT, and with --trace every call of the device switch and of the
// screen is printed on standard output, one per line. SCRIPT "-" reads the
// script from standard input.

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/files/file_read.hpp"
#include "platform/files/safe_write.hpp"

#include "plotfiles/message_sink.hpp"
#include "plotlib/core/plot_context.hpp"
#include "plotlib/core/recording_screen.hpp"
#include "tools/pltscript/plt_script.hpp"

namespace {

int usage() {
  std::fprintf(stderr, "usage: pltscript [-o OUT] [--trace] SCRIPT\n");
  return 1;
}

// A sink that keeps nothing: the screen's calls when they are not traced.
class Discard final : public plotfiles::MessageSink {
 public:
  void message(std::string_view) override {}
};

}  // namespace

int main(int argc, char** argv) {
  std::string script_name;
  std::string out_name;
  bool trace = false;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "-o" && k + 1 < argc) {
      out_name = argv[++k];
    } else if (arg == "--trace") {
      trace = true;
    } else if (script_name.empty() && (arg == "-" || (!arg.empty() && arg[0] != '-'))) {
      script_name = arg;
    } else {
      return usage();
    }
  }
  if (script_name.empty()) return usage();

  std::string script;
  if (script_name == "-") {
    script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    platform::FileText text = platform::read_file(script_name);
    if (!text) {
      std::fprintf(stderr, "pltscript: %s\n", text.error.c_str());
      return 1;
    }
    script = std::move(text.bytes);
  }

  // The device file replaces OUT only when the whole script has run.
  std::unique_ptr<platform::SafeFileWriter> out;
  if (!out_name.empty()) {
    out = std::make_unique<platform::SafeFileWriter>(out_name);
    if (!out->is_open()) {
      std::fprintf(stderr, "pltscript: %s\n", out->opened().error.c_str());
      return 1;
    }
  }

  plotfiles::ConsoleSink console;
  Discard discard;
  plotlib::RecordingScreen screen(trace ? static_cast<plotfiles::MessageSink&>(console) : discard);
  plotlib::PlotContext ctx(console, &screen);
  if (trace) ctx.trace = &console;
  if (out) ctx.set_device_output(&out->stream());

  const std::string error = pltscript::run_plt_script(script, ctx);
  if (!error.empty()) {
    std::fprintf(stderr, "pltscript: %s: %s\n", script_name.c_str(), error.c_str());
    return 1;
  }
  if (out) {
    ctx.set_device_output(nullptr);
    if (const platform::FileResult written = out->commit(); !written) {
      std::fprintf(stderr, "pltscript: %s\n", written.error.c_str());
      return 1;
    }
  }
  return 0;
}

#pragma once
// An output host for tests: keeps the listing and screen records, counts the
// errors, and turns the end of a run into an exception a test can catch.

#include <string>
#include <string_view>
#include <vector>

#include "engine/output/output.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"

namespace testing_support {

// The folder of the output files every output kind is compared with.
inline const std::string kGoldenOutputs = std::string(KURVO_SOURCE_DIR) + "/engine/tests/golden/outputs/";

struct RunAbandoned {
  std::string message;
};

class RecordingHost final : public engine::OutputHost {
 public:
  void newlines(int lines) override { reserved += lines; }
  void to_listing(std::string_view record) override { listing.emplace_back(record); }
  void to_screen(std::string_view record) override { screen.emplace_back(record); }
  void count_error() override { ++errors; }

  int reserved = 0;
  int errors = 0;
  std::vector<std::string> listing;
  std::vector<std::string> screen;

 protected:
  void end_run(std::string_view message) override { throw RunAbandoned{std::string(message)}; }
};

// True when the Debian python3-ezdxf package can be used.
inline bool ezdxf_available() { return run_program({"/usr/bin/python3", "-c", "import ezdxf"}, "/dev/null") == 0; }

// A DXF file as ezdxf reads it: its version, the number of errors its audit
// finds, and the vertex count of each POLYLINE, on one line.
inline std::string dxf_summary(const TempDir& scratch, const std::string& dxf) {
  scratch.write("dxf_summary.py",
                "import sys, ezdxf\n"
                "doc = ezdxf.readfile(sys.argv[1])\n"
                "audit = doc.audit()\n"
                "polys = [len(list(e.vertices)) for e in doc.modelspace() if e.dxftype() == 'POLYLINE']\n"
                "print(doc.dxfversion, len(audit.errors), polys)\n");
  const std::string out = scratch.file("dxf_summary.out");
  if (run_program({"/usr/bin/python3", scratch.file("dxf_summary.py"), dxf}, out) != 0) return "ezdxf failed";
  return TempDir::read_file(out);
}

}  // namespace testing_support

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

// What a python script using ezdxf prints about a DXF file (its first
// argument), or "ezdxf failed".
inline std::string ezdxf_says(const TempDir& scratch, const std::string& script, const std::string& dxf) {
  scratch.write("ezdxf_script.py", "import sys, math, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\n" + script);
  const std::string out = scratch.file("ezdxf_script.out");
  if (run_program({"/usr/bin/python3", scratch.file("ezdxf_script.py"), dxf}, out) != 0) return "ezdxf failed";
  return TempDir::read_file(out);
}

// A DXF file as ezdxf reads it: its version, the number of errors its audit
// finds, and the vertex count of each POLYLINE, on one line.
inline std::string dxf_summary(const TempDir& scratch, const std::string& dxf) {
  return ezdxf_says(scratch,
                    "audit = doc.audit()\n"
                    "polys = [len(list(e.vertices)) for e in doc.modelspace() if e.dxftype() == 'POLYLINE']\n"
                    "print(doc.dxfversion, len(audit.errors), polys)\n",
                    dxf);
}

// Every bulge of the file's polylines as ezdxf reads the arc it draws: its
// centre, radius and sweep in degrees (negative clockwise), one line each.
inline std::string dxf_bulge_arcs(const TempDir& scratch, const std::string& dxf) {
  return ezdxf_says(scratch,
                    "from ezdxf.math import bulge_to_arc\n"
                    "for e in doc.modelspace().query('POLYLINE'):\n"
                    "    v = list(e.vertices)\n"
                    "    for a, b in zip(v, v[1:]):\n"
                    "        bulge = a.dxf.bulge\n"
                    "        if bulge == 0:\n"
                    "            continue\n"
                    "        centre, start, end, radius = bulge_to_arc(a.dxf.location, b.dxf.location, bulge)\n"
                    "        sweep = math.degrees((end - start) % (2 * math.pi))\n"
                    "        if bulge < 0:  # ezdxf gives a clockwise arc from its end, anticlockwise\n"
                    "            sweep = -sweep\n"
                    "        print(round(centre.x, 4), round(centre.y, 4), round(radius, 4), round(sweep, 3))\n",
                    dxf);
}

}  // namespace testing_support

// The DOGS line-style table DOGLINE.CFG read from arbitrary bytes, then every
// pen of its entries and one that none matches written as DOGS style lines.
#include <sstream>
#include <string>

#include "platform/tests/temp_dir.hpp"
#include "plotlib/devices/dogs_styles.hpp"
#include "plotlib/devices/dogs_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testing_support::TempDir dir;
  dir.write("DOGLINE.CFG", std::string(reinterpret_cast<const char*>(data), size));
  plotlib::DogsStyleTable table;
  const plotlib::DogsStyleSetup setup = plotlib::set_up_dogs_styles(dir.file("DOGLINE.CFG"), table);
  if (table.entries.size() > plotlib::DogsStyleTable::kMaxEntries) __builtin_trap();
  if (!setup.styles && !table.entries.empty()) __builtin_trap();
  std::ostringstream out;
  plotlib::DogsWriter dogs;
  dogs.bind(&out);
  dogs.set_styles(table);
  for (const auto& e : table.entries) dogs.dstyle(e.line_type, e.pen_code, e.ink);
  dogs.dstyle(-1, -1, -1);
  return 0;
}

// The CAD link's drawing reader on arbitrary bytes: a drawing that reads is
// written back byte for byte, its views are walked, and it takes itself in
// as a merged result and still reads back. The same bytes are read as the
// engine's script and AutoLISP drawing commands.
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/main/cad/dxf_drawing.hpp"
#include "frontend/main/cad/engine_commands.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool lisp : {false, true}) {
    const std::string drawn = fecad::drawing_from_engine_commands(text, lisp).bytes();
    if (fecad::DxfDrawing::parse(drawn).bytes() != drawn) __builtin_trap();
  }
  fecad::DxfDrawing d;
  try {
    d = fecad::DxfDrawing::parse(text);
  } catch (const fecad::DxfError&) {
    return 0;
  }
  const std::string bytes = d.bytes();
  if (fecad::DxfDrawing::parse(bytes).bytes() != bytes) __builtin_trap();
  (void)d.header_value("$CLAYER");
  (void)d.layer_names();
  for (const fecad::DxfEntity& e : d.entities()) {
    (void)fecad::is_2d_polyline(e);
    (void)fecad::polyline_vertices(e);
    (void)fecad::line_ends(e);
    (void)e.layer();
  }
  const fecad::DxfDrawing copy = d;
  d.merge(copy, 1.0, 2.0, 0.0, 2.0);
  const std::string merged = d.bytes();
  if (fecad::DxfDrawing::parse(merged).bytes() != merged) __builtin_trap();
  return 0;
}

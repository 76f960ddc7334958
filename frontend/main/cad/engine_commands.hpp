#pragma once
// The drawing commands the engine writes into a command script or an
// AutoLISP file (layer, colour, line, polyline with arcs, arc, circle, text),
// read back as the DXF drawing they make, so that the CAD system of this
// platform can carry out a script or a load as the real one would draw it.

#include <string_view>

#include "frontend/main/cad/dxf_drawing.hpp"

namespace fecad {

// `lisp`: the text is AutoLISP "(command ...)" forms; otherwise a script,
// one answer a line. Commands it does not know are passed over.
[[nodiscard]] DxfDrawing drawing_from_engine_commands(std::string_view text, bool lisp);

}  // namespace fecad

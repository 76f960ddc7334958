#pragma once
// The plotting library's error messages.

#include <string>

#include "plotfiles/message_sink.hpp"

namespace plotlib {

inline constexpr const char* kNoLinesHatched = " NO LINES C-HATCHED";
inline constexpr const char* kNonConvexPolygon = " NON CONVEX POLYGON FOR EX CIRCLE CROSS HATCH";
inline constexpr const char* kStartEndCoincide = " START & END COINCIDE / CHATCH DIST. < .1MM";

// The message line of error number n.
[[nodiscard]] std::string error_line(int n);

// Writes the message line of error number n.
void hperr(plotfiles::MessageSink& messages, int n);

}  // namespace plotlib

/*
 * Turns an error number into its message line and sends that line to the message sink.
 */
#include "plotlib/core/messages.hpp"

#include "plotfiles/fields.hpp"

namespace plotlib {

std::string error_line(int n) {
  // Numbers below 29 share one numbered line; 30 and 31 have their own text, and every other
  // number gets the last text.
  if (n < 29) return plotfiles::Line().a("  ERROR NO   ").i(n, 4).str();
  if (n == 30) return kNoLinesHatched;
  if (n == 31) return kNonConvexPolygon;
  return kStartEndCoincide;
}

void hperr(plotfiles::MessageSink& messages, int n) { messages.message(error_line(n)); }

}  // namespace plotlib

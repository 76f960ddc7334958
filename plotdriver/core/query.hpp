#pragma once
// query: the used drawings and areas of the open plot-file set as a listing
// for a terminal, asked of the plot-file reader drawing by drawing.

#include "plotdriver/core/plot_reader.hpp"
#include "plotfiles/message_sink.hpp"

namespace plotdriver {

inline constexpr std::string_view kQueryHeading = " DRAWINGS               AREAS";
inline constexpr std::string_view kQueryNone = "  NONE    -             NONE";

// Lists drawing `drawing` (0: drawings 1 to 100) with area `area` (0: areas 1
// to 10) on `terminal`, one line each: the heading, an empty line, then per
// drawing with used areas among those asked for its number and the area
// numbers in ten columns of three; "NONE" when no drawing has one. Numbers
// outside 0 to 100 and 0 to 10 give one line saying so and nothing else.
void query(ReaderState& state, ReaderIo io, int drawing, int area, plotfiles::MessageSink& terminal);

}  // namespace plotdriver

#pragma once
// The text script of the pltscript tool: one plotting-library call per
// line (see README.md for the calls).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "plotlib/core/plot_context.hpp"
#include "tools/common/script_args.hpp"

namespace pltscript {

// A call reads its items and gives back what it does to the drawing state;
// nothing is done when an item is missing or malformed.
using Action = std::function<void(plotlib::PlotContext&)>;
using Call = std::function<Action(tool_scripts::Args&)>;
using CallTable = std::map<std::string, Call, std::less<>>;

// The calls of each group of the library.
void add_state_calls(CallTable& table);  // family, drawing, area, refpoint, pen, enddrawing, error
void add_line_calls(CallTable& table);   // move, draw, line
// arc, circle, chatch, symbol, symline, grid, border, arrow, curve, bestfit, parabola, spiral
void add_figure_calls(CallTable& table);
void add_text_calls(CallTable& table);   // softch, textdef, text, textline, number
// flags, colours, init, terminator, copies, landscape, a3, setscale, penchange,
// header, dogline, setup, devtext, plot
void add_device_calls(CallTable& table);

// Every call pltscript knows.
[[nodiscard]] const CallTable& calls();

// Runs the script's calls on `ctx`. Returns an empty text when every line
// was a known call with good items; else "line N: ..." for the first one
// that was not, and the calls after it are not made.
[[nodiscard]] std::string run_plt_script(std::string_view script, plotlib::PlotContext& ctx);

}  // namespace pltscript

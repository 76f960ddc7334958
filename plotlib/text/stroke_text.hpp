#pragma once
// Stroke text: every character drawn as pen moves from the built-in stroke
// fonts, so that a text looks the same on every device.

#include <string>
#include <string_view>
#include <vector>

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// The text as the stroke fonts draw it: each character beyond ASCII as its
// ASCII stand-in (ascii_text). A text that holds an "&" has its
// small letters turned into capitals and keeps its marks; any other text
// gets an "&" before each run of small letters and after it, the letters
// turned into capitals ("Ab c" becomes "A&B& &C").
[[nodiscard]] std::string mark_case_changes(std::string_view text);

// Draws a text in stroke characters from the start point (x, y), the lower
// left corner of its first character cell, along `angle` (radians). The
// fonts start from the font code and the second font code and change places
// at every "&". `stacked` (the text of a text string of type -1) turns every
// character a quarter turn and steps them 1.3 character heights apart along
// `angle`. Characters whose far cell corner lies outside the window are not
// drawn but move the position all the same.
void hpchrs(PlotContext& ctx, std::string_view text, double angle, double x, double y, bool stacked = false);

// Where the stroke fonts put the characters of a text along its baseline,
// for a device that writes each character on its own in the same cells: for
// every character drawn, the character as the case marks show it (a small
// letter while the second font of the pair is in use; a character beyond
// ASCII as given, in the cell of its stand-in), the start of its cell and
// the step to the next character, in character widths from the start of the
// text. The "&" marks are not drawn and take no room.
struct CharacterCell {
  std::string shown = " ";
  double start = 0;
  double step = 0;
};
[[nodiscard]] std::vector<CharacterCell> stroke_cells(const PlotContext& ctx, std::string_view text);

// One quadratic section from (x1, y1) to (x3, y3) with the control point
// (xm, ym), world units: chords that shrink where the curve bends sharply,
// a single line when the three points are on one line.
void hptxcv(PlotContext& ctx, double x1, double y1, double x3, double y3, double xm, double ym);

// The run of a text of n characters, each one character width wide, that
// lies wholly inside the window: characters first to last (1-based; last 0
// when none is visible) from the start point (xs, ys). The run ends at the
// first character that leaves the window after a visible one.
struct VisibleRun {
  int first = 0;
  int last = 0;
  double xs = 0;
  double ys = 0;
};
[[nodiscard]] VisibleRun clptxt(const PlotContext& ctx, int n, double angle, double x, double y, float slant,
                                float height, float width);

}  // namespace plotlib

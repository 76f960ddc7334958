#pragma once
// The text records: text defaults, text strings and the switch of text
// along lines, and `hpchar`, the one entry through which every text of the
// library is drawn.

#include <string_view>

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// Text defaults: height (mm), font codes, width as numerator / denominator
// of the height, slant in degrees.
void hptxen(PlotContext& ctx, double height, int font, double width_denominator, double width_numerator,
            double slant_degrees, int second_font);

// A text string on the baseline from (x1, y1) towards (x2, y2), its start
// moved `along` and `across` the baseline (mm). Type 1 writes one line;
// otherwise hardware text stacks the characters 1.3 text heights apart and
// stroke text does so for type -1 only. At most 80 characters are drawn.
void hptxst(PlotContext& ctx, double x1, double y1, double x2, double y2, int type, double along, double across,
            int count, std::string_view text);

// Text along lines: switched on with a count (at most 12 characters of
// `text` are laid), off with count 0, which restores the text settings the
// last switch-on saved.
void hptxln(PlotContext& ctx, double height, double spacing, int count, std::string_view text);

// The text settings as they are, and putting saved ones back; `hpchdf`
// then makes the character defaults follow them.
[[nodiscard]] TextSettings text_settings(const PlotContext& ctx);
void restore_text_settings(PlotContext& ctx, const TextSettings& saved);

// Draws a text with hardware or stroke characters, as the stroke-text
// switch says; `stacked` as for `hpchrs`.
void hpchar(PlotContext& ctx, std::string_view text, double angle, double x, double y, bool stacked = false);

}  // namespace plotlib

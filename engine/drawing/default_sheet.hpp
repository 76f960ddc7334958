#pragma once
// The sheet a result is drawn on when no STATIONERY is in force: its size,
// origin and angle worked out from the box the vehicle swept (AUTOSHEET, with
// SITEFIT for the CAD kinds), and the default pens (DEFPENS, COLPEN).

#include <optional>
#include <string_view>

#include "engine/output/output.hpp"
#include "engine/mechanics/swept_result.hpp"
#include "engine/records.hpp"

namespace engine {

class Engine;

// The narrowest automatic sheet, millimetres.
inline constexpr float kMinSheetWidth = 185.0f;

// What the automatic sheet is worked out from.
struct SheetInputs {
  OutputKind kind = OutputKind::Oska;
  float SCFAC = 1;         // sheet millimetres per metre of ground
  float PLOTX = 0, PLOTY = 0;
  bool TMPL = false;
  float template_radius = 0;  // RAD of turn 1 for a template, else 0
  float VEHLEN = 0;
  int NSEG = 0;
  float PATHX0 = 0, PATHY0 = 0;
  float STBRG = 0;         // START/POSITION bearing, radians, stored negated
  PathExtents extents;
};

struct Sheet {
  float DRWX = 0, DRWY = 0;  // sheet size, mm
  float ORGX = 0, ORGY = 0;  // drawing origin, metres in the (turned) path frame
  float STANG = 0;           // drawing angle, radians
  bool DEFSTA = false;       // the sheet is a default stationery (a plot-file set)
};

// AUTOSHEET: the sheet for the result described by `in`.
[[nodiscard]] Sheet AUTOSHEET(const SheetInputs& in);

// A box of the path frame: lower left corner, width and height in metres.
struct SiteBox {
  double x = 0, y = 0, width = 0, height = 0;
};

// SITEFIT: the axis-aligned box around `box` turned about the path origin by
// the START/POSITION bearing brought into 0 to 2 pi, which is also the drawing
// angle it gives back.
[[nodiscard]] float SITEFIT(SiteBox& box, float STBRG);

// COLPEN: a colour word (RED ... WHITE, in any case) or a number as the pen
// of a plot-file set or the colour of a CAD file.
[[nodiscard]] int COLPEN(std::string_view word, OutputKind kind);

// The number COLPEN could not take from a word that names no colour (COLPEN
// would read it as 0, the default colour); nothing for a colour word or a
// number it takes.
[[nodiscard]] std::optional<RefusedNumber> colour_refusal(std::string_view word);

// AUTOSHEET and DEFPENS on the job of a run: the sheet into DRWX, DRWY,
// ORGX, ORGY, STANG and DEFSTA; STCODE 0 and the default pens.
void AUTOSHEET(Engine& run, float template_radius);
void DEFPENS(Engine& run);

}  // namespace engine

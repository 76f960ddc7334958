/*
 * Works out the automatic sheet from the scale, the vehicle length and the box the vehicle swept,
 * in three cases. A plot-file-set template is sized from its radius. A plot-file-set path drawing
 * is placed upright, or turned a quarter turn when it exceeds the plotter. A CAD drawing's box is
 * turned by SITEFIT to the START/POSITION bearing. The Engine overload copies job fields into
 * SheetInputs and the Sheet back into the job. COLPEN turns colour words or numbers into pens or
 * colour codes, and DEFPENS uses it for the two default pens.
 */
#include "engine/drawing/default_sheet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/engine.hpp"
#include "engine/records.hpp"
#include "platform/text/letter_case.hpp"

namespace engine {

namespace {

constexpr float kQuarterTurn = static_cast<float>(std::numbers::pi / 2);

}  // namespace

Sheet AUTOSHEET(const SheetInputs& in) {
  // For example, SCFAC 2 gives u = 0.5, so a 20 mm margin is 10 m of ground.
  const float u = 1.0f / in.SCFAC;  // metres of ground per millimetre of sheet
  const float SC = in.SCFAC;
  const float L = in.VEHLEN;
  const float x0 = in.PATHX0;
  const float y0 = in.PATHY0;
  const PathExtents& e = in.extents;
  Sheet sheet;

  if (in.kind == OutputKind::Oska && in.TMPL) {
    // A template sheet is laid out from the radius; a left-turning template
    // gets the mirror image of the right-turning layout about the path origin.
    const float R = std::fabs(in.template_radius);
    const float m = 50.0f * u;
    // For example, with SC 1, R 10 and L 12 the candidates are 170, 200 and 78, so W is 200 and
    // DRWX is max(200, 185) = 200 mm.
    const float W = std::max({150.0f * u + 2.0f * R, 200.0f * u, 1.5f * L + R + m});
    const float H = 60.0f * u + 3.5f * L + R;
    sheet.DEFSTA = true;
    sheet.DRWX = std::max(SC * W, kMinSheetWidth);
    sheet.DRWY = H * SC;
    // A left turn (negative radius) puts the path origin m from the sheet's right edge; a right
    // turn puts it m from the left edge.
    sheet.ORGX = in.template_radius < 0 ? x0 + m - sheet.DRWX / SC : x0 - m;
    // The sheet begins 2L + m below the path origin.
    sheet.ORGY = y0 - 2.0f * L - m;
    return sheet;
  }

  const float m = 20.0f * u;
  // A template counts as six label lines. For example, NSEG 3 gives s = 35 mm of sheet.
  const int n = in.TMPL ? 6 : in.NSEG;
  const float s = u * static_cast<float>(5 * n + 20);  // room for the label
  const float W = e.xmax - e.xmin + 2.0f * m;
  const float H = e.ymax - e.ymin + 2.0f * m;

  if (in.kind == OutputKind::Oska) {
    sheet.DEFSTA = true;
    sheet.ORGX = e.xmin - m;
    // The label room s lies below the extents box.
    sheet.ORGY = e.ymin - m - s;
    sheet.DRWX = std::max(SC * W, kMinSheetWidth);
    sheet.DRWY = (H + s) * SC;
    // Only a non-template drawing is turned, and only when the width exceeds PLOTX or the height
    // exceeds PLOTY.
    if (!in.TMPL && (sheet.DRWX > in.PLOTX || sheet.DRWY > in.PLOTY)) {
      // Turned a quarter turn clockwise, the drawing may fit the plotter. The
      // turned box keeps its margin on every side, as the upright one does.
      sheet.ORGX = x0 - y0 + e.ymin - m;
      // After the quarter turn the y extents give the width and the x extents give the height.
      sheet.ORGY = y0 - e.xmax + x0 - m - s;
      sheet.DRWX = std::max((e.ymax - e.ymin + 2.0f * m) * SC, kMinSheetWidth);
      sheet.DRWY = (e.xmax - e.xmin + 2.0f * m + s) * SC;
      sheet.STANG = -kQuarterTurn;
    }
    return sheet;
  }

  // A CAD drawing lies on the site as START/POSITION places it.
  SiteBox box{e.xmin - m, e.ymin - m, W, H};
  // SITEFIT replaces the box with its turned bounding box and returns the drawing angle.
  sheet.STANG = SITEFIT(box, in.STBRG);
  sheet.DRWX = std::max(static_cast<float>(box.width) * SC, kMinSheetWidth);
  sheet.DRWY = SC * (static_cast<float>(box.height) + s);
  sheet.ORGX = static_cast<float>(box.x);
  // The label room s is again added below the box.
  sheet.ORGY = static_cast<float>(box.y) - s;
  return sheet;
}

float SITEFIT(SiteBox& box, float STBRG) {
  const auto b = static_cast<float>(ANGNORM(STBRG));
  const double c = std::cos(b);
  const double s = std::sin(b);
  const std::array<Point, 4> corners = {Point{box.x, box.y}, Point{box.x + box.width, box.y},
                                        Point{box.x, box.y + box.height},
                                        Point{box.x + box.width, box.y + box.height}};
  // The lowest x and y over the four turned corners give the new lower-left corner. For a quarter
  // turn (c 0, s 1) the width and height swap.
  double xmin = 0, ymin = 0;
  bool first = true;
  for (const Point& p : corners) {
    const double x = p.x * c - p.y * s;
    const double y = p.x * s + p.y * c;
    if (first || x < xmin) xmin = x;
    if (first || y < ymin) ymin = y;
    first = false;
  }
  const double width = std::fabs(c) * box.width + std::fabs(s) * box.height;
  const double height = std::fabs(s) * box.width + std::fabs(c) * box.height;
  box = {xmin, ymin, width, height};
  return b;
}

namespace {

struct Colour {
  std::string_view word;
  int pen;     // plot-file set
  int colour;  // CAD file
};
// Each colour has a pen for a plot-file set and a code for a CAD file; BLACK and WHITE share CAD
// code 7.
constexpr std::array<Colour, 8> kColours = {{{"RED", 2, 1},
                                             {"YELLOW", 9, 2},
                                             {"GREEN", 5, 3},
                                             {"CYAN", 6, 4},
                                             {"BLUE", 4, 5},
                                             {"MAGENTA", 7, 6},
                                             {"BLACK", 1, 7},
                                             {"WHITE", 0, 7}}};

// The colour a word names: compared in upper case over 8 characters.
const Colour* colour_named(std::string_view word) {
  // Only the first 8 characters count, trimmed and in upper case.
  const std::string upper = platform::to_upper(trimmed(word.substr(0, std::min<std::size_t>(word.size(), 8))));
  for (const Colour& c : kColours)
    if (upper == c.word) return &c;
  return nullptr;
}

}  // namespace

int COLPEN(std::string_view word, OutputKind kind) {
  const bool oska = kind == OutputKind::Oska;
  if (const Colour* c = colour_named(word)) return oska ? c->pen : c->colour;
  // A word that is not a colour is read as a number, rounded half away from zero. A result of 0
  // falls back to pen 1 or CAD colour 7.
  const int number = round_half_away(RNUMBER(word));
  if (number == 0) return oska ? 1 : 7;
  return number;
}

std::optional<RefusedNumber> colour_refusal(std::string_view word) {
  if (colour_named(word) != nullptr) return std::nullopt;
  std::optional<RefusedNumber> refused;
  (void)RNUMBER(word, &refused);
  return refused;
}

void AUTOSHEET(Engine& run, float template_radius) {
  JobState& job = run.job;
  SheetInputs in;
  // Without an output the sheet is worked out as for a plot-file set.
  in.kind = run.output ? run.output->kind() : OutputKind::Oska;
  in.SCFAC = job.SCFAC;
  in.PLOTX = job.PLOTX;
  in.PLOTY = job.PLOTY;
  in.TMPL = job.path.TMPL;
  in.template_radius = template_radius;
  in.VEHLEN = job.vehicle.VEHLEN;
  in.NSEG = job.path.NSEG;
  in.PATHX0 = job.PATHX0;
  in.PATHY0 = job.PATHY0;
  in.STBRG = job.STBRG;
  in.extents = job.swept.extents;
  const Sheet sheet = AUTOSHEET(in);
  job.DRWX = sheet.DRWX;
  job.DRWY = sheet.DRWY;
  job.ORGX = sheet.ORGX;
  job.ORGY = sheet.ORGY;
  job.STANG = sheet.STANG;
  job.DEFSTA = sheet.DEFSTA;
}

void DEFPENS(Engine& run) {
  JobState& job = run.job;
  const OutputKind kind = run.output ? run.output->kind() : OutputKind::Oska;
  // Pens 4 and 25 are fixed; only the inks follow the job's colour words.
  job.STCODE = 0;
  job.PEN1 = 4;
  job.INK1 = COLPEN(job.COLOR1, kind);
  job.PEN2 = 25;
  job.INK2 = COLPEN(job.COLOR2, kind);
}

}  // namespace engine

/*
 * Lists the used areas of one drawing, or of all drawings, on a terminal. It asks plotrd, in its
 * used-areas mode, about each drawing in the asked range and prints one line for each drawing with
 * a used area inside the asked area range. Numbers out of range stop it after one message, before
 * any read.
 */
#include "plotdriver/core/query.hpp"

#include <string>

#include "plotfiles/fields.hpp"

namespace plotdriver {

void query(ReaderState& state, ReaderIo io, int drawing, int area, plotfiles::MessageSink& terminal) {
  using plotfiles::Line;
  if (drawing < 0 || drawing > plotfiles::kMaxDrawings || area < 0 || area > plotfiles::kMaxAreas) {
    terminal.message(Line()
                         .a(" DRAWING (")
                         .i(drawing, 4)
                         .a(") / AREA (")
                         .i(area, 4)
                         .a(") VALUES OUT OF RANGE ")
                         .str());
    return;
  }
  // A zero widens its range to all, so (0, 3) asks drawings 1 to kMaxDrawings about area 3 only.
  const int first_drawing = drawing == 0 ? 1 : drawing;
  const int last_drawing = drawing == 0 ? plotfiles::kMaxDrawings : drawing;
  const int first_area = area == 0 ? 1 : area;
  const int last_area = area == 0 ? plotfiles::kMaxAreas : area;

  terminal.message(kQueryHeading);
  terminal.message("");
  bool listed = false;
  for (int d = first_drawing; d <= last_drawing; ++d) {
    ReaderPosition at{d, 0, 0};
    RecordBuffer flags;
    // A drawing the reader refuses, such as an unused one, is skipped without a line.
    if (plotrd(state, io, at, flags, static_cast<int>(ReaderMode::UsedAreas)) != ReaderStatus::Done) continue;
    std::string columns;
    bool any = false;
    for (int a = 1; a <= plotfiles::kMaxAreas; ++a) {
      // Every area keeps its three-character column, blank when not shown, so the numbers stay in
      // columns under the heading.
      const bool shown = a >= first_area && a <= last_area && flags.group(a) == "USED";
      columns += shown ? plotfiles::format_i(a, 3) : std::string(3, ' ');
      any = any || shown;
    }
    if (!any) continue;
    terminal.message(Line().x(3).i(d, 3).x(4).a("- ").a(columns).str());
    listed = true;
  }
  if (!listed) terminal.message(kQueryNone);
}

}  // namespace plotdriver

/*
 * Draws plot output through the window kit, either as a preview fitted to the main window or onto
 * printer pages, with prcors choosing the path from the print flag. On a redraw the shared
 * ScreenState is reset. Each area set-up then computes world limits with area_limits, or takes
 * stored zoomed ones, records them in state.limits and sets the kit's units. Lines, text, pen
 * widths and inks go to the kit in those units, and predra closes a printed page so that the next
 * set-up begins a fresh one.
 */
#include "plotdriver/core/kit_screen.hpp"
#include "platform/text/utf8_text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plotfiles/fields.hpp"
#include "plotlib/text/stroke_text.hpp"

namespace plotdriver {

namespace {

// The characters of a UTF-8 text, its trailing blanks left out.
std::size_t character_count(std::string_view text) {
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  std::size_t n = 0;
  // Stepping at least one byte keeps the loop moving if a sequence length of zero comes back; such
  // a byte counts as one character.
  for (std::size_t at = 0; at < text.size(); at += std::max<std::size_t>(1, platform::utf8_sequence_length(text, at)))
    ++n;
  return n;
}

}  // namespace

SheetFit fit_sheet(double sx, double sy, int w, int h) {
  SheetFit f;
  // V is the sheet's share of the window height when the sheet fills the width: a 420 by 297 mm
  // sheet in an 800 by 600 window gives 0.707 × 1.333 ≈ 0.943, and U stays 1.
  f.v = (sy / sx) * (static_cast<double>(w) / static_cast<double>(h));
  // A taller sheet overflows: 297 by 420 mm in the same window gives 1.886, so the height is
  // filled (V 1) and U becomes 1/1.886 ≈ 0.53.
  if (f.v > 1) {
    f.u = 1 / f.v;
    f.v = 1;
  }
  return f;
}

Limits area_limits(const plotlib::ScreenArea& a, double sx, double sy, double u, double v) {
  double xmax = a.xmax;
  double ymax = a.ymax;
  // The area's right edge in sheet millimetres is its offset plus its world width times 1000 over
  // the scale; past the sheet, xmax is pulled back to the world value at the sheet edge. Y is
  // treated alike.
  if (a.offset_x + 1000 * (xmax - a.xmin) / a.scale_x > sx) xmax = a.xmin + (sx - a.offset_x) * a.scale_x * 0.001;
  if (a.offset_y + 1000 * (ymax - a.ymin) / a.scale_y > sy) ymax = a.ymin + (sy - a.offset_y) * a.scale_y * 0.001;
  Limits l;
  // xl and xr are the area's edges as shares of the window and fx is world units per share; the
  // limits extrapolate to shares 0 and 1. With sx 400, u 1, offset 100, x from 0 to 100 at scale
  // 1000: xl 0.25, xr 0.5, fx 400, so left −100 and right 300.
  const double xl = u * a.offset_x / sx;
  const double xr = xl + u * (1000 * (xmax - a.xmin) / a.scale_x) / sx;
  const double fx = (xmax - a.xmin) / (xr - xl);
  l.left = a.xmin - xl * fx;
  l.right = xmax + (1 - xr) * fx;
  const double yb = v * a.offset_y / sy;
  const double yt = yb + v * (1000 * (ymax - a.ymin) / a.scale_y) / sy;
  const double fy = (ymax - a.ymin) / (yt - yb);
  l.bottom = a.ymin - yb * fy;
  l.top = ymax + (1 - yt) * fy;
  return l;
}

// Inks 1, 2, 4, 5, 6, 7 and 9 have their own kit colours; any other ink, including 0, 3, 8 and
// negatives, gets 255.
int ink_colour(int ink) {
  switch (ink) {
    case 1: return 223;
    case 2: return 47;
    case 9: return 79;
    case 5: return 111;
    case 6: return 143;
    case 4: return 175;
    case 7: return 207;
    default: return 255;
  }
}

std::string screen_text(std::string_view text) {
  std::string out;
  bool lower = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // "A&BC&D" gives "AbcD" and "A&&B" gives "A&B", since a doubled "&" does not toggle; a lone
    // trailing "&" only toggles and is dropped.
    if (c == '&') {
      if (k + 1 < text.size() && text[k + 1] == '&') {
        out.push_back('&');
        ++k;
      } else {
        lower = !lower;
      }
      continue;
    }
    out.push_back(lower && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

std::string size_message(double width, double height, const kit::Kit& kit) {
  const std::string crlf = "\r\n";
  // The sizes are truncated to whole millimetres in a five-wide field, and the message lines are
  // joined by CR LF.
  const auto mms = [&kit](double size) { return kit.shown_number(plotfiles::format_i(static_cast<int>(size), 5)); };
  return " " + crlf + "Your drawing is -:" + crlf + mms(width) + "mms X " + mms(height) + "mms." + crlf +
         "If you wish to alter the size " +
         crlf + "change the drawing factor now!" + crlf + crlf + "If you want OSKA software characters" + crlf +
         "request them now!";
}

bool ScreenState::same_set_up(const plotlib::ScreenArea& area) {
  // After limits is cleared, the first set-up never counts as the same, even for an equal area, so
  // each drawing or page records its own first limits.
  if (!limits.empty() && area == set_up_area) return true;
  set_up_area = area;
  return false;
}

void KitScreen::prcors(const plotlib::ScreenArea& area) {
  if (ctx_.pman.print != 0) prplot(area);
  else prpreview(area);
}

void KitScreen::prpreview(const plotlib::ScreenArea& area) {
  ScreenState& s = state_;
  if (ctx_.pman.redraw != 0) {
    s.sheet_x = area.sheet_width;
    s.sheet_y = area.sheet_height;
    s.zoom_factor = 1.0;
    s.limits.clear();
    s.reset_area = -1;
    ctx_.pman.redraw = 0;
    kit_.igrarea(0, 0, 1, 1);
    // put_back holds for this redraw only: shows_zoom keeps the view last shown, and afterwards
    // the zoom flag decides again.
    if (!s.put_back) s.shows_zoom = s.zoomed_view;
    s.put_back = false;
    if (!s.shows_zoom) {
      const SheetFit f = fit_sheet(s.sheet_x, s.sheet_y, kit_.winfowindow(kit::WindowInfo::Width),
                                   kit_.winfowindow(kit::WindowInfo::Height));
      s.u = f.u;
      s.v = f.v;
      // The extents are the whole window in sheet millimetres: 420 / 1 by 297 / 0.943 ≈ 315 for
      // the sheet fitted above.
      s.sheet_extent_x = s.sheet_x / s.u;
      s.sheet_extent_y = s.sheet_y / s.v;
      // The sheet frame is drawn in window shares 0 to 1 only when not measuring, so the measuring
      // tool collects no frame segments.
      if (!segment) {
        kit_.igrunits(0, 0, 1, 1);
        kit_.igrmoveto(0, 0);
        kit_.igrlineto(0, s.v);
        kit_.igrlineto(s.u, s.v);
        kit_.igrlineto(s.u, 0);
        kit_.igrlineto(0, 0);
      }
    } else {
      s.u = s.v = 1;
      s.sheet_extent_x = s.zoomed_sheet_x;
      s.sheet_extent_y = s.zoomed_sheet_y;
    }
  }
  s.reset_area = area.area;
  Limits l;
  // A repeated set-up reuses the last entry and does not advance the count that picks the stored
  // zoomed limits.
  if (s.same_set_up(area)) {
    l = s.limits.back();
  } else {
    const std::size_t i = s.limits.size();
    l = area_limits(area, s.sheet_x, s.sheet_y, s.u, s.v);
    // Stored zoomed limits replace the computed ones while set-ups remain that the zoom recorded;
    // later set-ups keep area_limits.
    if (s.shows_zoom && i < s.zoomed.size()) l = s.zoomed[i];
    s.limits.push_back(l);
  }
  kit_.igrunits(l.left, l.bottom, l.right, l.top);
  s.save_units = l;
  // The divisor is at least 1, so a window reported as zero pixels wide does not divide by zero.
  world_per_pixel_ = std::fabs(l.right - l.left) / std::max(1, kit_.winfowindow(kit::WindowInfo::Width));
}

void KitScreen::prplot(plotlib::ScreenArea area) {
  ScreenState& s = state_;
  if (ctx_.pman.redraw != 0) {
    s.quit = false;
    kit_.igrpaletteinit();
    s.page_x = area.sheet_width;
    s.page_y = area.sheet_height;
    s.xoff = 6.0;
    // The dialogs appear only for the first page of a print; later pages (print_page set to 1
    // below) reuse the drawing factor and options.
    if (ctx_.pman.print_page == 0) {
      if (s.zoom_changed) {
        s.page_x = s.zoomed_sheet_x;
        s.page_y = s.zoomed_sheet_y;
      }
      kit_.wdialogselect(kHardcopyDialog);
      kit_.wdialogputstring(kFieldSizeMessage, size_message(s.page_x, s.page_y, kit_));
      kit_.windowoutstatusbar(2, kChangeSettings);
      kit_.wdialogshow(kit::kCentred, kit::kCentred, 0, kit::DialogMode::Modal);
      // Only exit button 23 goes on; any other button leaves quit set and draws nothing.
      if (kit_.winfodialog(kit::InfoDialog::ExitButton) != 23) {
        s.quit = true;
        return;
      }
      s.drawing_factor = kit_.wdialoggetreal(kFieldDrawingFactor);
      // Zero, negative or NaN factors fall back to 1; the negated test also catches NaN, whose
      // comparisons are false.
      if (!(s.drawing_factor > 0)) s.drawing_factor = 1.0;
      ctx_.softch = kit_.wdialoggetcheckbox(14) ? 0 : 1;
      // Sent once the printer dialog has been left with Print, not before.
      kit_.whardcopyoptions();
      if (kit_.winfodialog(kit::InfoDialog::ExitButton) == 2) {
        s.quit = true;
        return;
      }
      kit_.windowoutstatusbar(2, kSentToPrintManager);
      kit_.igrinit("HP");
    }
    const double df = s.drawing_factor;
    // The strip is 6 mm on paper at any factor, so it is 6/df in drawing millimetres and widens
    // the page by that much.
    s.xoff = 6.0 / df;
    s.page_x += s.xoff;
    // Page size in points is millimetres × factor × 0.03937008 inches per mm × 72: a 210 mm page
    // plus the 6 mm strip at factor 1 gives 216 × 2.835 ≈ 612.
    kit_.igrhardcopyoptions(1, static_cast<int>(s.page_x * df * 0.03937008 * 72));
    kit_.igrhardcopyoptions(2, static_cast<int>(s.page_y * df * 0.03937008 * 72));
    if (kit_.infogrhardcopy(103) == 72) kit_.igrhardcopyoptions(3, 10);
    if (kit_.infogrhardcopy(104) == 72) kit_.igrhardcopyoptions(4, 20);
    kit_.igrhardcopyoptions(5, static_cast<int>(kit_.infogrhardcopy(105)));
    kit_.igrhardcopyoptions(14, 1);
    kit_.igrhardcopy(" ");
    ctx_.pman.print_page = 1;
    kit_.igrarea(0, 0, 1, 1);
    s.limits.clear();
    s.reset_area = -1;
    ctx_.pman.redraw = 0;
    const double w = s.page_x, h = s.page_y, x = s.xoff;
    kit_.igrunits(0, 0, w, h);
    auto stroke = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
      kit_.igrjoin(x1, y1, x2, y2);
      kit_.igrjoin(x2, y2, x3, y3);
    };
    // Four corner marks of two 5 mm strokes each; the left marks sit at the strip's edge, not at
    // 0.
    stroke(x, 5, x, 0, x + 5, 0);
    stroke(w - 5, 0, w, 0, w, 5);
    stroke(w, h - 5, w, h, w - 5, h);
    stroke(x + 5, h, x, h, x, h - 5);
    std::string head = s.head;
    // Trailing blanks are cut first, so an all-blank header prints nothing; NULs then print as
    // blanks.
    const std::size_t end = head.find_last_not_of(' ');
    head = end == std::string::npos ? std::string() : head.substr(0, end + 1);
    for (char& c : head)
      if (c == '\0') c = ' ';
    // The header runs up the strip from the page's foot in characters of
    // 3 mm on paper, smaller where that would run it past the page's head:
    // the text is printed whole, a character's room short of the head.
    const std::string shown = screen_text(head);
    const std::size_t characters = character_count(platform::utf8_from_bytes(platform::utf8_cut(shown, 80)));
    // At factor 1, an 80-character header on a 297 mm page gets min(3, 297/81 ≈ 3.67) = 3 mm; on a
    // 200 mm page it gets 200/81 ≈ 2.47 mm.
    const double size = std::min(3 / df, h / static_cast<double>(characters + 1));
    kit_text(x - 3 / df, 0, size, size, std::numbers::pi / 2, shown);
    s.xratio = s.xoff / s.page_x;
  }
  kit_.igrviewport(0, 0, 1, 1);
  // Set-ups are counted as on the screen, whose zoomed limits they take.
  const bool same = s.same_set_up(area);
  // Shifted by the strip and truncated to whole millimetres, the offset puts the area right of the
  // header strip when area_limits maps it onto the page.
  area.offset_x = static_cast<int>(area.offset_x + s.xoff);
  s.reset_area = area.area;
  Limits l;
  const std::size_t i = s.limits.size();
  if (same) {
    l = s.limits.back();
  } else if (s.zoom_changed && i < s.zoomed.size()) {
    const Limits& z = s.zoomed[i];
    l = z;
    // The zoomed limits span the page without the strip, so the left edge moves out by the strip
    // in world units, (right − left) per (page_x − xoff) millimetres.
    l.left = z.left - s.xoff * (z.right - z.left) / (s.page_x - s.xoff);
  } else {
    l = area_limits(area, s.page_x, s.page_y, 1, 1);
  }
  if (!same) s.limits.push_back(l);
  world_per_pixel_ = 0;
  // The limits already leave the strip on the left of the page, so the
  // whole page stays the viewport: a second shift by the strip would move
  // the drawing off its corner marks and shrink it.
  kit_.igrunits(l.left, l.bottom, l.right, l.top);
}

void KitScreen::prline(double x1, double y1, double x2, double y2) {
  if (segment) segment(x1, y1, x2, y2);
  else kit_.igrjoin(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
  state_.cur_x = x2;
  state_.cur_y = y2;
}

void KitScreen::prtext(float x, float y, float height, double angle, std::string_view text) {
  if (ctx_.pman.print == 0) {
    kit_text(x, y, height, height, angle, screen_text(text));
    return;
  }
  // On paper every character takes the cell the text records give it, where
  // the stroke fonts put it: the text keeps its length and a label its
  // columns, whichever kind of characters is chosen.
  const plotlib::Store& store = ctx_.store;
  // The width follows the store's width-to-height ratio; with no positive height in the store the
  // cell is square.
  const double width = store.char_height > 0 ? height * store.char_width / store.char_height : height;
  // kx and ky turn paper millimetres along the text into world units on each axis, since world
  // units are millimetres times scale over 1000, as in area_limits.
  const double kx = store.scale_x / 1000 * std::cos(angle);
  const double ky = store.scale_y / 1000 * std::sin(angle);
  for (const plotlib::CharacterCell& cell : plotlib::stroke_cells(ctx_, text)) {
    // Blank cells are skipped, but the following cells keep their start offsets, so the spacing
    // survives.
    if (cell.shown == " ") continue;
    const double along = cell.start * width;
    kit_text(x + along * kx, y + along * ky, height, cell.step * width, angle, cell.shown);
  }
}

void KitScreen::kit_text(double x, double y, double height, double cell, double angle, std::string shown) {
  // A byte of a single-byte code page shows as its ISO 8859-1 character.
  shown = platform::utf8_from_bytes(platform::utf8_cut(shown, 80));
  // Before any print the drawing factor is 0: the screen then shows the
  // text at its own height.
  const double df = state_.drawing_factor > 0 ? state_.drawing_factor : 1.0;
  const double fy = kit::kHardCopyCharacterScale * height / kit_.infogrhardcopy(102) * df;
  const double fx = kit::kHardCopyCharacterScale * cell / kit_.infogrhardcopy(101) * df * 1.25;
  // The kit takes the rotation in degrees, while angle is in radians.
  kit_.igrcharrotate(angle * (180 / std::numbers::pi));
  kit_.igrcharsize(fx, fy);
  kit_.igrcharjustify('L');
  const std::size_t end = shown.find_last_not_of(' ');
  // Trailing blanks are not sent, and an all-blank text sends an empty string.
  kit_.igrcharout(x, y, end == std::string::npos ? std::string() : shown.substr(0, end + 1));
}

void KitScreen::prenvr(int pen_code, int ink) {
  int w = 5;
  // The first pen entry with the code wins, and an unknown pen gets width 5.
  for (const PenWidth& p : pens_) {
    if (p.pen == pen_code) {
      w = static_cast<int>(std::lround(p.width));
      break;
    }
  }
  // Integer division: a width of 12 passes 2 and 12, and widths under 5 pass 0 first.
  kit_.igrlinewidth(w / 5, w);
  kit_.igrcolourn(ink_colour(ink));
}

void KitScreen::predra() {
  if (segment) return;
  // Setting redraw makes the next set-up open a new page through prplot's redraw branch, without
  // the dialogs since print_page is already 1; overlaid sets share one page.
  if (ctx_.pman.print != 0 && !state_.overlay) {
    kit_.igrendpage("P");
    ctx_.pman.redraw = 1;
  }
}

}  // namespace plotdriver

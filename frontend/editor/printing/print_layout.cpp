#include "frontend/editor/printing/print_layout.hpp"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "frontend/core/application/startup.hpp"
#include "frontend/drawing/board/mapping.hpp"
#include "frontend/editor/param_table.hpp"
#include "platform/text/numbers.hpp"

namespace feeditor {

namespace {

using fedrawing::kTwipsPerCm;

// The longest rule drawn under a heading, in characters: ends the growth on a
// target that gives "-" no width.
constexpr int kLongestRule = 1000;

// Blanks off both ends; other white space (the no-break space that ends one
// of the definitions) stays.
QString TrimBlanks(const QString& s) {
  qsizetype from = 0;
  qsizetype to = s.size();
  while (from < to && s[from] == QLatin1Char(' ')) ++from;
  while (to > from && s[to - 1] == QLatin1Char(' ')) --to;
  return s.mid(from, to - from);
}

// The rule of "-" under a heading: one character at a time while narrower
// than any of the texts.
QString RuleUnder(DrawTarget& page, std::initializer_list<QString> texts) {
  QString rule;
  const auto narrower = [&] {
    const double w = page.textWidth(rule);
    for (const QString& t : texts)
      if (w < page.textWidth(t)) return true;
    return false;
  };
  while (narrower() && rule.size() < kLongestRule) rule += QLatin1Char('-');
  return rule;
}

// Ends the document even when its printing fails half way.
template <typename Print>
void Document(PrintBackend& printer, int orientation, Print print) {
  printer.setOrientation(static_cast<std::int16_t>(orientation));
  DrawTarget& page = printer.beginDocument();
  try {
    print(page);
  } catch (...) {
    printer.endDocument();
    throw;
  }
  printer.endDocument();
}

void PrintAt(DrawTarget& page, double x, double y, const QString& text) {
  page.setTextPosition(x, y);
  page.print(text);
}

// The title (emphasised) and the date and time of printing.
void TitleBlock(DrawTarget& page, double X, double Y, double L, const QString& title, const platform::Clock& clock) {
  page.setEmphasis(true);
  PrintAt(page, X, Y, title);
  page.setEmphasis(false);
  PrintAt(page, X, Y + L, fedrawing::GeneralDate(clock.now()));
}

QString Latin(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

double ComputePrintZoom(int orientation, double paper_width, double paper_height, double margin, double length) {
  if (!(length > 0.0) || !std::isfinite(length)) return 1.0;
  double z = 0.0;
  if (orientation == 1) z = (paper_width - 2.0 * margin) / length;
  else if (orientation == 2) z = (paper_height - 2.0 * margin) / length;
  return z < 1.0 ? z : 1.0;
}

std::optional<DrawingPlacement> FitDrawingOnPage(const PageSettings& s,
                                                 const std::function<fedrawing::WorldExtent(double zoom)>& printed) {
  if (s.orientation != 1 && s.orientation != 2) return std::nullopt;
  const double across = s.orientation == 1 ? s.paper_width : s.paper_height;
  const double down = s.orientation == 1 ? s.paper_height : s.paper_width;
  // Room on paper, in cm: across the page, and above and below its middle,
  // where the board draws the world's x axis.
  const double room_across = across - 2.0 * s.margin_x;
  const double room_above = down / 2.0 - (s.margin_y + kTitleBlockDepthCm);
  const double room_below = down / 2.0 - s.margin_y;
  if (!(room_across > 0.0) || !(room_above > 0.0) || !(room_below > 0.0)) return std::nullopt;

  // Texts and ticks keep their size on paper while the lines shrink with
  // the zoom, so the drawing is measured again at each smaller zoom until
  // it fits.
  constexpr int kTries = 20;
  double zoom = 1.0;
  fedrawing::WorldExtent e;
  for (int i = 0; i < kTries; ++i) {
    e = printed(zoom);
    if (e.empty) return std::nullopt;
    double scale = 1.0;
    const auto within = [&scale](double used, double room) {
      if (used > room) scale = std::min(scale, room / used);
    };
    within((e.right - e.left) * zoom, room_across);
    within(e.top * zoom, room_above);
    within(-e.bottom * zoom, room_below);
    if (scale >= 1.0) break;
    zoom *= scale;
  }
  // The board centres the object [-ref, len - ref]: a whole-metre
  // reference at or left of the drawing, and a length that puts the
  // drawing's middle in the middle of the page.
  const double left_ref = std::ceil(-e.left);
  if (!(std::fabs(left_ref) <= 32767.0)) return std::nullopt;
  DrawingPlacement placed;
  placed.zoom = zoom;
  placed.object_ref = static_cast<std::int16_t>(left_ref);
  placed.object_len = 2.0 * left_ref + e.left + e.right;
  return placed;
}

QString PrintTitle(int major, int minor, int revision) {
  return QStringLiteral("Zelvo Way ") + (major != 0 ? QString::number(major) : QString()) + '.' +
         QString::number(minor) + '.' + QString::number(revision);
}

QString PrintTitle() { return PrintTitle(fecore::kVersionMajor, fecore::kVersionMinor, fecore::kVersionRevision); }

bool SetSheetPageSize(PrintBackend& printer, int orientation, double paper_width, double paper_height) {
  const double w = fedrawing::RoundHalfEven(paper_width * kTwipsPerCm, 0);
  const double h = fedrawing::RoundHalfEven(paper_height * kTwipsPerCm, 0);
  if (orientation == 1) printer.setPageSize(w, h);
  else if (orientation == 2) printer.setPageSize(h, w);
  else return false;
  return true;
}

WrappedDefinition WrapDefinitionText(DrawTarget& printer, double width_cm, const QString& text, QChar separator) {
  const double w = printer.textWidth(QStringLiteral("w"));
  if (!(w > 0.0)) throw fedrawing::TargetRejected("the printer's font has no width");
  const double chars = std::nearbyint(width_cm * kTwipsPerCm / w);
  const qsizetype n = chars > 1e6 ? qsizetype(1000000) : static_cast<qsizetype>(std::max(0.0, chars));
  WrappedDefinition out;
  if (text.size() < n) {
    out.first = text;
    out.indent = -w;
    return out;
  }
  // p (from 1): the first character of the definition proper.
  qsizetype p = text.indexOf(separator) + 2;
  while (p <= text.size() && text[p - 1] == QLatin1Char(' ')) ++p;
  const qsizetype m = n - p;
  if (m <= 0) throw fedrawing::TargetRejected("no room for the definition on the line");

  // A line is cut after its last blank; a line with no blank is cut where it is full.
  const auto cut = [](const QString& s, qsizetype length) {
    const QString head = s.left(length);
    const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
    return blank >= 0 ? blank + 1 : head.size();
  };
  const qsizetype k = cut(text, n);
  out.first = text.left(k);
  const QString rest = text.mid(k);
  if (rest.size() > m) {
    const qsizetype k2 = cut(rest, m);
    out.second = TrimBlanks(rest.left(k2));
    out.third = TrimBlanks(rest.mid(k2));
  } else {
    out.second = TrimBlanks(rest);
  }
  out.indent = static_cast<double>(p - 1) * w;
  return out;
}

QString DataSheetValue(double value) {
  // Rounded as the value was typed (0.175 gives 0.18, though its binary
  // value lies a little below); a value edited on a board went through
  // single precision and is read back as the single it is.
  const double typed =
      platform::read_number(platform::shortest_fixed_text(value, 2, platform::held_as_single(value))).value_or(value);
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  const QString text = locale.toString(typed, 'f', 2);
  constexpr qsizetype kField = 13;  // the width of "0123456789.00"
  if (text.size() >= kField) return text.left(kField);
  return QString(kField - text.size(), QLatin1Char(' ')) + text;
}

void PrintDataSheet(PrintBackend& printer, int orientation, double paper_width, double paper_height, int copies,
                    double x_cm, double y_cm, const DataSheet& sheet, const platform::Clock& clock) {
  const double X = x_cm * kTwipsPerCm;
  const double Y = y_cm * kTwipsPerCm;
  SetSheetPageSize(printer, orientation, paper_width, paper_height);
  printer.setCopies(1);
  for (int copy = 1; copy <= copies; ++copy) {
    Document(printer, orientation, [&](DrawTarget& page) {
      page.setFontName(QString::fromLatin1(kSheetFont));
      page.setFontSize(kDataSheetPoints);
      page.setEmphasis(false);
      const double L = page.textHeight(QStringLiteral("W"));
      const double C = page.textWidth(QStringLiteral("WWW"));
      const auto row = [&](double r) { return Y + r * L; };
      TitleBlock(page, X, Y, L, sheet.title, clock);
      PrintAt(page, X, row(2.5), sheet.header[0]);
      PrintAt(page, X, row(3.5), sheet.header[1]);
      PrintAt(page, X, row(4.5), sheet.header[2]);
      PrintAt(page, X, row(10), sheet.header[1]);
      PrintAt(page, X, row(11), sheet.header[0]);
      PrintAt(page, X, row(12), RuleUnder(page, {sheet.header[0], sheet.header[1]}));
      int r = 13;
      const auto parameter = [&](const SheetParameter& p) {
        PrintAt(page, X, row(r), p.name);
        PrintAt(page, X + C, row(r), QLatin1Char('=') + DataSheetValue(p.value));
        ++r;
      };
      for (const SheetParameter& p : sheet.vehicle) parameter(p);
      for (const SheetParameter& p : sheet.unit) parameter(p);
    });
  }
}

void PrintDefinitionsSheet(PrintBackend& printer, const PageSettings& settings, const QString& title,
                           const QString& heading, const platform::Clock& clock) {
  const double X = settings.margin_x * kTwipsPerCm;
  const double Y = settings.margin_y * kTwipsPerCm;
  SetSheetPageSize(printer, settings.orientation, settings.paper_width, settings.paper_height);
  const double usable =
      (settings.orientation == 1 ? settings.paper_width : settings.paper_height) - 2.0 * settings.margin_x;
  printer.setCopies(1);
  for (int copy = 1; copy <= settings.copies; ++copy) {
    Document(printer, settings.orientation, [&](DrawTarget& page) {
      page.setFontName(QString::fromLatin1(kSheetFont));
      page.setFontSize(kDefinitionsPoints);
      page.setEmphasis(false);
      const double L = page.textHeight(QStringLiteral("W"));
      TitleBlock(page, X, Y, L, title, clock);
      PrintAt(page, X, Y + 5 * L, heading);
      PrintAt(page, X, Y + 6 * L, RuleUnder(page, {heading}));
      int r = 8;
      const auto definition = [&](std::string_view text) {
        const WrappedDefinition lines = WrapDefinitionText(page, usable, Latin(text), QLatin1Char('='));
        PrintAt(page, X, Y + r++ * L, lines.first);
        if (lines.second.isEmpty()) return;
        PrintAt(page, X + lines.indent, Y + r++ * L, lines.second);
        if (!lines.third.isEmpty()) PrintAt(page, X + lines.indent, Y + r++ * L, lines.third);
      };
      for (const std::string_view text : kVehParamDefinitions) definition(text);
      ++r;
      for (const std::string_view text : kUnitParamDefinitions) definition(text);
    });
  }
}

}  // namespace feeditor

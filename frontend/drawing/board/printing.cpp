/*
 * Prints a board drawing. The printer's orientation and page size are taken from the paper
 * settings. Then, for each copy, a document is opened on the printer. It gets a five-line text
 * block (the first given line, the print date, then the other three lines) and the edge list drawn
 * on the same page. The document is ended before the next copy starts. All copies share one
 * BoardMapping, whose printer paper is set once before the loop.
 */
#include "frontend/drawing/board/printing.hpp"

#include <QDateTime>
#include <QLocale>

#include "frontend/drawing/board/edge_list_drawing.hpp"

namespace fedrawing {

// Builds a QDateTime from the clock's fields. The date is written in the locale's short format and
// the time in its long format without the zone, joined by one space.
QString GeneralDate(const platform::DateTime& at) {
  const QDateTime when(QDate(at.year, at.month, at.day), QTime(at.hour, at.minute, at.second));
  const QLocale locale;
  QString time_format = locale.timeFormat(QLocale::LongFormat);
  time_format.remove(QLatin1Char('t'));  // no time zone
  // trimmed() drops the blank left where the zone letter was taken out, so a long format ending in
  // " t" gives no trailing space.
  return locale.toString(when.date(), QLocale::ShortFormat) + ' ' + locale.toString(when.time(), time_format.trimmed());
}

void PrintDrawing(PrintBackend& printer, const EdgeListClass& list, const BoardFormat& format,
                  const PaperSettings& paper, int copies, double x_cm, double y_cm,
                  const std::array<QString, 4>& lines, const platform::Clock& clock, fecore::SkippedSteps& skipped) {
  printer.setOrientation(paper.PaperOrientation);
  // The printer's own copy count stays at 1 because each copy is a document of its own below.
  // Passing `copies` here would multiply the output.
  printer.setCopies(1);
  // With orientation 1, width goes first; with 2, the paper's sides are swapped for landscape. Any
  // other value leaves the page size as the printer has it. Sizes are rounded half-even to whole
  // twips.
  if (paper.PaperOrientation == 1)
    printer.setPageSize(RoundHalfEven(paper.PaperWidth * kTwipsPerCm, 0), RoundHalfEven(paper.PaperHeight * kTwipsPerCm, 0));
  else if (paper.PaperOrientation == 2)
    printer.setPageSize(RoundHalfEven(paper.PaperHeight * kTwipsPerCm, 0), RoundHalfEven(paper.PaperWidth * kTwipsPerCm, 0));

  BoardMapping mapping;
  mapping.printer.paper = paper;
  // The block's top-left corner in twips. Every line is placed from this corner, not from the
  // previous line.
  const double X = x_cm * kTwipsPerCm;
  const double Y0 = y_cm * kTwipsPerCm;
  // Every copy is drawn alike: what the first one left out tells for all.
  fecore::SkippedSteps later_copies;
  for (int copy = 1; copy <= copies; ++copy) {
    DrawTarget& page = printer.beginDocument();
    page.setTextPosition(X, Y0);
    page.setFontName(QString::fromLatin1(kTitleBlockFont));
    page.setFontSize(kTitleBlockPoints);
    page.setEmphasis(true);
    page.print(lines[0]);
    page.setEmphasis(false);
    // The line pitch is the height of one "W" in the 8-point block font. The date sits one pitch
    // down and the last three lines at 2.5, 3.5 and 4.5 pitches, leaving half a line after the
    // date.
    const double h = page.textHeight(QStringLiteral("W"));
    page.setTextPosition(X, Y0 + h);
    page.print(GeneralDate(clock.now()));
    page.setTextPosition(X, Y0 + 2.5 * h);
    page.print(lines[1]);
    page.setTextPosition(X, Y0 + 3.5 * h);
    page.print(lines[2]);
    page.setTextPosition(X, Y0 + 4.5 * h);
    page.print(lines[3]);
    // Only the first copy reports refused steps to the caller. Later copies write to a local list
    // that is never read.
    DrawEdgeList(list, page, mapping, format, copy == 1 ? skipped : later_copies);
    printer.endDocument();
  }
}

}  // namespace fedrawing

/*
 * Drives a QPrinter for the board, with a full-page layout set in points from twips. Each
 * beginDocument either adds a page to the file an active painter is writing or opens output
 * afresh: a numbered PDF when a pattern is given, else the printer's own output file if it has
 * one, else the printer itself. The painter, its target and the PdfFile writer are shared state.
 * endDocument finishes them, except when the documents are gathered into the printer's one output
 * file; then endPrint does. finish and the destructor end the painter before the file is placed or
 * discarded.
 */
#include "frontend/drawing/board/qt_print_backend.hpp"

#include <QPageLayout>
#include <QPageSize>

#include <cerrno>
#include <string>

#include "platform/files/record_file.hpp"

namespace fedrawing {

QtPrintBackend::QtPrintBackend(QPrinter& printer, QString pdf_pattern)
    : printer_(printer), pattern_(std::move(pdf_pattern)) {
  // A full page puts the origin at the paper's corner, matching the board's twips from the
  // top-left corner.
  printer_.setFullPage(true);
  if (!pattern_.isEmpty()) printer_.setOutputFormat(QPrinter::PdfFormat);
}

QtPrintBackend::~QtPrintBackend() {
  // The target draws through the painter, so it goes before the painter is ended.
  target_.reset();
  if (painter_ && painter_->isActive()) painter_->end();
  // A file whose print was not finished is not replaced.
  file_.discard();
}

QPagedPaintDevice& QtPrintBackend::device() {
  if (file_.is_open()) return file_.writer();
  return printer_;
}

// True only without a pattern and with an output file name set on the printer, as a print to file
// from the dialog gives.
bool QtPrintBackend::gathers() const { return pattern_.isEmpty() && !printer_.outputFileName().isEmpty(); }

void QtPrintBackend::setOrientation(std::int16_t orientation) {
  if (orientation == 1) printer_.setPageOrientation(QPageLayout::Portrait);
  else if (orientation == 2) printer_.setPageOrientation(QPageLayout::Landscape);
  // An open file keeps a layout of its own, so it is brought in line with the printer's.
  if (file_.is_open()) file_.writer().setPageLayout(printer_.pageLayout());
}

void QtPrintBackend::setCopies(int copies) { printer_.setCopyCount(copies); }

void QtPrintBackend::setPageSize(double width_twips, double height_twips) {
  // Written as a negated test so that a NaN size throws too: every comparison with NaN is false.
  if (!(width_twips > 0 && height_twips > 0)) throw PrintError("The printer cannot take a page of that size.");
  // QPageSize is given portrait; the orientation turns it.
  const double w = width_twips / 20.0;  // points
  const double h = height_twips / 20.0;
  // With w 841.9 and h 595.3, the size is 595.3 by 841.9 and the orientation is Landscape.
  const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Point, QString(), QPageSize::ExactMatch);
  const QPageLayout layout(size, w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                           QPageLayout::Point);
  // A file being written takes the new page size from its next page on.
  if (!printer_.setPageLayout(layout) || (file_.is_open() && !file_.writer().setPageLayout(layout)))
    throw PrintError("The printer cannot take a page of that size.");
}

DrawTarget& QtPrintBackend::beginDocument() {
  ++documents_;
  // A painter still active here means a gathered file is open, so this document becomes its next
  // page.
  if (painter_ && painter_->isActive()) {
    // The next page of the file being written.
    if (!device().newPage()) throw PrintError("The printer cannot start a new page.");
  } else {
    if (!pattern_.isEmpty())
      printer_.setOutputFileName(QString(pattern_).replace(QLatin1String("%1"), QString::number(documents_)));
    if (const std::string file = printer_.outputFileName().toStdString(); !file.empty()) {
      if (const platform::FileResult opened = file_.open(file, printer_.resolution()); !opened)
        throw PrintError("The printed file " + file + " cannot be written" + platform::error_reason(opened.number, ": ") +
                         ".");
      QPageLayout layout = printer_.pageLayout();
      // The file's writer draws from the paper's corner, as the printer set up in the constructor
      // does.
      layout.setMode(QPageLayout::FullPageMode);
      file_.writer().setPageLayout(layout);
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device())) {
      // A failed begin leaves no painter and drops the opened file, so the next beginDocument
      // starts afresh.
      painter_.reset();
      file_.discard();
      throw PrintError("No printer is ready to print.");
    }
  }
  // Each document gets a new target over the shared painter, at the device's horizontal logical
  // resolution.
  target_ = std::make_unique<PainterTarget>(*painter_, TargetKind::Printer, device().logicalDpiX());
  return *target_;
}

void QtPrintBackend::finish() {
  // A missing or inactive painter counts as ended; only a failing end() is an error.
  const bool ended = !painter_ || !painter_->isActive() || painter_->end();
  painter_.reset();
  if (!ended) {
    file_.discard();
    throw PrintError("The printed file could not be written.");
  }
  // Printing straight to a printer leaves no file to place.
  if (!file_.is_open()) return;
  if (const platform::FileResult placed = file_.place(); !placed) {
    file_.discard();
    throw PrintError("The printed file could not be written" + platform::error_reason(placed.number, ": ") + ".");
  }
}

void QtPrintBackend::endDocument() {
  target_.reset();
  // While gathering, the painter stays active so the next document adds a page to the same file.
  if (gathers()) return;
  finish();
}

void QtPrintBackend::endPrint() {
  target_.reset();
  finish();
}

}  // namespace fedrawing

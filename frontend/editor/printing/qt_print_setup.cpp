/*
 * Connects the Qt printer dialog to the editor's printing. GetPrintSettings shows the dialog over
 * the setup's own QPrinter, and once it is accepted PageSettingsOf reads the copies, orientation
 * and paper from that same printer. The setup's backend wraps the same QPrinter, so pages drawn
 * after the dialog go to the printer the user chose. BoardPrint passes each setting straight to
 * the drawing board and, just before each drawing prints, gives the board a SharedPrinter that
 * forwards to the setup's backend, so the board never owns that backend.
 */
#include "frontend/editor/printing/qt_print_setup.hpp"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/processes/interactive.hpp"

namespace feeditor {

namespace {

// Hands every call on to the print setup's printer, which it does not own.
class SharedPrinter final : public PrintBackend {
 public:
  // Holds a reference, so the setup's printer must outlive any board that keeps this wrapper.
  explicit SharedPrinter(PrintBackend& printer) : printer_(printer) {}
  void setOrientation(std::int16_t orientation) override { printer_.setOrientation(orientation); }
  void setCopies(int copies) override { printer_.setCopies(copies); }
  void setPageSize(double width_twips, double height_twips) override {
    printer_.setPageSize(width_twips, height_twips);
  }
  DrawTarget& beginDocument() override { return printer_.beginDocument(); }
  void endDocument() override { printer_.endDocument(); }
  void endPrint() override { printer_.endPrint(); }

 private:
  PrintBackend& printer_;
};

}  // namespace

PageSettings PageSettingsOf(const QPrinter& printer) {
  PageSettings s;
  // The count is clamped into 1..32767 so it fits the 16-bit field; a count of 0, for example,
  // becomes one copy.
  s.copies = static_cast<std::int16_t>(std::clamp(printer.copyCount(), 1, 32767));
  const QPageLayout layout = printer.pageLayout();
  // Anything other than landscape counts as portrait (1).
  s.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
  const QPageSize size = layout.pageSize();
  // A4 and A3 take the exact centimetre values of the named sizes instead of a converted
  // millimetre size.
  if (size.id() == QPageSize::A4) {
    s.paper_width = 21.0;
    s.paper_height = 29.7;
  } else if (size.id() == QPageSize::A3) {
    s.paper_width = 29.7;
    s.paper_height = 42.0;
  } else {
    // Other paper puts the short side in width and the long side in height, whatever order the
    // page reports; 279.4 by 215.9 mm gives 21.59 by 27.94 cm.
    const QSizeF mm = size.size(QPageSize::Millimeter);
    s.paper_width = std::min(mm.width(), mm.height()) / 10.0;
    s.paper_height = std::max(mm.width(), mm.height()) / 10.0;
  }
  return s;
}

QtPrintSetup::QtPrintSetup(QWidget* parent, QString pdf_pattern)
    : parent_(parent), backend_(printer_, std::move(pdf_pattern)) {}

PageSettings QtPrintSetup::GetPrintSettings() {
  if (!platform::runs_interactive()) {
    // Nobody could answer the printer dialog.
    std::fputs("Kurvo Graphical Editor: no printer dialog without a display; nothing is printed.\n", stderr);
    PageSettings cancelled;
    cancelled.cancelled = true;
    return cancelled;
  }
  // The dialog edits printer_ itself, so PageSettingsOf(printer_) afterwards reads what the user
  // chose.
  QPrintDialog dialog(&printer_, parent_);
  if (dialog.exec() != QDialog::Accepted) {
    PageSettings cancelled;
    cancelled.cancelled = true;
    return cancelled;
  }
  return PageSettingsOf(printer_);
}

fecore::SkippedSteps BoardPrint::PrintDrawing(std::int16_t copies, double x, double y, const QString& line1,
                                              const QString& line2, const QString& line3, const QString& line4) {
  // Each print gives the board a fresh wrapper, which replaces the one it held before.
  board_.SetPrinter(std::make_unique<SharedPrinter>(setup_.Printer()));
  return board_.PrintDrawing(copies, x, y, line1, line2, line3, line4);
}

}  // namespace feeditor

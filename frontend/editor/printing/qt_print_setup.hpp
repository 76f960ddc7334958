#pragma once
// Printing on Qt: the printer dialog over a QPrinter, and a drawing board
// that prints on the printer the dialog chose.

#include <QPrinter>
#include <QString>

#include "frontend/drawing/board/drawing_board.hpp"
#include "frontend/drawing/board/qt_print_backend.hpp"
#include "frontend/editor/printing/editor_printing.hpp"

class QWidget;

namespace feeditor {

// What a printer is set to: its copies, orientation and paper. A4 and A3
// give exactly 21.0 by 29.7 and 29.7 by 42.0 cm; any other paper its own size.
[[nodiscard]] PageSettings PageSettingsOf(const QPrinter& printer);

class QtPrintSetup final : public PrintSetup {
 public:
  // With a file-name pattern the documents go to PDF files ("%1" the document's number).
  explicit QtPrintSetup(QWidget* parent, QString pdf_pattern = QString());

  // Without a display (or with KURVO_NONINTERACTIVE=1) no dialog is shown:
  // the print is cancelled and standard error says so.
  [[nodiscard]] PageSettings GetPrintSettings() override;
  [[nodiscard]] PrintBackend& Printer() override { return backend_; }
  [[nodiscard]] QPrinter& printer() { return printer_; }

 private:
  QWidget* parent_;
  QPrinter printer_{QPrinter::HighResolution};
  fedrawing::QtPrintBackend backend_;
};

// A drawing board printing on the printer of a print setup.
class BoardPrint final : public PrintBoard {
 public:
  BoardPrint(fedrawing::DrawingBoardControl& board, PrintSetup& setup) : board_(board), setup_(setup) {}

  void SetPaperWidth(double cm) override { board_.SetPaperWidth(cm); }
  void SetPaperHeight(double cm) override { board_.SetPaperHeight(cm); }
  void SetPaperOrientation(std::int16_t orientation) override { board_.SetPaperOrientation(orientation); }
  void SetObjectLen(double metres) override { board_.SetObjectLen(metres); }
  void SetObjectRef(std::int16_t metres) override { board_.SetObjectRef(metres); }
  void SetPrinterZoom(double zoom) override { board_.SetPrinterZoom(zoom); }
  [[nodiscard]] fedrawing::WorldExtent PrintedExtent(double zoom) const override {
    return board_.PrintedExtent(zoom);
  }
  [[nodiscard]] fecore::SkippedSteps PrintDrawing(std::int16_t copies, double x, double y, const QString& line1,
                                                  const QString& line2, const QString& line3,
                                                  const QString& line4) override;

 private:
  fedrawing::DrawingBoardControl& board_;
  PrintSetup& setup_;
};

}  // namespace feeditor

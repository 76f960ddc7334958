#pragma once
// The board's printer on Qt: a QPrinter, full page, sized in twips.
//
// On a printer every document is a print job of its own. When the printer
// writes a file (the printer dialog's print to file), every document of one
// print command becomes a page of that one file, which is finished by
// endPrint; a document of its own each would overwrite the file and keep only
// the last. With a file-name pattern the documents go to PDF files of their
// own instead, "%1" in the pattern standing for the document's number (1 for
// the first). A file is written as every output is (platform/qt/pdf_file.hpp):
// the printer never opens it by its name.

#include <QPainter>
#include <QPrinter>
#include <QString>

#include <memory>

#include "frontend/drawing/board/painter_target.hpp"
#include "frontend/drawing/board/printing.hpp"
#include "platform/qt/pdf_file.hpp"

namespace fedrawing {

class QtPrintBackend final : public PrintBackend {
 public:
  explicit QtPrintBackend(QPrinter& printer, QString pdf_pattern = QString());
  ~QtPrintBackend() override;
  QtPrintBackend(const QtPrintBackend&) = delete;
  QtPrintBackend& operator=(const QtPrintBackend&) = delete;

  void setOrientation(std::int16_t orientation) override;
  void setCopies(int copies) override;
  void setPageSize(double width_twips, double height_twips) override;
  DrawTarget& beginDocument() override;
  void endDocument() override;
  void endPrint() override;

 private:
  // The documents are pages of the one file the printer writes.
  [[nodiscard]] bool gathers() const;
  // What the pages are painted on: the file being written, or the printer.
  [[nodiscard]] QPagedPaintDevice& device();
  // Ends the painter and puts the file in place; throws when either fails.
  void finish();

  QPrinter& printer_;
  platform::PdfFile file_;
  QString pattern_;
  int documents_ = 0;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PainterTarget> target_;
};

}  // namespace fedrawing

#pragma once
// The board's printer on Qt: a QPrinter, full page, sized in twips. With a
// file-name pattern the documents go to PDF files instead, "%1" in the
// pattern standing for the document's number (1 for the first copy).

#include <QPainter>
#include <QPrinter>
#include <QString>

#include <memory>

#include "frontend/drawing/board/painter_target.hpp"
#include "frontend/drawing/board/printing.hpp"

namespace fedrawing {

class QtPrintBackend final : public PrintBackend {
 public:
  explicit QtPrintBackend(QPrinter& printer, QString pdf_pattern = QString());

  void setOrientation(std::int16_t orientation) override;
  void setCopies(int copies) override;
  void setPageSize(double width_twips, double height_twips) override;
  DrawTarget& beginDocument() override;
  void endDocument() override;

 private:
  QPrinter& printer_;
  QString pattern_;
  int documents_ = 0;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PainterTarget> target_;
};

}  // namespace fedrawing

#pragma once
// A printer dialog for the editor's tests: answered at once with the
// printer's own settings, its documents going to PDF files.

#include <QPrinter>
#include <QString>

#include <stdexcept>
#include <string>

#include "frontend/drawing/board/qt_print_backend.hpp"
#include "frontend/editor/printing/qt_print_setup.hpp"

namespace feeditor::testing {

class PdfPrintSetup final : public PrintSetup {
 public:
  // "%1" in the pattern stands for the document's number.
  explicit PdfPrintSetup(const std::string& pattern) : backend_(printer_, QString::fromStdString(pattern)) {}
  [[nodiscard]] PageSettings GetPrintSettings() override {
    if (!dialog_failure.empty()) throw std::runtime_error(dialog_failure);
    return PageSettingsOf(printer_);
  }
  // When set, the printer dialog fails with this text.
  std::string dialog_failure;
  [[nodiscard]] PrintBackend& Printer() override { return backend_; }

 private:
  QPrinter printer_{QPrinter::HighResolution};
  fedrawing::QtPrintBackend backend_;
};

}  // namespace feeditor::testing

#pragma once
// A printer that prints nothing: it keeps its settings as calls, in order, and
// one recording target per document, for tests of what is printed.

#include <memory>
#include <string>
#include <vector>

#include "frontend/drawing/board/printing.hpp"
#include "frontend/drawing/board/recording_target.hpp"

namespace fedrawing {

class RecordingPrinter final : public PrintBackend {
 public:
  void setOrientation(std::int16_t o) override { calls.push_back("orientation " + std::to_string(o)); }
  void setCopies(int n) override { calls.push_back("copies " + std::to_string(n)); }
  void setPageSize(double w, double h) override {
    calls.push_back("size " + std::to_string(static_cast<long>(w)) + " " + std::to_string(static_cast<long>(h)));
  }
  DrawTarget& beginDocument() override {
    calls.push_back("begin");
    documents.push_back(std::make_unique<RecordingTarget>(TargetKind::Printer));
    return *documents.back();
  }
  void endDocument() override { calls.push_back("end"); }
  // The end of the print fails with `end_print_failure` when one is given,
  // as a file that cannot be written does.
  void endPrint() override {
    if (!end_print_failure.empty()) throw PrintError(end_print_failure);
  }

  std::vector<std::string> calls;
  std::vector<std::unique_ptr<RecordingTarget>> documents;
  std::string end_print_failure;
};

}  // namespace fedrawing

#pragma once
// Printing a board's drawing: for every copy a document of its own holding a
// five-line text block and the drawing, centred on the page by the paper
// settings and scaled by PrinterZoom centimetres per world metre.

#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "frontend/core/application/skipped_steps.hpp"
#include "frontend/drawing/board/board_format.hpp"
#include "frontend/drawing/board/mapping.hpp"
#include "frontend/drawing/edges.hpp"
#include "platform/processes/clock.hpp"

namespace fedrawing {

// A printer that cannot take a setting, or that cannot be reached.
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The printer as the board sees it: pages in twips from the top-left corner.
class PrintBackend {
 public:
  virtual ~PrintBackend() = default;
  // 1 portrait, 2 landscape; other values leave the printer as it is.
  virtual void setOrientation(std::int16_t orientation) = 0;
  // The printer's own copy count; the board prints each copy as a document of its own.
  virtual void setCopies(int copies) = 0;
  virtual void setPageSize(double width_twips, double height_twips) = 0;
  // Starts a document and gives the target to draw its page on.
  virtual DrawTarget& beginDocument() = 0;
  // Ends the document: it goes to the printer as a job of its own.
  virtual void endDocument() = 0;
  // The print command is over. A printer that gathers the documents of one
  // command (into one file, say) finishes its output here.
  virtual void endPrint() {}
};

inline constexpr const char* kTitleBlockFont = "Courier New";
inline constexpr double kTitleBlockPoints = 8.0;

// The date and time of printing as the user's locale writes a general date.
[[nodiscard]] QString GeneralDate(const platform::DateTime& at);

// Failures of the printer go to the caller; copies already ended stay
// printed. Drawing steps the page refuses are left out and kept in
// `skipped` (once: every copy is drawn alike).
void PrintDrawing(PrintBackend& printer, const EdgeListClass& list, const BoardFormat& format,
                  const PaperSettings& paper, int copies, double x_cm, double y_cm,
                  const std::array<QString, 4>& lines, const platform::Clock& clock, fecore::SkippedSteps& skipped);

}  // namespace fedrawing

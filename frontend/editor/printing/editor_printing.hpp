#pragma once
// The editor's Print submenu: the printer dialog, then the vehicle drawing,
// the unit drawings, the unit data sheets or the sheet of parameter
// definitions of the loaded vehicle. The printer dialog, the drawing boards
// and the editor window are reached through small interfaces, so that the
// rules run without a display.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/core/application/skipped_steps.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/editor/printing/print_layout.hpp"
#include "platform/processes/clock.hpp"

namespace feeditor {

// The print kinds: the entries' positions in the Print submenu (4 and 7 are separators).
enum PrintKind : std::int16_t {
  kPrintVehicleDrawing = 1,
  kPrintAllUnitsDrawings = 2,
  kPrintAllUnitsData = 3,
  kPrintUnitDrawing = 5,
  kPrintUnitData = 6,
  kPrintParameterDefinitions = 8,
};

inline constexpr const char* kDefinitionsHeading = "Vehicle Parameters Definition";

// The message after a print that failed or left part of its drawing out,
// followed by one line for each print and reason.
inline constexpr std::string_view kPrintFailedTitle = "Kurvo Graphical Editor - Print";
inline constexpr std::string_view kPrintFailedText = "Not everything was printed:";

// The printer dialog and the printer it chooses.
class PrintSetup {
 public:
  virtual ~PrintSetup() = default;
  // Shows the dialog; `cancelled` is set when the user cancels or it fails.
  [[nodiscard]] virtual PageSettings GetPrintSettings() = 0;
  // The printer chosen, on which the data sheets and the definitions print.
  [[nodiscard]] virtual PrintBackend& Printer() = 0;
};

// A drawing board's page and scale settings and its own printing.
class PrintBoard {
 public:
  virtual ~PrintBoard() = default;
  virtual void SetPaperWidth(double cm) = 0;
  virtual void SetPaperHeight(double cm) = 0;
  virtual void SetPaperOrientation(std::int16_t orientation) = 0;
  virtual void SetObjectLen(double metres) = 0;
  virtual void SetObjectRef(std::int16_t metres) = 0;
  virtual void SetPrinterZoom(double zoom) = 0;
  // What the board's drawing covers on paper at that zoom, texts included.
  [[nodiscard]] virtual fedrawing::WorldExtent PrintedExtent(double zoom) const = 0;
  // The drawing steps the printer refused are left out and given back.
  [[nodiscard]] virtual fecore::SkippedSteps PrintDrawing(std::int16_t copies, double x, double y,
                                                          const QString& line1, const QString& line2,
                                                          const QString& line3, const QString& line4) = 0;
};

// What printing reads of the editor window.
class PrintSubject {
 public:
  virtual ~PrintSubject() = default;
  // The loaded vehicle; null when none is loaded.
  [[nodiscard]] virtual const fecore::VehicleObject* LoadedVehicle() const = 0;
  // The unit selector's list index: -1 when no unit is selected.
  [[nodiscard]] virtual int SelectedUnitIndex() const = 0;
  // Selects a unit in the selector, which redraws the unit board.
  virtual void SelectUnit(int list_index) = 0;
  // x of the side view's origin, in metres.
  [[nodiscard]] virtual double SideOriginX() const = 0;
  [[nodiscard]] virtual PrintBoard& UnitBoard() = 0;
  [[nodiscard]] virtual PrintBoard& VehicleBoard() = 0;
  // Lets pending window events run (the printer dialog disappears).
  virtual void ProcessEvents() {}
};

class EditorPrinting {
 public:
  EditorPrinting(PrintSetup& setup, PrintSubject& editor, fecore::MessageUi& ui,
                 const platform::Clock& clock = platform::system_clock());

  // The printer dialog, then the print of that kind; a cancelled dialog
  // prints nothing and says nothing. Every unit and copy reaches the output:
  // on a printer each is a document of its own, into a file they are the
  // pages of one file. A file that cannot be written at the end is told
  // with the failures of the print.
  void PrintEditorItem(std::int16_t kind);
  // A kind outside 1 .. 8, or a separator, prints nothing. A failure ends the
  // print of that drawing or sheet (while printing every unit, the next unit
  // is printed all the same); the failures, and the drawing steps the
  // printer refused, are told once at the end.
  void DispatchPrintItem(const PageSettings& settings, std::int16_t kind);

  void PrintVehicleDrawing(const PageSettings& settings, const QString& title);
  void PrintUnitDrawing(const PageSettings& settings, const QString& title);
  void PrintUnitData(const PageSettings& settings, const QString& title, int unit);
  // Throws what the printer throws: the caller ends that unit's sheet.
  void PrintVehicleData(int copies, double x, double y, const QString& title, const QString& h1, const QString& h2,
                        const QString& h3, int unit);
  void PrintParameterDefinitions(const PageSettings& settings, const QString& title, const QString& heading);

  // The data sheet's page, kept between prints.
  void SetSheetOrientation(std::int16_t v) { sheet_orientation_ = v; }
  void SetSheetPaperWidth(double v) { sheet_paper_width_ = v; }
  void SetSheetPaperHeight(double v) { sheet_paper_height_ = v; }

 private:
  // The page and the placement of a board's drawing: fitted on the page
  // with all it prints; without anything printed, scaled for `length` and
  // placed by `object_len` and the side view's origin.
  void PlaceOnPage(PrintBoard& board, const PageSettings& settings, double length, double object_len);
  // The print of that kind, its failures kept in `failed_`.
  void print_kind(const PageSettings& settings, std::int16_t kind);
  // Tells the failures kept, if any, once.
  void report_failures();
  // Runs the print of one drawing or sheet; what ends it is kept for the
  // message, named by `part` ("Unit 2 Drawing").
  template <class Print>
  void run_part(const std::string& part, Print&& print);

  PrintSetup& setup_;
  PrintSubject& editor_;
  fecore::MessageUi& ui_;
  const platform::Clock& clock_;
  fecore::SkippedSteps failed_;
  std::int16_t sheet_orientation_ = 0;
  double sheet_paper_width_ = 0.0;
  double sheet_paper_height_ = 0.0;
};

// The shortest general text of a number in the user's format, as the data
// tree shows it: as many digits as it needs, no trailing zeros.
[[nodiscard]] QString ShortestNumber(double value);

}  // namespace feeditor

/*
 * Runs the editor's Print submenu: a print kind becomes one or more drawing or data sheet prints
 * of the loaded vehicle, each run through run_part so that a failure ends only that drawing or
 * sheet. Failures and refused drawing steps gather in failed_, which print_kind clears first and
 * report_failures shows once at the end.
 */
#include "frontend/editor/printing/editor_printing.hpp"

#include <QLocale>

#include <cmath>
#include <string>
#include <utility>

#include "frontend/drawing/board/mapping.hpp"
#include "frontend/editor/param_table.hpp"
#include "frontend/editor/trees.hpp"

namespace feeditor {

namespace {

// Parameter names are plain ASCII, so Latin-1 reads them unchanged; the size is passed because a
// string_view need not end in a null.
QString Name(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString ShortestNumber(double value) { return QString::fromStdString(ShortestText(value, QLocale())); }

EditorPrinting::EditorPrinting(PrintSetup& setup, PrintSubject& editor, fecore::MessageUi& ui,
                               const platform::Clock& clock)
    : setup_(setup), editor_(editor), ui_(ui), clock_(clock) {}

void EditorPrinting::PrintEditorItem(std::int16_t kind) {
  const PageSettings settings = setup_.GetPrintSettings();
  // Runs before the cancel test, so the closed dialog is gone before printing starts or returns.
  editor_.ProcessEvents();
  if (settings.cancelled) return;
  print_kind(settings, kind);
  // Every unit and copy of this print is in; a printer gathering them into
  // one file writes it now.
  failed_.run([&] { setup_.Printer().endPrint(); });
  // Reported after endPrint, so a file that could not be written joins this print's failures in
  // the same message.
  report_failures();
}

void EditorPrinting::DispatchPrintItem(const PageSettings& settings, std::int16_t kind) {
  print_kind(settings, kind);
  report_failures();
}

void EditorPrinting::print_kind(const PageSettings& settings, std::int16_t kind) {
  failed_.clear();
  // The whole switch runs inside failed_, so a failure outside any one part, such as in
  // PrintTitle, is kept too.
  failed_.run([&] {
    const QString title = PrintTitle();
    const fecore::VehicleObject* vehicle = editor_.LoadedVehicle();
    // With no vehicle loaded, units is 0 and both all-units kinds print nothing.
    const int units = vehicle != nullptr ? vehicle->NoofVehicleUnits() : 0;
    switch (kind) {
      case kPrintVehicleDrawing: PrintVehicleDrawing(settings, title); break;
      case kPrintAllUnitsDrawings:
        for (int n = 1; n <= units; ++n) {
          // Selecting list index n - 1 redraws the unit board, and PrintUnitDrawing reads it back
          // as SelectedUnitIndex() + 1, which is n; the last unit stays selected afterwards.
          editor_.SelectUnit(n - 1);
          PrintUnitDrawing(settings, title);
        }
        break;
      case kPrintAllUnitsData:
        for (int n = 1; n <= units; ++n) PrintUnitData(settings, title, n);
        break;
      case kPrintUnitDrawing: PrintUnitDrawing(settings, title); break;
      case kPrintUnitData: PrintUnitData(settings, title, editor_.SelectedUnitIndex() + 1); break;
      case kPrintParameterDefinitions:
        PrintParameterDefinitions(settings, title, QString::fromLatin1(kDefinitionsHeading));
        break;
      default: break;
    }
  });
}

void EditorPrinting::report_failures() {
  // A print that failed, or came out without part of its drawing, must not
  // pass for one that worked: the user is told once, at the end.
  if (!failed_.empty())
    ui_.message(std::string(kPrintFailedText) + "\r\n" + failed_.text(), kPrintFailedTitle, fecore::Icon::Exclamation);
}

void EditorPrinting::PrintVehicleDrawing(const PageSettings& s, const QString& title) {
  const std::string part = "Vehicle Drawing";
  run_part(part, [&] {
    const fecore::VehicleObject* v = editor_.LoadedVehicle();
    // Needs unit 1 as well, because its front overhang places the drawing.
    if (v == nullptr || v->VehicleUnit(1) == nullptr) return;
    const QString line1 = QStringLiteral("Vehicle: ") + Text(v->VehicleName());
    const QString line2 = QStringLiteral("Vehicle Description: ") + Text(v->VehicleIdentifier());
    const QString line3 = QStringLiteral("DKP = ") + ShortestNumber(v->DKP()) + QStringLiteral(" , ") +
                          QStringLiteral("DT = ") + ShortestNumber(v->DT()) + QStringLiteral(" , ") +
                          QStringLiteral("MSA = ") + ShortestNumber(v->MSA());
    PrintBoard& board = editor_.VehicleBoard();
    // Scaled for the whole vehicle, placed by its length less unit 1's front overhang: 20 m with
    // FO 1.5 gives 18.5.
    PlaceOnPage(board, s, v->VehicleLength(), v->VehicleLength() - v->VehicleUnit(1)->FO());
    // The steps the printer refused are added under this part's name, so the message says which
    // drawing lost them.
    failed_.add_all(board.PrintDrawing(s.copies, s.margin_x, s.margin_y, title, line1, line2, line3), part);
  });
}

void EditorPrinting::PrintUnitDrawing(const PageSettings& s, const QString& title) {
  const int n = editor_.SelectedUnitIndex() + 1;
  const std::string part = "Unit " + std::to_string(n) + " Drawing";
  run_part(part, [&] {
    const fecore::VehicleObject* v = editor_.LoadedVehicle();
    const fecore::VehicleUnitObject* unit = v != nullptr ? v->VehicleUnit(n) : nullptr;
    if (unit == nullptr) return;
    const QString line1 = QStringLiteral("Unit No. ") + QString::number(n);
    const QString line2 = QStringLiteral("Vehicle: ") + Text(v->VehicleName());
    const QString line3 = QStringLiteral("Vehicle Description: ") + Text(v->VehicleIdentifier());
    PrintBoard& board = editor_.UnitBoard();
    // Body length FO + LR scales the drawing, LR alone places it: FO 1.2 and LR 8 give 9.2 and 8.
    PlaceOnPage(board, s, unit->FO() + unit->LR(), unit->LR());
    failed_.add_all(board.PrintDrawing(s.copies, s.margin_x, s.margin_y, title, line1, line2, line3), part);
  });
}

void EditorPrinting::PlaceOnPage(PrintBoard& board, const PageSettings& s, double length, double object_len) {
  // A drawing reaches beyond the body (the dimensions before and behind it,
  // their texts): it is fitted and centred on all it prints. The body's
  // length places it only when it prints nothing.
  DrawingPlacement place;
  // The fallback zoom fits only the length across the page, using margin_x; a length not above
  // zero gives 1.
  place.zoom = ComputePrintZoom(s.orientation, s.paper_width, s.paper_height, s.margin_x, length);
  place.object_len = fedrawing::RoundHalfEven(object_len, 3);
  // The side origin's distance from zero rounded to whole metres, under the default rounding mode
  // to nearest: x = -2.6 gives 3.
  place.object_ref = static_cast<std::int16_t>(std::nearbyint(std::fabs(editor_.SideOriginX())));
  // Replaces all three values when a fit is found; an orientation other than 1 or 2, no room, or
  // an empty drawing keeps the fallback.
  if (const auto fitted = FitDrawingOnPage(s, [&board](double zoom) { return board.PrintedExtent(zoom); }))
    place = *fitted;
  board.SetPaperHeight(s.paper_height);
  board.SetPaperWidth(s.paper_width);
  board.SetPaperOrientation(s.orientation);
  board.SetPrinterZoom(place.zoom);
  board.SetObjectLen(place.object_len);
  board.SetObjectRef(place.object_ref);
}

void EditorPrinting::PrintUnitData(const PageSettings& s, const QString& title, int unit) {
  run_part("Unit " + std::to_string(unit) + " Data", [&] {
    const fecore::VehicleObject* v = editor_.LoadedVehicle();
    if (v == nullptr) return;
    const QString h1 = QStringLiteral("Specification of Unit No. ") + QString::number(unit);
    const QString h2 = QStringLiteral("Vehicle: ") + Text(v->VehicleName());
    const QString h3 = QStringLiteral("Vehicle Description: ") + Text(v->VehicleIdentifier());
    // Stored on this object, not passed, because PrintVehicleData reads the sheet page from these
    // members.
    SetSheetOrientation(s.orientation);
    SetSheetPaperHeight(s.paper_height);
    SetSheetPaperWidth(s.paper_width);
    PrintVehicleData(s.copies, s.margin_x, s.margin_y, title, h1, h2, h3, unit);
  });
}

void EditorPrinting::PrintVehicleData(int copies, double x, double y, const QString& title, const QString& h1,
                                      const QString& h2, const QString& h3, int unit) {
  const fecore::VehicleObject* v = editor_.LoadedVehicle();
  const fecore::VehicleUnitObject* u = v != nullptr ? v->VehicleUnit(unit) : nullptr;
  // A unit the vehicle lacks prints no sheet and adds no failure.
  if (u == nullptr) return;
  DataSheet sheet;
  sheet.title = title;
  sheet.header = {h1, h2, h3};
  const double vehicle_values[kVehParamCount] = {v->DKP(), v->DT(), v->MSA()};
  for (std::size_t i = 0; i < kVehParamNames.size(); ++i)
    sheet.vehicle[i] = {Name(kVehParamNames[i]), vehicle_values[i]};
  for (std::size_t i = 0; i < kUnitParamNames.size(); ++i)
    sheet.unit[i] = {Name(kUnitParamNames[i]), u->Value(static_cast<int>(i))};
  PrintDataSheet(setup_.Printer(), sheet_orientation_, sheet_paper_width_, sheet_paper_height_, copies, x, y, sheet,
                 clock_);
}

void EditorPrinting::PrintParameterDefinitions(const PageSettings& s, const QString& title, const QString& heading) {
  run_part("Parameters Definition",
           [&] { PrintDefinitionsSheet(setup_.Printer(), s, title, heading, clock_); });
}

template <class Print>
void EditorPrinting::run_part(const std::string& part, Print&& print) {
  // A fresh SkippedSteps for each part, so its failures merge under the part's name; what ends
  // this part stops only it.
  fecore::SkippedSteps part_failed;
  part_failed.run(std::forward<Print>(print));
  failed_.add_all(part_failed, part);
}

}  // namespace feeditor

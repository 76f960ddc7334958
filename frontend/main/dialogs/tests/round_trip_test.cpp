// Every field of the job dialogs at the ends of what it accepts. The value,
// typed and confirmed as a user does, is written into a job by the job-file
// writer and read by the engine, which keeps the very value it reads from
// the number as the dialog shows it (what it works out from it, such as an
// angle in radians, to single precision) and ends with exit code 0; the
// value just past each end is refused (a text is cut to the field's length).
// The engine runs in-process with its computation and drawing stood in for,
// so that what is judged is how each value is carried and read, not what a
// whole path asks of the computation.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/output/output_files.hpp"
#include "engine/records.hpp"
#include "engine/services.hpp"
#include "engine/tests/engine_support.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/main/dialogs/job_data_form.hpp"
#include "frontend/main/dialogs/number_text.hpp"
#include "frontend/main/dialogs/plot_details_form.hpp"
#include "frontend/main/dialogs/steering_path_wizard.hpp"
#include "frontend/main/dialogs/tests/fixtures.hpp"
#include "platform/text/job_numbers.hpp"

namespace fedialogs {
namespace {

enum class Dialog { JobData, Wizard, PlotDetails };

// How the engine holds the value of a field.
enum class Held {
  Single,   // a single-precision number, as it reads it
  Double,   // a double-precision number, as it reads it
  Derived,  // worked out from the number (an angle in radians, a point on the sheet)
  Text,
};

// The engine's computation and drawing stood in for: the output opens (its
// name and the rest of the PLOT/FILE line kept), a complete path computes,
// and every drawing step does nothing, on a sheet that needs no plotter.
class ReadingOnly final : public engine::Services {
 public:
  std::string output;  // "name|rest" of the output opened
  void SWPATH(engine::Engine& run, bool) override { run.job.DONE = run.job.path.PATHOK; }
  void POPEN(engine::Engine& run, const std::string& name, const std::string& rest) override {
    output = name + "|" + rest;
    run.job.PLTOPN = true;
  }
  void PCLOSE(engine::Engine&) override {}
  void AUTOSHEET(engine::Engine& run, float) override { run.job.DEFSTA = false; }
  void DEFPENS(engine::Engine&) override {}
  void PSTART(engine::Engine&) override {}
  void DRAWPATH(engine::Engine&) override {}
  void OUTLINES(engine::Engine&) override {}
  void PCOLOR(engine::Engine&, int, int, int) override {}
  void PLABEL(engine::Engine&) override {}
  void PTCODES(engine::Engine&) override {}
  void PLTPTS(engine::Engine&) override {}
  void PENDA(engine::Engine&) override {}
};

struct EngineRun {
  engine_test::Job job;
  ReadingOnly services;
};

using Kept = std::variant<double, std::string>;

struct Row {
  Dialog dialog;
  int field;
  std::string accepted;  // an end of what the field accepts, as typed
  std::string beyond;    // just past that end: refused, or for a text cut to `accepted`
  Held held;
  std::function<Kept(const EngineRun&)> engine;  // what the engine keeps of the field, in the field's unit
  std::string text_kept = accepted;               // a text as the engine keeps it
};

// The name of the output the engine opened, or the layer it gives it.
std::string opened(const EngineRun& run, bool layer) {
  const std::size_t bar = run.services.output.find('|');
  if (bar == std::string::npos) return "(no output opened)";
  return layer ? engine::layer_name(run.services.output.substr(bar + 1)) : run.services.output.substr(0, bar);
}

// A text of exactly `bytes` bytes of UTF-8 that ends in a letter of two.
std::string text_of(std::size_t bytes, std::string_view start) {
  std::string text(start);
  while (text.size() + 2 < bytes) text += text.size() % 7 == 6 ? ' ' : 'a';
  if (text.size() + 2 == bytes) text += "\xC3\xBC";  // ü
  return text;
}

const double kDegrees = static_cast<double>(engine::JobState::DEGRAD);

std::vector<Row> rows() {
  const auto single = [](auto get) {
    return [get](const EngineRun& r) -> Kept { return static_cast<double>(get(r.job.job)); };
  };
  const auto rad = [](const EngineRun& r) -> Kept { return static_cast<double>(r.job.job.path.RAD[1]); };
  const auto friction = [](const EngineRun& r) -> Kept { return static_cast<double>(r.job.job.path.FRICT); };
  const auto description = text_of(kDescriptionLength, "Right turn into Hauptstra");
  const auto label = text_of(kPlotLabelLength, "Swept path of the depot gate");
  const auto layer = text_of(kLayerLength, "Swept paths of");
  using J = engine::JobState;
  return {
      // Kurvo Data
      {Dialog::JobData, kJobDescription, description, description + "x", Held::Text,
       [](const EngineRun& r) -> Kept { return r.job.job.TITLE; }},
      {Dialog::JobData, kPlotFileName, "ABCDEF", "ABCDEFG", Held::Text,
       [](const EngineRun& r) -> Kept { return opened(r, false); }, "ABCDEF.DXF"},
      {Dialog::JobData, kAutoCADLayer, layer, layer + "x", Held::Text,
       [](const EngineRun& r) -> Kept { return opened(r, true); }},
      {Dialog::JobData, kPlotterSizeX, "1", "0", Held::Single, single([](const J& j) { return j.PLOTX; })},
      {Dialog::JobData, kPlotterSizeX, "10000", "10001", Held::Single, single([](const J& j) { return j.PLOTX; })},
      {Dialog::JobData, kPlotterSizeY, "1", "0", Held::Single, single([](const J& j) { return j.PLOTY; })},
      {Dialog::JobData, kPlotterSizeY, "10000", "10001", Held::Single, single([](const J& j) { return j.PLOTY; })},
      // the steering-path wizard
      {Dialog::Wizard, kStartX, "-9.99999999999998e299", "-1e300", Held::Double,
       [](const EngineRun& r) -> Kept { return r.job.job.STARTX; }},
      {Dialog::Wizard, kStartX, "9.99999999999998e299", "1e300", Held::Double,
       [](const EngineRun& r) -> Kept { return r.job.job.STARTX; }},
      {Dialog::Wizard, kStartY, "-9.99999999999998e299", "-1e300", Held::Double,
       [](const EngineRun& r) -> Kept { return r.job.job.STARTY; }},
      {Dialog::Wizard, kStartY, "9.99999999999998e299", "1e300", Held::Double,
       [](const EngineRun& r) -> Kept { return r.job.job.STARTY; }},
      {Dialog::Wizard, kStartBearing, "-1e40", "-1.00000000000001e40", Held::Derived,
       [](const EngineRun& r) -> Kept { return -static_cast<double>(r.job.job.STBRG) * kDegrees; }},
      {Dialog::Wizard, kStartBearing, "1e40", "1.00000000000001e40", Held::Derived,
       [](const EngineRun& r) -> Kept { return -static_cast<double>(r.job.job.STBRG) * kDegrees; }},
      {Dialog::Wizard, kTemplateRadius, "-3.4e38", "-3.5e38", Held::Single, rad},
      {Dialog::Wizard, kTemplateRadius, "-1", "-0.9999", Held::Single, rad},
      {Dialog::Wizard, kTemplateRadius, "1", "0.9999", Held::Single, rad},
      {Dialog::Wizard, kTemplateRadius, "3.4e38", "3.5e38", Held::Single, rad},
      {Dialog::Wizard, kTemplateFriction, "0.0101", "0.01", Held::Single, friction},
      {Dialog::Wizard, kTemplateFriction, "3.4e38", "3.5e38", Held::Single, friction},
      {Dialog::Wizard, kPathFriction, "0.0100001", "0.01", Held::Single, friction},
      {Dialog::Wizard, kPathFriction, "3.4e38", "3.5e38", Held::Single, friction},
      {Dialog::Wizard, kSegmentRadius, "-3.4e38", "-3.5e38", Held::Single, rad},
      {Dialog::Wizard, kSegmentRadius, "-1", "-0.9999", Held::Single, rad},
      {Dialog::Wizard, kSegmentRadius, "1", "0.9999", Held::Single, rad},
      {Dialog::Wizard, kSegmentRadius, "3.4e38", "3.5e38", Held::Single, rad},
      {Dialog::Wizard, kSegmentAngle, "0", "-0.0001", Held::Derived,
       [](const EngineRun& r) -> Kept { return static_cast<double>(r.job.job.path.ANG[1]) * kDegrees; }},
      {Dialog::Wizard, kSegmentAngle, "360.01", "360.0101", Held::Derived,
       [](const EngineRun& r) -> Kept { return static_cast<double>(r.job.job.path.ANG[1]) * kDegrees; }},
      {Dialog::Wizard, kSegmentLength, "0", "-0.0001", Held::Single,
       [](const EngineRun& r) -> Kept { return static_cast<double>(r.job.job.path.TANL[1]); }},
      {Dialog::Wizard, kSegmentLength, "3.4e38", "3.5e38", Held::Single,
       [](const EngineRun& r) -> Kept { return static_cast<double>(r.job.job.path.TANL[1]); }},
      // Plot Details
      {Dialog::PlotDetails, kAutoScale, "0.01", "0.0099", Held::Single, single([](const J& j) { return j.SCALN; })},
      {Dialog::PlotDetails, kAutoScale, "32767", "32768", Held::Single, single([](const J& j) { return j.SCALN; })},
      {Dialog::PlotDetails, kPlotInterval, "-3.4e38", "-3.5e38", Held::Single,
       single([](const J& j) { return j.PVINT; })},
      {Dialog::PlotDetails, kPlotInterval, "1.2e-38", "1.1e-38", Held::Single,
       single([](const J& j) { return j.PVINT; })},
      {Dialog::PlotDetails, kPlotInterval, "3.4e38", "3.5e38", Held::Single,
       single([](const J& j) { return j.PVINT; })},
      {Dialog::PlotDetails, kPlotLabel, label, label + "x", Held::Text,
       [](const EngineRun& r) -> Kept { return r.job.job.LABTIT; }},
      {Dialog::PlotDetails, kStationeryCode, "-32768", "-32769", Held::Single,
       single([](const J& j) { return j.STCODE; })},
      {Dialog::PlotDetails, kStationeryCode, "32767", "32768", Held::Single,
       single([](const J& j) { return j.STCODE; })},
      {Dialog::PlotDetails, kStationeryScale, "0.0100001", "0.01", Held::Single,
       single([](const J& j) { return j.SCALN; })},
      {Dialog::PlotDetails, kStationeryScale, "3.4e38", "3.5e38", Held::Single,
       single([](const J& j) { return j.SCALN; })},
      {Dialog::PlotDetails, kAreaX, "0.0001", "0", Held::Single, single([](const J& j) { return j.DRWX; })},
      {Dialog::PlotDetails, kAreaX, "3.4e38", "3.5e38", Held::Single, single([](const J& j) { return j.DRWX; })},
      {Dialog::PlotDetails, kAreaY, "0.0001", "0", Held::Single, single([](const J& j) { return j.DRWY; })},
      {Dialog::PlotDetails, kAreaY, "3.4e38", "3.5e38", Held::Single, single([](const J& j) { return j.DRWY; })},
      {Dialog::PlotDetails, kTangentX, "0", "-0.0001", Held::Derived,
       [](const EngineRun& r) -> Kept { return -static_cast<double>(r.job.job.ORGX) * r.job.job.SCFAC; }},
      {Dialog::PlotDetails, kTangentX, "3.4e38", "3.5e38", Held::Derived,
       [](const EngineRun& r) -> Kept { return -static_cast<double>(r.job.job.ORGX) * r.job.job.SCFAC; }},
      {Dialog::PlotDetails, kTangentY, "0", "-0.0001", Held::Derived,
       [](const EngineRun& r) -> Kept { return -static_cast<double>(r.job.job.ORGY) * r.job.job.SCFAC; }},
      {Dialog::PlotDetails, kTangentY, "3.4e38", "3.5e38", Held::Derived,
       [](const EngineRun& r) -> Kept { return -static_cast<double>(r.job.job.ORGY) * r.job.job.SCFAC; }},
      {Dialog::PlotDetails, kTangentAngle, "0", "-0.0001", Held::Derived,
       [](const EngineRun& r) -> Kept { return -static_cast<double>(r.job.job.STANG) * kDegrees; }},
      {Dialog::PlotDetails, kTangentAngle, "3.4e38", "3.5e38", Held::Derived,
       [](const EngineRun& r) -> Kept { return -static_cast<double>(r.job.job.STANG) * kDegrees; }},
      {Dialog::PlotDetails, kPathPen, "0", "-1", Held::Single, single([](const J& j) { return j.PEN1; })},
      {Dialog::PlotDetails, kPathPen, "32767", "32768", Held::Single, single([](const J& j) { return j.PEN1; })},
      {Dialog::PlotDetails, kPathInk, "0", "-1", Held::Single, single([](const J& j) { return j.INK1; })},
      {Dialog::PlotDetails, kPathInk, "32767", "32768", Held::Single, single([](const J& j) { return j.INK1; })},
      {Dialog::PlotDetails, kVehiclePen, "0", "-1", Held::Single, single([](const J& j) { return j.PEN2; })},
      {Dialog::PlotDetails, kVehiclePen, "32767", "32768", Held::Single, single([](const J& j) { return j.PEN2; })},
      {Dialog::PlotDetails, kVehicleInk, "0", "-1", Held::Single, single([](const J& j) { return j.INK2; })},
      {Dialog::PlotDetails, kVehicleInk, "32767", "32768", Held::Single, single([](const J& j) { return j.INK2; })},
  };
}

bool is_stationery(int field) { return field >= kStationeryCode; }

// A job of one steering path, or a turning template, with ordinary values:
// a 15 m right turn of 90 degrees with 10 m of exit tangent, friction 0.6,
// a WB-15 drawn into a DXF file on an 840 x 594 plotter.
void fill_job(fecore::KurvoDataObject& job, bool template_path) {
  job.SetJobDescription("Round trip");
  job.SetPlotFileName("rt.DXF");
  job.SetPlotterSizeX(840);
  job.SetPlotterSizeY(594);
  job.AddSteeringPath();
  fecore::SteeringPathObject& path = *job.SteeringPath(1);
  path.SetTypeOfPath(template_path ? 2 : 1);
  path.SetSP_SweptPathSide(2);
  path.SetSP_FrictionCoeff(0.6);
  path.SetTT_Radius(15.0);
  path.SetTT_FrictionCoeff(0.6);
  path.SP_InsertSegment(15.0, 90.0, 10.0);
  path.InsertVehicle("WB-15", 2);
}

class NoWizard : public WizardOpener {
 public:
  void ShowWizard(fecore::KurvoDataObject&, const fecore::VehicleListObject&) override {}
};

// The user types `text` into the field of a freshly opened dialog on `job`
// and confirms the dialog; false when it refused. The text the field keeps
// comes back in `kept`.
bool type_and_confirm(Dialog dialog, int field, const std::string& text, fecore::KurvoDataObject& job,
                      fecore::MessageUi& ui, std::string& kept) {
  const fecore::VehicleListObject library;
  const auto type = [&](FieldForm& fields) {
    fields.Enter(field);
    fields.Type(field, text);
    kept = fields.text(field);
    return fields.Leave();
  };
  switch (dialog) {
    case Dialog::JobData: {
      NoWizard wizard;
      JobDataForm form(job, library, ui, wizard, QLocale::c());
      return type(form.fields()) && form.Ok();
    }
    case Dialog::Wizard: {
      testing::RecordingPlotDetails plot_details;
      SteeringPathWizard wizard(job, library, ui, plot_details, QLocale::c());
      if (!type(wizard.fields())) return false;
      if (field == kSegmentRadius || field == kSegmentAngle || field == kSegmentLength) wizard.UpdateSegment();
      return wizard.Finish();
    }
    case Dialog::PlotDetails: {
      fecore::VehicleObject truck;
      testing::fill_vehicle(truck, "WB-15", 2, 16.8);
      PlotDetailsForm form(truck, *job.SteeringPath(1)->PlotDetails(1), ui, QLocale::c());
      if (is_stationery(field)) form.ChooseSetting(1);
      return type(form.fields()) && form.Ok();
    }
  }
  return false;
}

// What the engine takes from the number as the dialog shows it.
double read_as_shown(const std::string& typed, platform::NumberPrecision precision) {
  const std::optional<double> value = ParseNumber(typed, QLocale::c());
  const std::string shown = FormatNumber(value.value_or(0.0), QLocale::c());
  const platform::ScannedNumber read = platform::read_job_number(shown, precision);
  EXPECT_EQ(read.fault, platform::NumberFault::None) << shown;
  return read.value;
}

TEST(DialogRoundTrip, EachFieldsEndsReachTheEngineAsShownAndTheValuesBeyondAreNotTaken) {
  for (const Row& row : rows()) {
    SCOPED_TRACE("dialog " + std::to_string(static_cast<int>(row.dialog)) + " field " + std::to_string(row.field) +
                 ": " + row.accepted);
    const bool template_path = row.field == kTemplateRadius || row.field == kTemplateFriction;

    // Past the end: refused with a message, the job as it was; a text is cut.
    {
      fecore::KurvoDataObject job;
      fill_job(job, template_path);
      fecore::ScriptedMessageUi ui;
      std::string kept;
      const bool taken = type_and_confirm(row.dialog, row.field, row.beyond, job, ui, kept);
      if (row.held == Held::Text && row.field != kPlotFileName) {
        EXPECT_TRUE(taken);
        EXPECT_EQ(kept, row.accepted);
      } else {
        EXPECT_FALSE(taken) << row.beyond;
        EXPECT_EQ(ui.shown.size(), 1u) << row.beyond;
      }
    }

    fecore::KurvoDataObject job;
    fill_job(job, template_path);
    fecore::ScriptedMessageUi ui;
    std::string kept;
    ASSERT_TRUE(type_and_confirm(row.dialog, row.field, row.accepted, job, ui, kept))
        << (ui.shown.empty() ? std::string() : ui.shown[0].text);
    EXPECT_TRUE(ui.shown.empty());

    testing_support::TempDir dir;
    engine_test::prepare(dir);
    fecore::RecordingStatusLine status;
    fecore::SaveJobFile(dir.file("job.dat"), job, fecore::VehicleListObject(), "", ui, status);
    for (std::string line : engine_test::lines_of(dir.read("job.dat"))) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), static_cast<std::size_t>(engine::kRecordWidth)) << line;
    }
    EngineRun run;
    run.job = engine_test::run_job(dir, dir.read("job.dat"), &run.services);
    EXPECT_EQ(run.job.ran.result.exit_code, 0) << run.job.ran.listing;
    EXPECT_EQ(run.job.job.NERR, 0) << run.job.ran.listing;

    // Kurvomnu opens the job the engine ran with the same values: read back
    // without a message, it writes the very same job again.
    {
      fecore::VehicleListObject library;
      testing::fill_library(library, {{"WB-15", 2, 16.8}}, {});
      fecore::KurvoDataObject reopened;
      fecore::ScriptedMessageUi reopen_ui;
      ASSERT_TRUE(fecore::LoadJobFile(dir.file("job.dat"), reopened, library, reopen_ui, status));
      EXPECT_TRUE(reopen_ui.shown.empty()) << reopen_ui.shown.front().text;
      fecore::SaveJobFile(dir.file("again.dat"), reopened, fecore::VehicleListObject(), "", reopen_ui, status);
      EXPECT_EQ(dir.read("again.dat"), dir.read("job.dat"));
    }

    const Kept got = row.engine(run);
    switch (row.held) {
      case Held::Text:
        EXPECT_EQ(std::get<std::string>(got), row.text_kept);
        break;
      case Held::Single:
        EXPECT_EQ(std::get<double>(got), read_as_shown(row.accepted, platform::NumberPrecision::Single));
        break;
      case Held::Double:
        EXPECT_EQ(std::get<double>(got), read_as_shown(row.accepted, platform::NumberPrecision::Double));
        break;
      case Held::Derived: {
        const double typed = ParseNumber(row.accepted, QLocale::c()).value_or(0.0);
        EXPECT_NEAR(std::get<double>(got), typed, std::fabs(typed) * 1e-6);
        break;
      }
    }
  }
}

}  // namespace
}  // namespace fedialogs

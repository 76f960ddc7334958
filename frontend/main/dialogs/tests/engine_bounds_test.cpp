// The steering-path wizard's fields against the engine: a number a field
// takes, written into a job and run, is one the engine takes; a number the
// engine refuses is refused as the user leaves the field, with the field's
// name and the bound it broke.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/main/dialogs/number_text.hpp"
#include "frontend/main/dialogs/steering_path_wizard.hpp"
#include "frontend/main/dialogs/tests/fixtures.hpp"

namespace fedialogs {
namespace {

struct Case {
  int field;
  std::string typed;
  bool refused;
  std::vector<std::string> said;  // parts of the refusal's text
};

// The typed number in a data set of its field's kind (a template for the
// template fields, else one segment of 15 m, 90 degrees, 10 m), with a WB-15
// and a DXF plot file: the job file the front end writes for it.
std::string job_with(int field, double value, const fecore::VehicleListObject& library, const std::string& file) {
  fecore::KurvoDataObject job;
  job.SetJobDescription("Bounds");
  job.SetPlotFileName("bounds.DXF");
  job.AddSteeringPath();
  fecore::SteeringPathObject& path = *job.SteeringPath(1);
  path.SetTypeOfPath(field == kTemplateRadius || field == kTemplateFriction ? 2 : 1);
  path.SetStartPosition_X(field == kStartX ? value : 0.0);
  path.SetStartPosition_Bearing(field == kStartBearing ? value : 0.0);
  path.SetTT_Radius(field == kTemplateRadius ? value : 15.0);
  path.SetTT_FrictionCoeff(field == kTemplateFriction ? value : 0.3);
  path.SetSP_FrictionCoeff(field == kPathFriction ? value : 0.3);
  path.SP_InsertSegment(field == kSegmentRadius ? value : 15.0, field == kSegmentAngle ? value : 90.0,
                        field == kSegmentLength ? value : 10.0);
  path.InsertVehicle("WB-15", 2);
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  fecore::SaveJobFile(file, job, library, "", ui, status);
  return file;
}

TEST(WizardFields, WhatTheEngineRefusesIsRefusedAtEntryWithTheFieldAndTheBound) {
  const std::vector<Case> cases = {
      // A segment's radius: at least 1 m either way, as the job writes it.
      {kSegmentRadius, "1E-05", true, {"Segment Radius (m)", "at least 1 m either way", "-1 or less"}},
      {kSegmentRadius, "0.5", true, {"Segment Radius (m)", "at least 1 m"}},
      {kSegmentRadius, "-0.99", true, {"Segment Radius (m)"}},
      {kSegmentRadius, "0.99996", false, {}},  // written 1.0000
      {kSegmentRadius, "-1", false, {}},
      {kSegmentRadius, "12,5", true, {"Value must be a numeric value", "Segment Radius (m)", "decimal sign \".\"", "12.5"}},
      {kSegmentAngle, "360", false, {}},
      {kSegmentAngle, "360.02", true, {"Segment Angle (degrees)", "from 0 to 360 degrees"}},
      {kSegmentAngle, "-1", true, {"Value must be a positive numeric value", "Segment Angle (degrees)"}},
      {kSegmentLength, "0", false, {}},
      {kSegmentLength, "-0.5", true, {"Value must be a positive numeric value", "Segment Length (m)"}},
      {kSegmentLength, "1E39", true, {"Segment Length (m)", "too large"}},
      {kPathFriction, "0.01", true, {"Coefficient of Friction", "above 0.01"}},
      {kPathFriction, "0.6", false, {}},
      // A template's radius (0 is the data model's own) and friction.
      {kTemplateRadius, "0", true, {"Turning Template Radius (m)", "at least 1 m either way"}},
      {kTemplateRadius, "-15", false, {}},
      {kTemplateFriction, "0.01004", true, {"Turning Template Coefficient of Friction", "above 0.01"}},  // 0.0100
      {kTemplateFriction, "0.3", false, {}},
      // The start position, as far as the outputs write it.
      {kStartX, "123456.5", false, {}},
      {kStartX, "1E300", true, {"Start position X (m)", "must lie within"}},
      {kStartBearing, "1E41", true, {"Start position Bearing (degrees)", "must lie within"}},
  };

  fecore::VehicleListObject library;
  {
    fecore::ScriptedMessageUi ui;
    fecore::RecordingStatusLine status;
    bool unexpected = false;
    fecore::LoadVehicleFile(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", library, fecore::kStandardList, unexpected,
                            ui, status);
  }
  ASSERT_GT(library.NoOfStdVehicles(), 0);

  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
    fecore::KurvoDataObject job;
    fecore::ScriptedMessageUi ui;
    testing::RecordingPlotDetails plot_details;
    SteeringPathWizard w(job, library, ui, plot_details, QLocale::c());
    w.fields().Enter(c.field);
    w.fields().Type(c.field, c.typed);
    EXPECT_EQ(!w.fields().Leave(), c.refused);
    if (c.refused) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].title, "Invalid data");
      for (const std::string& part : c.said) EXPECT_NE(ui.shown[0].text.find(part), std::string::npos) << ui.shown[0].text;
      EXPECT_EQ(w.fields().focused(), c.field);
    } else {
      EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
    }

    // The engine's verdict on the same number, as the job file carries it.
    const std::optional<double> value = ParseNumber(c.typed, QLocale::c());
    if (!value) continue;
    testing_support::TempDir dir;
    engine_test::prepare(dir);
    job_with(c.field, *value, library, dir.file("j.dat"));
    engine::EngineServices services;  // the job opens its drawing and computes
    const engine_test::Job ran = engine_test::run_job(dir, dir.read("j.dat"), &services);
    EXPECT_EQ(ran.job.NERR > 0, c.refused) << ran.ran.listing;
  }
}

TEST(WizardFields, FinishRefusesTheDefaultTemplateRadiusAndNamesIt) {
  fecore::KurvoDataObject job;
  fecore::VehicleListObject library;
  testing::fill_library(library, {{"WB-15", 2, 19.0}});
  fecore::ScriptedMessageUi ui;
  testing::RecordingPlotDetails plot_details;
  SteeringPathWizard w(job, library, ui, plot_details, QLocale::c());
  w.AddVehicle();
  w.ChoosePathType(1);
  EXPECT_FALSE(w.Finish());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_NE(ui.shown[0].text.find("Turning Template Radius (m)"), std::string::npos) << ui.shown[0].text;
  EXPECT_EQ(w.fields().focused(), kTemplateRadius);
  EXPECT_EQ(job.NoOfSteeringPaths(), 0);

  w.fields().Enter(kTemplateRadius);
  w.fields().Type(kTemplateRadius, "15");
  EXPECT_TRUE(w.Finish());
  ASSERT_EQ(job.NoOfSteeringPaths(), 1);
  EXPECT_EQ(job.SteeringPath(1)->TT_Radius(), 15.0);
}

}  // namespace
}  // namespace fedialogs

/*
 * Tests ParamEditor's three ways in: board edits by tag (UpdateVehEdgeList, ItemEdited), data-tree
 * label edits (AfterLabelEdit), and the SpecTables lookups the tree reads. Each case builds a
 * fresh Editing, so no edit leaks into the next. Editing holds a two-unit vehicle, its drawing,
 * filled tables, a RecordingView and an editor given all four. The view records every rebuild,
 * selection, refusal and warning the editor asks for. UpdateVehEdgeList is expected only to return
 * an EditOutcome, while ItemEdited and AfterLabelEdit rebuild and then show what it says. Label
 * cases are run in several locales, since shown and typed numbers follow the user's number format.
 */
#include "frontend/editor/param_edits.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frontend/drawing/tests/vehicle_fixture.hpp"
#include "frontend/editor/trees.hpp"
#include "platform/text/numbers.hpp"
#include "platform/tests/window_locales.hpp"

namespace feeditor {
namespace {

using fedrawing::testing::make_vehicle;
using fedrawing::testing::UnitSpec;

// Stands in for the editor window: a rebuild refreshes the tree's tables
// from the vehicle, as the real tree does.
class RecordingView : public ParamEditView {
 public:
  // Keeps references only, so the vehicle and tables must outlive the view; Editing declares both
  // before its view for this reason.
  RecordingView(const fecore::VehicleObject& v, SpecTables& t) : vehicle(v), tables(t) {}
  // Refilling the tables here is what lets a test read a stored value back through SpecTables
  // after an edit, e.g. TS1 9000 on unit 2 after a label edit.
  void UpdateDwgboard(int unit) override {
    rebuilt.push_back(unit);
    tables.Fill(vehicle);
  }
  void SelectSpecTreeNode(const std::string& key, bool expanded) override { selected.emplace_back(key, expanded); }
  void ShowRefusal(const std::string& reason) override { refusals.push_back(reason); }
  void ShowWarning(const std::string& warning) override { warnings.push_back(warning); }
  const fecore::VehicleObject& vehicle;
  SpecTables& tables;
  // Each list keeps calls in the order made, so tests can check both counts and contents, such as
  // one rebuild of unit 2 and no other.
  std::vector<int> rebuilt;
  std::vector<std::pair<std::string, bool>> selected;
  std::vector<std::string> refusals;
  std::vector<std::string> warnings;
};

// A prime mover and a semi-trailer; the trailer has LA 6.0 and DA1 1.2, so
// its reference distance is 6.6.
struct Editing {
  // The order matters: the drawing is built from the finished vehicle, which fixes each unit's
  // reference distance, and the tables are filled before the editor is created. A unit added
  // afterwards has no reference distance.
  explicit Editing(QLocale locale = QLocale::c()) {
    make_vehicle(vehicle, 1.0, 0.3,
                 {{.FO = 1.4, .w = 1.25, .Tr = 1.25, .LR = 7.5, .LT = 4.0, .LA = 4.5, .DA1 = 1.3, .type = 0},
                  {.FO = 1.0, .w = 1.25, .Tr = 1.25, .LR = 9.0, .LT = 8.0, .LA = 6.0, .DA1 = 1.2, .type = 0}});
    // The refusal texts for MSA expect this value ("MSA stays 35 degrees").
    vehicle.SetMSA(35.0);
    drawing.BuildVehicleDrawing(vehicle);
    tables.Fill(vehicle);
    // The locale reaches only the editor; the drawing's dimension text always uses the C locale.
    editor = std::make_unique<ParamEditor>(vehicle, drawing, tables, view, std::move(locale));
  }
  // Dereferences without a check, so tests only ask for units that exist: 1, 2, or 3 after
  // AddVehicleUnit.
  fecore::VehicleUnitObject& unit(int n) { return *vehicle.VehicleUnit(n); }
  fecore::VehicleObject vehicle;
  fedrawing::EditorDwgData drawing{fedrawing::DimTextFormat(QLocale::c())};
  // The tables are built on this flag, and clearing it makes them answer empty names and zero
  // values, as the SpecTables test shows.
  bool loaded = true;
  SpecTables tables{loaded};
  RecordingView view{vehicle, tables};
  // Created in the constructor body, after every member it is given has been constructed.
  std::unique_ptr<ParamEditor> editor;
};

// Positions in a unit's value array as Value and SetValue take them; the cases also use 13 for AL1
// and 17 for MTA.
constexpr int FO = 0, W = 1, LR = 3, LT = 4, LA = 5, DA1 = 6, DA2 = 7, DA3 = 8, TS1 = 9;

// Each case starts from a fresh Editing, applies before without the rules, sends one edit to unit
// 2, then checks after, the refusal and the warning.
struct RuleCase {
  const char* what;
  const char* tag;
  double x;
  std::vector<std::pair<int, double>> before;  // unit 2's values set first
  std::vector<std::pair<int, double>> after;   // unit 2's values expected
  const char* refusal;                         // nullptr: kept; else the start of the reason
  bool warns = false;                          // kept with the axles behind the body
};

// Unit 2 has FO 1.0, LR 9.0, LT 8.0, LA 6.0 and DA1 1.2: the middle of its
// axle group is 6.6 from its coupling point, 2.4 ahead of the rear of its
// body (its rear overhang).
TEST(UpdateVehEdgeList, UnitRules) {
  // Tags ending in x measure from the unit's reference distance (6.6). For example, LRx 2.0 stores
  // LR 6.6 + 2.0 = 8.6, and LRx -8 is refused below -6.6. LAx places the middle of the axle group:
  // LAx 7.6 gives LA 7.6 - 0.6 = 7.0 and moves LR and LT by the same +1.0. With LR 5.0 and LT 6.6,
  // LAx 0.6 gives LA 0, a shift of -6.0. That leaves LT at 0.6, while LR, which would reach -1.0,
  // is expected to stop at 0, with a warning.
  const std::vector<RuleCase> cases = {
      {"front overhang", "FO", 1.5, {}, {{FO, 1.5}}, nullptr},
      {"negative front overhang", "FO", -1.5, {}, {{FO, 1.0}},
       "FO = -1.5 is not taken: FO cannot be less than 0. FO stays 1 m."},
      {"trailer point zero", "LT", 0.0, {}, {{LT, 0.0}}, nullptr},
      {"trailer point negative", "LT", -0.2, {}, {{LT, 8.0}},
       "LT = -0.2 is not taken: LT cannot be less than 0. LT stays 8 m."},
      {"axle load", "AL1", 9000.0, {}, {{13, 9000.0}}, nullptr},
      {"negative axle load", "AL1", -1.0, {{13, 9000.0}}, {{13, 9000.0}}, "AL1 = -1 is not taken: AL1 cannot be less "
       "than 0. AL1 stays 9000 kg."},
      {"first spacing kept while the second is set", "DA1", 0.0, {{DA2, 1.3}}, {{DA1, 1.2}, {DA2, 1.3}},
       "DA1 = 0 is not taken: without DA1 the unit has one trailing axle, but DA2 (1.3 m) spaces a third. Set DA2 to "
       "0 first. DA1 stays 1.2 m."},
      {"first spacing cleared once the later are 0", "DA1", 0.0, {}, {{DA1, 0.0}}, nullptr},
      {"first spacing negative", "DA1", -1.0, {}, {{DA1, 1.2}}, "DA1 = -1 is not taken: DA1 cannot be less than 0."},
      {"second spacing needs the first", "DA2", 1.3, {{DA1, 0.0}}, {{DA2, 0.0}},
       "DA2 = 1.3 is not taken: DA2 is the distance between the second and third trailing axles, and this unit has "
       "no second trailing axle while DA1 is 0. Set DA1 first. DA2 stays 0 m."},
      {"second spacing set", "DA2", 1.3, {}, {{DA2, 1.3}}, nullptr},
      {"second spacing negative", "DA2", -1.0, {{DA2, 1.3}}, {{DA2, 1.3}}, "DA2 = -1 is not taken: DA2 cannot be"},
      {"second spacing kept while the third is set", "DA2", 0.0, {{DA2, 1.3}, {DA3, 1.4}}, {{DA2, 1.3}},
       "DA2 = 0 is not taken: without DA2 the unit has two trailing axles, but DA3 (1.4 m) spaces a fourth. Set DA3 "
       "to 0 first. DA2 stays 1.3 m."},
      {"third spacing on a unit of two axles", "DA3", 12.5, {}, {{DA3, 0.0}},
       "DA3 = 12.5 is not taken: DA3 is the distance between the third and fourth trailing axles, and this unit has "
       "no third trailing axle while DA2 is 0. Set DA2 first. DA3 stays 0 m."},
      {"third spacing on a unit of one axle", "DA3", 1.2, {{DA1, 0.0}}, {{DA3, 0.0}},
       "DA3 = 1.2 is not taken: DA3 is the distance between the third and fourth trailing axles, and this unit has "
       "no second trailing axle while DA1 is 0. Set DA1 and DA2 first."},
      {"third spacing set", "DA3", 1.2, {{DA2, 1.3}}, {{DA3, 1.2}}, nullptr},
      {"third spacing of 0 where there is none", "DA3", 0.0, {}, {{DA3, 0.0}}, nullptr},
      {"rear axles dragged back", "LAx", 7.6, {}, {{LA, 7.0}, {LR, 10.0}, {LT, 9.0}, {DA1, 1.2}}, nullptr},
      {"rear axles dragged ahead of the front", "LAx", -2.0, {}, {{LA, 6.0}, {LR, 9.0}, {LT, 8.0}},
       "LAx = -2 is not taken: LAx cannot be less than 0. LA stays 6 m."},
      {"first axle dragged ahead of the front", "LAx", 0.3, {}, {{LA, 6.0}, {LR, 9.0}},
       "LAx = 0.3 is not taken: the first trailing axle would lie ahead of the front axle (or articulation point): "
       "LAx cannot be less than 0.600. LA stays 6 m."},
      {"body rear and trailer point never ahead of the front", "LAx", 0.6, {{LR, 5.0}, {LT, 6.6}},
       {{LA, 0.0}, {LR, 0.0}, {LT, 0.6}}, nullptr, true},
      {"rear end beyond the reference point", "LRx", -8.0, {}, {{LR, 9.0}},
       "LRx = -8 is not taken: the rear of the body would lie ahead of the front axle (or articulation point): LRx "
       "cannot be less than -6.600. LR stays 9 m."},
      {"rear end", "LRx", 2.0, {}, {{LR, 8.6}}, nullptr},
      {"rear end over the axles", "LRx", -1.0, {}, {{LR, 5.6}}, nullptr, true},
      {"trailer point beyond the reference point", "LTx", -7.0, {}, {{LT, 8.0}},
       "LTx = -7 is not taken: the trailer attachment point would lie ahead of the front axle (or articulation "
       "point): LTx cannot be less than -6.600. LT stays 8 m."},
      {"trailer point", "LTx", 1.0, {}, {{LT, 7.6}}, nullptr},
      {"first axle behind the body", "LA", 8.5, {}, {{LA, 8.5}}, nullptr, true},
      {"axle group's middle at the rear of the body", "LA", 8.4, {}, {{LA, 8.4}}, nullptr},
      {"body shortened over the axles", "LR", 6.5, {}, {{LR, 6.5}}, nullptr, true},
      {"spacing behind the body", "DA1", 6.2, {}, {{DA1, 6.2}}, nullptr, true},
      {"three axles: the middle one is the group's", "DA2", 4.0, {}, {{DA2, 4.0}}, nullptr},
      {"four axles behind the body", "LA", 7.9, {{DA2, 1.3}, {DA3, 1.2}}, {{LA, 7.9}}, nullptr, true},
      {"four axles within the body", "LA", 7.0, {{DA2, 1.3}, {DA3, 1.2}}, {{LA, 7.0}}, nullptr},
      {"a width beside axles behind the body", "W", 1.3, {{LR, 5.0}}, {{W, 1.3}}, nullptr},
      {"tags are exact", "fo", 3.0, {}, {{FO, 1.0}}, nullptr},
      {"unknown tag", "XYZ", 3.0, {}, {{FO, 1.0}, {LR, 9.0}}, nullptr},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    Editing e;
    // Guards the case arithmetic: every x-tag expectation assumes a reference distance of LA 6.0
    // plus half of DA1 1.2.
    ASSERT_NEAR(e.drawing.GetUnitRefDistance(2), 6.6, 1e-12);
    // Values set here bypass the rules, so a case can start from a state an edit could not reach.
    for (auto [k, v] : c.before) e.unit(2).SetValue(k, v);
    fecore::VehicleUnitObject first;
    // A snapshot of unit 1, compared after the edit, to show that an edit of unit 2 touches no
    // other unit.
    e.unit(1).CopyDataTo(first);
    // The last argument is the position in the vehicle table, which the vehicle-parameter test
    // uses.
    const EditOutcome outcome = e.editor->UpdateVehEdgeList(c.tag, c.x, 2, 0);
    for (auto [k, v] : c.after) EXPECT_NEAR(e.unit(2).Value(k), v, 1e-12) << "position " << k;
    if (c.refusal != nullptr) {
      EXPECT_FALSE(outcome.kept);
      // Only a prefix is compared, so some cases give just the start of a long reason.
      EXPECT_EQ(outcome.refusal.substr(0, std::string(c.refusal).size()), c.refusal) << outcome.refusal;
    } else {
      EXPECT_TRUE(outcome.refusal.empty()) << outcome.refusal;
    }
    // A warning must appear exactly when the case expects one, whether the edit is kept or not.
    EXPECT_EQ(!outcome.warning.empty(), c.warns) << outcome.warning;
    EXPECT_TRUE(e.unit(1).IsIdenticalTo(first)) << "unit 1 untouched";
    // Nothing is shown from here: the callers tell.
    EXPECT_TRUE(e.view.refusals.empty());
    EXPECT_TRUE(e.view.warnings.empty());
  }
}

TEST(UpdateVehEdgeList, AxlesBehindTheBodyAreKeptWithAWarningThatSaysByHowMuch) {
  Editing e;
  // Group middle 9.55 + 0.6 = 10.15 against LR 9.0 gives the -1.150 overhang in the expected text.
  const EditOutcome outcome = e.editor->UpdateVehEdgeList("LA", 9.55, 2, 0);
  EXPECT_TRUE(outcome.kept);
  // Compared exactly: a board edit by tag stores the double as given.
  EXPECT_EQ(e.unit(2).LA(), 9.55);
  EXPECT_EQ(outcome.warning,
            "The rear axles of unit 2 now stand behind its body: the middle of the rear axle group is 10.150 m from "
            "the front axle (or articulation point) and LR is 9.000 m, a rear overhang of -1.150 m. The value is "
            "kept; check LA, DA1 to DA3 and LR.");
  // In the user's number format.
  Editing german(QLocale(QLocale::German, QLocale::Germany));
  // The same edit under the German locale must format its numbers with a decimal comma.
  const EditOutcome de = german.editor->UpdateVehEdgeList("LA", 9.55, 2, 0);
  EXPECT_NE(de.warning.find("rear overhang of -1,150 m"), std::string::npos) << de.warning;
}

TEST(UpdateVehEdgeList, VehicleParametersReachTheTreeTable) {
  Editing e;
  // A refused vehicle parameter must leave both the vehicle and its table entry at 35.
  const EditOutcome negative = e.editor->UpdateVehEdgeList("MSA", -3.0, 1, 2);
  EXPECT_FALSE(negative.kept);
  EXPECT_EQ(negative.refusal, "MSA = -3 is not taken: MSA cannot be less than 0. MSA stays 35 degrees.");
  EXPECT_EQ(e.vehicle.MSA(), 35.0);
  EXPECT_EQ(e.tables.GetVehParamValue(2), 35.0);
  EXPECT_TRUE(e.editor->UpdateVehEdgeList("DKP", 1.2, 1, 0).kept);
  EXPECT_EQ(e.vehicle.DKP(), 1.2);
  EXPECT_EQ(e.tables.GetVehParamValue(0), 1.2);
  // A bad table position still sets the vehicle.
  e.editor->UpdateVehEdgeList("DT", 0.5, 1, 7);
  EXPECT_EQ(e.vehicle.DT(), 0.5);
}

TEST(UpdateVehEdgeList, UnitUnknownToVehicleOrDrawingIsSkipped) {
  Editing e;
  // Units 3 and 0 do not exist yet, so both edits are not kept.
  EXPECT_FALSE(e.editor->UpdateVehEdgeList("FO", 3.0, 3, 0).kept);
  EXPECT_FALSE(e.editor->UpdateVehEdgeList("FO", 3.0, 0, 0).kept);
  // A unit added after the drawing was built has no reference distance.
  e.vehicle.AddVehicleUnit();
  e.unit(3).SetLR(4.0);
  // LRx needs a reference distance, which the drawing lacks for the new unit, so the edit is not
  // kept and gives no reason to show.
  const EditOutcome outcome = e.editor->UpdateVehEdgeList("LRx", -1.0, 3, 0);
  EXPECT_FALSE(outcome.kept);
  EXPECT_TRUE(outcome.refusal.empty());
  EXPECT_EQ(e.unit(3).LR(), 4.0);
  // Unit 1's FO is unchanged by the FO edits aimed at units that do not exist.
  EXPECT_EQ(e.unit(1).FO(), 1.4);
}

TEST(BoardEdit, StoresRebuildsSelectsTheUnitAndMarksModified) {
  Editing e;
  // The code sets the tree key of the unit node, "vu" plus the code, that the edit is expected to
  // select expanded.
  e.unit(2).SetVehicleUnitCode(100102);
  bool modified = false;
  e.editor->ItemEdited("FO", 0.0, 2, modified);
  EXPECT_EQ(e.unit(2).FO(), 0.0);
  EXPECT_TRUE(modified);
  EXPECT_EQ(e.view.rebuilt, std::vector<int>{2});
  ASSERT_EQ(e.view.selected.size(), 1u);
  EXPECT_EQ(e.view.selected[0], std::make_pair(std::string("vu100102"), true));
  EXPECT_TRUE(e.view.refusals.empty());

  Editing none;
  modified = false;
  // Unit 0 is no unit: nothing is stored, rebuilt or marked modified.
  none.editor->ItemEdited("FO", 2.0, 0, modified);
  EXPECT_FALSE(modified);
  EXPECT_TRUE(none.view.rebuilt.empty());
}

// A value the rules refuse is told, and the board is drawn again with the
// old value; one kept with the axles behind the body is told as a warning.
TEST(BoardEdit, ARefusalOrAWarningIsShownOnceTheBoardShowsWhatIsStored) {
  Editing e;
  bool modified = false;
  // The refused edit still rebuilds unit 2, so the board shows the old value before the refusal is
  // shown once.
  e.editor->ItemEdited("DA3", 12.5, 2, modified);
  EXPECT_FALSE(modified);
  EXPECT_EQ(e.unit(2).DA3(), 0.0);
  EXPECT_EQ(e.view.rebuilt, std::vector<int>{2});
  ASSERT_EQ(e.view.refusals.size(), 1u);
  EXPECT_EQ(e.view.refusals[0].substr(0, 25), "DA3 = 12.5 is not taken: ");
  EXPECT_TRUE(e.view.warnings.empty());

  // Group middle 9.55 + 0.6 = 10.15 lies behind LR 9.0: kept and marked modified, with one warning
  // and no new refusal.
  e.editor->ItemEdited("LA", 9.55, 2, modified);
  EXPECT_TRUE(modified);
  EXPECT_EQ(e.unit(2).LA(), 9.55);
  EXPECT_EQ(e.view.refusals.size(), 1u);
  ASSERT_EQ(e.view.warnings.size(), 1u);
  EXPECT_NE(e.view.warnings[0].find("rear overhang of -1.150 m"), std::string::npos) << e.view.warnings[0];
}

TEST(LabelEdit, OnlyParameterNodesMayBeEdited) {
  // Tags are matched exactly, so "vehicle" and "VehicleUnit" below are refused.
  for (const char* tag : {"Vehicle", "Unit"}) EXPECT_TRUE(ParamEditor::MayEditLabel(tag)) << tag;
  for (const char* tag : {"Root", "Spec", "VehicleUnit", "vehicle", ""}) {
    EXPECT_FALSE(ParamEditor::MayEditLabel(tag)) << tag;
  }
}

// Keys read "vs" plus a vehicle position, or "us" plus a unit and a unit position, e.g. us02_09 is
// TS1 of unit 2.
struct LabelCase {
  const char* key;
  const char* text;
  bool accepted;
  const char* nodeText;  // after an accepted edit
  int unit;              // 0: vehicle parameter
  int position;
  double stored;
};

// A tree edit stores its value through single precision, as a board edit does.
double single(double v) { return static_cast<double>(static_cast<float>(v)); }

TEST(LabelEdit, AcceptsANumberOrTheNodesOwnNameAndANumber) {
  // Names typed in a label ignore case ("ts1", "fo=") and are rewritten in the table's spelling;
  // vehicle parameters gain their unit. Position 18 is beyond the 18 unit parameters (0 to 17),
  // and a "vu" key is a unit node, not a parameter, so both are refused.
  const std::vector<LabelCase> cases = {
      {"us02_09", "ts1 = 9000", true, "TS1 = 9000", 2, TS1, 9000.0},
      {"vs2", "MSA = 30.1", true, "MSA = 30.1 degrees", 0, 2, single(30.1)},
      {"vs0", " 1.2 ", true, "DKP = 1.2 m", 0, 0, single(1.2)},
      {"us01_17", "MTA = 0.3", true, "MTA = 0.3", 1, 17, single(0.3)},
      {"us01_00", "123456.789", true, "FO = 123456.79", 1, FO, single(123456.789)},
      // Beyond single precision: refused, the value stays.
      {"us01_00", "1e39", false, "", 1, FO, 1.4},
      {"us01_00", "FO = -1e39", false, "", 1, FO, 1.4},
      {"us01_00", "2.5", true, "FO = 2.5", 1, FO, 2.5},
      {"us01_00", "FO = abc", false, "", 1, FO, 1.4},
      {"us01_00", "fo=3.25e1m", true, "FO = 32.5", 1, FO, 32.5},
      {"us01_00", "FO = 0", true, "FO = 0", 1, FO, 0.0},
      {"us01_00", "-3", false, "", 1, FO, 1.4},
      {"us01_00", "DA1 = 1.3", false, "", 1, FO, 1.4},
      {"us01_00", "= 5", false, "", 1, FO, 1.4},
      {"us01_00", "12abc", false, "", 1, FO, 1.4},
      {"us01_00", "", false, "", 1, FO, 1.4},
      {"vs2", "DKP = 3", false, "", 0, 2, 35.0},
      {"vu1001", "5", false, "", 0, 0, 1.0},
      {"us01_18", "FO = 5", false, "", 1, FO, 1.4},
  };
  for (const LabelCase& c : cases) {
    Editing e;
    std::string text = c.text;
    bool modified = false;
    const bool kept = e.editor->AfterLabelEdit(c.key, text, modified);
    EXPECT_EQ(kept, c.accepted) << c.key << " \"" << c.text << '"';
    EXPECT_EQ(modified, c.accepted) << c.key << " \"" << c.text << '"';
    if (c.accepted) {
      EXPECT_EQ(text, c.nodeText) << c.key << " \"" << c.text << '"';
    }
    // Vehicle values are read from the tables, which the view's rebuild refills, and unit values
    // from the vehicle.
    const double stored = c.unit == 0 ? e.tables.GetVehParamValue(c.position) : e.unit(c.unit).Value(c.position);
    EXPECT_EQ(stored, c.stored) << c.key << " \"" << c.text << '"';
  }
}

TEST(LabelEdit, RebuildsTheEditedUnitAndSelectsTheNode) {
  Editing e;
  std::string text = "ts1 = 9000";
  bool modified = false;
  ASSERT_TRUE(e.editor->AfterLabelEdit("us02_09", text, modified));
  EXPECT_EQ(e.view.rebuilt, std::vector<int>{2});
  ASSERT_EQ(e.view.selected.size(), 1u);
  // A label edit selects the edited node itself, not expanded, unlike a board edit.
  EXPECT_EQ(e.view.selected[0], std::make_pair(std::string("us02_09"), false));
  EXPECT_EQ(e.tables.GetUnitParamValue(2, TS1), 9000.0);
}

// Numbers in the user's format and with a point, plain or after a name.
TEST(LabelEdit, NumbersInTheUsersFormat) {
  Editing e(QLocale(QLocale::German, QLocale::Germany));
  // A decimal comma is read in German and written back the same way.
  std::string text = "2,5";
  bool modified = false;
  ASSERT_TRUE(e.editor->AfterLabelEdit("us01_00", text, modified));
  EXPECT_EQ(e.unit(1).FO(), 2.5);
  EXPECT_EQ(text, "FO = 2,5");
  // Two decimals after a point cannot be a German thousands group, so the point is read as a
  // decimal point.
  text = "fo = 1.75";
  ASSERT_TRUE(e.editor->AfterLabelEdit("us01_00", text, modified));
  EXPECT_EQ(e.unit(1).FO(), 1.75);
  text = "TS1 = 12000";
  ASSERT_TRUE(e.editor->AfterLabelEdit("us01_09", text, modified));
  // The stored 12000 is written back without a thousands separator.
  EXPECT_EQ(text, "TS1 = 12000");
}

// Every text not taken is refused with the reason: no number, another
// parameter's name, a number that a thousands separator makes two numbers
// or that no number holds, a value the rules refuse; the value stays.
TEST(LabelEdit, EveryRefusedTextSaysWhy) {
  struct Case {
    const char* locale;
    const char* key;
    const char* text;
    const char* reason;  // nullptr: accepted
    int unit;
    int position;
    double stored;
  };
  // In en_US "1,200" could be 1200 or 1.2, so it is refused rather than read as either; in de_DE
  // "9.000" is the same case the other way round. 1e-400 lies below the smallest double and 1e39
  // above the largest float, so both are refused.
  const Case cases[] = {
      {"en_US", "vs0", "DKP = 1,200 m", "1,200 can be read as two different numbers. Type 1200 or 1.200.", 0, 0,
       1.0},
      {"en_US", "vs0", "1,200", "1,200 can be read as two different numbers. Type 1200 or 1.200.", 0, 0, 1.0},
      {"de_DE", "us02_09", "TS1 = 9.000", "9.000 can be read as two different numbers. Type 9000 or 9,000.", 2, TS1,
       0.0},
      {"de_DE", "us02_09", "9.000,5", "9.000,5 is written with a thousands separator. Type 9000,5.", 2, TS1, 0.0},
      {"C", "us01_00", "FO = 1e-400", "1e-400 is too near to zero to be held as a number. Type 0 for zero.", 1, FO,
       1.4},
      {"de_DE", "us02_09", "TS1 = 9000", nullptr, 2, TS1, 9000.0},
      {"en_US", "vs0", "DKP = 1.2 m", nullptr, 0, 0, single(1.2)},
      {"C", "us01_00", "FO = +-5", "\"+-5\" is not a number. Type a number, or FO = and a number.", 1, FO, 1.4},
      {"C", "us01_00", "FO = abc", "\"abc\" is not a number. Type a number, or FO = and a number.", 1, FO, 1.4},
      {"C", "us01_00", " 12abc", "\"12abc\" is not a number. Type a number, or FO = and a number.", 1, FO, 1.4},
      {"C", "us01_00", "DA1 = 1.3", "\"DA1 = 1.3\" names DA1, but this line is FO. Type a number, or FO = and a "
       "number.", 1, FO, 1.4},
      {"C", "us01_00", "= 5", "\"= 5\" names no parameter before the \"=\". Type a number, or FO = and a number.",
       1, FO, 1.4},
      {"C", "us01_00", "-3", "FO = -3 is not taken: FO cannot be less than 0. FO stays 1.4 m.", 1, FO, 1.4},
      {"C", "us01_00", "1e39", "FO = 1e39 is not taken: the number is too large for a vehicle's dimension. FO stays "
       "as it was.", 1, FO, 1.4},
      {"de_DE", "us02_08", "12,5", "DA3 = 12,5 is not taken: DA3 is the distance between the third and fourth "
       "trailing axles, and this unit has no third trailing axle while DA2 is 0. Set DA2 first. DA3 stays 0 m.", 2,
       DA3, 0.0},
      {"C", "us02_05", "LA = 9", nullptr, 2, LA, 9.0},  // kept, with a warning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.key + " \"" + c.text + '"');
    Editing e{QLocale(c.locale)};
    std::string text = c.text;
    bool modified = false;
    // Acceptance, the modified flag and the shown refusal must agree: a refused text is shown once
    // and rebuilds nothing.
    EXPECT_EQ(e.editor->AfterLabelEdit(c.key, text, modified), c.reason == nullptr);
    EXPECT_EQ(modified, c.reason == nullptr);
    if (c.reason == nullptr) {
      EXPECT_TRUE(e.view.refusals.empty());
    } else {
      EXPECT_EQ(e.view.refusals, std::vector<std::string>{c.reason});
      EXPECT_TRUE(e.view.rebuilt.empty()) << "a refused text leaves the drawings as they are";
    }
    // Only the LA 9 case warns: group middle 9.0 + 0.6 = 9.6 lies behind LR 9.0.
    EXPECT_EQ(e.view.warnings.size(), std::string(c.key) == "us02_05" ? 1u : 0u);
    // Every vehicle case here is vs0, so DKP is the value to check.
    const double stored = c.unit == 0 ? e.vehicle.DKP() : e.unit(c.unit).Value(c.position);
    EXPECT_EQ(stored, c.stored);
  }
}

struct ShownLabelCase {
  const char* key;
  int unit;  // 0: vehicle parameter
  int position;
  double value;
};

// The parameter of a label edit case, as the vehicle holds it.
double label_param(const fecore::VehicleObject& v, const ShownLabelCase& c) {
  // Vehicle positions 0, 1 and 2 map to DKP, DT and MSA, the same order as the tree's vs keys.
  if (c.unit != 0) return v.VehicleUnit(c.unit)->Value(c.position);
  return c.position == 0 ? v.DKP() : c.position == 1 ? v.DT() : v.MSA();
}

void set_label_param(fecore::VehicleObject& v, const ShownLabelCase& c, double value) {
  if (c.unit != 0) {
    v.VehicleUnit(c.unit)->SetValue(c.position, value);
  } else if (c.position == 0) {
    v.SetDKP(value);
  } else if (c.position == 1) {
    v.SetDT(value);
  } else {
    v.SetMSA(value);
  }
}

// The text the data tree shows on the case's node while its parameter holds
// the case's value.
std::string label_shown_for(fecore::VehicleObject& v, const ShownLabelCase& c, const QLocale& locale) {
  // The parameter is set to the case's value only while a separate tree is built, with its own
  // tables and flag, then restored, so the Editing's tables and vehicle end as they were. An
  // unfound node gives an empty string, which the caller refuses.
  const double before = label_param(v, c);
  set_label_param(v, c, c.value);
  bool loaded = false;
  SpecTables scratch(loaded);
  TreeNode tree;
  EXPECT_TRUE(BuildSpecTree(v, scratch, loaded, locale, tree));
  set_label_param(v, c, before);
  const TreeNode* node = FindNode(tree, c.key);
  return node != nullptr ? node->text : std::string();
}

// A label edited as the tree shows it, in every number format, stores the
// value it shows; so does the label or the bare number typed in ASCII (with
// four decimals: three after a point are thousands to a German reader), and
// the node's text after the edit reads back as the stored value.
TEST(LabelEdit, ReadsTheNumberAsShownAndInAsciiInEveryLocale) {
  const ShownLabelCase cases[] = {
      {"vs0", 0, 0, 1.2}, {"vs2", 0, 2, 30.5}, {"us01_00", 1, FO, 2.125}, {"us02_09", 2, TS1, 9000.0},
      {"us02_04", 2, LT, 0.0},
  };
  for (const char* name : testing_support::kWindowLocales) {
    const QLocale locale(name);
    for (const ShownLabelCase& c : cases) {
      Editing e(locale);
      const std::string name_eq = std::string(c.unit == 0 ? e.tables.GetVehParamName(c.position)
                                                          : e.tables.GetUnitParamName(c.position)) + " = ";
      const std::string shown = label_shown_for(e.vehicle, c, locale);
      ASSERT_FALSE(shown.empty()) << c.key;
      // Four decimals, e.g. 2.125 as 2.1250, which no locale can take as a thousands group.
      const std::string ascii = platform::fixed_text(c.value, 4);
      // Four typings per case: the tree's own text, the name with an ASCII number and a unit, the
      // bare ASCII number, and the editor's shortest text for the value.
      for (const std::string& typed : {shown, name_eq + ascii + " m", ascii, e.editor->ShortestText(c.value)}) {
        // Reset to 7.0 before each typing, so only a kept edit can bring back the case's value.
        set_label_param(e.vehicle, c, 7.0);
        std::string text = typed;
        bool modified = false;
        ASSERT_TRUE(e.editor->AfterLabelEdit(c.key, text, modified)) << name << " \"" << typed << '"';
        // Compared as floats because label edits store through single precision.
        EXPECT_FLOAT_EQ(static_cast<float>(label_param(e.vehicle, c)), static_cast<float>(c.value))
            << name << " \"" << typed << '"';
        // The node's new text, edited again unchanged, keeps the value.
        const std::string node_text = text;
        ASSERT_TRUE(e.editor->AfterLabelEdit(c.key, text, modified)) << name << " \"" << node_text << '"';
        EXPECT_FLOAT_EQ(static_cast<float>(label_param(e.vehicle, c)), static_cast<float>(c.value))
            << name << " \"" << node_text << '"';
      }
    }
  }
}

TEST(SpecTables, AnswerOnlyWhileLoadedAndRefuseBadPositions) {
  Editing e;
  EXPECT_EQ(e.tables.GetUnitParamName(17), "MTA");
  // Unit positions run 0 to 17, vehicle positions 0 to 2, and the fixture has units 1 and 2 only;
  // anything else throws.
  EXPECT_THROW((void)e.tables.GetUnitParamName(18), std::out_of_range);
  EXPECT_THROW((void)e.tables.GetVehParamValue(-1), std::out_of_range);
  EXPECT_THROW(e.tables.SetUnitParamValue(3, 0, 1.0), std::out_of_range);
  e.loaded = false;
  EXPECT_EQ(e.tables.GetVehParamName(0), "");
  EXPECT_EQ(e.tables.GetVehParamValue(2), 0.0);
  // While the tables are not loaded, a write does not reach the stored value, which is still 35
  // once they are loaded again.
  e.tables.SetVehParamValue(2, 12.0);
  e.loaded = true;
  EXPECT_EQ(e.tables.GetVehParamValue(2), 35.0);
}

}  // namespace
}  // namespace feeditor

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
  RecordingView(const fecore::VehicleObject& v, SpecTables& t) : vehicle(v), tables(t) {}
  void UpdateDwgboard(int unit) override {
    rebuilt.push_back(unit);
    tables.Fill(vehicle);
  }
  void SelectSpecTreeNode(const std::string& key, bool expanded) override { selected.emplace_back(key, expanded); }
  void ShowNumberRefusal(const std::string& reason) override { refusals.push_back(reason); }
  const fecore::VehicleObject& vehicle;
  SpecTables& tables;
  std::vector<int> rebuilt;
  std::vector<std::pair<std::string, bool>> selected;
  std::vector<std::string> refusals;
};

// A prime mover and a semi-trailer; the trailer has LA 6.0 and DA1 1.2, so
// its reference distance is 6.6.
struct Editing {
  explicit Editing(QLocale locale = QLocale::c()) {
    make_vehicle(vehicle, 1.0, 0.3,
                 {{.FO = 1.4, .w = 1.25, .Tr = 1.25, .LR = 7.5, .LT = 4.0, .LA = 4.5, .DA1 = 1.3, .type = 0},
                  {.FO = 1.0, .w = 1.25, .Tr = 1.25, .LR = 9.0, .LT = 8.0, .LA = 6.0, .DA1 = 1.2, .type = 0}});
    vehicle.SetMSA(35.0);
    drawing.BuildVehicleDrawing(vehicle);
    tables.Fill(vehicle);
    editor = std::make_unique<ParamEditor>(vehicle, drawing, tables, view, std::move(locale));
  }
  fecore::VehicleUnitObject& unit(int n) { return *vehicle.VehicleUnit(n); }
  fecore::VehicleObject vehicle;
  fedrawing::EditorDwgData drawing{fedrawing::DimTextFormat(QLocale::c())};
  bool loaded = true;
  SpecTables tables{loaded};
  RecordingView view{vehicle, tables};
  std::unique_ptr<ParamEditor> editor;
};

constexpr int FO = 0, LR = 3, LT = 4, LA = 5, DA1 = 6, DA2 = 7, DA3 = 8, TS1 = 9;

struct RuleCase {
  const char* what;
  const char* tag;
  double x;
  std::vector<std::pair<int, double>> before;  // unit 2's values set first
  std::vector<std::pair<int, double>> after;   // unit 2's values expected
};

TEST(UpdateVehEdgeList, UnitRules) {
  const std::vector<RuleCase> cases = {
      {"negative front overhang", "FO", -1.5, {}, {{FO, 0.0}}},
      {"trailer point zero", "LT", 0.0, {}, {{LT, 0.0}}},
      {"trailer point negative", "LT", -0.2, {}, {{LT, 0.0}}},
      {"axle load", "AL1", 9000.0, {}, {{13, 9000.0}}},
      {"first spacing kept while the second is set", "DA1", 0.0, {{DA2, 1.3}}, {{DA1, 1.2}, {DA2, 1.3}}},
      {"first spacing cleared once the later are 0", "DA1", 0.0, {}, {{DA1, 0.0}}},
      {"first spacing negative", "DA1", -1.0, {}, {{DA1, 0.0}}},
      {"second spacing needs the first", "DA2", 1.3, {{DA1, 0.0}}, {{DA2, 0.0}}},
      {"second spacing set", "DA2", 1.3, {}, {{DA2, 1.3}}},
      {"second spacing kept while the third is set", "DA2", -1.0, {{DA2, 1.3}, {DA3, 1.4}}, {{DA2, 1.3}}},
      {"third spacing needs the second", "DA3", 1.2, {}, {{DA3, 0.0}}},
      {"third spacing set", "DA3", 1.2, {{DA2, 1.3}}, {{DA3, 1.2}}},
      {"rear axles dragged back", "LAx", 7.6, {}, {{LA, 7.0}, {LR, 10.0}, {LT, 9.0}, {DA1, 1.2}}},
      {"rear axles dragged ahead of the front", "LAx", -2.0, {}, {{LA, 0.0}, {LR, 2.4}, {LT, 1.4}}},
      {"body rear and trailer point never ahead of the front", "LAx", -2.0, {{LR, 5.0}, {LT, 6.6}},
       {{LA, 0.0}, {LR, 0.0}, {LT, 0.0}}},
      {"rear overhang beyond the reference point", "LRx", -8.0, {}, {{LR, 0.0}}},
      {"rear overhang", "LRx", 2.0, {}, {{LR, 8.6}}},
      {"trailer point beyond the reference point", "LTx", -7.0, {}, {{LT, 0.0}}},
      {"trailer point", "LTx", 1.0, {}, {{LT, 7.6}}},
      {"tags are exact", "fo", 3.0, {}, {{FO, 1.0}}},
      {"unknown tag", "XYZ", 3.0, {}, {{FO, 1.0}, {LR, 9.0}}},
  };
  for (const RuleCase& c : cases) {
    Editing e;
    ASSERT_NEAR(e.drawing.GetUnitRefDistance(2), 6.6, 1e-12);
    for (auto [k, v] : c.before) e.unit(2).SetValue(k, v);
    fecore::VehicleUnitObject first;
    e.unit(1).CopyDataTo(first);
    double x = c.x;
    e.editor->UpdateVehEdgeList(c.tag, x, 2, 0);
    for (auto [k, v] : c.after) EXPECT_NEAR(e.unit(2).Value(k), v, 1e-12) << c.what << ", position " << k;
    EXPECT_TRUE(e.unit(1).IsIdenticalTo(first)) << c.what << ": unit 1 untouched";
  }
}

TEST(UpdateVehEdgeList, VehicleParametersReachTheTreeTable) {
  Editing e;
  double x = -3.0;
  e.editor->UpdateVehEdgeList("MSA", x, 1, 2);
  EXPECT_EQ(e.vehicle.MSA(), 0.0);
  EXPECT_EQ(e.tables.GetVehParamValue(2), 0.0);
  x = 1.2;
  e.editor->UpdateVehEdgeList("DKP", x, 1, 0);
  EXPECT_EQ(e.vehicle.DKP(), 1.2);
  EXPECT_EQ(e.tables.GetVehParamValue(0), 1.2);
  // A bad table position still sets the vehicle.
  x = 0.5;
  e.editor->UpdateVehEdgeList("DT", x, 1, 7);
  EXPECT_EQ(e.vehicle.DT(), 0.5);
}

TEST(UpdateVehEdgeList, UnitUnknownToVehicleOrDrawingIsSkipped) {
  Editing e;
  double x = 3.0;
  e.editor->UpdateVehEdgeList("FO", x, 3, 0);
  e.editor->UpdateVehEdgeList("FO", x, 0, 0);
  // A unit added after the drawing was built has no reference distance.
  e.vehicle.AddVehicleUnit();
  e.unit(3).SetLR(4.0);
  x = -1.0;
  e.editor->UpdateVehEdgeList("LRx", x, 3, 0);
  EXPECT_EQ(e.unit(3).LR(), 4.0);
  EXPECT_EQ(e.unit(1).FO(), 1.4);
}

TEST(UpdateVehEdgeList, AdjustsTheCallersValue) {
  Editing e;
  double x = -8.0;
  e.editor->UpdateVehEdgeList("LRx", x, 2, 0);
  EXPECT_NEAR(x, -6.6, 1e-12);
  x = -2.0;
  e.editor->UpdateVehEdgeList("LAx", x, 2, 0);
  EXPECT_EQ(x, 0.0);
}

TEST(BoardEdit, StoresRebuildsSelectsTheUnitAndMarksModified) {
  Editing e;
  e.unit(2).SetVehicleUnitCode(100102);
  bool modified = false;
  e.editor->ItemEdited("FO", -1.5, 2, modified);
  EXPECT_EQ(e.unit(2).FO(), 0.0);
  EXPECT_TRUE(modified);
  EXPECT_EQ(e.view.rebuilt, std::vector<int>{2});
  ASSERT_EQ(e.view.selected.size(), 1u);
  EXPECT_EQ(e.view.selected[0], std::make_pair(std::string("vu100102"), true));

  Editing none;
  modified = false;
  none.editor->ItemEdited("FO", 2.0, 0, modified);
  EXPECT_FALSE(modified);
  EXPECT_TRUE(none.view.rebuilt.empty());
}

TEST(LabelEdit, OnlyParameterNodesMayBeEdited) {
  for (const char* tag : {"Vehicle", "Unit"}) EXPECT_TRUE(ParamEditor::MayEditLabel(tag)) << tag;
  for (const char* tag : {"Root", "Spec", "VehicleUnit", "vehicle", ""}) {
    EXPECT_FALSE(ParamEditor::MayEditLabel(tag)) << tag;
  }
}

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
      {"us01_00", "FO = abc", true, "FO = 0", 1, FO, 0.0},
      {"us01_00", "fo=3.25e1m", true, "FO = 32.5", 1, FO, 32.5},
      // Accepted and marked, though the rule then stores 0.
      {"us01_00", "-3", true, "FO = -3", 1, FO, 0.0},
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
  EXPECT_EQ(e.view.selected[0], std::make_pair(std::string("us02_09"), false));
  EXPECT_EQ(e.tables.GetUnitParamValue(2, TS1), 9000.0);
}

// Numbers in the user's format and with a point, plain or after a name.
TEST(LabelEdit, NumbersInTheUsersFormat) {
  Editing e(QLocale(QLocale::German, QLocale::Germany));
  std::string text = "2,5";
  bool modified = false;
  ASSERT_TRUE(e.editor->AfterLabelEdit("us01_00", text, modified));
  EXPECT_EQ(e.unit(1).FO(), 2.5);
  EXPECT_EQ(text, "FO = 2,5");
  text = "fo = 1.75";
  ASSERT_TRUE(e.editor->AfterLabelEdit("us01_00", text, modified));
  EXPECT_EQ(e.unit(1).FO(), 1.75);
  text = "TS1 = 12000";
  ASSERT_TRUE(e.editor->AfterLabelEdit("us01_09", text, modified));
  EXPECT_EQ(text, "TS1 = 12000");
}

// A number that a thousands separator makes two numbers, or no number a
// double holds, is refused with the reason, plain or after the node's name;
// the value stays.
TEST(LabelEdit, AGroupedOrOutOfRangeNumberIsRefusedWithItsReason) {
  struct Case {
    const char* locale;
    const char* key;
    const char* text;
    const char* reason;  // nullptr: accepted
    int unit;
    int position;
    double stored;
  };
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
      {"C", "us01_00", "FO = +-5", "", 1, FO, 1.4},  // no number: refused without a word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.key + " \"" + c.text + '"');
    Editing e{QLocale(c.locale)};
    std::string text = c.text;
    bool modified = false;
    EXPECT_EQ(e.editor->AfterLabelEdit(c.key, text, modified), c.reason == nullptr);
    if (c.reason == nullptr) {
      EXPECT_TRUE(e.view.refusals.empty());
    } else if (*c.reason == '\0') {
      EXPECT_TRUE(e.view.refusals.empty());
    } else {
      EXPECT_EQ(e.view.refusals, std::vector<std::string>{c.reason});
    }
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
      const std::string ascii = platform::fixed_text(c.value, 4);
      for (const std::string& typed : {shown, name_eq + ascii + " m", ascii, e.editor->ShortestText(c.value)}) {
        set_label_param(e.vehicle, c, 7.0);
        std::string text = typed;
        bool modified = false;
        ASSERT_TRUE(e.editor->AfterLabelEdit(c.key, text, modified)) << name << " \"" << typed << '"';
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
  EXPECT_THROW((void)e.tables.GetUnitParamName(18), std::out_of_range);
  EXPECT_THROW((void)e.tables.GetVehParamValue(-1), std::out_of_range);
  EXPECT_THROW(e.tables.SetUnitParamValue(3, 0, 1.0), std::out_of_range);
  e.loaded = false;
  EXPECT_EQ(e.tables.GetVehParamName(0), "");
  EXPECT_EQ(e.tables.GetVehParamValue(2), 0.0);
  e.tables.SetVehParamValue(2, 12.0);
  e.loaded = true;
  EXPECT_EQ(e.tables.GetVehParamValue(2), 35.0);
}

}  // namespace
}  // namespace feeditor

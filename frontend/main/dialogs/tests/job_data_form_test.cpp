#include "frontend/main/dialogs/job_data_form.hpp"

#include <gtest/gtest.h>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/number_text.hpp"
#include "platform/tests/window_locales.hpp"

namespace fedialogs {
namespace {

class CountingWizard : public WizardOpener {
 public:
  int opened = 0;
  void ShowWizard(fecore::KurvoDataObject& job, const fecore::VehicleListObject&) override {
    ++opened;
    job.AddSteeringPath();  // as a finished wizard would
  }
};

class JobData : public ::testing::Test {
 protected:
  JobDataForm& open() {
    form = std::make_unique<JobDataForm>(job, library, ui, wizard, QLocale::c());
    return *form;
  }
  bool type(int field, const std::string& text) {
    form->fields().Enter(field);
    form->Type(field, text);
    return form->Leave();
  }

  fecore::KurvoDataObject job;
  fecore::VehicleListObject library;
  fecore::ScriptedMessageUi ui;
  CountingWizard wizard;
  std::unique_ptr<JobDataForm> form;
};

TEST_F(JobData, TypedPlotFileNameSelectsItsKind) {
  struct Case {
    const char* typed;
    const char* shown;
    int type;
    const char* stored;
  };
  const Case cases[] = {
      {"ab.dxf", "ab", 2, "ab.DXF"},    {"job1", "job1", 1, "job1"},   {"abcd.dxf", "abcd", 2, "abcd.DXF"},
      {"", "", 0, ""},                  {"p.Scr", "p", 3, "p.SCR"},     {"q.lsp", "q", 4, "q.LSP"},
      {"r.crd", "r", 5, "r.TXT"},       {"abc.doc", "abc", 0, "abc"},
  };
  for (const Case& c : cases) {
    job.SetPlotFileName("old.SCR");
    JobDataForm& f = open();
    ASSERT_TRUE(type(kPlotFileName, c.typed));
    EXPECT_EQ(f.fields().text(kPlotFileName), c.shown) << c.typed;
    EXPECT_EQ(f.type(), c.type) << c.typed;
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(job.PlotFileName(), c.stored) << c.typed;
  }
}

TEST_F(JobData, ChosenKindRewritesTheName) {
  JobDataForm& f = open();
  ASSERT_TRUE(type(kPlotFileName, "job1"));
  EXPECT_EQ(f.type(), 1);
  f.ChooseType(2);
  EXPECT_EQ(f.fields().text(kPlotFileName), "job1");
  EXPECT_TRUE(f.layer_enabled());
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(job.PlotFileName(), "job1.DXF");
}

// A plot file name is stored whole or refused with a message that says why,
// never cut: a plot-file set's name is at most the 6 bytes its identifier
// holds, a CAD file's at most 6 characters; neither holds a blank or "?"
// (which a job file turns into a blank), and a set's name no folder either.
// The refused name keeps the focus; corrected, it is taken.
TEST_F(JobData, APlotFileNameIsStoredWholeOrRefusedWithItsReason) {
  struct Case {
    const char* typed;
    int chosen_type;  // -1: the kind the name gives
    const char* stored;  // empty: refused
    std::vector<std::string> said;  // what the message says
  };
  const Case cases[] = {
      {"AB", -1, "AB", {}},
      {"MÜLL", -1, "MÜLL", {}},  // five bytes
      {"MÜLLER", -1, "", {"6 bytes", "MÜLLER takes 7"}},
      {"MÜLLER", 1, "", {"6 bytes", "MÜLLER takes 7"}},
      {"ABCDEFG", -1, "", {"6 bytes", "ABCDEFG takes 7"}},
      {"MÜLLER", 2, "MÜLLER.DXF", {}},
      {"ŞİŞLİ.lsp", -1, "ŞİŞLİ.LSP", {}},
      {"abcd.dxf", -1, "abcd.DXF", {}},
      {"ABCDEFG", 2, "", {"6 characters", "ABCDEFG has 7"}},
      {"MÜLLERS.dxf", -1, "", {"6 characters", "MÜLLERS has 7"}},
      {"A B", -1, "", {"blank", "\\"}},
      {"A?B", -1, "", {"blank", "\\"}},
      {"a/b", -1, "", {"blank", "\\"}},
      // No kind chosen: the engine takes the name for a set all the same.
      {"A B", 0, "", {"blank", "\\"}},
      {"A B", 2, "", {"blank", "\"?\""}},
      {"A?B", 2, "", {"blank", "\"?\""}},
      {"A?B", 3, "", {"blank", "\"?\""}},
      {"A B", 4, "", {"blank", "\"?\""}},
      {"A?B", 5, "", {"blank", "\"?\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " as kind " + std::to_string(c.chosen_type));
    job.SetPlotFileName("old.SCR");
    ui.shown.clear();
    JobDataForm& f = open();
    ASSERT_TRUE(type(kPlotFileName, c.typed));
    if (c.chosen_type >= 0) f.ChooseType(c.chosen_type);
    const bool accepted = *c.stored != '\0';
    EXPECT_EQ(f.Ok(), accepted);
    EXPECT_EQ(job.PlotFileName(), accepted ? c.stored : "old.SCR");
    if (accepted) {
      EXPECT_TRUE(ui.shown.empty());
      continue;
    }
    EXPECT_EQ(ui.shown.size(), 1u);
    if (ui.shown.empty()) continue;
    for (const std::string& part : c.said) EXPECT_NE(ui.shown[0].text.find(part), std::string::npos) << ui.shown[0].text;
    EXPECT_EQ(ui.shown[0].title, kInvalidDataTitle);
    EXPECT_EQ(f.fields().focused(), kPlotFileName);
    const std::string typed = c.typed;
    EXPECT_EQ(f.fields().text(kPlotFileName), typed.substr(0, typed.rfind('.'))) << "the name is kept whole";
    // Corrected, the name is taken.
    ASSERT_TRUE(type(kPlotFileName, "AB"));
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(job.PlotFileName(), "AB");
  }
}

TEST_F(JobData, CrdOpensAsMossAndIsStoredAsTxt) {
  job.SetPlotFileName("x.CRD");
  JobDataForm& f = open();
  EXPECT_EQ(f.type(), 5);
  EXPECT_EQ(f.fields().text(kPlotFileName), "x");
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(job.PlotFileName(), "x.TXT");
}

// A stored name that the dialog would refuse from the keyboard (too long,
// or with a blank, as an older job file may hold it) is shown whole and
// kept by an OK that did not touch it.
TEST_F(JobData, AStoredNameIsShownWholeAndSurvivesAnUntouchedOk) {
  struct Case {
    const char* stored;
    const char* shown;
    int type;
  };
  const Case cases[] = {
      {"/home/u/Kurvo/PLOT/KurvoInt.LSP", "/home/u/Kurvo/PLOT/KurvoInt", 4},
      {"MÜLLER", "MÜLLER", 1},
      {"A B.DXF", "A B", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ui.shown.clear();
    job.SetPlotFileName(c.stored);
    JobDataForm& f = open();
    EXPECT_EQ(f.fields().text(kPlotFileName), c.shown);
    EXPECT_EQ(f.type(), c.type);
    f.fields().Enter(kPlotFileName);  // tabbing through changes nothing
    ASSERT_TRUE(f.Leave());
    ASSERT_TRUE(type(kJobDescription, "new"));
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(job.PlotFileName(), c.stored);
    EXPECT_EQ(job.JobDescription(), "new");
    EXPECT_TRUE(ui.shown.empty());
  }
  // Typing a name replaces it.
  open();
  ASSERT_TRUE(type(kPlotFileName, "s1.dxf"));
  ASSERT_TRUE(form->Ok());
  EXPECT_EQ(job.PlotFileName(), "s1.DXF");
}

TEST_F(JobData, TabbingThroughTheNameKeepsItsKind) {
  struct Case {
    const char* stored;
    int type;
  };
  for (const Case& c : {Case{"SITE.DXF", 2}, Case{"S.SCR", 3}, Case{"L.LSP", 4}, Case{"M.TXT", 5}, Case{"JOB1", 1}}) {
    SCOPED_TRACE(c.stored);
    job.SetPlotFileName(c.stored);
    JobDataForm& f = open();
    f.fields().Enter(kPlotFileName);
    ASSERT_TRUE(f.Leave());
    EXPECT_EQ(f.type(), c.type);
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(job.PlotFileName(), c.stored);
  }
  // A kind chosen in the list stays when the name is tabbed through afterwards.
  job.SetPlotFileName("JOB1");
  JobDataForm& f = open();
  f.ChooseType(2);
  f.fields().Enter(kPlotFileName);
  ASSERT_TRUE(f.Leave());
  EXPECT_EQ(f.type(), 2);
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(job.PlotFileName(), "JOB1.DXF");
}

TEST_F(JobData, DescriptionKeepsSeventyFiveCharacters) {
  job.SetJobDescription(std::string(80, 'd'));
  JobDataForm& f = open();
  EXPECT_EQ(f.fields().text(kJobDescription).size(), 75u);
  ASSERT_TRUE(type(kJobDescription, "  Street 1  "));
  EXPECT_EQ(f.fields().text(kJobDescription), "Street 1");
}

TEST_F(JobData, PlotterSizesAreWholeMillimetresInRangeOthersRefused) {
  struct Case {
    const char* text;
    bool accepted;
    const char* left;  // the field's text afterwards
    int stored;
  };
  const Case cases[] = {{"1", true, "1", 1},        {"10000", true, "10000", 10000}, {"840.0", true, "840.0", 840},
                        {"0", false, "500", 0},
                        {"12.5", false, "12.5", 0}, {"10000.5", false, "500", 0},    {"-1", false, "500", 0},
                        {"abc", false, "abc", 0},   {"", false, "", 0}};
  for (const Case& c : cases) {
    ui.shown.clear();
    JobDataForm& f = open();
    EXPECT_EQ(type(kPlotterSizeX, c.text), c.accepted) << c.text;
    EXPECT_EQ(f.fields().text(kPlotterSizeX), c.left) << c.text;
    if (c.accepted) {
      ASSERT_TRUE(f.Ok());
      EXPECT_EQ(job.PlotterSizeX(), c.stored) << c.text;
      continue;
    }
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Error: Invalid data");
    if (c.left != std::string("12.5")) {
      EXPECT_EQ(ui.shown[0].text, "Plotter dimensions must be a numeric value in the range  1 .. 10000");
    }
    EXPECT_FALSE(f.Ok());
    EXPECT_EQ(ui.shown.size(), 1u);
  }
}

// A plotter size as users of three countries type it: a whole number is
// kept, a fraction is refused with the reason (the job keeps whole
// millimetres) and the whole numbers beside it in the dialog's form, and a
// text that could mean two numbers is refused, never read as one of them.
// A refused size leaves the job as it was.
TEST_F(JobData, TypedPlotterSizesUnderThreeNumberFormats) {
  const std::string whole(kPlotterSizeWhole);
  const std::string range(kPlotterSizeText);
  struct Case {
    const char* locale;
    const char* typed;
    int stored;            // when kept
    std::string refusal;   // empty: kept
  };
  const Case cases[] = {
      {"en_US", "840", 840, ""},
      {"en_US", "840.5", 0, whole + "840.5 is not a whole number. Type 840 or 841."},
      {"en_US", "840,5", 0, range},
      {"en_US", "1.000", 1, ""},
      {"en_US", "1,000", 0, "1,000 can be read as two different numbers. Type 1000 or 1.000."},
      {"en_US", "1.4", 0, whole + "1.4 is not a whole number. Type 1 or 2."},
      {"de_DE", "840", 840, ""},
      {"de_DE", "840,5", 0, whole + "840,5 is not a whole number. Type 840 or 841."},
      {"de_DE", "840.5", 0, whole + "840.5 is not a whole number. Type 840 or 841."},
      {"de_DE", "840,0", 840, ""},
      {"de_DE", "1.000", 0, "1.000 can be read as two different numbers. Type 1000 or 1,000."},
      {"de_DE", "1.000,5", 0, "1.000,5 is written with a thousands separator. Type 1000,5."},
      {"de_DE", "9999,5", 0, whole + "9999,5 is not a whole number. Type 9999 or 10000."},
      {"ar_EG", "\u0668\u0664\u0660", 840, ""},
      {"ar_EG", "840", 840, ""},
      {"ar_EG", "\u0668\u0664\u0660\u066B\u0665", 0,
       whole + "\u0668\u0664\u0660\u066B\u0665 is not a whole number. Type \u0668\u0664\u0660 or \u0668\u0664\u0661."},
      {"ar_EG", "840.5", 0, whole + "840.5 is not a whole number. Type \u0668\u0664\u0660 or \u0668\u0664\u0661."},
      {"ar_EG", "1.000", 0,
       "1.000 can be read as two different numbers. Type \u0661\u0660\u0660\u0660 or \u0661\u066B\u0660\u0660\u0660."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + '"');
    ui.shown.clear();
    job.SetPlotterSizeX(594);
    form = std::make_unique<JobDataForm>(job, library, ui, wizard, QLocale(c.locale));
    const bool kept = c.refusal.empty();
    EXPECT_EQ(type(kPlotterSizeX, c.typed), kept);
    EXPECT_EQ(form->fields().text(kPlotterSizeX), c.typed);
    if (kept) {
      EXPECT_TRUE(ui.shown.empty());
      ASSERT_TRUE(form->Ok());
      EXPECT_EQ(job.PlotterSizeX(), c.stored);
      continue;
    }
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Error: Invalid data");
    EXPECT_EQ(ui.shown[0].text, c.refusal);
    EXPECT_FALSE(form->Ok());
    EXPECT_EQ(job.PlotterSizeX(), 594);
  }
}

// In every number format the plotter size is shown as the dialog shows
// numbers, an untouched OK keeps it, and a size typed as the dialog shows
// numbers, or in ASCII, is stored.
TEST_F(JobData, PlotterSizesInEveryLocale) {
  for (const char* name : testing_support::kWindowLocales) {
    const QLocale locale(name);
    ui.shown.clear();
    job.SetPlotterSizeX(10000);
    job.SetPlotterSizeY(7000);
    form = std::make_unique<JobDataForm>(job, library, ui, wizard, locale);
    // Shown in the locale's digits, as every other number of the window.
    EXPECT_EQ(form->fields().text(kPlotterSizeX), FormatNumber(10000.0, locale)) << name;
    EXPECT_EQ(form->fields().text(kPlotterSizeY), FormatNumber(7000.0, locale)) << name;
    ASSERT_TRUE(form->Ok()) << name;
    EXPECT_EQ(job.PlotterSizeX(), 10000) << name;
    EXPECT_EQ(job.PlotterSizeY(), 7000) << name;

    form = std::make_unique<JobDataForm>(job, library, ui, wizard, locale);
    const std::string shown = FormatNumber(840.0, locale);
    EXPECT_TRUE(type(kPlotterSizeX, shown)) << name << " \"" << shown << '"';
    EXPECT_TRUE(type(kPlotterSizeY, "594")) << name;
    ASSERT_TRUE(form->Ok()) << name;
    EXPECT_EQ(job.PlotterSizeX(), 840) << name;
    EXPECT_EQ(job.PlotterSizeY(), 594) << name;
    EXPECT_TRUE(ui.shown.empty()) << name << ": " << (ui.shown.empty() ? "" : ui.shown[0].text);
  }
}

TEST_F(JobData, LayerIsEnabledForCadKindsOnlyAndAlwaysStored) {
  const bool enabled[] = {false, false, true, true, true, false};
  job.SetAutoCADLayer("ROADS");
  JobDataForm& f = open();
  for (int kind = 0; kind < 6; ++kind) {
    f.ChooseType(kind);
    EXPECT_EQ(f.layer_enabled(), enabled[kind]) << kind;
  }
  f.ChooseType(1);
  ASSERT_TRUE(type(kAutoCADLayer, " Kerb "));
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(job.AutoCADLayer(), "Kerb");
}

TEST_F(JobData, CancelAfterTheWizardKeepsItsChangesButNotTheFields) {
  job.SetJobDescription("before");
  JobDataForm& f = open();
  f.fields().Enter(kJobDescription);
  f.Type(kJobDescription, "after");
  f.DataSets();
  EXPECT_EQ(wizard.opened, 1);
  EXPECT_TRUE(f.Cancel());
  EXPECT_EQ(job.NoOfSteeringPaths(), 1);
  EXPECT_EQ(job.JobDescription(), "before");
}

}  // namespace
}  // namespace fedialogs

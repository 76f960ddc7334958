// The programs as built, run as users in other countries run them: under
// de_DE.UTF-8 and fr_FR.UTF-8 (a comma as the decimal separator) and
// tr_TR.UTF-8 (where the C library does not fold "I" to "i"), and on a job
// whose title, label and vehicles are not in ASCII. Every file must be the
// same as in the C locale (dates aside), valid UTF-8, and read back by an
// independent reader as typed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/jobs/job_data.hpp"
#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "platform/files/paths.hpp"
#include "platform/tests/user_locale.hpp"
#include "platform/text/utf8_text.hpp"
#include "tests/e2e/installation.hpp"
#include "tests/locale/readers.hpp"

namespace e2e {
namespace {

const std::string kData = std::string(KURVO_SOURCE_DIR) + "/tests/locale/data/";

// The labels of the fixture's job as typed.
const std::string kLabels =
    "Einmündung Großer Kurfürst – İstanbul 東京\n"
    "VEHICLE: Sattelzug München–Şişli 東京 (Überlänge)\n"
    " RADIUS   ANGLE OF TURN   EXIT TANGENT    C.OF FRICTION    SCALE\n"
    "   15.0        90.0           10.00            0.60        1: 500\n"
    "  -25.0        45.0           20.00\n";

// The locales a test runs the programs under, the C locale first.
const std::vector<std::string> kLocales = {"C", "de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8"};

bool tools_available() {
  return testing_support::user_locales_available() &&
         testing_support::run_program({"/usr/bin/python3", "-c", "import ezdxf"}, "/dev/null") == 0 &&
         fs::exists("/usr/bin/gs");
}

// LC_ALL for the programs started while it lives.
class ProgramLocale {
 public:
  explicit ProgramLocale(const std::string& name) { ::setenv("LC_ALL", name.c_str(), 1); }
  ~ProgramLocale() { ::unsetenv("LC_ALL"); }
  ProgramLocale(const ProgramLocale&) = delete;
  ProgramLocale& operator=(const ProgramLocale&) = delete;
};

// The text with its dates and times of day blanked out.
std::string without_dates(const std::string& text) {
  // As the listings, the scripts and a plot-file set's header write them:
  // "15/12/26", "15/12/2026", "15/ 12/ 2026", "08:05:09", "08: 05: 09".
  static const std::regex date(R"(\d{1,2}[./] ?\d{1,2}[./] ?\d{2,4})");
  static const std::regex time(R"(\d{2}: ?\d{2}(: ?\d{2})?)");
  return std::regex_replace(std::regex_replace(text, date, "<date>"), time, "<time>");
}

// The first line where two texts differ, both ways, for a failure message.
std::string first_difference(const std::string& a, const std::string& b) {
  std::istringstream la(a), lb(b);
  std::string x, y;
  for (int n = 1;; ++n) {
    const bool more_a = static_cast<bool>(std::getline(la, x));
    const bool more_b = static_cast<bool>(std::getline(lb, y));
    if (!more_a && !more_b) return "no line differs";
    if (x != y || more_a != more_b) return "line " + std::to_string(n) + ":\n  " + x + "\n  " + y;
  }
}

// Every file under `folder`, by its name relative to it.
std::set<std::string> files_under(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) names.insert(fs::relative(e.path(), folder).string());
  return names;
}

// The custom vehicles and the job of the fixture, the job writing `plot`.
struct NonAsciiJob {
  explicit NonAsciiJob(const Installation& i) : custom(i.dir.file("jobs/M\xC3\x9CLLER.CUS")) {
    fs::copy_file(kData + "mueller.cus", custom);
  }

  // The job file for the plot file name `plot`.
  [[nodiscard]] std::string write(const Installation& i, const std::string& plot) const {
    std::string text = TempDir::read_file(kData + "mueller.job");
    text.replace(text.find("@PLOT@"), 6, plot);
    text.replace(text.find("@CUSTOM@"), 8, platform::blank_to_question(custom));
    const std::string job = i.dir.file("jobs/" + plot + ".job");
    i.dir.write("jobs/" + plot + ".job", text);
    return job;
  }

  std::string custom;
};

// ezdxf's own reader (not its recovery) on a DXF file: its version and the
// number of errors its audit finds.
std::string dxf_audit(const Installation& i, const std::string& dxf) {
  i.dir.write("audit.py",
              "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "print(doc.dxfversion, len(doc.audit().errors))\n");
  const std::string out = i.out("audit.txt");
  if (testing_support::run_program({"/usr/bin/python3", i.dir.file("audit.py"), dxf}, out, i.out("audit.err")) != 0)
    return "ezdxf failed: " + TempDir::read_file(i.out("audit.err"));
  return TempDir::read_file(out);
}

// Ghostscript drawing a PostScript file: its complaints, empty when none.
std::string postscript_errors(const Installation& i, const std::string& ps) {
  const int status = testing_support::run_program(
      {"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", ps}, i.out("gs.txt"), i.out("gs.err"));
  const std::string errors = TempDir::read_file(i.out("gs.err"));
  // The bounding box device reports its box on standard error.
  std::string complaints;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("%%", 0) != 0) complaints += line + "\n";
  return status == 0 ? complaints : "gs exit " + std::to_string(status) + "\n" + complaints;
}

TEST(InEveryLocale, ThePlotDriverTransfersTheSameDxfAndPostScript) {
  if (!tools_available()) GTEST_SKIP() << "the locales, ezdxf or ghostscript are missing (make deps)";
  Installation i(OSKAPLOT_SCRIPTED);
  ASSERT_EQ(i.first_start().exit_code, 0);
  const NonAsciiJob job(i);
  ASSERT_EQ(run_engine(i, job.write(i, "MUELL"), "muell"), 0) << TempDir::read_file(i.data("WORK/muell.out"));

  std::string c_dxf, c_ps;
  for (const std::string& name : kLocales) {
    SCOPED_TRACE(name);
    const std::string dxf = i.out(name + ".DXF"), ps = i.out(name + ".PS");
    // The DXF with hardware characters (box 14), so that its labels are texts.
    i.dir.write("transfer.script", "menu 40002\npress 101 23\ntype 105 11 " + dxf +
                                       "\npress 105 14\npress 105 23\nmenu 40005\npress 101 23\ntype 103 11 " +
                                       ps + "\npress 103 23\nmenu 40008\n");
    const ProgramLocale locale(name);
    const int status = testing_support::run_program(
        {OSKAPLOT_SCRIPTED, "-C", i.install("OSKA"), "--script", i.dir.file("transfer.script")}, i.out("driver.txt"),
        i.out("driver.err"));
    const std::string errors = TempDir::read_file(i.out("driver.err"));
    ASSERT_EQ(status, 0) << errors;
    EXPECT_EQ(errors.find("ERROR"), std::string::npos) << errors;
    ASSERT_TRUE(fs::exists(dxf) && fs::exists(ps)) << errors;

    EXPECT_EQ(dxf_audit(i, dxf), "AC1009 0\n");
    EXPECT_EQ(dxf_texts(i, dxf), kLabels);
    EXPECT_EQ(postscript_errors(i, ps), "");
    // The title strip holds the drawing number, the date and the time
    // written over the title's columns, and nothing of the title between
    // them or after them: no character of the title may be left in part.
    // Ghostscript reads it in the page's Courier: the characters of ISO
    // 8859-1 as typed, the others as their stand-ins; "İ", which the
    // drawing number covers in part, gone.
    const std::string page = without_dates(postscript_text(i, ps));
    const std::string strip = "MUELL       Kreuzung M\xC3\xBCller-Stra\xC3\x9F" "e / S DRAWING  1  <date>  <time>";
    const std::size_t at = page.find(strip);
    ASSERT_NE(at, std::string::npos) << page;
    const std::string rest = page.substr(at + strip.size(), page.find('\n', at) - at - strip.size());
    EXPECT_EQ(rest.find_first_not_of(" \r"), std::string::npos) << rest;
    if (name == "C") {
      c_dxf = TempDir::read_file(dxf);
      c_ps = without_dates(TempDir::read_file(ps));
    } else {
      EXPECT_TRUE(TempDir::read_file(dxf) == c_dxf) << "the DXF differs from the C locale's";
      EXPECT_TRUE(without_dates(TempDir::read_file(ps)) == c_ps) << "the PostScript differs from the C locale's";
    }
  }
}

TEST(InEveryLocale, TheEngineAndKurvomnuWriteTheSameFiles) {
  if (!tools_available()) GTEST_SKIP() << "the locales, ezdxf or ghostscript are missing (make deps)";
  Installation i(OSKAPLOT_SCRIPTED);
  const NonAsciiJob job(i);
  std::map<std::string, std::string> c_files;
  for (const std::string& name : kLocales) {
    SCOPED_TRACE(name);
    fs::remove_all(i.data());
    std::map<std::string, std::string> files;
    {
      const ProgramLocale locale(name);
      // The first start, which tells on standard error where the user's data go.
      ASSERT_EQ(i.first_start().exit_code, 0);
      // Kurvomnu writes the settings of every program at its start, and its
      // report. (Started on a display, where Qt takes the locale, it is
      // tested in the display group: settings_display_test.cpp.)
      const testing_support::CapturedRun report = i.kurvomnu({"-s" + i.out("report.txt")});
      ASSERT_EQ(report.exit_code, 0) << report.output;
      std::string text = TempDir::read_file(i.out("report.txt"));
      files["settings report, its dated first line aside"] = text.substr(text.find('\n'));
      for (const char* settings : {"KPMENU.INI", "KURVO.INI", "PLPTHNAM.INI", "OSKA/PLPTHNAM.INI"})
        files[settings] = TempDir::read_file(i.install(settings));
      for (const char* plot : {"MUELL.DXF", "MUELL.SCR", "MUELL.LSP", "MUELL.TXT", "MUELL"})
        EXPECT_EQ(run_engine(i, job.write(i, plot), plot), 0) << plot;
    }
    for (const std::string& file : files_under(i.data()))
      files[file] = without_dates(TempDir::read_file(i.data(file)));
    ASSERT_GE(files.size(), 20u);
    if (name == "C") {
      c_files = files;
      continue;
    }
    ASSERT_EQ(files.size(), c_files.size());
    for (const auto& [file, bytes] : files)
      EXPECT_TRUE(bytes == c_files[file]) << file << " differs from the C locale's at "
                                          << first_difference(c_files[file], bytes);
  }
}

// The job of the fixture in every output kind: no file holds a broken UTF-8
// sequence, and the DXF's labels read back as they were typed.
TEST(NonAsciiJob, EveryFileIsValidUtf8AndTheDxfLabelsReadBackAsTyped) {
  if (!tools_available()) GTEST_SKIP() << "the locales, ezdxf or ghostscript are missing (make deps)";
  Installation i(OSKAPLOT_SCRIPTED);
  ASSERT_EQ(i.first_start().exit_code, 0);
  const NonAsciiJob job(i);
  for (const char* plot : {"MUELL.DXF", "MUELL.SCR", "MUELL.LSP", "MUELL.TXT", "MUELL"})
    EXPECT_EQ(run_engine(i, job.write(i, plot), plot), 0) << plot;
  for (const std::string& file : files_under(i.data()))
    EXPECT_TRUE(platform::is_valid_utf8(TempDir::read_file(i.data(file)))) << file;

  EXPECT_EQ(dxf_texts(i, i.data("MUELL.DXF")), kLabels);
  // Text cut to its field ends before the character that would not fit:
  // the 24-byte name in 20 bytes, the identification in columns 15 to 80.
  const std::string listing = TempDir::read_file(i.data("WORK/MUELL.DXF.out"));
  EXPECT_NE(listing.find("\nVEHICLE NAME: MÜLLER-ŞİŞLİ-\n"), std::string::npos);
  EXPECT_NE(listing.find("\nFULL IDENTIFICATION: Überlanger Sattelzug München – Şişli – İzmir via Ankara    \n"),
            std::string::npos);
}

// A custom vehicle whose name has more than the 20 bytes the engine compares:
// the job runs, and runs again after the front end has loaded and saved both
// the job and the custom vehicle file.
TEST(NonAsciiJob, AJobThatRunsStillRunsAfterTheFrontEndLoadsAndSavesIt) {
  const std::vector<std::string> names = {"ABCDEFGHIJKLMNOPQRSTUVWX", "MÜLLER-ŞİŞLİ-東京"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Installation i(OSKAPLOT_SCRIPTED);
    ASSERT_EQ(i.first_start().exit_code, 0);
    std::string custom_text = TempDir::read_file(kData + "mueller.cus");
    custom_text.replace(custom_text.find("MÜLLER-ŞİŞLİ-東京"), std::string("MÜLLER-ŞİŞLİ-東京").size(), name);
    i.dir.write("jobs/OLD.CUS", custom_text);
    std::string job_text = TempDir::read_file(kData + "mueller.job");
    job_text.replace(job_text.find("@PLOT@"), 6, "LONG.DXF");
    job_text.replace(job_text.find("@CUSTOM@"), 8, i.dir.file("jobs/OLD.CUS"));
    job_text.replace(job_text.find("STANDARD/VEHICLE MÜLLER-ŞİŞLİ-東京"),
                     std::string("STANDARD/VEHICLE MÜLLER-ŞİŞLİ-東京").size(), "STANDARD/VEHICLE " + name);
    i.dir.write("jobs/old.job", job_text);
    ASSERT_EQ(run_engine(i, i.dir.file("jobs/old.job"), "old"), 0) << TempDir::read_file(i.data("WORK/old.out"));

    fecore::ScriptedMessageUi ui;
    fecore::RecordingStatusLine status;
    fecore::VehicleListObject list;
    bool unexpected = false;
    fecore::LoadVehicleFile(i.install("VEHICLES.STD"), list, fecore::kStandardList, unexpected, ui, status);
    fecore::LoadVehicleFile(i.dir.file("jobs/OLD.CUS"), list, fecore::kCustomList, unexpected, ui, status);
    fecore::KurvoDataObject loaded;
    ASSERT_TRUE(fecore::LoadJobFile(i.dir.file("jobs/old.job"), loaded, list, ui, status));
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().title << ": " << ui.shown.front().text;
    ASSERT_TRUE(fecore::SaveVehicleFile(i.dir.file("jobs/NEW.CUS"), list, fecore::kCustomList, ui, status));
    fecore::SaveJobFile(i.dir.file("jobs/new.job"), loaded, list, i.dir.file("jobs/NEW.CUS"), ui, status);

    EXPECT_TRUE(platform::is_valid_utf8(TempDir::read_file(i.dir.file("jobs/NEW.CUS"))));
    const std::string saved = TempDir::read_file(i.dir.file("jobs/new.job"));
    EXPECT_TRUE(platform::is_valid_utf8(saved));
    EXPECT_NE(saved.find("STANDARD/VEHICLE FILE " + i.dir.file("jobs/NEW.CUS")), std::string::npos) << saved;
    EXPECT_EQ(run_engine(i, i.dir.file("jobs/new.job"), "new"), 0) << TempDir::read_file(i.data("WORK/new.out"));
  }
}

}  // namespace
}  // namespace e2e

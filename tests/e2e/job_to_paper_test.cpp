// A job through the whole system: loaded and edited in Kurvomnu's main
// window, saved, run by the engine through Kurvomnu's command line, its
// plot-file set previewed through the launcher and the plot driver, printed
// to PDF and transferred to DXF, HP-GL/2 and PostScript, each output read
// back by a reader of its own.

#include <QAction>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <sstream>

#include "frontend/main/dialogs/job_data_dialog.hpp"
#include "frontend/main/dialogs/tests/qt_support.hpp"
#include "platform/tests/program_runs.hpp"
#include "tests/e2e/installation.hpp"

namespace e2e {
namespace {

// Pixels of `image` that differ from its top-left corner's colour.
int drawn_pixels(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background ? 1 : 0;
  return drawn;
}

std::string read_back(const std::vector<std::string>& reader, const Installation& i, const std::string& name) {
  const int status = testing_support::run_program(reader, i.out(name + ".txt"), i.out(name + ".err"));
  EXPECT_EQ(status, 0) << reader[0] << ": " << TempDir::read_file(i.out(name + ".err"));
  return TempDir::read_file(i.out(name + ".txt"));
}

TEST(EndToEnd, AJobFromKurvomnuIsRunPreviewedPrintedAndTransferred) {
  Installation i(OSKAPLOT_SCRIPTED);

  // Kurvomnu's first start writes the settings of the engine and the plot system.
  const testing_support::CapturedRun first = i.first_start();
  ASSERT_EQ(first.exit_code, 0) << first.output;
  ASSERT_TRUE(fs::exists(i.install("KURVO.INI")));
  ASSERT_TRUE(fs::exists(i.install("OSKA/PLPTHNAM.INI")));
  ASSERT_TRUE(fs::is_directory(i.data("PLOT")));

  // Kurvomnu's main window on those settings: the demonstration job is
  // loaded, its plot-file set renamed in the job data dialog, and saved.
  KurvomnuWindow kurvomnu(i);
  femain::MainWindow& window = kurvomnu.window;
  fecore::ScriptedMessageUi& ui = kurvomnu.ui;

  fs::copy_file(KURVO_SOURCE_DIR "/examples/demo-plot.job", i.dir.file("jobs/demo-plot.job"));
  kurvomnu.desktop.open_answers.push_back(i.dir.file("jobs/demo-plot.job"));
  action(window, "FileLoad")->trigger();
  ASSERT_EQ(window.commands().Job().PlotFileName(), "DEMO");

  bool edited = false;
  on_next_modal([&edited](QWidget& shown) {
    auto* d = dynamic_cast<fedialogs::JobDataDialog*>(&shown);
    if (d == nullptr) {
      shown.close();
      return;
    }
    fedialogs::testing::type_into(d->field(fedialogs::kPlotFileName), "SITE");
    fedialogs::testing::click(d->ok_button());
    edited = true;
  });
  action(window, "Kurvo &data ...")->trigger();
  ASSERT_TRUE(edited);
  ASSERT_EQ(window.commands().Job().PlotFileName(), "SITE");
  const std::string job = i.dir.file("jobs/site.job");
  kurvomnu.desktop.save_answers.push_back(job);
  action(window, "Save &As ...")->trigger();
  ASSERT_TRUE(fs::exists(job));
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;

  // The saved job run through Kurvomnu's command line: the engine writes the set.
  const testing_support::CapturedRun run =
      i.kurvomnu({"-I" + job, "-O" + i.data("WORK/site.out"), "-X" + i.data("WORK/site.end")});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  ASSERT_TRUE(fs::exists(i.data("PLOT/KPSITE.HDR"))) << run.output << TempDir::read_file(i.data("WORK/site.out"));

  // Preview Plot starts the launcher, which starts the plot driver on the set's first drawing.
  const std::string shot = i.out("preview.png");
  i.dir.write("preview.script", "press 101 23\nsnapshot " + shot + "\nkey 13\nmenu 60008\nmenu 40008\n");
  ::setenv("KURVO_OSKAPLOT_SCRIPT", i.dir.file("preview.script").c_str(), 1);
  action(window, "OptionsPreviewPlot")->trigger();
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
  // The picture comes whole, under its name only once it is written; the
  // plot driver, started on its own, ends after the script's last step.
  ASSERT_TRUE(wait_for([&] { return fs::exists(shot); })) << "no picture of the preview came";
  EXPECT_TRUE(wait_for([&] { return !testing_support::ProgramRuns(i.install("OSKA/oskaplot")); }))
      << "the plot driver did not end";
  // It leaves no picture of its screen in the work folder.
  EXPECT_FALSE(fs::exists(i.data("WORK/KPSITEFRONT.bmp")));
  const QImage preview(QString::fromStdString(shot));
  ASSERT_FALSE(preview.isNull());
  preview.save(QString::fromStdString(artefact("preview_kpsite_1.png")));
  EXPECT_GT(drawn_pixels(preview), 1000);
  window.close();

  // The plot driver in the plot system's folder: drawing 1 printed to PDF,
  // then transferred to each device file.
  std::string script = "menu 40010\npress 101 23\npress 102 23\nkey 13\n";
  const struct {
    int item, dialog;
    const char* file;
  } transfers[] = {{40002, 105, "SITE.DXF"}, {40003, 104, "SITE.HP"}, {40005, 103, "SITE.PS"}};
  for (const auto& t : transfers) {
    const std::string dialog = std::to_string(t.dialog);
    script += "menu " + std::to_string(t.item) + "\npress 101 23\ntype " + dialog + " 11 " + i.out(t.file) +
              "\npress " + dialog + " 23\n";
  }
  script += "menu 40008\n";
  i.dir.write("paper.script", script);
  const std::string pdf = i.out("SITE.pdf");
  const int driver = testing_support::run_program({OSKAPLOT_SCRIPTED, "-C", i.install("OSKA"), "--pdf", pdf,
                                                   "--script", i.dir.file("paper.script")},
                                                  i.out("driver.txt"), i.out("driver.err"));
  const std::string driver_errors = TempDir::read_file(i.out("driver.err"));
  ASSERT_EQ(driver, 0) << driver_errors;
  EXPECT_EQ(driver_errors.find("ERROR"), std::string::npos) << driver_errors;

  // The PDF: one page, the drawing's label and vehicle on it.
  const std::string info = read_back({"/usr/bin/pdfinfo", pdf}, i, "pdfinfo");
  std::istringstream info_lines(info);
  std::string pages_line;
  for (std::string line; std::getline(info_lines, line);)
    if (line.starts_with("Pages:")) pages_line = line;
  EXPECT_EQ(pages_line.substr(pages_line.find_last_of(' ') + 1), "1") << info;
  const std::string pdf_text = read_back({"/usr/bin/pdftotext", pdf, "-"}, i, "pdftotext");
  EXPECT_NE(pdf_text.find("Demonstration swept path"), std::string::npos) << pdf_text;
  EXPECT_NE(pdf_text.find("WB-15"), std::string::npos) << pdf_text;
  fs::copy_file(pdf, artefact("SITE.pdf"), fs::copy_options::overwrite_existing);

  // The DXF drawing: ezdxf reads it without audit errors and finds its lines and arcs.
  const std::string dxf = read_back(
      {"/usr/bin/python3", "-c",
       "import sys, ezdxf\n"
       "doc = ezdxf.readfile(sys.argv[1])\n"
       "a = doc.audit()\n"
       "kinds = {e.dxftype() for e in doc.modelspace()}\n"
       "print(len(a.errors), len(doc.modelspace()) > 100, 'LINE' in kinds and 'ARC' in kinds)\n",
       i.out("SITE.DXF")},
      i, "ezdxf");
  EXPECT_EQ(dxf, "0 True True\n");

  // HP-GL/2: hp2xx reads it into its own normalised form, and draws it.
  (void)read_back({"/usr/bin/hp2xx", "-q", "-m", "hpgl", "-f", i.out("SITE.n"), i.out("SITE.HP")}, i, "hp2xx");
  EXPECT_GT(fs::file_size(i.out("SITE.n")), 1000u);
  (void)read_back({"/usr/bin/hp2xx", "-q", "-m", "png", "-f", artefact("SITE_hpgl2.png"), i.out("SITE.HP")}, i,
                  "hp2xx-png");

  // PostScript: ghostscript finds one page with the job's title in its title strip, and draws it.
  (void)read_back({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", i.out("SITE.PS")}, i,
                  "bbox");
  const std::string boxes = TempDir::read_file(i.out("bbox.err"));
  int pages = 0;
  std::istringstream lines(boxes);
  for (std::string line; std::getline(lines, line);) pages += line.starts_with("%%BoundingBox:") ? 1 : 0;
  EXPECT_EQ(pages, 1) << boxes;
  const std::string ps_text = read_back({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                                         "-sOutputFile=-", i.out("SITE.PS")},
                                        i, "txtwrite");
  EXPECT_NE(ps_text.find("Demonstration job - WB-15"), std::string::npos) << ps_text;
  (void)read_back({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r50",
                   "-sOutputFile=" + artefact("SITE_ps.png"), i.out("SITE.PS")},
                  i, "gs-png");
  EXPECT_GT(drawn_pixels(QImage(QString::fromStdString(artefact("SITE_ps.png")))), 1000);
}

}  // namespace
}  // namespace e2e

// Text as a road designer types it into a job's title and label, beyond
// ASCII too, through the engine's plot-file set, listing and DXF drawing
// and the plot driver's transfers to PostScript, DXF, HP-GL/2 and DOGS: each
// character comes out as typed where the device has it, else as a visible
// stand-in, never blank, garbled, dropped or cut short. Read back by
// ghostscript, ezdxf and hp2xx; the DOGS macro and the HP-GL/2 labels by
// their own text.

#include <QImage>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/need_program.hpp"
#include "tests/e2e/installation.hpp"
#include "tests/locale/readers.hpp"

namespace e2e {
namespace {

std::string times(const std::string& piece, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += piece;
  return out;
}

const std::string kUmlaut = "\xC3\xBC", kEast = "\xE6\x9D\xB1";

struct Typed {
  const char* what;
  std::string text;    // the job's title and label as typed (UTF-8, or a byte of ISO 8859-1)
  std::string dxf;     // a DXF text as ezdxf and a CAD program read it
  std::string latin1;  // as PostScript's Courier shows it, read as UTF-8
  std::string ascii;   // as the plotters and DOGS write it and the stroke fonts draw it
};

const Typed kTexts[] = {
    {"ASCII", "Junction 15 m", "Junction 15 m", "Junction 15 m", "Junction 15 m"},
    {"accented Latin letters", "Kreuzung M\xC3\xBCller-\xC3\x89" "clair \xC5\x9E" "an",
     "Kreuzung M\xC3\xBCller-\xC3\x89" "clair \xC5\x9E" "an", "Kreuzung M\xC3\xBCller-\xC3\x89" "clair San",
     "Kreuzung Muller-Eclair San"},
    {"sharp s", "Gro\xC3\x9F" "e Stra\xC3\x9F" "e", "Gro\xC3\x9F" "e Stra\xC3\x9F" "e", "Gro\xC3\x9F" "e Stra\xC3\x9F" "e",
     "Grosse Strasse"},
    {"CJK", kEast + "\xE4\xBA\xAC Nr 1", kEast + "\xE4\xBA\xAC Nr 1", "?? Nr 1", "?? Nr 1"},
    {"emoji", "Lkw \xF0\x9F\x9A\x9A", "Lkw ?", "Lkw ?", "Lkw ?"},
    {"a byte of ISO 8859-1", "Caf\xE9 Ol\xE9", "Caf\xC3\xA9 Ol\xC3\xA9", "Caf\xC3\xA9 Ol\xC3\xA9", "Cafe Ole"},
    {"backslash U+", "C:\\U+2713", "C:\\U+2713", "C:\\U+2713", "C:\\U+2713"},
    {"percent pairs", "50%%p2 %%d 5%", "50%%p2 %%d 5%", "50%%p2 %%d 5%", "50%%p2 %%d 5%"},
    {"37 u-umlauts and an A", times(kUmlaut, 37) + "A", times(kUmlaut, 37) + "A", times(kUmlaut, 37) + "A",
     times("u", 37) + "A"},
    {"25 CJK characters", times(kEast, 25), times(kEast, 25), times("?", 25), times("?", 25)},
};

// Whether a line of a text is `wanted` once the blanks around it (and a
// carriage return at its end) are taken off.
bool has_line(const std::string& text, const std::string& wanted) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    const std::size_t last = line.find_last_not_of(" \r");
    if (first != std::string::npos && line.substr(first, last - first + 1) == wanted) return true;
  }
  return false;
}

// The line of a text that holds `part`, or nothing.
std::string line_with(const std::string& text, const std::string& part) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find(part) != std::string::npos) return line;
  return {};
}

// A job drawing one swept path with `title` and `label` into `plot`.
std::string job(const std::string& title, const std::string& label, const std::string& plot) {
  return "$JOB " + title + "\nPLOT/FILE " + plot + "\nSCALE 500\nPLOTTER/SIZE 840 594\nPLOT/LABEL " + label +
         "\nSTANDARD/VEHICLE WB-15\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\nPRINT\nPLOT/SWEPT/PATH\n$END\n";
}

struct Paper {
  Installation i{OSKAPLOT_SCRIPTED};

  // The engine run on a job written from `text`; its listing.
  std::string run(const std::string& text) {
    i.dir.write("jobs/text.job", text);
    EXPECT_EQ(run_engine(i, i.dir.file("jobs/text.job"), "text"), 0);
    return TempDir::read_file(i.data("WORK/text.out"));
  }
  // pdtool's transfer of the set PLOTKPTEXT to `device`, with the stroke characters.
  void pdtool(const std::string& device, const std::string& file) {
    EXPECT_EQ(testing_support::run_program({PDTOOL, "-C", i.install("OSKA"), "transfer", device, "PLOTKPTEXT", "1 0", file},
                                           i.out("pdtool.out"), i.out("pdtool.err")),
              0)
        << TempDir::read_file(i.out("pdtool.err"));
  }
  // The plot driver's transfers of the set to DXF, PostScript, HP-GL/2 and
  // DOGS with the devices' own characters ("Hardware Characters?" ticked).
  void transfer_hardware_characters() {
    std::string script;
    const struct {
      int item, dialog;
      const char* file;
    } transfers[] = {{40002, 105, "T.DXF"}, {40005, 103, "T.PS"}, {40003, 104, "T.HP"}, {40007, 106, "T.DOG"}};
    for (const auto& t : transfers) {
      const std::string d = std::to_string(t.dialog);
      script += "menu " + std::to_string(t.item) + "\npress 101 23\ntype " + d + " 11 " + i.out(t.file) + "\npress " +
                d + " 14\npress " + d + " 23\n";
    }
    i.dir.write("transfer.script", script + "menu 40008\n");
    EXPECT_EQ(testing_support::run_program(
                  {OSKAPLOT_SCRIPTED, "-C", i.install("OSKA"), "--script", i.dir.file("transfer.script")},
                  i.out("driver.out"), i.out("driver.err")),
              0)
        << TempDir::read_file(i.out("driver.err"));
  }
  // hp2xx's picture of an HP-GL/2 file.
  QImage hp2xx(const std::string& file, const std::string& png) {
    EXPECT_EQ(testing_support::run_program({"/usr/bin/hp2xx", "-q", "-m", "png", "-M", "12", "-f", png, file},
                                           i.out("hp2xx.out"), i.out("hp2xx.err")),
              0);
    return QImage(QString::fromStdString(png));
  }
};

TEST(TextOnPaper, EveryCharacterComesOutAsTypedOrAsAVisibleStandIn) {
  NEED_EZDXF();
  NEED_PROGRAM("/usr/bin/gs");
  NEED_PROGRAM("/usr/bin/hp2xx");
  Paper p;
  ASSERT_EQ(p.i.first_start().exit_code, 0);
  int row = 0;
  for (const Typed& t : kTexts) {
    SCOPED_TRACE(t.what);
    ++row;

    // The stroke characters of the label drawn as those of its stand-in
    // would be: the same picture of the HP-GL/2 transfer as for the job
    // with the stand-in typed.
    if (t.ascii != t.text) {
      p.run(job(t.text, t.ascii, "TEXT"));
      p.pdtool("HPC", p.i.out("ASCII.HP"));
    }
    p.run(job(t.text, t.text, "TEXT"));
    p.pdtool("HPC", p.i.out("T.HP"));
    const QImage typed = p.hp2xx(p.i.out("T.HP"), artefact("stroke_label_" + std::to_string(row) + ".png"));
    EXPECT_FALSE(typed.isNull());
    if (t.ascii != t.text) {
      EXPECT_TRUE(typed == p.hp2xx(p.i.out("ASCII.HP"), p.i.out("ascii.png"))) << "the stroke label differs";
    }

    // The engine's listing heads its pages and the set's header holds the
    // title whole.
    const std::string listing = TempDir::read_file(p.i.data("WORK/text.out"));
    EXPECT_TRUE(has_line(listing, t.text)) << listing.substr(0, 1200);
    EXPECT_NE(TempDir::read_file(p.i.data("PLOT/KPTEXT.HDR")).find(t.text), std::string::npos);

    // The devices' own characters.
    p.transfer_hardware_characters();
    EXPECT_TRUE(has_line(dxf_texts(p.i, p.i.out("T.DXF")), t.dxf)) << dxf_texts(p.i, p.i.out("T.DXF"));
    const std::string page = postscript_text(p.i, p.i.out("T.PS"));
    EXPECT_TRUE(has_line(page, t.latin1)) << page;
    // The title strip shows the title's first 28 bytes before the drawing number.
    if (t.text.size() <= 28) {
      EXPECT_NE(line_with(page, "DRAWING  1").find(t.latin1), std::string::npos) << page;
    }
    EXPECT_TRUE(has_line(TempDir::read_file(p.i.out("T.HP")), "LB" + t.ascii + "\x03"));
    EXPECT_TRUE(has_line(TempDir::read_file(p.i.out("T.DOG")), "T=/" + t.ascii + "/"));

    // The engine's own DXF drawing.
    p.run(job(t.text, t.text, "TEXT.DXF"));
    EXPECT_TRUE(has_line(dxf_texts(p.i, p.i.data("TEXT.DXF")), t.dxf)) << dxf_texts(p.i, p.i.data("TEXT.DXF"));
  }
}

}  // namespace
}  // namespace e2e

// The CAD outputs: layers, colours, site offsets, arcs, polylines, templates
// and the failures that end a run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/output/cad_output.hpp"
#include "engine/output/number_writers.hpp"
#include "engine/output/output_files.hpp"
#include "engine/tests/output_test_host.hpp"
#include "plotfiles/fields.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/text_lines.hpp"

namespace {

using engine::DrawingStart;
using engine::Output;
using engine::OutputKind;
using testing_support::RecordingHost;
using testing_support::contains;
using testing_support::RunAbandoned;
using testing_support::TempDir;

// Sends every kind of output to the one temporary folder and fixes the run date and time, which
// appear in the heading lines that the template tests compare whole.
engine::OutputPlaces places_in(const TempDir& dir) {
  engine::OutputPlaces p;
  p.DXFDIR = p.SCRDIR = p.MOSDIR = p.DATDIR = dir.path();
  p.RUNDAT = "14/12/2026";
  p.RUNTIM = "08:30:00";
  return p;
}

// A 420 by 297 sheet at scale 200, with the start position at the origin unless given, so most
// tests see their points unshifted.
DrawingStart sheet(double startx = 0, double starty = 0) {
  DrawingStart s;
  s.DRWX = 420;
  s.DRWY = 297;
  s.SCALE = 200;
  s.STARTX = startx;
  s.STARTY = starty;
  return s;
}

// The file an output wrote, after its trailer.
struct Written {
  // Declared before out, so the folder exists when POPEN runs in the constructor body and is
  // removed only after the output has been destroyed.
  TempDir dir;
  RecordingHost host;
  std::unique_ptr<Output> out;
  std::string name;

  explicit Written(std::string file, std::string rest = "") : name(std::move(file)) {
    out = engine::POPEN(host, name, rest, places_in(dir));
  }
  // PCLOSE writes the trailer; the file is then read back by the name it was opened under, which
  // works for every kind because all four places point at the same folder.
  std::string close() {
    engine::PCLOSE(*out);
    return dir.read(name);
  }
};

int count(const std::string& text, const std::string& part) {
  int n = 0;
  // Searching again from one past each hit counts overlapping matches as well.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Only an upper-case ending after at least one other character picks a kind; a lower-case ending,
// an ending alone or no known ending falls to Oska.
TEST(OutputKind, ChosenByTheUpperCaseEndingOfALongerName) {
  const struct { const char* name; OutputKind kind; } cases[] = {
      {"T1.DXF", OutputKind::Dxf},   {"T1.dxf", OutputKind::Oska}, {"RUN.SCR", OutputKind::Script},
      {"TURN.LSP", OutputKind::Lisp}, {"M.TXT", OutputKind::Moss},  {"M.CRD", OutputKind::Moss},
      {".DXF", OutputKind::Oska},    {"ABCD", OutputKind::Oska},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::output_kind(c.name), c.kind) << c.name;
}

// The refusal names the name and says why; nothing is opened, nothing counted.
TEST(Popen, RefusesAnInvalidPlotFileNameWithoutCountingIt) {
  const std::string characters = ": A BLANK, ?, / OR \\ OR A CONTROL CHARACTER IN A PLOT-FILE SET NAME";
  const struct {
    const char* name;
    std::string said;  // after " ERROR: INVALID PLOT FILE NAME"
  } cases[] = {
      {"turn.dxf", " turn.dxf: MORE THAN 6 BYTES FOR A PLOT-FILE SET"},
      {"abcdefg", " abcdefg: MORE THAN 6 BYTES FOR A PLOT-FILE SET"},
      {"A/B", " A/B" + characters},
      {"A\\B", " A\\B" + characters},
      {"", ": NO NAME"},
      // "A?B" is the job's way of writing "A B": no set could be found under it.
      {"A?B", " A?B" + characters},
      {"?", " ?" + characters},
      // An ending alone names a kind of file but no file: as a set it would
      // be the set KP.DXF.
      {".DXF", " .DXF: NO NAME BEFORE .DXF"},
      {".lsp", " .lsp: NO NAME BEFORE .LSP"},
      {"plots/.TXT", " plots/.TXT: NO NAME BEFORE .TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    RecordingHost host;
    // Listing and screen must each hold one identical line, the fixed prefix followed by the
    // case's reason.
    EXPECT_EQ(engine::POPEN(host, c.name, "", places_in(dir)), nullptr);
    EXPECT_EQ(host.listing, std::vector<std::string>{std::string(engine::kInvalidPlotName) + c.said});
    EXPECT_EQ(host.screen, host.listing);
    EXPECT_EQ(host.errors, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST(Popen, ReportsTheOpenedFileAndWritesTheDxfHeadingInItsFolder) {
  TempDir dir;
  // A separate dxf folder shows that DXF output follows DXFDIR rather than the other places.
  std::filesystem::create_directory(dir.file("dxf"));
  RecordingHost host;
  auto places = places_in(dir);
  places.DXFDIR = dir.file("dxf");
  auto out = engine::POPEN(host, "T1.DXF", "", places);
  ASSERT_NE(out, nullptr);
  // Two lines are reserved, one for the blank line and one for the open message that follow.
  EXPECT_EQ(host.reserved, 2);
  const std::vector<std::string> opened{" ", "       PLOT/CAD FILE T1.DXF OPENED"};
  EXPECT_EQ(host.listing, opened);
  EXPECT_EQ(host.screen, opened);
  engine::PCLOSE(*out);
  // Nothing drawn: the header section alone, then the end.
  EXPECT_EQ(dir.read("dxf/T1.DXF"),
            "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nEOF\n");
}

// The open message names the file and says why it cannot be opened.
TEST(Popen, UnopenableFileAbandonsTheRunWithTheOpenMessage) {
  const struct {
    const char* folder;
    const char* reason;
  } cases[] = {{"missing", "No such file or directory"}, {"dxf", "Is a directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    TempDir dir;
    // Built in every case, but only the dxf case looks there; the missing case fails because its
    // folder does not exist.
    std::filesystem::create_directories(dir.file("dxf/T1.DXF"));  // a folder in the file's place
    RecordingHost host;
    auto places = places_in(dir);
    places.DXFDIR = dir.file(c.folder);
    try {
      (void)engine::POPEN(host, "T1.DXF", "", places);
      FAIL() << "the run went on";
    } catch (const RunAbandoned& end) {
      const std::string message = "POPEN: UNABLE TO OPEN OUTPUT FILE " + dir.file(c.folder) + "/T1.DXF: " + c.reason;
      EXPECT_EQ(end.message, message);
      // The message is listed with a leading blank and followed by the abandon line.
      EXPECT_EQ(host.listing, (std::vector<std::string>{" " + message, " RUN ABANDONED"}));
    }
  }
}

// A folder from KURVO.INI and a name that together pass the longest name the
// engine opens are refused with the open message, never cut to a shorter name.
TEST(Popen, NameLongerThanTheEngineOpensIsRefusedNotCut) {
  struct Case {
    const char* name;
    size_t length;  // of folder, "/" and name together
    bool opened;
  };
  const Case cases[] = {
      {"T1.DXF", 255, true}, {"T1.DXF", 256, false}, {"T1.SCR", 256, false}, {"T1.CRD", 256, false}};
  for (const Case& c : cases) {
    TempDir dir;
    // Pads a folder of 'f' characters so the full path comes to exactly the case's length, as the
    // assertion below checks; 256 is one byte past the longest path that opens.
    const size_t padding = c.length - dir.path().size() - 1 - std::string(c.name).size();
    const std::string folder = dir.file(std::string(padding, 'f'));
    std::filesystem::create_directory(folder);
    RecordingHost host;
    auto places = places_in(dir);
    places.DXFDIR = places.SCRDIR = places.MOSDIR = folder;
    const std::string path = folder + "/" + c.name;
    ASSERT_EQ(path.size(), c.length);
    try {
      auto out = engine::POPEN(host, c.name, "", places);
      ASSERT_NE(out, nullptr);
      engine::PCLOSE(*out);
      EXPECT_TRUE(c.opened) << c.name << " " << c.length;
    } catch (const RunAbandoned& end) {
      EXPECT_FALSE(c.opened) << c.name << " " << c.length;
      EXPECT_EQ(end.message, "POPEN: UNABLE TO OPEN OUTPUT FILE " + path + ": File name too long");
    }
    // Checks the file itself: it is present only when the name was opened.
    EXPECT_EQ(std::filesystem::exists(path), c.opened) << c.name << " " << c.length;
  }
}

TEST(CadOutput, FailedWriteOrCloseAbandonsTheRun) {
  TempDir dir;
  // Opening a link to /dev/full succeeds but writes fail with no space left, and the test expects
  // that failure to surface at PCLOSE, where the trailer is written.
  std::filesystem::create_symlink("/dev/full", dir.file("FULL.DXF"));
  RecordingHost host;
  auto out = engine::POPEN(host, "FULL.DXF", "", places_in(dir));
  ASSERT_NE(out, nullptr);
  try {
    engine::PCLOSE(*out);
    FAIL() << "a lost output passed as written";
  } catch (const RunAbandoned& end) {
    EXPECT_EQ(end.message, "UNABLE TO WRITE OUTPUT FILE " + dir.file("FULL.DXF") + ": No space left on device");
    EXPECT_EQ(host.listing.back(), " RUN ABANDONED");
  }
}

TEST(DxfOutput, ParsesAsRelease12AndPassesAnAudit) {
  // Skips rather than fails where python3 lacks ezdxf, since the check runs outside the engine.
  if (!testing_support::ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 cannot import ezdxf";
  Written w("CHECK.DXF");
  w.out->PSTART(sheet());
  w.out->PPOLY('L', 0, 10, 5, 10, "vo");
  w.out->PPOLY('L', 5, 10, 5, 15, "vo");
  w.out->PPOLY('E', 0, 0, 0, 0, "vo");
  w.out->PPOLYA('A', 0, 0, 0, 0, 10, 0, 10, 1, 2 * 3.14159265358979);  // a full turn as an element
  w.out->PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);
  w.out->PARC(15, 0, 10, 5, 10, 0, 5, 1);
  const std::string dxf = w.close();
  EXPECT_TRUE(dxf.ends_with("\n  0\nENDSEC\n  0\nEOF\n"));

  // The helper's summary line is compared whole; its first field is the release 12 version string.
  EXPECT_EQ(testing_support::dxf_summary(w.dir, w.dir.file("CHECK.DXF")), "AC1009 0 [3, 3]\n");
}

TEST(CadOutput, ColoursAreLimitedTo1To255) {
  // Out-of-range colours are clamped, above 255 to 255 and zero or below to 1, and each is written
  // three digits wide.
  const struct { int colour; const char* written; } cases[] = {{300, "255"}, {0, "001"}, {-4, "001"}, {7, "007"}};
  for (const auto& c : cases) {
    Written w("C.SCR");
    w.out->PCOLOR(1, c.colour, 1);
    EXPECT_TRUE(contains(w.close(), std::string("; Set colour\n.-COLOR\n") + c.written + "\n")) << c.colour;
  }
}

TEST(ScriptOutput, ClockwiseArcTakesTheNegativeIncludedAngle) {
  // From 90 degrees clockwise to 0: an anticlockwise sweep of 270, written as -90.
  Written w("ARC.SCR");
  w.out->PARC(10, 5, 15, 0, 10, 0, 5, -1);
  // From 0 degrees anticlockwise to 90, so the sweep is written as +90.
  w.out->PARC(15, 0, 10, 5, 10, 0, 5, 1);
  const std::string scr = w.close();
  EXPECT_TRUE(contains(scr, ".ARC\n10.00000,5.00000\nCE\n10.00000,0.00000\nA\n-90.000000\n"));
  EXPECT_TRUE(contains(scr, ".ARC\n15.00000,0.00000\nCE\n10.00000,0.00000\nA\n90.000000\n"));
}

TEST(DxfOutput, ArcWhoseEndsMeetIsAFullCircle) {
  Written w("O.DXF");
  w.out->PSTART(sheet());
  // The end lies 1e-8 from the start, close enough that the arc is written as a CIRCLE on the
  // first drawing's layer in colour 1.
  w.out->PARC(15, 0, 15, 0.00000001, 10, 0, 5, 1);
  const std::string dxf = w.close();
  EXPECT_TRUE(contains(dxf, "  0\nCIRCLE\n  8\nKURVO01\n 62\n  1\n 10\n       10.0000\n 20\n        0.0000\n 40\n"
                            "        5.0000\n  0\nENDSEC\n"))
      << dxf;
}

TEST(CadOutput, StartPositionShiftsEveryCadKind) {
  // Each kind writes the same segment moved by the start position (1000, 2000): DXF in 14-wide
  // fields with 4 decimals, script and AutoLISP as x,y pairs with 5, Moss in two 14-wide columns.
  const struct { const char* name; const char* shifted; } cases[] = {
      {"S.DXF", " 10\n     1000.0000\n 20\n     2000.0000\n 11\n     1010.0000\n 21\n     2000.0000\n"},
      {"S.SCR", ".LINE\n1000.00000,2000.00000\n1010.00000,2000.00000\n"},
      {"S.LSP", "(command \".LINE\"\n\"1000.00000,2000.00000\"\n\"1010.00000,2000.00000\"\n"},
      {"S.TXT", "     1000.0000     2000.0000\n     1010.0000     2000.0000\n"},
  };
  for (const auto& c : cases) {
    Written w(c.name);
    w.out->PSTART(sheet(1000, 2000));
    w.out->PSEG(0, 0, 10, 0);
    EXPECT_TRUE(contains(w.close(), c.shifted)) << c.name;
  }
}

// Far site coordinates: a CAD program reads a number of any width on its
// line, so DXF, script and AutoLISP write every digit; MOSS reads the
// columns of its FORMAT line, so the drawing is refused there.
TEST(CadOutput, AValueTooWideForItsFieldIsWidenedOrItsDrawingRefused) {
  const struct {
    const char* name;
    const char* written;  // empty: refused
  } cases[] = {
      {"F.DXF", " 10\n3000000000.0000\n 20\n        0.0000\n"},
      {"F.SCR", ".LINE\n3000000000.00000,0.00000\n"},
      {"F.LSP", "\"3000000000.00000,0.00000\"\n"},
      {"F.TXT", ""},
  };
  for (const auto& c : cases) {
    Written w(c.name);
    bool refused = false;
    try {
      // 3e9 needs ten digits before the point, more than the 14-wide Moss column can hold with
      // four decimals.
      w.out->PSTART(sheet(3.0e9, 0));
      w.out->PSEG(0, 0, 10, 0);
      w.out->PENDA();
    } catch (const plotfiles::FieldTooWide& e) {
      refused = true;
      EXPECT_EQ(std::string(e.what()), "X 3000000000.0000") << c.name;
      // After a refusal the drawing is dropped, so close writes only the heading and the trailer.
      w.out->drop_drawing();
    }
    const std::string file = w.close();
    // No kind may fill an overflowing field with asterisks.
    EXPECT_EQ(file.find('*'), std::string::npos) << c.name << "\n" << file;
    if (*c.written != '\0') {
      EXPECT_FALSE(refused) << c.name;
      EXPECT_TRUE(contains(file, c.written)) << c.name << "\n" << file;
    } else {
      EXPECT_TRUE(refused) << c.name;
      EXPECT_EQ(file, "DELETE F\nCREATE F\nGENIO F\n999\nFINISH\n") << "nothing of the drawing";
    }
  }
}

TEST(MossOutput, WithoutAStartPositionTheSheetCornerComesToTheOrigin) {
  Written w("M.TXT");
  DrawingStart s = sheet();
  s.ORGX = -12;
  s.ORGY = 3;
  w.out->PSTART(s);
  w.out->PSEG(0, 0, 10, 0);
  // ORGX -12 and ORGY 3 shift every point by (12, -3): (0, 0) becomes (12, -3) and (10, 0) becomes
  // (22, -3).
  EXPECT_TRUE(contains(w.close(), "       12.0000       -3.0000\n       22.0000       -3.0000\n"));
}

TEST(CadOutput, DrawingRotationTurnsPointsAboutThePathOrigin) {
  Written w("R.SCR");
  w.out->PSTART(sheet(100, 0));
  w.out->set_rotation(-3.14159265358979 / 2);  // a quarter turn clockwise
  w.out->PSEG(0, 0, 0, 10);
  // (0, 10) turned a quarter clockwise about (0, 0) is (10, 0); the start position then adds (100,
  // 0).
  EXPECT_TRUE(contains(w.close(), ".LINE\n100.00000,0.00000\n110.00000,0.00000\n"));
}

TEST(CadOutput, ZeroLengthPiecesAndZeroSweepArcsAreNotWritten) {
  for (const char* name : {"Z.DXF", "Z.SCR", "Z.LSP", "Z.TXT"}) {
    // A file holding only the drawing start is the reference, so anything written for the tiny
    // pieces would make the two files differ.
    Written nothing(name);
    nothing.out->PSTART(sheet());
    Written w(name);
    w.out->PSTART(sheet());
    // The pieces are 0.00005 and 0.00009 long, and the arc below sweeps 0.
    w.out->PSEG(1, 1, 1.00005, 1);
    w.out->PPOLY('L', 2, 2, 2, 2.00009, "vo");
    w.out->PPOLY('E', 0, 0, 0, 0, "vo");
    w.out->PPOLYA('A', 5, 0, 5, 0, 0, 0, 5, -1, 0.0);
    w.out->PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(w.close(), nothing.close()) << name;
  }
}

// An arc element of less than a full turn is one element in every kind; a
// full turn, whose ends meet, and one beyond it are two equal halves.
TEST(CadOutput, OnlyArcElementsOfAFullTurnOrMoreAreWrittenInTwoHalves) {
  // In DXF the bulge is tan(angle / 4), negative for clockwise: -tan(3 pi / 8) = -2.4142136 for
  // three quarters and tan(pi / 4) = 1 for each half of a full turn. Script and AutoLISP write
  // degrees; 180.000002 for a half turn fits the 57.29578 degrees per radian that the I.SCR case
  // uses.
  const double pi = 3.14159265358979323846;
  const struct {
    const char* name;
    double end_x, end_y;  // from (0, 0) about (10, 0)
    int direction;
    double angle;
    const char* element;  // what each element written holds
    int elements;
  } cases[] = {
      // Three quarters clockwise, from the west of the centre to its south.
      {"Q.DXF", 10, -10, -1, 1.5 * pi, " 42\n -2.4142136\n", 1},
      {"Q.SCR", 10, -10, -1, 1.5 * pi, "A\n-270.000002\n", 1},
      {"Q.LSP", 10, -10, -1, 1.5 * pi, "\"A\"\n\"-270.000002\"\n", 1},
      {"H.DXF", 0, 0, 1, 2 * pi, " 42\n  1.0000000\n", 2},
      {"H.SCR", 0, 0, 1, 2 * pi, "A\n180.000002\n", 2},
      {"I.SCR", 0, -0.0017453, 1, 2 * pi + 0.01 / 57.29578, "A\n180.005002\n", 2},
      {"H.LSP", 0, 0, 1, 2 * pi, "\"A\"\n\"180.000002\"\n", 2},
  };
  for (const auto& c : cases) {
    Written w(c.name);
    w.out->PSTART(sheet());
    // Start (0, 0), centre (10, 0), radius 10; each case counts how many elements its text holds.
    w.out->PPOLYA('A', 0, 0, c.end_x, c.end_y, 10, 0, 10, c.direction, c.angle);
    w.out->PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::string text = w.close();
    EXPECT_EQ(count(text, c.element), c.elements) << c.name << "\n" << text;
  }
  const struct {
    double end_x, end_y;
    int direction;
    double angle;
    const char* records;
  } moss[] = {
      // The element records, then the end's two closing records.
      {10, -10, -1, 1.5 * pi, "PBC     A001|PAC     A002|PAC     A003"},
      {0, 0, 1, 2 * pi, "PBC     A001|PCC     A002|PAC     A003|PAC     A004"},
  };
  for (const auto& c : moss) {
    Written w("H.TXT");
    w.out->PSTART(sheet());
    w.out->PPOLYA('A', 0, 0, c.end_x, c.end_y, 10, 0, 10, c.direction, c.angle);
    w.out->PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);
    std::string codes;
    // Each element record ends with its code, 4 blanks and its number.
    for (const std::string& line : testing_support::lines_of(w.close())) {
      const std::size_t at = line.find("    A0");
      // The at >= 4 guard keeps substr from starting before the line, and codes are joined with |
      // to match the expected strings.
      if (at != std::string::npos && at >= 4) codes.append(codes.empty() ? "" : "|").append(line.substr(at - 4, 12));
    }
    EXPECT_EQ(codes, c.records) << c.angle;
  }
}

TEST(CadOutput, APolylineThatBreaksOffIsEndedBeforeTheNextBegins) {
  Written w("G.DXF");
  w.out->PSTART(sheet());
  w.out->PPOLY('L', 0, 0, 1, 0, "vs");
  w.out->PPOLY('L', 1, 0, 2, 0, "vs");
  w.out->PPOLY('L', 5, 0, 6, 0, "vs");  // a gap
  w.out->PPOLY('E', 0, 0, 0, 0, "vs");
  w.out->PPOLY('E', 0, 0, 0, 0, "vs");  // nothing open
  const std::string dxf = w.close();
  // The gap from (2, 0) to (5, 0) ends the first polyline with 3 vertices; the second holds 2,
  // making 5 in all.
  EXPECT_EQ(count(dxf, "POLYLINE\n"), 2);
  EXPECT_EQ(count(dxf, "SEQEND\n"), 2);
  EXPECT_EQ(count(dxf, "VERTEX\n"), 5);
}

TEST(CadOutput, DefaultLayerCountsDrawingsAndAGivenLayerStays) {
  Written dflt("L.DXF");
  dflt.out->PSTART(sheet());
  dflt.out->PSEG(0, 0, 1, 0);
  dflt.out->PSTART(sheet());
  dflt.out->PSEG(0, 0, 1, 0);
  const std::string d = dflt.close();
  // The default layer takes a two-digit count of the drawings started, 01 and then 02.
  EXPECT_TRUE(contains(d, "LINE\n  8\nKURVO01\n") && contains(d, "LINE\n  8\nKURVO02\n"));
  EXPECT_EQ(count(d, "$EXTMIN"), 1);  // the header is completed by the first drawing only

  // The given layer is trimmed, its ? is read as a blank and its double quotes are turned to
  // single; lisp_string then doubles the backslash, and the same layer serves both drawings.
  Written given("L.LSP", "   SWEPT?PATHS \"A\\B\"   ");
  given.out->PSTART(sheet());
  given.out->PSTART(sheet());
  EXPECT_EQ(count(given.close(), "(command \".-LAYER\" \"M\" \"SWEPT PATHS 'A\\\\B'\" \"\")\n"), 2);
}

TEST(ScriptOutput, LayerWithBlanksIsRefusedAsACountedError) {
  TempDir dir;
  RecordingHost host;
  // With ? read as a blank, the layer holds a blank, which script output refuses: null output, one
  // counted error and no file.
  EXPECT_EQ(engine::POPEN(host, "B.SCR", " MY?LAYER", places_in(dir)), nullptr);
  EXPECT_EQ(host.errors, 1);
  EXPECT_EQ(host.listing, std::vector<std::string>{std::string(engine::kScriptLayerBlanks)});
  EXPECT_FALSE(dir.exists("B.SCR"));
  // Layer names are cut to 48 characters.
  EXPECT_EQ(engine::layer_name(std::string(60, 'X')).size(), 48u);
}

TEST(Copyhf, AutoLispHeadingTakesTheBaseNameForTheFirstMarkerOfEachLine) {
  Written w("TURN.LSP");
  // Closed at once because only the folder is wanted; the file it wrote is replaced by the second
  // open below.
  engine::PCLOSE(*w.out);
  TempDir& dir = w.dir;
  dir.write("HEADER.LSP",
            "* a comment line\n"
            "(defun c:%SUB% () ; %SUB%\r\n"
            "\n"
            "%SUB% at column 1   \n"
            "no marker\n");
  dir.write("FOOTER.LSP", "(princ \"%SUB%\")\n");
  RecordingHost host;
  auto out = engine::POPEN(host, "TURN.LSP", "", places_in(dir));
  engine::PCLOSE(*out);
  // The heading template's line starting with * and its empty line are dropped, the CR and
  // trailing blanks are trimmed, and only the first %SUB% of each line becomes the base name
  // without its ending; the footer is copied with its marker left alone.
  EXPECT_EQ(dir.read("TURN.LSP"),
            "; Swept Path Command Script generated by KURVO\n"
            "; at 08:30:00 on 14/12/2026\n"
            "(defun c:TURN () ; %SUB%\n"
            "TURN at column 1\n"
            "no marker\n"
            "(princ \"%SUB%\")\n");
}

TEST(Copyhf, ScriptTemplatesKeepTheirMarkersAndAMissingOneIsSkipped) {
  TempDir dir;
  dir.write("header.scr", "; %SUB% stays\n");  // found whatever its letter case
  RecordingHost host;
  auto out = engine::POPEN(host, "RUN.SCR", "", places_in(dir));
  engine::PCLOSE(*out);
  // No footer file exists, so the output ends with the template's line, its marker untouched.
  EXPECT_EQ(dir.read("RUN.SCR"),
            "; Swept Path Command Script generated by KURVO\n"
            "; at 08:30:00 on 14/12/2026\n"
            "; %SUB% stays\n");
}

TEST(MossOutput, HeadingNamesTheModelAndTextsAreCutTo44Characters) {
  Written w("SITE7.CRD");
  engine::TextLine t;
  const std::string title(60, 'T');
  t.text = title;
  w.out->TEXTLN(t);
  const std::string moss = w.close();
  // The model name is the file's base name without its ending.
  EXPECT_TRUE(moss.starts_with("DELETE SITE7\nCREATE SITE7\nGENIO SITE7\n080,"));
  EXPECT_TRUE(contains(moss, "080,*000,,5=0,0,15\n"));
  // A 60-character text is cut to its first 44 characters after the D+01 prefix.
  EXPECT_TRUE(contains(moss, "D+01" + std::string(44, 'T') + "\n"));
  EXPECT_TRUE(moss.ends_with("999\nFINISH\n"));
}

TEST(CadOutput, LabelBlockFramesOfEachKind) {
  const struct { const char* name; const char* before; const char* after; } cases[] = {
      {"F.SCR", "", ";\n"},
      {"F.LSP", "", ";\n"},
      {"F.DXF", "", ""},
      {"F.TXT", "001FORMAT(3D23.17/D23.17,11A4)\n",
       "001FORMAT(2F14.4)\n003,ORDR,4=1,1,2,\n080,pv,path,7=2\n        0.0000        0.0000\n"
       "        0.0000        0.0000\n"},
  };
  for (const auto& c : cases) {
    Written framed(c.name);
    Written plain(c.name);
    for (Written* w : {&framed, &plain}) {
      DrawingStart s = sheet();
      s.ORGX = -12;
      s.ORGY = 3;
      w->out->PSTART(s);
    }
    framed.out->label_start();
    framed.out->label_end({-12, 3});  // the drawing origin: MOSS puts it at (0, 0)
    const std::string base = plain.close();
    const std::string text = framed.close();
    EXPECT_TRUE(contains(text, c.before) && contains(text, c.after)) << c.name << "\n" << text;
    // The frame adds exactly its own text, so nothing else in the file may change.
    EXPECT_EQ(text.size(), base.size() + std::string(c.before).size() + std::string(c.after).size()) << c.name;
  }
}

TEST(NumberWriters, SqueezeBlanksAndQuote) {
  // Pairs are written with 5 decimals and no blanks, and single numbers with 6; the Q forms wrap
  // the same text in double quotes.
  EXPECT_EQ(engine::WRXY(-1.5, 1234.567891), "-1.50000,1234.56789");
  EXPECT_EQ(engine::WRQXY(0, 2), "\"0.00000,2.00000\"");
  EXPECT_EQ(engine::WRNUM(2.5), "2.500000");
  EXPECT_EQ(engine::WRQNUM(-0.25), "\"-0.250000\"");
  EXPECT_EQ(engine::WRNUM(1.0e12), "1000000000000.000000") << "every digit, never asterisks";
  // Double quotes inside become single quotes and a backslash is doubled before the whole string
  // is quoted.
  EXPECT_EQ(engine::lisp_string("say \"x\" at C:\\"), "\"say 'x' at C:\\\\\"");
  // BASENAME keeps what follows the last slash, or the whole name when there is none.
  EXPECT_EQ(engine::BASENAME("/home/user/out/TURN.LSP"), "TURN.LSP");
  EXPECT_EQ(engine::BASENAME("TURN.LSP"), "TURN.LSP");
}

}  // namespace

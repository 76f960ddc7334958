/*
 * Checks the HPGL command builders directly, one function per test, by comparing whole output
 * strings. Field widths, padding and separators are therefore part of every expected value. The
 * functions covered write the page end with its replot count, the pen width and pen select, the
 * palette, the two lines of a label, and one PE encoded-polyline point.
 */
#include "plotlib/devices/hpgl_commands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace plotlib;

TEST(HpglPage, PageEndReplotsCopiesLessOne) {
  const struct { int copies; const char* line; } cases[] = {
      {1, "PUSP0PG;"}, {2, "PUSP0PGRP1;"}, {3, "PUSP0PGRP2;"}, {10, "PUSP0PGRP9;"}, {0, "PUSP0PG;"}, {-4, "PUSP0PG;"},
  };
  // The replot count is copies less one, so 10 copies give RP9; 1, 0 and negative counts give no
  // RP at all.
  for (const auto& c : cases) EXPECT_EQ(hp_end(c.copies), c.line) << c.copies;
}

TEST(HpglPens, PenWidthAndPenNumber) {
  const struct { int code, ink; bool mono; int colours; const char* line; } cases[] = {
      {35, 2, false, 8, "PW0.350SP1"},
      {35, 2, true, 8, "PW0.350SP1"},
      {103, 1, false, 8, "PW0.250SP0"},
      {12, 1, false, 8, "PW1.200SP0"},
      {2, 3, false, 8, "PW0.200SP6"},
      {2, 17, false, 8, "PW0.200SP0"},
      {2, 17, true, 8, "PW0.200SP1"},
      {250, 5, false, 8, "PW25.000SP2"},  // too wide for F5.3: widened, never asterisks
      // Brown and the special colours have pens of their own in a palette
      // that holds them, else the black pen 0.
      {2, 8, false, 12, "PW0.200SP8"},
      {2, 8, false, 8, "PW0.200SP0"},
      {2, 10, false, 12, "PW0.200SP9"},
      {2, 12, false, 12, "PW0.200SP11"},
      {2, 12, false, 11, "PW0.200SP0"},
      {2, 13, false, 20, "PW0.200SP0"},
  };
  // The palette size decides the pen for inks 8 to 12; mono alone moves ink 17 from pen 0 to pen
  // 1, while ink 2 stays on pen 1 either way.
  for (const auto& c : cases)
    EXPECT_EQ(hp_getpen(c.code, c.ink, c.mono, c.colours), c.line) << c.code << " " << c.ink << " " << c.colours;
}

TEST(HpglPens, PaletteCarriesColourKPlusOneOnPenK) {
  ColourTable table;
  // With no colours set, only NP0 and the CR range line are written.
  EXPECT_EQ(hp_setpal(table), std::vector<std::string>{"NP0CR0,1,0,1,0,1"});
  table.count = 2;
  table.colours[1] = {1.0f, 0.5f, 0.0f};
  // NP gives the table count, then one PC line per entry with each component printed to three
  // decimals.
  EXPECT_EQ(hp_setpal(table),
            (std::vector<std::string>{"NP2CR0,1,0,1,0,1", "PC  0,0.000,0.000,0.000", "PC  1,1.000,0.500,0.000"}));
}

TEST(HpglLabels, TheTerminatorInsideALabelCannotEndItEarly) {
  const char etx = '\x03';
  // The label text holds the terminator itself, followed by more HPGL that must stay inside the
  // label.
  const auto lines = hp_label(0.0, 16000, 11000, std::string("AB") + etx + "PD0,0;", etx);
  ASSERT_EQ(lines.size(), 2u);
  // The embedded terminator is dropped from the text, so only the one appended after it can end
  // LB.
  EXPECT_EQ(lines[1], std::string(" LBABPD0,0;") + etx);
}

TEST(HpglLabels, DirectionIsRunAndRiseOverThePlotterWindow) {
  const double pi = 3.14159265358979323846;
  const struct { double angle; const char* line; } cases[] = {
      {0.0, " DR 100.000,   0.000;"},
      {pi, " DR-100.000,   0.000;"},
      {-pi / 2, " DR   0.000,-100.000;"},
      {pi / 2, " DR   0.000, 100.000;"},
  };
  for (const auto& c : cases) EXPECT_EQ(hp_label(c.angle, 16000, 11000, "A", '\x03')[0], c.line) << c.angle;
}

TEST(HpglEncodedPolyline, EachCoordinateInDigitsFromTheLowestTheLastMarked) {
  const std::string b64 = {static_cast<char>(191)};  // 0, the last digit in base 64
  const std::string m3 = {static_cast<char>(194)};   // 3, the last digit in base 64
  const struct {
    const char* flags;
    int x, y, base;
    std::string line;
  } cases[] = {
      {"=", 0, 0, 64, "PE=" + b64 + b64 + ";"},
      {"=", 100, -100, 64, "PE=G" + m3 + "H" + m3 + ";"},  // 200 = 8 + 3 * 64; 201 = 9 + 3 * 64
      {"<=", 100, -1, 32, "PE<=7Geb;"},                      // 200 = 8 + 6 * 32; -1 gives 3
      {"=", 15, 16, 32, "PE=7}?`;"},                          // 30 is one digit, 32 the first of two
      {"=", 1000000, 0, 32, "PE=7?C@\\`_;"},                  // 2000000 = 0 + 4*32 + 1*32^2 + 29*32^3 + 1*32^4
  };
  // In each case the flags follow PE directly and the point ends with a semicolon.
  for (const auto& c : cases) EXPECT_EQ(polycode(c.flags, c.x, c.y, c.base), c.line) << c.x << " " << c.y;
}

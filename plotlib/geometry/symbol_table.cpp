#include "plotlib/geometry/symbol_table.hpp"

#include <map>

namespace plotlib::geometry {
namespace {

using Line = std::vector<SymbolPoint>;

struct NamedRange {
  int first;
  int last;
  std::string_view name;
};

constexpr NamedRange kDogsNames[] = {
    {1, 1, "AB"},   {2, 2, "FP"},   {3, 3, "TK"},   {4, 4, "TP"},   {5, 5, "CS"},
    {6, 6, "SM"},   {7, 7, "BM"},   {8, 8, "PM"},   {11, 11, "BO"}, {12, 12, "WM"},
    {13, 13, "TR"}, {14, 14, "TL"}, {15, 15, "TS"}, {16, 16, "DS"}, {17, 17, "FP"},
    {18, 18, "SB"}, {19, 19, "SP"}, {20, 20, "SI"}, {21, 21, "AH"}, {22, 22, "LE"},
    {23, 23, "MH"}, {24, 24, "IB"}, {25, 25, "FH"}, {26, 26, "VA"}, {27, 31, "US"},
    {32, 32, "CX"}, {33, 33, "US"}, {34, 34, "NP"}, {36, 36, "BW"}, {37, 37, "FE"},
    {38, 38, "IS"}, {39, 39, "HO"}, {40, 40, "PL"}, {41, 41, "CP"}, {42, 42, "PR"},
};

struct Gap {
  int first;
  int last;
  double mm;
};

constexpr Gap kGaps[] = {
    {2, 2, 1.0},   {3, 3, 0.5},   {4, 4, 0.75},  {5, 5, 2.0},   {13, 14, 0.75}, {17, 17, 1.4},
    {23, 26, 2.8}, {27, 33, 2.0}, {35, 36, 2.3}, {41, 41, 1.5},
};

Line box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// A title box hanging below its top left corner at the reference point,
// with rules across it at the given depths.
SymbolDefinition title_box(float width, float height, std::vector<float> rules) {
  SymbolDefinition d{{box(0, 0, width, -height)}, {}, {}};
  for (float depth : rules) d.polylines.push_back({{0, -depth}, {width, -depth}});
  return d;
}

// The drawings, in polylines, circles and arcs. Survey and street furniture
// where the macro name says what the symbol stands for; plain marks where
// it does not.
std::map<int, SymbolDefinition> make_definitions() {
  std::map<int, SymbolDefinition> s;
  const Line hexagon{{2, 0}, {1, 1.732f}, {-1, 1.732f}, {-2, 0}, {-1, -1.732f}, {1, -1.732f}, {2, 0}};
  const Line octagon{{2, 0},        {1.414f, 1.414f},  {0, 2},  {-1.414f, 1.414f}, {-2, 0},
                     {-1.414f, -1.414f}, {0, -2}, {1.414f, -1.414f}, {2, 0}};
  // AB: two rings.
  s[1] = {{}, {{0.5f, 0, 0}, {1, 0, 0}}, {}};
  // FP: post with a cross in it.
  s[2] = {{{{-0.5f, 0}, {0.5f, 0}}, {{0, -0.5f}, {0, 0.5f}}}, {{1, 0, 0}}, {}};
  // TK: a tack, a small square with a dot.
  s[3] = {{box(-0.5f, -0.5f, 0.5f, 0.5f)}, {{0.2f, 0, 0}}, {}};
  // TP: traverse point, a triangle with a dot.
  s[4] = {{{{0, 0.866f}, {0.75f, -0.433f}, {-0.75f, -0.433f}, {0, 0.866f}}}, {{0.15f, 0, 0}}, {}};
  // CS: control station, a triangle about a ring.
  s[5] = {{{{0, 2}, {1.8f, -1}, {-1.8f, -1}, {0, 2}}}, {{1, 0, 0}}, {}};
  // SM: survey mark, a diamond with a dot.
  s[6] = {{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}}}, {{0.3f, 0, 0}}, {}};
  // BM: bench mark, a bar over a crow's foot.
  s[7] = {{{{-1.5f, 0}, {1.5f, 0}}, {{-1, -1.8f}, {0, 0}, {1, -1.8f}}, {{0, 0}, {0, -1.8f}}}, {}, {}};
  // PM: permanent mark, a ring with a cross through it.
  s[8] = {{{{-1.5f, 0}, {1.5f, 0}}, {{0, -1.5f}, {0, 1.5f}}}, {{1, 0, 0}}, {}};
  s[9] = {{{{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}}, {}, {}};
  s[10] = {{{{-0.7f, -0.7f}, {0.7f, 0.7f}}, {{-0.7f, 0.7f}, {0.7f, -0.7f}}}, {}, {}};
  // BO: cross, ring and quarter arcs in two opposite quadrants.
  s[11] = {{{{-3, 0}, {3, 0}}, {{0, -3}, {0, 3}}},
           {{2, 0, 0}},
           {{{0, 0.5f}, {0.5f, 0}, {0, 0}},
            {{0, 1}, {1, 0}, {0, 0}},
            {{0, 1.5f}, {1.5f, 0}, {0, 0}},
            {{0, -0.5f}, {-0.5f, 0}, {0, 0}},
            {{0, -1}, {-1, 0}, {0, 0}},
            {{0, -1.5f}, {-1.5f, 0}, {0, 0}}}};
  // WM: water meter, a box with a W.
  s[12] = {{box(-1.5f, -1, 1.5f, 1), {{-1, 0.6f}, {-0.5f, -0.6f}, {0, 0.3f}, {0.5f, -0.6f}, {1, 0.6f}}},
           {},
           {}};
  // TR and TL: a ring with a square to its right or left.
  s[13] = {{box(0.75f, -0.75f, 2.25f, 0.75f)}, {{0.75f, 0, 0}}, {}};
  s[14] = {{box(-2.25f, -0.75f, -0.75f, 0.75f)}, {{0.75f, 0, 0}}, {}};
  // TS: traffic sign, a triangle on a post.
  s[15] = {{{{0, 0}, {0, 1.5f}}, {{-1, 1.5f}, {1, 1.5f}, {0, 3.2f}, {-1, 1.5f}}}, {}, {}};
  // DS: direction sign, a pointed board on a post.
  s[16] = {{{{0, 0}, {0, 1.5f}}, {{-1.2f, 1.5f}, {0.8f, 1.5f}, {1.4f, 2.1f}, {0.8f, 2.7f}, {-1.2f, 2.7f}, {-1.2f, 1.5f}}},
           {},
           {}};
  // FP, the larger post.
  s[17] = {{}, {{1.4f, 0, 0}, {0.5f, 0, 0}}, {}};
  // SB: sign board on two posts.
  s[18] = {{{{-1, 0}, {-1, 1.5f}}, {{1, 0}, {1, 1.5f}}, box(-1.6f, 1.5f, 1.6f, 3)}, {}, {}};
  // SP: sign post with a round plate.
  s[19] = {{{{0, 0}, {0, 2}}}, {{0.6f, 0, 2.6f}}, {}};
  // SI: information sign, a square plate on a post.
  s[20] = {{{{0, 0}, {0, 1.5f}}, box(-0.75f, 1.5f, 0.75f, 3)}, {}, {}};
  // AH: arrowhead pointing along the symbol's X.
  s[21] = {{{{0, 0}, {-2, 0.75f}, {-1.5f, 0}, {-2, -0.75f}, {0, 0}}}, {}, {}};
  // LE: electric lamp, a ring with four rays.
  s[22] = {{{{1.1f, 0}, {1.8f, 0}}, {{-1.1f, 0}, {-1.8f, 0}}, {{0, 1.1f}, {0, 1.8f}}, {{0, -1.1f}, {0, -1.8f}}},
           {{0.8f, 0, 0}},
           {}};
  // MH: manhole, a square cover with a round lid.
  s[23] = {{box(-2.8f, -2.8f, 2.8f, 2.8f)}, {{2, 0, 0}}, {}};
  // IB: inspection box, a square with its diagonals.
  s[24] = {{box(-2.8f, -2.8f, 2.8f, 2.8f), {{-2.8f, -2.8f}, {2.8f, 2.8f}}, {{-2.8f, 2.8f}, {2.8f, -2.8f}}}, {}, {}};
  // FH: fire hydrant, a ring with an H.
  s[25] = {{{{-1, -1.2f}, {-1, 1.2f}}, {{1, -1.2f}, {1, 1.2f}}, {{-1, 0}, {1, 0}}}, {{2.8f, 0, 0}}, {}};
  // VA: valve, two triangles meeting at the reference point, with a handle.
  s[26] = {{{{-2.8f, -1.4f}, {-2.8f, 1.4f}, {2.8f, -1.4f}, {2.8f, 1.4f}, {-2.8f, -1.4f}}, {{0, 0}, {0, 1.6f}}, {{-0.8f, 1.6f}, {0.8f, 1.6f}}},
           {},
           {}};
  // US: utility service points, told apart by their outline.
  s[27] = {{box(-2, -2, 2, 2)}, {}, {}};
  s[28] = {{{{2, 0}, {0, 2}, {-2, 0}, {0, -2}, {2, 0}}}, {}, {}};
  s[29] = {{{{-2, 0}, {2, 0}}}, {{2, 0, 0}}, {}};
  s[30] = {{hexagon}, {}, {}};
  s[31] = {{box(-2, -2, 2, 2), {{-2, -2}, {2, 2}}, {{-2, 2}, {2, -2}}}, {}, {}};
  // CX: a cross in a ring.
  s[32] = {{{{-1.414f, -1.414f}, {1.414f, 1.414f}}, {{-1.414f, 1.414f}, {1.414f, -1.414f}}}, {{2, 0, 0}}, {}};
  s[33] = {{octagon}, {}, {}};
  // NP: north arrow along the symbol's Y, with an N above its point.
  s[34] = {{{{0, -2.5f}, {0, 2.5f}},
            {{-0.8f, 1.2f}, {0, 2.5f}, {0.8f, 1.2f}, {0, 1.7f}, {-0.8f, 1.2f}},
            {{-0.6f, 3}, {-0.6f, 4.2f}, {0.6f, 3}, {0.6f, 4.2f}}},
           {},
           {}};
  s[35] = {{box(-2.3f, -0.75f, 2.3f, 0.75f)}, {}, {}};
  // BW: bow-tie.
  s[36] = {{{{-2, 0.75f}, {2, -0.75f}, {2, 0.75f}, {-2, -0.75f}, {-2, 0.75f}}}, {}, {}};
  // FE: fence end, a line stopped by a bar.
  s[37] = {{{{-1.5f, 0}, {0, 0}}, {{0, -1}, {0, 1}}}, {}, {}};
  // IS: inspection shaft, a square in a ring.
  s[38] = {{box(-0.75f, -0.75f, 0.75f, 0.75f)}, {{1.5f, 0, 0}}, {}};
  // HO: house.
  s[39] = {{{{-1.5f, -1.5f}, {1.5f, -1.5f}, {1.5f, 0.5f}, {0, 2}, {-1.5f, 0.5f}, {-1.5f, -1.5f}}}, {}, {}};
  // PL: pole with a cross arm.
  s[40] = {{{{-1.5f, 0}, {1.5f, 0}}}, {{0.75f, 0, 0}}, {}};
  // CP: control point, a ring with a small cross.
  s[41] = {{{{-0.5f, 0}, {0.5f, 0}}, {{0, -0.5f}, {0, 0.5f}}}, {{1.5f, 0, 0}}, {}};
  // PR: property peg, a diamond about a dot.
  s[42] = {{{{1.2f, 0}, {0, 1.2f}, {-1.2f, 0}, {0, -1.2f}, {1.2f, 0}}}, {{0.4f, 0, 0}}, {}};
  s[43] = {{{{-1.2f, 1}, {1.2f, 1}, {0, -1.1f}, {-1.2f, 1}}}, {}, {}};
  s[98] = {{{{-0.25f, 0}, {0.25f, 0}}, {{0, -0.25f}, {0, 0.25f}}}, {}, {}};
  s[99] = {{}, {{3, 0, 0}}, {}};
  // Plain marks.
  s[100] = {{box(-1, -1, 1, 1)}, {}, {}};
  s[101] = {{}, {{1, 0, 0}, {0.2f, 0, 0}}, {}};
  s[102] = {{{{0, 1.2f}, {1.04f, -0.6f}, {-1.04f, -0.6f}, {0, 1.2f}}}, {}, {}};
  s[103] = {{{{0, -1.2f}, {-1.04f, 0.6f}, {1.04f, 0.6f}, {0, -1.2f}}}, {}, {}};
  s[104] = {{{{1.2f, 0}, {0, 1.2f}, {-1.2f, 0}, {0, -1.2f}, {1.2f, 0}}}, {}, {}};
  s[105] = {{{{0, 1.3f}, {0.764f, -1.052f}, {-1.236f, 0.402f}, {1.236f, 0.402f}, {-0.764f, -1.052f}, {0, 1.3f}}}, {}, {}};
  s[106] = {{{{1.2f, 0}, {0.6f, 1.039f}, {-0.6f, 1.039f}, {-1.2f, 0}, {-0.6f, -1.039f}, {0.6f, -1.039f}, {1.2f, 0}}}, {}, {}};
  s[107] = {{{{-1.2f, 0}, {1.2f, 0}}, {{0, -1.2f}, {0, 1.2f}}}, {{1.2f, 0, 0}}, {}};
  s[108] = {{box(-1, -1, 1, 1), {{-1, -1}, {1, 1}}, {{-1, 1}, {1, -1}}}, {}, {}};
  s[109] = {{{{-1.5f, 0}, {1.5f, 0}}, {{0.7f, 0.6f}, {1.5f, 0}, {0.7f, -0.6f}}}, {}, {}};
  s[110] = {{box(-1, -1, 1, 1), box(-0.5f, -0.5f, 0.5f, 0.5f)}, {}, {}};
  s[111] = {{{{-1, 0}, {1, 0}}}, {}, {{{-1, 0}, {1, 0}, {0, 0}}}};
  s[112] = {{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}}, {}, {}};
  s[113] = {{{{0, 0}, {0, 2.5f}}, {{0, 2.5f}, {1.5f, 2}, {0, 1.5f}}}, {}, {}};
  // Title and label boxes.
  s[201] = title_box(40, 25, {6});
  s[202] = title_box(40, 25, {6});
  s[202].polylines.push_back({{20, -6}, {20, -25}});
  s[203] = title_box(60, 30, {6});
  s[204] = title_box(80, 40, {6});
  s[205] = title_box(40, 12, {});
  s[206] = title_box(100, 50, {8});
  s[207] = title_box(40, 25, {6, 12});
  // A 50 mm scale bar with a tick every 10 mm.
  s[208] = {{{{0, 0}, {50, 0}}, {{0, 0}, {0, 2}}, {{10, 0}, {10, 1}}, {{20, 0}, {20, 1}}, {{30, 0}, {30, 1}}, {{40, 0}, {40, 1}}, {{50, 0}, {50, 2}}},
            {},
            {}};
  return s;
}

const std::map<int, SymbolDefinition>& definitions() {
  static const std::map<int, SymbolDefinition> table = make_definitions();
  return table;
}

}  // namespace

std::string_view symbol_dogs_name(int number) {
  for (const NamedRange& r : kDogsNames) {
    if (number >= r.first && number <= r.last) return r.name;
  }
  return "ZZ";
}

const SymbolDefinition* symbol_definition(int number) {
  const auto& table = definitions();
  const auto it = table.find(number);
  return it == table.end() ? nullptr : &it->second;
}

double symbol_gap(int number) {
  for (const Gap& g : kGaps) {
    if (number >= g.first && number <= g.last) return g.mm;
  }
  return 0.0;
}

std::vector<int> defined_symbols() {
  std::vector<int> numbers;
  for (const auto& entry : definitions()) numbers.push_back(entry.first);
  return numbers;
}

}  // namespace plotlib::geometry

/*
 * Test helpers that compare the edges of an EdgeListClass with expected values item by item, in
 * list order. A failure is labelled with the item's 1-based position and, for dimensions, its tag.
 * Coordinates are compared within kTol and texts exactly. The count of the kind under test is
 * asserted first, so a size mismatch ends the helper before any item is read.
 */
#pragma once
// Comparing edges of a list with expected coordinates (within 1e-9).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/drawing/dim_text.hpp"
#include "frontend/drawing/edges.hpp"

namespace fedrawing::testing {

// The absolute tolerance for every coordinate comparison below.
inline constexpr double kTol = 1e-9;

// Dimension texts as the expected values write them: a point as the decimal sign.
inline const DimTextFormat kPoint{QLocale::c()};

// An expected segment from (x1, y1) to (x2, y2); z is not compared.
struct Seg {
  double x1, y1, x2, y2;
};

// One expected dimension line: tag, start, end, text point (tx, ty), text, then the expected
// TxtAlign, DragEnd and OppDragEnd.
struct Dim {
  std::string tag;
  double x1, y1, x2, y2, tx, ty;
  std::string text;
  int align, drag, opp;
};

// Compares x and Y of both ends; what names the item in any failure message.
inline void expect_segment(const LineEdgeClass& e, const Seg& s, const std::string& what) {
  EXPECT_NEAR(e.StartPoint()->x(), s.x1, kTol) << what;
  EXPECT_NEAR(e.StartPoint()->Y(), s.y1, kTol) << what;
  EXPECT_NEAR(e.EndPoint()->x(), s.x2, kTol) << what;
  EXPECT_NEAR(e.EndPoint()->Y(), s.y2, kTol) << what;
}

inline void expect_lines(const EdgeListClass& list, const std::vector<Seg>& want) {
  // ASSERT returns from this helper on a count mismatch, so the loop never asks for a position
  // past the end.
  ASSERT_EQ(list.NoOfLines(), static_cast<int>(want.size()));
  for (std::size_t i = 0; i < want.size(); ++i) {
    // List positions start at 1, hence i + 1.
    expect_segment(*list.LineEdge(static_cast<int>(i) + 1), want[i], "line " + std::to_string(i + 1));
  }
}

inline void expect_center_lines(const EdgeListClass& list, const std::vector<Seg>& want) {
  ASSERT_EQ(list.NoOfCenterLines(), static_cast<int>(want.size()));
  for (std::size_t i = 0; i < want.size(); ++i) {
    expect_segment(*list.CenterLineEdge(static_cast<int>(i) + 1), want[i], "centre line " + std::to_string(i + 1));
  }
}

inline void expect_dims(const EdgeListClass& list, const std::vector<Dim>& want) {
  ASSERT_EQ(list.NoOfDimLines(), static_cast<int>(want.size()));
  for (std::size_t i = 0; i < want.size(); ++i) {
    const DimLineEdgeClass& d = *list.DimLineEdge(static_cast<int>(i) + 1);
    const Dim& w = want[i];
    const std::string what = "dimension " + std::to_string(i + 1) + " " + w.tag;
    EXPECT_EQ(d.LineTag().toStdString(), w.tag) << what;
    EXPECT_NEAR(d.StartPoint()->x(), w.x1, kTol) << what;
    EXPECT_NEAR(d.StartPoint()->Y(), w.y1, kTol) << what;
    EXPECT_NEAR(d.EndPoint()->x(), w.x2, kTol) << what;
    EXPECT_NEAR(d.EndPoint()->Y(), w.y2, kTol) << what;
    EXPECT_NEAR(d.txtInsPoint()->x(), w.tx, kTol) << what;
    EXPECT_NEAR(d.txtInsPoint()->Y(), w.ty, kTol) << what;
    EXPECT_EQ(d.DimensionTxt().toStdString(), w.text) << what;
    EXPECT_EQ(d.TxtAlign(), w.align) << what;
    EXPECT_EQ(d.DragEnd(), w.drag) << what;
    EXPECT_EQ(d.OppDragEnd(), w.opp) << what;
  }
}

// The four edges of a rectangle from corner (x1, y1) to corner (x2, y2).
inline void add_rectangle(std::vector<Seg>& out, double x1, double y1, double x2, double y2) {
  // The edges run round the rectangle, each starting where the last ends: along x1, then y2, then
  // x2, then back along y1.
  out.push_back({x1, y1, x1, y2});
  out.push_back({x1, y2, x2, y2});
  out.push_back({x2, y2, x2, y1});
  out.push_back({x2, y1, x1, y1});
}

}  // namespace fedrawing::testing

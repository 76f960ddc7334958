#pragma once
// The vehicle drawing's edge model: points, straight edges (lines and centre
// lines), arcs, dimension lines, and the edge list that holds the four kinds.
// Coordinates are metres in the frame of whoever fills the list.
//
// Edges own their points and hand them out as shared pointers: a builder
// shapes an edge by writing through the point it is given, and a holder of a
// point that the edge has since replaced (Initialize, CopyDataTo) keeps it.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace fedrawing {

class PointClass {
 public:
  // Back to (0, 0, 0).
  void Initialize() { x_ = Y_ = z_ = 0.0; }
  [[nodiscard]] double x() const { return x_; }
  void Setx(double v) { x_ = v; }
  [[nodiscard]] double Y() const { return Y_; }
  void SetY(double v) { Y_ = v; }
  [[nodiscard]] double z() const { return z_; }
  void Setz(double v) { z_ = v; }
  // Adds dx, dy, dz in that order; std::overflow_error when a sum of finite
  // values overflows, the coordinates before it already moved.
  void Translate(double dx, double dy, double dz);

 private:
  double x_ = 0.0;
  double Y_ = 0.0;
  double z_ = 0.0;
};

using PointRef = std::shared_ptr<PointClass>;

// A straight edge; used for lines and for centre lines.
class LineEdgeClass {
 public:
  LineEdgeClass();
  // New points at the origin (those handed out before are no longer the
  // edge's), colour 0, line type 0, width 1.
  void Initialize();
  // The target is initialised, then takes this edge's coordinates and
  // attributes into its own new points. Copying an edge into itself does nothing.
  void CopyDataTo(LineEdgeClass& target) const;
  [[nodiscard]] const PointRef& StartPoint() const { return start_; }
  [[nodiscard]] const PointRef& EndPoint() const { return end_; }
  [[nodiscard]] std::int16_t color() const { return color_; }
  void Setcolor(std::int16_t v) { color_ = v; }
  [[nodiscard]] std::int16_t LineType() const { return line_type_; }
  void SetLineType(std::int16_t v) { line_type_ = v; }
  [[nodiscard]] std::int16_t lineWidth() const { return line_width_; }
  void SetlineWidth(std::int16_t v) { line_width_ = v; }
  void Translate(double dx, double dy, double dz);

 private:
  PointRef start_;
  PointRef end_;
  std::int16_t color_ = 0;
  std::int16_t line_type_ = 0;
  std::int16_t line_width_ = 1;
};

// A circular arc. The board draws it from Centre, Radius and the two angles
// (radians, counter-clockwise from +x); the end points and Length are carried.
class ArcEdgeClass {
 public:
  ArcEdgeClass();
  void Initialize();
  // 2 when the bearings from the centre to the end points equal the stored
  // angles to 4 decimals, else 1.
  [[nodiscard]] std::int16_t ArcDirection() const;
  [[nodiscard]] const PointRef& Centre() const { return centre_; }
  [[nodiscard]] double Radius() const { return radius_; }
  void SetRadius(double v) { radius_ = v; }
  [[nodiscard]] const PointRef& StartPoint() const { return start_; }
  [[nodiscard]] const PointRef& EndPoint() const { return end_; }
  [[nodiscard]] double StartAngle() const { return start_angle_; }
  void SetStartAngle(double v) { start_angle_ = v; }
  [[nodiscard]] double EndAngle() const { return end_angle_; }
  void SetEndAngle(double v) { end_angle_ = v; }
  [[nodiscard]] double Length() const { return length_; }
  void SetLength(double v) { length_ = v; }
  // Moves the centre and both end points; radius, angles and length stay.
  void Translate(double dx, double dy, double dz);
  // Copying an arc into itself does nothing.
  void CopyDataTo(ArcEdgeClass& target) const;

 private:
  PointRef centre_;
  PointRef start_;
  PointRef end_;
  double radius_ = 0.0;
  double start_angle_ = 0.0;
  double end_angle_ = 0.0;
  double length_ = 0.0;
};

// A dimension line with its text.
class DimLineEdgeClass {
 public:
  DimLineEdgeClass();
  // New points at the origin, empty texts, TxtAlign 2, DragEnd 0, OppDragEnd 1.
  void Initialize();
  [[nodiscard]] const PointRef& StartPoint() const { return start_; }
  [[nodiscard]] const PointRef& EndPoint() const { return end_; }
  [[nodiscard]] const PointRef& txtInsPoint() const { return text_; }
  // The value the line shows ("FO", "LAx", "W", ...); empty for none.
  [[nodiscard]] const QString& LineTag() const { return tag_; }
  void SetLineTag(const QString& v) { tag_ = v; }
  [[nodiscard]] const QString& DimensionTxt() const { return text_value_; }
  void SetDimensionTxt(const QString& v) { text_value_ = v; }
  // 1 centred above the text point, 2 centred below, 3 ending at it, 4 starting at it.
  [[nodiscard]] std::int16_t TxtAlign() const { return align_; }
  void SetTxtAlign(std::int16_t v) { align_ = v; }
  // 0 not editable, 1 dragged at StartPoint, 2 at EndPoint.
  [[nodiscard]] std::int16_t DragEnd() const { return drag_end_; }
  void SetDragEnd(std::int16_t v) { drag_end_ = v; }
  // 0: the end opposite the drag end gets its end mark too; else it gets none.
  [[nodiscard]] std::int16_t OppDragEnd() const { return opp_drag_end_; }
  void SetOppDragEnd(std::int16_t v) { opp_drag_end_ = v; }
  // Moves both ends and the text point.
  void Translate(double dx, double dy, double dz);
  // Copying a line into itself does nothing.
  void CopyDataTo(DimLineEdgeClass& target) const;

 private:
  PointRef start_;
  PointRef end_;
  PointRef text_;
  QString tag_;
  QString text_value_;
  std::int16_t align_ = 2;
  std::int16_t drag_end_ = 0;
  std::int16_t opp_drag_end_ = 1;
};

// Four 1-based lists of edges: lines, arcs, centre lines, dimension lines.
// The list owns its edges; the item members hand out the edges themselves,
// and every copy between lists makes new edges with new points.
class EdgeListClass {
 public:
  // The most edges of one kind a list holds.
  static constexpr int kMaxEdgesPerKind = 32767;

  // Back to four empty lists.
  void Initialize();
  // Appends deep copies of every edge of source: lines, arcs, centre lines,
  // dimension lines, each kind in order.
  void AddEdgeList(const EdgeListClass& source);
  // target becomes an independent copy of this list. Copying a list into
  // itself does nothing.
  void CopyDataTo(EdgeListClass& target) const;
  // Appends deep copies of this list's edges after target's own. Appending a
  // list to itself doubles each kind.
  void AppendDataTo(EdgeListClass& target) const;

  [[nodiscard]] std::int16_t NoOfLines() const { return count(lines_); }
  [[nodiscard]] std::int16_t NoOfArcs() const { return count(arcs_); }
  [[nodiscard]] std::int16_t NoOfCenterLines() const { return count(center_lines_); }
  [[nodiscard]] std::int16_t NoOfDimLines() const { return count(dim_lines_); }

  // The edge at position i (1 .. count), or null outside.
  [[nodiscard]] std::shared_ptr<LineEdgeClass> LineEdge(int i) const { return item(lines_, i); }
  [[nodiscard]] std::shared_ptr<ArcEdgeClass> ArcEdge(int i) const { return item(arcs_, i); }
  [[nodiscard]] std::shared_ptr<LineEdgeClass> CenterLineEdge(int i) const { return item(center_lines_, i); }
  [[nodiscard]] std::shared_ptr<DimLineEdgeClass> DimLineEdge(int i) const { return item(dim_lines_, i); }

  // Append a new edge in its initial state; std::overflow_error, with the
  // list unchanged, when the kind already holds kMaxEdgesPerKind.
  void AddLineEdge();
  void AddArcEdge();
  void AddCenterLineEdge();
  void AddDimLineEdge();

  // Remove the edge at position i; later edges move down. Outside 1 .. count
  // nothing changes.
  void DeleteLineEdge(int i) { remove(lines_, i); }
  void DeleteArcEdge(int i) { remove(arcs_, i); }
  void DeleteCenterLineEdge(int i) { remove(center_lines_, i); }
  void DeleteDimLineEdge(int i) { remove(dim_lines_, i); }

  // Members of the list's interface that do nothing: GetBoundingBox leaves
  // its two points and the list as they are, and ClipEdges gives no list.
  void GetBoundingBox(PointClass& /*lowerLeft*/, PointClass& /*upperRight*/) const {}
  [[nodiscard]] std::shared_ptr<EdgeListClass> ClipEdges(const PointClass& /*lowerLeft*/,
                                                         const PointClass& /*upperRight*/) const {
    return nullptr;
  }

  // Moves every edge: lines, arcs, centre lines, dimension lines.
  void Translate(double dx, double dy, double dz);

 private:
  template <class T>
  static std::int16_t count(const std::vector<std::shared_ptr<T>>& v) {
    return static_cast<std::int16_t>(v.size());
  }
  template <class T>
  static std::shared_ptr<T> item(const std::vector<std::shared_ptr<T>>& v, int i) {
    if (i < 1 || i > static_cast<int>(v.size())) return nullptr;
    return v[static_cast<std::size_t>(i - 1)];
  }
  template <class T>
  static void remove(std::vector<std::shared_ptr<T>>& v, int i) {
    if (i < 1 || i > static_cast<int>(v.size())) return;
    v.erase(v.begin() + (i - 1));
  }

  std::vector<std::shared_ptr<LineEdgeClass>> lines_;
  std::vector<std::shared_ptr<ArcEdgeClass>> arcs_;
  std::vector<std::shared_ptr<LineEdgeClass>> center_lines_;
  std::vector<std::shared_ptr<DimLineEdgeClass>> dim_lines_;
};

}  // namespace fedrawing

/*
 * Defines drawing edges (lines, arcs, centre lines and dimension lines) that own their points
 * through shared pointers, and a list holding one vector per kind. Copies are deep: CopyDataTo
 * gives the target fresh points and copies the coordinates into them, and the list copies each
 * edge the same way. Adding edges checks kMaxEdgesPerKind for each kind and throws overflow_error
 * when the limit would be passed. Translation moves every point of every edge and throws when a
 * finite coordinate overflows.
 */
#include "frontend/drawing/edges.hpp"

#include <cmath>
#include <stdexcept>

#include "frontend/core/application/geometry.hpp"
#include "frontend/core/application/utilities.hpp"

namespace fedrawing {

namespace {

// Copies the values into the target's own point, so the two edges share no point object.
void copy_point(const PointClass& from, PointClass& to) {
  to.Setx(from.x());
  to.SetY(from.Y());
  to.Setz(from.z());
}

// The distance GetBearingDistance also computes is thrown away.
double bearing(const PointClass& from, const PointClass& to) {
  double distance = 0.0;
  double b = 0.0;
  fecore::GetBearingDistance({from.x(), from.Y()}, {to.x(), to.Y()}, distance, b);
  return b;
}

template <class T>
void check_room(const std::vector<std::shared_ptr<T>>& v, std::size_t adding) {
  // The sum is compared in size_t, so a full vector is refused before anything is pushed.
  if (v.size() + adding > static_cast<std::size_t>(EdgeListClass::kMaxEdgesPerKind)) {
    throw std::overflow_error("edge list full: at most 32767 edges of one kind");
  }
}

template <class T>
void append_copies(const std::vector<std::shared_ptr<T>>& from, std::vector<std::shared_ptr<T>>& to) {
  // The count is taken before the first copy, so a list appended to itself
  // doubles rather than growing without end.
  const std::size_t n = from.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto edge = std::make_shared<T>();
    from[i]->CopyDataTo(*edge);
    to.push_back(std::move(edge));
  }
}

}  // namespace

namespace {

// Adds d to v; a sum of finite values that overflows is an error, and the
// coordinates moved before it stay moved.
void add_checked(double& v, double d) {
  const double sum = v + d;
  // Only finite inputs count: a coordinate that is already infinite is moved without error.
  // Example: 1e308 + 1e308 gives inf and throws.
  if (std::isinf(sum) && std::isfinite(v) && std::isfinite(d)) {
    throw std::overflow_error("point moved out of range");
  }
  v = sum;
}

}  // namespace

void PointClass::Translate(double dx, double dy, double dz) {
  add_checked(x_, dx);
  add_checked(Y_, dy);
  add_checked(z_, dz);
}

LineEdgeClass::LineEdgeClass() { Initialize(); }

// New point objects replace the old ones, so earlier holders of those points are no longer tied to
// this edge.
void LineEdgeClass::Initialize() {
  start_ = std::make_shared<PointClass>();
  end_ = std::make_shared<PointClass>();
  color_ = 0;
  line_type_ = 0;
  line_width_ = 1;
}

void LineEdgeClass::CopyDataTo(LineEdgeClass& target) const {
  // Without this guard, Initialize would replace this edge's own points before they could be read.
  if (&target == this) return;
  target.Initialize();
  copy_point(*start_, *target.start_);
  copy_point(*end_, *target.end_);
  target.color_ = color_;
  target.line_type_ = line_type_;
  target.line_width_ = line_width_;
}

void LineEdgeClass::Translate(double dx, double dy, double dz) {
  start_->Translate(dx, dy, dz);
  end_->Translate(dx, dy, dz);
}

ArcEdgeClass::ArcEdgeClass() { Initialize(); }

void ArcEdgeClass::Initialize() {
  centre_ = std::make_shared<PointClass>();
  start_ = std::make_shared<PointClass>();
  end_ = std::make_shared<PointClass>();
  radius_ = start_angle_ = end_angle_ = length_ = 0.0;
}

// Returns 2 only when both bearings from the centre, rounded to 4 decimals, equal the stored
// angles; any mismatch gives 1.
std::int16_t ArcEdgeClass::ArcDirection() const {
  const double b1 = fecore::RoundTo(bearing(*centre_, *start_), 4);
  const double b2 = fecore::RoundTo(bearing(*centre_, *end_), 4);
  const double a1 = fecore::RoundTo(start_angle_, 4);
  const double a2 = fecore::RoundTo(end_angle_, 4);
  return (b1 == a1 && b2 == a2) ? 2 : 1;
}

void ArcEdgeClass::Translate(double dx, double dy, double dz) {
  centre_->Translate(dx, dy, dz);
  start_->Translate(dx, dy, dz);
  end_->Translate(dx, dy, dz);
}

void ArcEdgeClass::CopyDataTo(ArcEdgeClass& target) const {
  if (&target == this) return;
  target.Initialize();
  copy_point(*centre_, *target.centre_);
  copy_point(*start_, *target.start_);
  copy_point(*end_, *target.end_);
  target.radius_ = radius_;
  target.start_angle_ = start_angle_;
  target.end_angle_ = end_angle_;
  target.length_ = length_;
}

DimLineEdgeClass::DimLineEdgeClass() { Initialize(); }

// A fresh dimension line has alignment 2, DragEnd 0 and OppDragEnd 1.
void DimLineEdgeClass::Initialize() {
  start_ = std::make_shared<PointClass>();
  end_ = std::make_shared<PointClass>();
  text_ = std::make_shared<PointClass>();
  tag_.clear();
  text_value_.clear();
  align_ = 2;
  drag_end_ = 0;
  opp_drag_end_ = 1;
}

void DimLineEdgeClass::Translate(double dx, double dy, double dz) {
  start_->Translate(dx, dy, dz);
  end_->Translate(dx, dy, dz);
  text_->Translate(dx, dy, dz);
}

void DimLineEdgeClass::CopyDataTo(DimLineEdgeClass& target) const {
  if (&target == this) return;
  target.Initialize();
  copy_point(*start_, *target.start_);
  copy_point(*end_, *target.end_);
  copy_point(*text_, *target.text_);
  target.drag_end_ = drag_end_;
  target.tag_ = tag_;
  target.text_value_ = text_value_;
  target.align_ = align_;
  target.opp_drag_end_ = opp_drag_end_;
}

void EdgeListClass::Initialize() {
  lines_.clear();
  arcs_.clear();
  center_lines_.clear();
  dim_lines_.clear();
}

// Adding a list to itself doubles it, because append_copies counts before copying.
void EdgeListClass::AddEdgeList(const EdgeListClass& source) { source.AppendDataTo(*this); }

void EdgeListClass::CopyDataTo(EdgeListClass& target) const {
  if (&target == this) return;
  // Room is checked before the target is touched; the target's own edges go.
  EdgeListClass empty;
  AppendDataTo(empty);
  // The move happens only after every copy has succeeded, so a throw leaves the target untouched.
  target = std::move(empty);
}

void EdgeListClass::AppendDataTo(EdgeListClass& target) const {
  // Every kind is checked before any edge is copied, so a copy that would
  // overfill the target leaves it as it was.
  check_room(target.lines_, lines_.size());
  check_room(target.arcs_, arcs_.size());
  check_room(target.center_lines_, center_lines_.size());
  check_room(target.dim_lines_, dim_lines_.size());
  append_copies(lines_, target.lines_);
  append_copies(arcs_, target.arcs_);
  append_copies(center_lines_, target.center_lines_);
  append_copies(dim_lines_, target.dim_lines_);
}

void EdgeListClass::AddLineEdge() {
  check_room(lines_, 1);
  lines_.push_back(std::make_shared<LineEdgeClass>());
}

void EdgeListClass::AddArcEdge() {
  check_room(arcs_, 1);
  arcs_.push_back(std::make_shared<ArcEdgeClass>());
}

void EdgeListClass::AddCenterLineEdge() {
  check_room(center_lines_, 1);
  center_lines_.push_back(std::make_shared<LineEdgeClass>());
}

void EdgeListClass::AddDimLineEdge() {
  check_room(dim_lines_, 1);
  dim_lines_.push_back(std::make_shared<DimLineEdgeClass>());
}

// A throw part of the way through leaves the edges before it moved and the rest unmoved.
void EdgeListClass::Translate(double dx, double dy, double dz) {
  for (auto& e : lines_) e->Translate(dx, dy, dz);
  for (auto& e : arcs_) e->Translate(dx, dy, dz);
  for (auto& e : center_lines_) e->Translate(dx, dy, dz);
  for (auto& e : dim_lines_) e->Translate(dx, dy, dz);
}

}  // namespace fedrawing

#pragma once
// An entity held in memory: a polyline of vertices with bulges, or a line.

#include <vector>

#include "frontend/main/cad/cad_api.hpp"

namespace fecad::testing {

class FakeEntity : public Entity {
 public:
  struct Vertex {
    double x;
    double y;
    double bulge = 0.0;
  };
  static FakeEntity polyline(std::vector<Vertex> v) {
    FakeEntity e;
    e.type_ = kLwPolyline;
    e.vertices_ = std::move(v);
    return e;
  }
  static FakeEntity line(Point3 s, Point3 e) {
    FakeEntity f;
    f.type_ = kLine;
    f.start_ = s;
    f.end_ = e;
    return f;
  }
  int entity_type() const override { return type_; }
  std::vector<double> coordinates() const override {
    std::vector<double> c;
    for (const Vertex& v : vertices_) c.insert(c.end(), {v.x, v.y});
    return c;
  }
  double bulge(int vertex) const override { return vertices_.at(static_cast<std::size_t>(vertex)).bulge; }
  Point3 start_point() const override { return start_; }
  Point3 end_point() const override { return end_; }
  void set_start_point(const Point3& p) override { start_ = p; }
  void set_end_point(const Point3& p) override { end_ = p; }

 private:
  int type_ = 0;
  std::vector<Vertex> vertices_;
  Point3 start_;
  Point3 end_;
};

// Straight 10 m east, a 90 degree left arc of radius 20, straight 15 m north.
inline FakeEntity straight_arc_straight() {
  return FakeEntity::polyline({{0, 0}, {10, 0, 0.414213562373095}, {30, 20}, {30, 35}});
}

}  // namespace fecad::testing

#pragma once
// An ASCII DXF drawing held as its group-code pairs, so that what is read is
// written back byte for byte, with views of what the CAD link needs: the
// header variables, the layer table and the entities of the ENTITIES section
// (lines and 2D polylines in both their forms). Entities can be changed in
// place and the entities of another drawing merged in.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fecad {

class DxfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DxfPair {
  int code = 0;
  std::string code_text;  // the code line as read (kept for the round trip)
  std::string value;      // the value line without its line end
};

// One entity of the ENTITIES section with every pair it owns: a POLYLINE
// carries its VERTEX and SEQEND entities.
struct DxfEntity {
  std::vector<DxfPair> pairs;
  [[nodiscard]] std::string type() const { return pairs.empty() ? std::string() : pairs.front().value; }
  [[nodiscard]] std::string layer() const;
};

struct DxfVertex {
  double x = 0.0;
  double y = 0.0;
  double bulge = 0.0;
};

class DxfDrawing {
 public:
  // Reads the drawing; throws `DxfError` (naming the line) when the text is
  // not a DXF drawing of group-code pairs ending in EOF.
  static DxfDrawing parse(std::string_view text);

  [[nodiscard]] std::string bytes() const;

  // A header variable's first value ("$ACADVER" gives "AC1009").
  [[nodiscard]] std::optional<std::string> header_value(std::string_view variable) const;

  // The layers the layer table declares.
  [[nodiscard]] std::vector<std::string> layer_names() const;
  // The layers of the drawing as a CAD program reads it: those declared,
  // then those that entities name without a declaration (a drawing written
  // without a layer table), each once, in the order first named.
  [[nodiscard]] std::vector<std::string> layers_in_use() const;
  // Adds a layer entry (colour 7, continuous) unless the table has one of that name.
  void add_layer(const std::string& name);

  [[nodiscard]] const std::vector<DxfEntity>& entities() const { return entities_; }
  [[nodiscard]] std::vector<DxfEntity>& entities() { return entities_; }

  // Appends another drawing's entities at an offset and scale, with any layer
  // they name that this drawing lacks. Handles are given afresh when this
  // drawing has them, and dropped when it has none.
  void merge(const DxfDrawing& other, double dx = 0.0, double dy = 0.0, double dz = 0.0, double scale = 1.0);

 private:
  struct Section {
    std::vector<DxfPair> head;  // "0 SECTION", "2 NAME"
    std::vector<DxfPair> body;  // everything up to "0 ENDSEC"
    std::vector<DxfPair> tail;  // "0 ENDSEC"
  };
  [[nodiscard]] const Section* section(std::string_view name) const;
  Section* section(std::string_view name);
  std::string next_handle();

  std::vector<Section> sections_;
  std::vector<DxfEntity> entities_;  // the body of the ENTITIES section
  std::size_t entities_section_ = static_cast<std::size_t>(-1);
  std::vector<DxfPair> trailer_;  // "0 EOF" and anything after it
  std::string line_end_ = "\n";
};

// Views of a single entity. A 2D polyline is a LWPOLYLINE, or a POLYLINE that
// is neither 3D nor a mesh; its vertices carry their bulges.
[[nodiscard]] bool is_2d_polyline(const DxfEntity& e);
[[nodiscard]] std::vector<DxfVertex> polyline_vertices(const DxfEntity& e);
// A LINE's ends (codes 10/20/30 and 11/21/31); nothing for other entities.
struct LineEnds {
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
};
[[nodiscard]] std::optional<LineEnds> line_ends(const DxfEntity& e);
void set_line_ends(DxfEntity& e, const LineEnds& ends);

// A number as DXF files carry it: the shortest text that reads back exactly.
[[nodiscard]] std::string dxf_number(double v);

}  // namespace fecad

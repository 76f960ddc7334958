#pragma once
// An output that keeps what the primitives hand to it, with every point
// already turned and placed, so that a test can look at the drawing.

#include <string>
#include <vector>

#include "engine/output/output.hpp"

namespace engine_test {

struct Drawn {
  enum Kind { Start, Colour, Line, Arc, Piece, PieceEnd, Element, ElementEnd, Text, LabelHeading, LabelTrailer };
  Kind kind = Start;
  engine::Point a{}, b{}, centre{};
  double radius = 0;
  int direction = 0;  // of an arc; the pen of a colour
  double angle = 0;
  bool arc = false;     // an element that is an arc
  bool starts = false;  // a piece or element that begins a polyline
  std::string text;     // a text, or the label of a piece
  std::string word;
  int ink = 0;
};

class RecordingOutput final : public engine::Output {
 public:
  RecordingOutput(engine::OutputKind kind, engine::OutputHost& host) : Output(kind, host) {}

  std::vector<Drawn> drawn;

  [[nodiscard]] bool open() override { return true; }
  void close() override {}
  void label_start() override { add(Drawn::LabelHeading); }
  void label_end(engine::Point origin) override { add(Drawn::LabelTrailer).a = origin; }

  [[nodiscard]] std::vector<Drawn> of(Drawn::Kind kind) const {
    std::vector<Drawn> out;
    for (const Drawn& d : drawn)
      if (d.kind == kind) out.push_back(d);
    return out;
  }

 protected:
  void start_drawing(const engine::DrawingStart& start) override {
    site_offset_ = kind() == engine::OutputKind::Oska ? engine::Point{} : engine::Point{start.STARTX, start.STARTY};
    add(Drawn::Start);
  }
  void set_colour(int pen, int colour, int) override {
    Drawn& d = add(Drawn::Colour);
    d.direction = pen;
    d.ink = colour;
  }
  void line(engine::Point a, engine::Point b) override {
    Drawn& d = add(Drawn::Line);
    d.a = a;
    d.b = b;
  }
  void arc(engine::Point start, engine::Point end, engine::Point centre, double radius, int direction) override {
    Drawn& d = add(Drawn::Arc);
    d.a = start;
    d.b = end;
    d.centre = centre;
    d.radius = radius;
    d.direction = direction;
  }
  void text_line(const engine::TextLine& t) override {
    Drawn& d = add(Drawn::Text);
    d.a = {t.x, t.y};
    d.text = t.text;
    d.word = t.word;
    d.radius = t.height;
    d.angle = t.baseline;
  }
  void polyline_piece(engine::Point a, engine::Point b, std::string_view label, bool starts) override {
    Drawn& d = add(Drawn::Piece);
    d.a = a;
    d.b = b;
    d.text = label;
    d.starts = starts;
  }
  void polyline_end() override { add(Drawn::PieceEnd); }
  void arc_polyline_element(const ArcElement& e, bool starts) override {
    Drawn& d = add(Drawn::Element);
    d.a = e.start;
    d.b = e.end;
    d.centre = e.centre;
    d.radius = e.radius;
    d.direction = e.direction;
    d.angle = e.angle;
    d.arc = e.arc;
    d.starts = starts;
  }
  void arc_polyline_end() override { add(Drawn::ElementEnd); }

 private:
  Drawn& add(Drawn::Kind kind) {
    drawn.emplace_back();
    drawn.back().kind = kind;
    return drawn.back();
  }
};

}  // namespace engine_test

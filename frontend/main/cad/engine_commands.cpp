/*
 * Turns the engine's drawing commands, given as a script or as AutoLISP, into a DXF drawing. Both
 * forms are first cut into the answers typed at a command line, with an empty answer standing for
 * Enter. The interpreter then reads them in order, tracks the layer and colour set by -LAYER and
 * -COLOR, and writes LINE, POLYLINE, ARC, CIRCLE and TEXT entities through Writer; any other word
 * is read and dropped. Writer's text is a drawing with only an ENTITIES section, which
 * DxfDrawing::parse reads back.
 */
#include "frontend/main/cad/engine_commands.hpp"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/numbers.hpp"
#include "platform/files/paths.hpp"
#include "plotfiles/dxf_text.hpp"

namespace fecad {
namespace {

std::string trim_line(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

// A script: every line an answer, an empty line the Enter; comments skipped.
std::vector<std::string> script_tokens(std::string_view text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  // pos may reach the size, so text ending in a newline gives a last empty answer:
  // "LINE\n0,0\n1,1\n\n" gives LINE, 0,0, 1,1 and two Enters.
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    const std::string line =
        trim_line(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    // Only lines that start with ';' after trimming are dropped; blank lines stay as Enters.
    if (line.empty() || line.front() != ';') out.push_back(line);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

// AutoLISP: the quoted answers of each "(command ...)" form; the end of a
// form is an Enter when its last answer was not one already.
std::vector<std::string> lisp_tokens(std::string_view text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t at = text.find("(command", pos);
    if (at == std::string_view::npos) break;
    // 8 skips "(command". The form ends at the first ')' outside a quoted answer, because a quoted
    // answer is read whole below.
    pos = at + 8;
    bool any = false;
    while (pos < text.size() && text[pos] != ')') {
      if (text[pos] == ';') {  // a comment to the line's end
        while (pos < text.size() && text[pos] != '\n') ++pos;
        continue;
      }
      if (text[pos] != '"') {
        ++pos;
        continue;
      }
      std::string word;
      for (++pos; pos < text.size() && text[pos] != '"'; ++pos) {
        // A backslash takes the next character as it is, so \" keeps a quote inside the answer.
        if (text[pos] == '\\' && pos + 1 < text.size()) ++pos;
        word += text[pos];
      }
      ++pos;
      out.push_back(word);
      any = true;
    }
    // (command "CIRCLE" "0,0" "5") gives CIRCLE, 0,0, 5 and an Enter; a form that already ends in
    // "" gets no second one.
    if (any && !out.back().empty()) out.emplace_back();
  }
  return out;
}

std::optional<double> number(std::string_view t) {
  const std::optional<double> v = platform::read_number(t);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// Only "x,y" is a point; text without a comma, or with a part that is not a finite number, is not.
std::optional<std::pair<double, double>> point(std::string_view t) {
  const std::size_t comma = t.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<double> x = number(t.substr(0, comma));
  const std::optional<double> y = number(t.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return std::make_pair(*x, *y);
}

class Writer {
 public:
  void pair(int code, std::string value) {
    // A value is one line of the drawing file.
    for (char& c : value)
      if (c == '\n' || c == '\r') c = ' ';
    // Codes are right-aligned in three columns, as DxfDrawing writes its own new pairs.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3d", code);
    text_ += std::string(buf) + "\n" + value + "\n";
  }
  void start(const char* type, const std::string& layer, int colour) {
    pair(0, type);
    pair(8, plotfiles::dxf_layer_name(layer));
    // 256, the DXF ByLayer colour, writes no 62 pair, so the entity takes its layer's colour.
    if (colour != 256) pair(62, std::to_string(colour));
  }
  void xy(int code, double x, double y) {
    pair(code, dxf_number(x));
    // A Y code is its X code plus 10: 10 pairs with 20, and 11 with 21.
    pair(code + 10, dxf_number(y));
  }
  std::string finish() { return "  0\nSECTION\n  2\nENTITIES\n" + text_ + "  0\nENDSEC\n  0\nEOF\n"; }

 private:
  std::string text_;
};

// Radians times this give degrees; angles read in degrees are divided by it.
constexpr double kDegrees = 180.0 / std::numbers::pi;

}  // namespace

DxfDrawing drawing_from_engine_commands(std::string_view text, bool lisp) {
  const std::vector<std::string> t = lisp ? lisp_tokens(text) : script_tokens(text);
  Writer w;
  std::string layer = "0";
  int colour = 256;
  std::size_t i = 0;
  // Past the last answer next() gives an empty one, read as Enter, so a cut-off command ends
  // instead of reading beyond the answers.
  auto next = [&]() -> std::string { return i < t.size() ? t[i++] : std::string(); };
  while (i < t.size()) {
    std::string command = platform::to_upper(next());
    while (!command.empty() && (command.front() == '.' || command.front() == '_')) command.erase(0, 1);
    if (command == "-LAYER") {
      // Options are read until an Enter; M and S take the next answer, as typed, as the layer for
      // what follows, while other options' values are read as options.
      for (std::string option = platform::to_upper(next()); !option.empty(); option = platform::to_upper(next()))
        if (option == "M" || option == "S") layer = next();
    } else if (command == "-COLOR" || command == "-COLOUR") {
      const std::optional<double> c = number(next());
      // A value outside 0..256, or one that is not a number, gives 256; a fraction is cut, so 7.5
      // gives 7.
      colour = c && *c >= 0 && *c <= 256 ? static_cast<int>(*c) : 256;
    } else if (command == "LINE") {
      std::optional<std::pair<double, double>> from = point(next());
      // Each pair of consecutive points is one LINE: 0,0, 10,0, 10,5 and an Enter give two lines.
      // The word that ends the chain is used up.
      for (std::optional<std::pair<double, double>> to = point(next()); from && to; from = to, to = point(next())) {
        w.start("LINE", layer, colour);
        w.xy(10, from->first, from->second);
        w.xy(11, to->first, to->second);
      }
    } else if (command == "PLINE") {
      struct Vertex {
        double x, y, bulge;
      };
      std::vector<Vertex> v;
      if (const auto p = point(next())) v.push_back({p->first, p->second, 0.0});
      bool arcs = false;
      // A PLINE needs a start point; an Enter ends it, and so does any word that does not fit the
      // current mode, which is used up.
      while (!v.empty() && i < t.size()) {
        const std::string word = platform::to_upper(next());
        if (word.empty()) break;
        if (word == "A") {
          arcs = true;
        } else if (word == "L") {
          arcs = false;
        } else if (arcs && word == "CE") {
          const auto c = point(next());
          const std::string a_word = platform::to_upper(next());
          const auto angle = a_word == "A" ? number(next()) : std::nullopt;
          if (!c || !angle) break;
          // With last vertex 10,0, CE 0,0 and A 90: radius 10, the next vertex at about 0,10, and
          // a bulge of tan(22.5°), about 0.414, on the last vertex.
          const double r = std::hypot(v.back().x - c->first, v.back().y - c->second);
          const double a = std::atan2(v.back().y - c->second, v.back().x - c->first) + *angle / kDegrees;
          v.back().bulge = std::tan(*angle / kDegrees / 4.0);
          v.push_back({c->first + r * std::cos(a), c->second + r * std::sin(a), 0.0});
        } else if (const auto p = point(word); p && !arcs) {
          v.push_back({p->first, p->second, 0.0});
        } else {
          break;
        }
      }
      // Fewer than two vertices draw nothing. The POLYLINE's 66 flag says vertices follow, and its
      // 10/20 is the dummy point at 0,0.
      if (v.size() >= 2) {
        w.start("POLYLINE", layer, colour);
        w.pair(66, "1");
        w.xy(10, 0.0, 0.0);
        for (const Vertex& p : v) {
          w.start("VERTEX", layer, colour);
          w.xy(10, p.x, p.y);
          if (p.bulge != 0.0) w.pair(42, dxf_number(p.bulge));
        }
        w.start("SEQEND", layer, colour);
      }
    } else if (command == "ARC") {
      // ARC start CE centre A angle: a keyword that is missing leaves its
      // word unread and its value empty, which reads as no value.
      const auto s = point(next());
      const std::string centre = platform::to_upper(next()) == "CE" ? next() : std::string();
      const std::string turned = platform::to_upper(next()) == "A" ? next() : std::string();
      const auto c = point(centre);
      const auto angle = number(turned);
      if (s && c && angle) {
        const double start = std::atan2(s->second - c->second, s->first - c->first) * kDegrees;
        w.start("ARC", layer, colour);
        w.xy(10, c->first, c->second);
        w.pair(40, dxf_number(std::hypot(s->first - c->first, s->second - c->second)));
        // DXF arcs run counterclockwise from 50 to 51, so a negative turn swaps the ends: start
        // 10,0 about 0,0 with A -90 gives 50 = -90 and 51 = 0.
        w.pair(50, dxf_number(*angle >= 0 ? start : start + *angle));
        w.pair(51, dxf_number(*angle >= 0 ? start + *angle : start));
      }
    } else if (command == "CIRCLE") {
      const auto c = point(next());
      const auto r = number(next());
      if (c && r) {
        w.start("CIRCLE", layer, colour);
        w.xy(10, c->first, c->second);
        w.pair(40, dxf_number(*r));
      }
    } else if (command == "TEXT") {
      const auto p = point(next());
      const auto h = number(next());
      next();  // the rotation, given as a point along the text
      const std::string words = next();
      if (p && h) {
        w.start("TEXT", layer, colour);
        w.xy(10, p->first, p->second);
        w.pair(40, dxf_number(*h));
        w.pair(1, plotfiles::dxf_text(words));
      }
    }
  }
  // Writer keeps each value on one line, so parse() reads the pairs in step and splits each
  // POLYLINE with its vertices into one entity.
  return DxfDrawing::parse(w.finish());
}

}  // namespace fecad

/*
 * Reads an ASCII DXF text into group-code pairs grouped into sections, keeping each code line as
 * read, each value line untrimmed and the drawing's line end, so that bytes() can rebuild the text
 * from the pairs. The first ENTITIES section is held apart as entities, each a top-level entity
 * with its sub-entities, and bytes() writes them in that section's place, so changes through
 * entities(), merge() and add_layer() show in the output. Handles for new objects come from the
 * $HANDSEED header variable, which next_handle advances. Free functions read and rewrite single
 * LINE and polyline entities.
 */
#include "frontend/main/cad/dxf_drawing.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

#include "platform/text/numbers.hpp"

namespace fecad {
namespace {

// Trailing carriage returns go too, so a value from a drawing with stray CRs still compares equal;
// the stored pair keeps them.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A group code is a non-negative integer filling the whole trimmed line of at most six characters:
// "  0" gives 0, while " 10a", "-1" or an empty line give nothing, which parse() reports as not a
// DXF drawing.
std::optional<int> read_code(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || t.size() > 6) return std::nullopt;
  int code = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), code);
  if (ec != std::errc() || end != t.data() + t.size() || code < 0) return std::nullopt;
  return code;
}

std::optional<double> read_number(std::string_view text) { return platform::read_number(trim(text)); }

// A missing or unreadable number counts as 0, so a damaged coordinate or flag reads as zero rather
// than failing.
double number_or_zero(std::string_view text) { return read_number(text).value_or(0.0); }

// New pairs get their code right-aligned in three columns: 8 becomes "  8", and 330 stays "330".
DxfPair make_pair(int code, std::string value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d", code);
  return DxfPair{code, buf, std::move(value)};
}

// Codes compare exactly and values trimmed, so a value line "SECTION " still matches "SECTION".
bool is(const DxfPair& p, int code, std::string_view value) { return p.code == code && trim(p.value) == value; }

// Splits a section body of entities at each code 0; an entity that is followed
// by sub-entities (a POLYLINE's vertices, an INSERT's attributes) keeps them
// up to and with their SEQEND.
std::vector<DxfEntity> split_entities(const std::vector<DxfPair>& body) {
  std::vector<DxfEntity> out;
  // Set by a POLYLINE, or by an INSERT whose code 66 is 1, and cleared by SEQEND; while it is set,
  // code-0 pairs (VERTEX, SEQEND and the like) stay in the current entity.
  bool open_sequence = false;
  for (const DxfPair& p : body) {
    // The SEQEND pair is taken into the open entity before the flag drops further down, so only
    // the code 0 after it starts a new entity.
    if (p.code == 0 && !(open_sequence && !out.empty())) {
      out.emplace_back();
    } else if (out.empty()) {
      out.emplace_back();  // pairs before the first entity stay in front
    }
    out.back().pairs.push_back(p);
    if (p.code == 0) {
      const std::string_view type = trim(p.value);
      if (type == "POLYLINE") open_sequence = true;
      if (type == "SEQEND") open_sequence = false;
    } else if (p.code == 66 && out.back().pairs.size() > 1 && trim(out.back().pairs.front().value) == "INSERT") {
      open_sequence = number_or_zero(p.value) == 1.0;
    }
  }
  return out;
}

// The X, Y and Z coordinate groups, 10-18, 20-28 and 30-38; merge() offsets each by dx, dy or dz.
bool is_point_code(int code) { return (code >= 10 && code <= 18) || (code >= 20 && code <= 28) || (code >= 30 && code <= 38); }

}  // namespace

// The first code 8 wins, which for a POLYLINE is its own before any vertex's; an entity with no
// layer pair is on layer "0".
std::string DxfEntity::layer() const {
  for (const DxfPair& p : pairs)
    if (p.code == 8) return std::string(trim(p.value));
  return "0";
}

// std::to_chars without a format gives the shortest text that reads back to v; ".0" is added when
// it looks like an integer, so 3 becomes "3.0" while 0.25 and 1e+20 stay as they are.
std::string dxf_number(double v) {
  char buf[40];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, ec == std::errc() ? end : buf);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

DxfDrawing DxfDrawing::parse(std::string_view text) {
  DxfDrawing d;
  // The first line says how the drawing's lines end, and the drawing is
  // written back so. A carriage return is part of the line end only in a
  // drawing whose lines end in CR LF; elsewhere it stays in the line, so that
  // a line with stray carriage returns reads back as it was.
  if (const std::size_t first = text.find('\n'); first != std::string_view::npos && first > 0 && text[first - 1] == '\r')
    d.line_end_ = "\r\n";
  // In a drawing with LF line ends a trailing CR stays in the value and is written back; trim()
  // still ignores it when values are compared.
  const bool crlf = d.line_end_ == "\r\n";
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  // A final newline ends the split without an empty last line, because pos then equals the text's
  // size.
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (crlf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }

  std::vector<DxfPair> pairs;
  // Lines are taken in twos, code then value; an odd last line makes no pair. The error counts
  // lines from 1.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::optional<int> code = read_code(lines[i]);
    if (!code) throw DxfError("Not a DXF drawing: line " + std::to_string(i + 1) + " is not a group code");
    pairs.push_back(DxfPair{*code, std::string(lines[i]), std::string(lines[i + 1])});
  }

  // Between sections a pair is either a 999 comment or must open a section; once "0 EOF" is met,
  // it and every pair after it go to trailer_ unparsed.
  bool ended = false;
  for (std::size_t i = 0; i < pairs.size();) {
    if (ended) {
      d.trailer_.push_back(pairs[i++]);
      continue;
    }
    // i is not advanced, so the EOF pair itself is the first one the ended branch moves into
    // trailer_.
    if (is(pairs[i], 0, "EOF")) {
      ended = true;
      continue;
    }
    if (pairs[i].code == 999) {  // a comment between sections
      // Kept as a section with no head or tail, so section() never finds it by name and bytes()
      // writes just the comment.
      d.sections_.push_back(Section{{}, {pairs[i]}, {}});
      ++i;
      continue;
    }
    if (!is(pairs[i], 0, "SECTION") || i + 1 >= pairs.size() || pairs[i + 1].code != 2)
      throw DxfError("Not a DXF drawing: a section was expected at pair " + std::to_string(i + 1));
    Section s;
    s.head = {pairs[i], pairs[i + 1]};
    i += 2;
    // A SECTION or an EOF before ENDSEC means the section was never closed, so it is an error
    // rather than a body pair.
    while (i < pairs.size() && !is(pairs[i], 0, "ENDSEC")) {
      if (is(pairs[i], 0, "EOF") || is(pairs[i], 0, "SECTION"))
        throw DxfError("Damaged DXF drawing: section " + std::string(trim(s.head[1].value)) + " has no end");
      s.body.push_back(pairs[i++]);
    }
    if (i >= pairs.size())
      throw DxfError("Damaged DXF drawing: section " + std::string(trim(s.head[1].value)) + " has no end");
    s.tail = {pairs[i++]};
    // Only the first ENTITIES section is split; its body is emptied so that bytes() writes
    // entities_ in its place and nothing twice. Later ENTITIES sections stay raw.
    if (trim(s.head[1].value) == "ENTITIES" && d.entities_section_ == static_cast<std::size_t>(-1)) {
      d.entities_section_ = d.sections_.size();
      d.entities_ = split_entities(s.body);
      s.body.clear();
    }
    d.sections_.push_back(std::move(s));
  }
  if (!ended) throw DxfError("Damaged DXF drawing: it has no EOF");
  // A drawing without ENTITIES gets an empty one after its last section, so entities() and merge()
  // always have somewhere to write; bytes() writes this added section too.
  if (d.entities_section_ == static_cast<std::size_t>(-1)) {
    d.entities_section_ = d.sections_.size();
    d.sections_.push_back(Section{{make_pair(0, "SECTION"), make_pair(2, "ENTITIES")}, {}, {make_pair(0, "ENDSEC")}});
  }
  return d;
}

std::string DxfDrawing::bytes() const {
  std::string out;
  auto put = [&](const DxfPair& p) {
    out += p.code_text;
    out += line_end_;
    out += p.value;
    out += line_end_;
  };
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const Section& s = sections_[i];
    for (const DxfPair& p : s.head) put(p);
    // The ENTITIES section's own body is empty; its content comes from entities_, in order, with
    // any edits and merged entities.
    if (i == entities_section_) {
      for (const DxfEntity& e : entities_)
        for (const DxfPair& p : e.pairs) put(p);
    } else {
      for (const DxfPair& p : s.body) put(p);
    }
    for (const DxfPair& p : s.tail) put(p);
  }
  for (const DxfPair& p : trailer_) put(p);
  return out;
}

const DxfDrawing::Section* DxfDrawing::section(std::string_view name) const {
  for (const Section& s : sections_)
    if (s.head.size() == 2 && trim(s.head[1].value) == name) return &s;
  return nullptr;
}

DxfDrawing::Section* DxfDrawing::section(std::string_view name) {
  // Shares the const lookup; the cast only takes back the const that this non-const call started
  // with.
  return const_cast<Section*>(static_cast<const DxfDrawing&>(*this).section(name));
}

std::optional<std::string> DxfDrawing::header_value(std::string_view variable) const {
  const Section* h = section("HEADER");
  if (!h) return std::nullopt;
  // The value is the pair right after the first code-9 pair naming the variable, whatever that
  // pair's code.
  for (std::size_t i = 0; i + 1 < h->body.size(); ++i)
    if (h->body[i].code == 9 && trim(h->body[i].value) == variable) return std::string(trim(h->body[i + 1].value));
  return std::nullopt;
}

std::vector<std::string> DxfDrawing::layer_names() const {
  std::vector<std::string> names;
  const Section* t = section("TABLES");
  if (!t) return names;
  bool in_layers = false;
  bool in_entry = false;
  for (std::size_t i = 0; i < t->body.size(); ++i) {
    const DxfPair& p = t->body[i];
    // in_layers holds from a "0 TABLE" whose next pair is "2 LAYER" up to its ENDTAB.
    if (is(p, 0, "TABLE")) in_layers = i + 1 < t->body.size() && is(t->body[i + 1], 2, "LAYER");
    if (is(p, 0, "ENDTAB")) in_layers = false;
    // The table's own "2 LAYER" is not taken as a name: its code-0 pair is TABLE, which leaves
    // in_entry false.
    if (p.code == 0) in_entry = in_layers && trim(p.value) == "LAYER";
    // Each code 2 inside a LAYER entry is taken, so a table with entries A and B gives {"A", "B"}.
    if (in_entry && p.code == 2) names.emplace_back(trim(p.value));
  }
  return names;
}

std::vector<std::string> DxfDrawing::layers_in_use() const {
  std::vector<std::string> names = layer_names();
  for (const DxfEntity& e : entities_) {
    const std::string layer = e.layer();
    // Entities without a code 8 report "0", so "0" joins the list unless it is declared; a blank
    // layer value is not added.
    if (!layer.empty() && std::find(names.begin(), names.end(), layer) == names.end()) names.push_back(layer);
  }
  return names;
}

void DxfDrawing::add_layer(const std::string& name) {
  for (const std::string& n : layer_names())
    if (n == name) return;
  Section* t = section("TABLES");
  // With no TABLES section, one holding an empty LAYER table goes right after the last HEADER
  // section, or first when there is none; entities_section_ moves up when it is at or after the
  // insert, so bytes() still finds the entities' section.
  if (!t) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i)
      if (sections_[i].head.size() == 2 && trim(sections_[i].head[1].value) == "HEADER") at = i + 1;
    sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(at),
                     Section{{make_pair(0, "SECTION"), make_pair(2, "TABLES")},
                             {make_pair(0, "TABLE"), make_pair(2, "LAYER"), make_pair(70, "0"), make_pair(0, "ENDTAB")},
                             {make_pair(0, "ENDSEC")}});
    if (entities_section_ >= at) ++entities_section_;
    t = &sections_[at];
  }
  std::vector<DxfPair>& body = t->body;
  std::size_t table = body.size();
  for (std::size_t i = 0; i + 1 < body.size(); ++i)
    if (is(body[i], 0, "TABLE") && is(body[i + 1], 2, "LAYER")) table = i;
  if (table == body.size()) {
    body.insert(body.begin(), {make_pair(0, "TABLE"), make_pair(2, "LAYER"), make_pair(70, "0"), make_pair(0, "ENDTAB")});
    table = 0;
  }
  std::size_t endtab = table;
  while (endtab < body.size() && !is(body[endtab], 0, "ENDTAB")) ++endtab;
  // The table's entry count stands before its first entry.
  for (std::size_t i = table + 2; i < endtab && body[i].code != 0; ++i) {
    if (body[i].code == 70) {
      // Only the first 70 before the first entry or ENDTAB is raised: "3" becomes "4", and an
      // unreadable count becomes "1".
      body[i].value = std::to_string(static_cast<long long>(number_or_zero(body[i].value)) + 1);
      break;
    }
  }
  std::vector<DxfPair> entry{make_pair(0, "LAYER")};
  // Only a drawing with $HANDSEED gets the handle, owner and subclass markers; one without handles
  // keeps the short entry.
  if (header_value("$HANDSEED")) {
    entry.push_back(make_pair(5, next_handle()));
    // The table's own handle, among the pairs before its first entry, owns the entry.
    for (std::size_t i = table + 1; i < endtab && body[i].code != 0; ++i)
      if (body[i].code == 5) entry.push_back(make_pair(330, std::string(trim(body[i].value))));
    entry.push_back(make_pair(100, "AcDbSymbolTableRecord"));
    entry.push_back(make_pair(100, "AcDbLayerTableRecord"));
  }
  entry.push_back(make_pair(2, name));
  entry.push_back(make_pair(70, "0"));
  entry.push_back(make_pair(62, "7"));
  entry.push_back(make_pair(6, "CONTINUOUS"));
  // Inserted before ENDTAB, so the new layer becomes the table's last entry.
  body.insert(body.begin() + static_cast<std::ptrdiff_t>(endtab), entry.begin(), entry.end());
}

// $HANDSEED, read as hex, is the handle given out, and the header keeps the next one: seed "2A"
// returns "2A" and leaves "2B". A zero or unreadable seed starts at 1; with no $HANDSEED the
// result is empty.
std::string DxfDrawing::next_handle() {
  Section* h = section("HEADER");
  for (std::size_t i = 0; h && i + 1 < h->body.size(); ++i) {
    if (h->body[i].code == 9 && trim(h->body[i].value) == "$HANDSEED") {
      const std::string_view seed = trim(h->body[i + 1].value);
      unsigned long long v = 0;
      std::from_chars(seed.data(), seed.data() + seed.size(), v, 16);
      if (v == 0) v = 1;
      char buf[24];
      std::snprintf(buf, sizeof buf, "%llX", v);
      std::string handle = buf;
      std::snprintf(buf, sizeof buf, "%llX", v + 1);
      h->body[i + 1].value = buf;
      return handle;
    }
  }
  return {};
}

void DxfDrawing::merge(const DxfDrawing& other, double dx, double dy, double dz, double scale) {
  const bool handles = header_value("$HANDSEED").has_value();
  std::string model_space;
  if (handles) {
    // The owner of model-space entities: the *Model_Space block record.
    if (const Section* t = section("TABLES")) {
      std::string last_handle;
      // A record's code 5 comes before its code 2; clearing at each code 0 keeps one object's
      // handle from passing to the next.
      for (const DxfPair& p : t->body) {
        if (p.code == 0) last_handle.clear();
        if (p.code == 5) last_handle = std::string(trim(p.value));
        if (p.code == 2 && trim(p.value) == "*Model_Space") model_space = last_handle;
      }
    }
  }
  std::set<std::string> layers;
  for (const DxfEntity& e : other.entities()) {
    // The chunk of pairs in front of the first entity does not start with code 0 and is not
    // copied.
    if (e.pairs.empty() || e.pairs.front().code != 0) continue;
    DxfEntity copy;
    std::string parent;
    for (const DxfPair& p : e.pairs) {
      // The other drawing's handles and owner references mean nothing in this one; new ones are
      // made below when this drawing has handles.
      if (p.code == 5 || p.code == 330) continue;
      DxfPair q = p;
      // With scale 2 and dx 5, "10 / 1.5" becomes "8.0"; a code 40 is only scaled. Values that do
      // not read as numbers are copied unchanged.
      if (scale != 1.0 || dx != 0.0 || dy != 0.0 || dz != 0.0) {
        if (is_point_code(q.code)) {
          const double off = q.code < 20 ? dx : q.code < 30 ? dy : dz;
          if (const auto v = read_number(q.value)) q.value = dxf_number(*v * scale + off);
        } else if (q.code == 40 && scale != 1.0) {
          if (const auto v = read_number(q.value)) q.value = dxf_number(*v * scale);
        }
      }
      copy.pairs.push_back(std::move(q));
      // Each code-0 pair, the entity's and each sub-entity's, gets a fresh handle right after it;
      // the first is owned by model space, the rest by the first one's handle.
      if (p.code == 0 && handles) {
        const std::string handle = next_handle();
        copy.pairs.push_back(make_pair(5, handle));
        const std::string& owner = parent.empty() ? model_space : parent;
        // Without a *Model_Space record the main entity gets no 330 pair.
        if (!owner.empty()) copy.pairs.push_back(make_pair(330, owner));
        if (parent.empty()) parent = handle;
      }
      if (p.code == 8) layers.insert(std::string(trim(p.value)));
    }
    entities_.push_back(std::move(copy));
  }
  // Layers are added after every entity is in, in the sorted order of the set; ones the table
  // already has are left alone.
  for (const std::string& l : layers) add_layer(l);
}

bool is_2d_polyline(const DxfEntity& e) {
  const std::string type(trim(e.type()));
  if (type == "LWPOLYLINE") return true;
  if (type != "POLYLINE") return false;
  for (const DxfPair& p : e.pairs) {
    // Only the POLYLINE's own pairs are read; the first code 0 after its own starts a VERTEX. Flag
    // bits 8, 16 and 64 mark the 3D and mesh forms: flags 9 gives false, flags 1 gives true, and
    // no flags gives true.
    if (p.code == 0 && &p != &e.pairs.front()) break;
    if (p.code == 70) return (static_cast<long long>(number_or_zero(p.value)) & (8 | 16 | 64)) == 0;
  }
  return true;
}

std::vector<DxfVertex> polyline_vertices(const DxfEntity& e) {
  std::vector<DxfVertex> out;
  const std::string type(trim(e.type()));
  if (type == "LWPOLYLINE") {
    for (const DxfPair& p : e.pairs) {
      // A code 10 opens each lightweight vertex; 20 and 42 fill the latest one, and any before the
      // first 10 are ignored.
      if (p.code == 10) out.push_back(DxfVertex{number_or_zero(p.value), 0.0, 0.0});
      if (!out.empty() && p.code == 20) out.back().y = number_or_zero(p.value);
      if (!out.empty() && p.code == 42) out.back().bulge = number_or_zero(p.value);
    }
  } else if (type == "POLYLINE") {
    bool in_vertex = false;
    for (const DxfPair& p : e.pairs) {
      // Only pairs inside a VERTEX count, so the POLYLINE's own dummy point and its SEQEND are
      // skipped.
      if (p.code == 0) {
        in_vertex = trim(p.value) == "VERTEX";
        if (in_vertex) out.emplace_back();
        continue;
      }
      if (!in_vertex) continue;
      if (p.code == 10) out.back().x = number_or_zero(p.value);
      if (p.code == 20) out.back().y = number_or_zero(p.value);
      if (p.code == 42) out.back().bulge = number_or_zero(p.value);
    }
  }
  return out;
}

std::optional<LineEnds> line_ends(const DxfEntity& e) {
  if (trim(e.type()) != "LINE") return std::nullopt;
  LineEnds l;
  for (const DxfPair& p : e.pairs) {
    // A missing or unreadable coordinate is 0; when a code repeats, the last one wins.
    const double v = number_or_zero(p.value);
    switch (p.code) {
      case 10: l.x1 = v; break;
      case 20: l.y1 = v; break;
      case 30: l.z1 = v; break;
      case 11: l.x2 = v; break;
      case 21: l.y2 = v; break;
      case 31: l.z2 = v; break;
      default: break;
    }
  }
  return l;
}

void set_line_ends(DxfEntity& e, const LineEnds& l) {
  const std::pair<int, double> values[] = {{10, l.x1}, {20, l.y1}, {30, l.z1}, {11, l.x2}, {21, l.y2}, {31, l.z2}};
  for (const auto& [code, v] : values) {
    auto it = std::find_if(e.pairs.begin(), e.pairs.end(), [code = code](const DxfPair& p) { return p.code == code; });
    // The first pair of each code is rewritten; a missing one is added only when non-zero, because
    // line_ends() reads a missing one as 0 anyway.
    if (it != e.pairs.end()) {
      it->value = dxf_number(v);
    } else if (v != 0.0) {
      e.pairs.push_back(make_pair(code, dxf_number(v)));
    }
  }
}

}  // namespace fecad

// An AutoLISP program: the commands of a script written as calls of
// `command`, every argument a string.

#include "engine/output/cad_output.hpp"
#include "engine/output/number_writers.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {

std::string lisp_escape(std::string_view text) {
  std::string out;
  for (const char c : REPLCH(text, '"', '\'')) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string lisp_string(std::string_view text) {
  std::string out(1, '"');
  out += lisp_escape(text);
  out += '"';
  return out;
}

std::string LispOutput::heading_base() const {
  // The file's own name without its extension, as the template's "%SUB%" takes it.
  std::string base = BASENAME(path());
  base.resize(base.size() > 4 ? base.size() - 4 : 0);
  return lisp_escape(base);
}

void LispOutput::command(std::string_view name) { put("(command " + lisp_string(name)); }

void LispOutput::word(std::string_view text) { put(lisp_string(text)); }

void LispOutput::xy(Point p) { put(WRQXY(p.x, p.y)); }

void LispOutput::number(double value) { put(WRQNUM(value)); }

void LispOutput::layer_started(const DrawingStart& /*start*/) {
  put(";");
  put("; Set up new layer.");
  put("; M option creates (if necessary) and makes current");
  put("(command \".-LAYER\" \"M\" " + lisp_string(layer()) + " \"\")");
}

void LispOutput::colour_changed() {
  put("; Set colour");
  put("(command \".-COLOR\" \"" + plotfiles::format_i(colour(), 3, 3) + "\")");
}

void LispOutput::text_answer(std::string_view text) { put(lisp_string(text) + ")"); }

}  // namespace engine

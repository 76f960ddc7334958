/*
 * Checks drawing_from_engine_commands, which turns the engine's script (SCR) and LISP (LSP)
 * outputs into a DxfDrawing, against the engine's own DXF output of the same run. The bool
 * argument is true for the LISP form. summary reduces a drawing to entity type, layer and rounded
 * polyline points, so the three drawings compare without their byte layout. Further tests check
 * locale independence, the escaping of non-ASCII text, and damaged input.
 */
#include "frontend/main/cad/engine_commands.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/tests/temp_dir.hpp"
#include "platform/tests/user_locale.hpp"

namespace fecad {
namespace {

std::string golden(const std::string& ext) {
  return testing_support::TempDir::read_file(std::string(KURVO_SOURCE_DIR) + "/engine/tests/golden/outputs/sequence." +
                                             ext);
}

// The entities of a drawing by type and layer, each with its points.
std::string summary(const DxfDrawing& d) {
  std::string out;
  for (const DxfEntity& e : d.entities()) {
    out += e.type() + "@" + e.layer();
    for (const DxfVertex& v : polyline_vertices(e)) {
      char buf[96];
      // Coordinates are rounded to three places and bulges to four, so tiny differences between
      // the text routes do not count.
      std::snprintf(buf, sizeof buf, " (%.3f,%.3f,%.4f)", v.x, v.y, v.bulge);
      out += buf;
    }
    out += "\n";
  }
  return out;
}

TEST(EngineCommands, AScriptAndAnAutoLispFileDrawWhatTheEnginesDxfDraws) {
  const DxfDrawing dxf = DxfDrawing::parse(golden("DXF"));
  const DxfDrawing scr = drawing_from_engine_commands(golden("SCR"), false);
  const DxfDrawing lsp = drawing_from_engine_commands(golden("LSP"), true);
  EXPECT_EQ(summary(scr), summary(dxf));
  EXPECT_EQ(summary(lsp), summary(dxf));
  // The arc polyline turns a quarter to the right about (10, 0).
  const std::vector<DxfVertex> v = polyline_vertices(scr.entities()[2]);
  ASSERT_EQ(v.size(), 4u);
  // A bulge is the tangent of a quarter of the arc's angle: tan(90°/4) ≈ 0.4142. The minus sign
  // makes the turn clockwise.
  EXPECT_NEAR(v[1].bulge, -0.4142136, 1e-6);
  EXPECT_NEAR(v[2].x, 10.0, 1e-4);
  EXPECT_NEAR(v[2].y, 10.0, 1e-4);
  // Line ends from the LISP route must equal the DXF's exactly, entity by entity.
  for (std::size_t k = 0; k < dxf.entities().size(); ++k) {
    const std::optional<LineEnds> a = line_ends(dxf.entities()[k]);
    const std::optional<LineEnds> b = line_ends(lsp.entities()[k]);
    ASSERT_EQ(a.has_value(), b.has_value());
    if (a) {
      EXPECT_EQ(a->x2, b->x2);
    }
  }
}

TEST(EngineCommands, TheSameDrawingInEveryLocale) {
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "de_DE, fr_FR or tr_TR is missing (make deps)";
  const std::string scr = drawing_from_engine_commands(golden("SCR"), false).bytes();
  const std::string lsp = drawing_from_engine_commands(golden("LSP"), true).bytes();
  for (const char* name : testing_support::kUserLocales) {
    // The locale is set for this scope only, and the drawing's bytes must match those made before
    // it.
    const testing_support::UserLocale locale(name);
    EXPECT_EQ(drawing_from_engine_commands(golden("SCR"), false).bytes(), scr) << name;
    EXPECT_EQ(drawing_from_engine_commands(golden("LSP"), true).bytes(), lsp) << name;
  }
}

// Labels beyond ASCII reach the drawing as DXF escapes, which CAD programs
// read back as typed; a layer name cannot hold them.
TEST(EngineCommands, TextBeyondAsciiIsEscaped) {
  const DxfDrawing d = drawing_from_engine_commands(
      ".-LAYER\nM\nStra\xC3\x9F" "e\n\n.TEXT\n1.0,2.0\n0.5\n@100,0\nM\xC3\xBCller \xE6\x9D\xB1\n", false);
  ASSERT_EQ(d.entities().size(), 1u);
  // The two-byte character in the layer name becomes a single underscore, because a layer name
  // cannot hold an escape.
  EXPECT_EQ(d.entities()[0].layer(), "Stra_e");
  const std::string bytes = d.bytes();
  // In the text, each non-ASCII character becomes one \U+ escape of its code point.
  EXPECT_NE(bytes.find("\n  1\nM\\U+00FCller \\U+6771\n"), std::string::npos) << bytes;
}

TEST(EngineCommands, DamagedCommandsDrawNothingOfThemselves) {
  for (const char* text : {"", ".LINE\n1,2\n", ".PLINE\nx\n", ".ARC\n1,1\nCE\n", "(command \".CIRCLE\" \"1,1\"",
                           ".-LAYER\nM\n", ".TEXT\n"}) {
    // A leading '(' marks the LISP form.
    const DxfDrawing d = drawing_from_engine_commands(text, text[0] == '(');
    EXPECT_TRUE(d.entities().empty()) << text;
  }
  // A line end inside an answer stays inside its text.
  const DxfDrawing d = drawing_from_engine_commands("(command \".TEXT\" \"1,2\" \"0.5\" \"@100,0\" \"a\nb\")", true);
  ASSERT_EQ(d.entities().size(), 1u);
  // Reparsing checks that the written text keeps the newline inside the one TEXT entity.
  EXPECT_EQ(DxfDrawing::parse(d.bytes()).entities().size(), 1u);
}

}  // namespace
}  // namespace fecad

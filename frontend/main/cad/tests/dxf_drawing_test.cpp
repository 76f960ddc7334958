#include "frontend/main/cad/dxf_drawing.hpp"

#include <gtest/gtest.h>

#include "platform/tests/temp_dir.hpp"

namespace fecad {
namespace {

using testing_support::TempDir;

std::string fixture(const std::string& name) { return TempDir::read_file(std::string(KURVO_SOURCE_DIR) + "/" + name); }

TEST(DxfDrawing, ADrawingIsWrittenBackByteForByte) {
  for (const char* name : {"frontend/main/cad/tests/data/site.dxf", "engine/tests/golden/outputs/sequence.DXF"}) {
    const std::string text = fixture(name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(DxfDrawing::parse(text).bytes(), text) << name;
  }
  std::string crlf;
  for (char c : fixture("frontend/main/cad/tests/data/site.dxf")) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(DxfDrawing::parse(crlf).bytes(), crlf);
}

// Carriage returns that are not the drawing's line end (stray ones in a
// drawing of LF lines, doubled ones in a CR LF drawing, a last line without
// its end) are kept, and the drawing reads back the same however often it is
// saved.
TEST(DxfDrawing, StrayCarriageReturnsAreKeptThroughEverySave) {
  const std::string site = fixture("frontend/main/cad/tests/data/site.dxf");
  const std::size_t entities = site.find("ENTITIES");
  ASSERT_NE(entities, std::string::npos);
  std::string crlf;
  for (char c : site) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::size_t crlf_entities = crlf.find("ENTITIES");
  std::string lf_with_crs = site;
  lf_with_crs.insert(entities + 8, "\r\r\r");  // "ENTITIES\r\r\r\n"
  std::string crlf_with_crs = crlf;
  crlf_with_crs.insert(crlf_entities + 8, "\r\r");  // "ENTITIES\r\r\r\n"
  std::string lf_with_crlf_lines = site;
  lf_with_crlf_lines.insert(entities + 8, "\r");  // a CR LF line in a drawing of LF lines
  for (const std::string& text : {lf_with_crs, crlf_with_crs, lf_with_crlf_lines}) {
    const DxfDrawing d = DxfDrawing::parse(text);
    EXPECT_EQ(d.bytes(), text);
    EXPECT_EQ(DxfDrawing::parse(d.bytes()).bytes(), text);
    EXPECT_FALSE(d.entities().empty());
  }
}

TEST(DxfDrawing, ViewsOfTheHeaderLayersAndEntities) {
  const DxfDrawing d = DxfDrawing::parse(fixture("frontend/main/cad/tests/data/site.dxf"));
  EXPECT_EQ(d.header_value("$CLAYER"), "Road Edge");
  EXPECT_EQ(d.header_value("$ACADVER"), "AC1009");
  EXPECT_EQ(d.layer_names(), (std::vector<std::string>{"0", "Kerb", "Road Edge"}));
  ASSERT_EQ(d.entities().size(), 3u);  // the polyline keeps its vertices
  const DxfEntity& poly = d.entities()[1];
  EXPECT_TRUE(is_2d_polyline(poly));
  const std::vector<DxfVertex> v = polyline_vertices(poly);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_DOUBLE_EQ(v[1].bulge, 0.414213562373095);
  EXPECT_DOUBLE_EQ(v[3].y, 35.0);
  const std::optional<LineEnds> line = line_ends(d.entities()[2]);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->x2, 70.0);
  EXPECT_FALSE(line_ends(poly));
}

// A drawing without a layer table, which CAD programs read: its layers are
// those its entities name.
TEST(DxfDrawing, TheLayersInUseAreThoseDeclaredAndThoseTheEntitiesName) {
  const DxfDrawing declared = DxfDrawing::parse(fixture("frontend/main/cad/tests/data/site.dxf"));
  EXPECT_EQ(declared.layers_in_use(), declared.layer_names());
  const DxfDrawing bare = DxfDrawing::parse(
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nKerb\n10\n0\n20\n0\n11\n10\n21\n0\n"
      "0\nLWPOLYLINE\n8\nCentre Line\n90\n2\n10\n0\n20\n0\n10\n5\n20\n5\n"
      "0\nLINE\n8\nKerb\n10\n0\n20\n1\n11\n10\n21\n1\n0\nENDSEC\n0\nEOF\n");
  EXPECT_TRUE(bare.layer_names().empty());
  EXPECT_EQ(bare.layers_in_use(), (std::vector<std::string>{"Kerb", "Centre Line"}));
}

TEST(DxfDrawing, MergingAddsTheEntitiesAndTheirLayers) {
  DxfDrawing d = DxfDrawing::parse(fixture("frontend/main/cad/tests/data/site.dxf"));
  const DxfDrawing result = DxfDrawing::parse(fixture("engine/tests/golden/outputs/sequence.DXF"));
  d.merge(result);
  EXPECT_EQ(d.entities().size(), 3u + result.entities().size());
  EXPECT_EQ(d.layer_names().back(), "KURVO01");
  d.merge(result);
  EXPECT_EQ(d.layer_names().size(), 4u);  // a layer is added once
  // The merged drawing reads back as it was written.
  const DxfDrawing again = DxfDrawing::parse(d.bytes());
  EXPECT_EQ(again.bytes(), d.bytes());
}

TEST(DxfDrawing, DamagedTextIsRefusedWithAReason) {
  const std::string site = fixture("frontend/main/cad/tests/data/site.dxf");
  const std::string cases[] = {
      "",
      "hello\nworld\n",
      site.substr(0, site.size() / 2),                    // cut short
      "  0\nSECTION\n  2\nENTITIES\n  0\nEOF\n",           // a section without its end
      "  0\nSECTION\n",
  };
  for (const std::string& text : cases) EXPECT_THROW((void)DxfDrawing::parse(text), DxfError) << text.size();
}

}  // namespace
}  // namespace fecad

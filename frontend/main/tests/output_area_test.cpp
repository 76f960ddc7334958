// The output area shows what the program runner keeps, exactly as a control
// given the whole text at every redraw would show it, also when a cut or a
// piece falls inside a UTF-8 character or between "\r" and "\n".

#include <QPlainTextEdit>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

#include "frontend/core/application/program_runner.hpp"
#include "frontend/main/qt/output_area.hpp"
#include "platform/text/utf8_text.hpp"

namespace femain {
namespace {

// The area's document as it holds it: a line end as U+2029, every other
// character as it is.
QString document_text(const QPlainTextEdit& area) { return area.document()->toRawText(); }

// The text given whole to a control, as the area was once redrawn.
QString shown_whole(const std::string& bytes) {
  QPlainTextEdit whole;
  whole.setPlainText(QString::fromStdString(platform::utf8_from_bytes(bytes)));
  return document_text(whole);
}

std::string repeated(const std::string& line, std::size_t bytes) {
  std::string out;
  while (out.size() < bytes) out += line;
  return out;
}

TEST(OutputArea, ShowsTheTextAsTheWholeTextWouldShow) {
  const std::string utf8_e = "\xC3\xA9";          // é
  const std::string smiley = "\xF0\x9F\x98\x80";  // beyond U+FFFF: two places in the document
  const struct {
    const char* name;
    std::string before;  // in the area before the run
    std::string output;
    std::size_t piece;  // bytes a read
  } cases[] = {
      {"engine lines with LF, cut line by line", "Welcome to Zelvo Way",
       repeated(" PATH   1  VEHICLE WB-15      OFFTRACK   2.345 M  AT  12.50 M\n", 120000), 100},
      {"CRLF lines, pieces ending between CR and LF", "",
       repeated("line of ninety-eight bytes ............................................................ end\r\n", 90000),
       99},
      {"lone CRs and blank lines", "x", repeated("progress 10%\rprogress 20%\r\n\n\r\r\n", 70000), 100},
      {"UTF-8 and single-byte letters split between pieces", "",
       repeated("M\xFC" "ller " + utf8_e + "t" + utf8_e + " " + smiley + " \xE2\x82\xAC 5\r\n", 80000), 7},
      {"no line ends: 499 characters cut, inside characters too", "",
       repeated("ab" + utf8_e + smiley + "\r\n\xE9\r", 80000), 100},
      {"a CR before a cut's LF", "", std::string(499, 'a') + "\r\n" + repeated("b\r", 60000), 100},
      {"a short output under the limit", "before\n", "ab\r", 100},
  };
  for (const auto& c : cases) {
    // Painted after every batch and every cut, and at a person's pace.
    for (const int interval : {0, OutputArea::kPaintIntervalMs}) {
      SCOPED_TRACE(std::string(c.name) + ", painted every " + std::to_string(interval) + " ms");
      QPlainTextEdit area;
      OutputArea shown(area, interval);
      fecore::StringOutputText kept;
      shown.insert_at_end(c.before);
      kept.insert_at_end(c.before);
      fecore::OutputBatcher to_area(shown);
      fecore::OutputBatcher to_kept(kept);
      int reads = 0;
      for (std::size_t at = 0; at < c.output.size(); at += c.piece) {
        const std::string_view piece = std::string_view(c.output).substr(at, c.piece);
        to_area.after_read(piece);
        to_kept.after_read(piece);
        if (++reads % 97 == 0) {
          ASSERT_EQ(shown.head(shown.length()), kept.text()) << "after read " << reads;
          if (interval == 0) {
            ASSERT_EQ(document_text(area), shown_whole(kept.text())) << "after read " << reads;
          }
        }
      }
      to_area.at_end();
      to_kept.at_end();
      EXPECT_EQ(shown.head(shown.length()), kept.text());
      EXPECT_EQ(document_text(area), shown_whole(kept.text()));
      EXPECT_EQ(area.textCursor().position(), area.document()->characterCount() - 1) << "the caret at the end";
    }
  }
}

// Output that comes within the paint interval of the last paint waits for
// the next paint; when the program goes quiet it is painted then.
TEST(OutputArea, WhatCameSinceTheLastPaintIsPaintedWhenTheProgramGoesQuiet) {
  QPlainTextEdit area;
  OutputArea shown(area, 3600 * 1000);  // an hour: no second paint comes of the pace
  shown.insert_at_end("first\n");
  shown.refresh();
  ASSERT_EQ(area.toPlainText(), "first\n");
  shown.insert_at_end("last before the silence\n");
  shown.refresh();
  EXPECT_EQ(area.toPlainText(), "first\n") << "painted at a person's pace";
  shown.quiet();
  EXPECT_EQ(area.toPlainText(), "first\nlast before the silence\n");
  const int paints = shown.paints();
  shown.quiet();
  EXPECT_EQ(shown.paints(), paints) << "nothing new, nothing painted again";
  // Lines added at the end hand the document each byte once.
  EXPECT_EQ(shown.document_bytes(), std::string("first\nlast before the silence\n").size());
  EXPECT_EQ(shown.rebuilds(), 0);
}

// Clearing the area (a new start of the window) and writing again.
TEST(OutputArea, AfterEverythingIsRemovedTheAreaShowsOnlyTheNewText) {
  QPlainTextEdit area;
  OutputArea shown(area);
  shown.insert_at_end("old \xC3");
  shown.redraw();
  shown.remove_front(shown.length());
  shown.insert_at_end("\xA9new");
  shown.redraw();
  EXPECT_EQ(area.toPlainText(), QString::fromUtf8("\xC2\xA9new"));
}

}  // namespace
}  // namespace femain

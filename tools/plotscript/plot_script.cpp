// plotscript: builds an OSKA plot-file set from a text script of writer
// calls, so that tests can make sets without the engine. Not a deliverable.
//
// Script: one writer call per line. Blank lines and everything after a "#"
// outside a text are ignored. Items are separated by blanks; a text is
// written in double quotes. Integers are plain ("12", "-1"), reals any
// number ("0", "12.5", "1e3").
//
//   open ID                      open the set of plot identifier ID (PLOTKPJOB1)
//   close                        close the set: write the index, delete stale files
//   delete D A                   mark drawing D (A = 0) or its area A for deletion
//   record "TEXT"                write TEXT as it stands as one text record
//
// Every other command encodes one record and writes it; the drawing that an
// area start belongs to is the one of the last "drawing" command.
//
//   header JOB "TITLE"                         code 1 (the writer adds date and time)
//   note "TEXT"                                code 5
//   drawing D STATIONERY WIDTH HEIGHT          code 11
//   area A VALUE XSCALE YSCALE XOFF YOFF XMIN XMAX YMIN YMAX   code 21
//   window A VALUE XSCALE YSCALE XOFF YOFF XMIN XMAX YMIN YMAX code 32
//   endarea A                                  code 22
//   refpoint X Y VALUE                         code 25
//   pen CODE INK TYPE LENGTHFACTOR SYMBOLFACTOR code 31
//   line X Y X Y ...                           code 101
//   symbolline X Y SYMBOL X Y SYMBOL ...       code 111
//   arc SX SY EX EY CX CY RADIUS DIRECTION     code 201
//   curve X1 Y1 X2 Y2 XC YC SHAPE              code 211
//   bestfit BEARING1 BEARING2 FLAG X Y ...     code 221
//   parabola X1 Y1 X2 Y2 XC YC                 code 231
//   spiral BEARING1 BEARING2 R1 .. R6 I1 I2    code 241
//   textstyle V1 .. V10                        code 301 (V2 and V6 integers)
//   text X1 Y1 X2 Y2 I V1 V2 "TEXT"            code 311
//   linetext V1 V2 "TEXT"                      code 321
//   symbol X Y SYMBOL ANGLE                    code 401
//   grid V1 V2 I V3                            code 501
//   arrow V1 V2 X Y X Y ...                    code 511 (X Y the tip, then the points)
//   hatchcircle V1 V2 R1 .. R9 I1 I2           code 521
//   linevalues V1 V2 V3 X Y ...                code 1101
//   tenvalues V1 .. V10 I                      code 1201

#include "tools/plotscript/plot_script.hpp"

#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "plotfiles/plot_records.hpp"
#include "plotfiles/plotwr.hpp"
#include "tools/common/script_args.hpp"
#include "tools/common/script_items.hpp"

namespace plotscript {

using namespace plotfiles;

namespace {

using tool_scripts::Args;

int count(const std::vector<double>& v, size_t per) { return static_cast<int>(v.size() / per); }

using Encode = std::function<EncodeStatus(RecordSink&)>;

// The record of each encoding command, its arguments read from the items.
const std::map<std::string_view, std::function<Encode(Args&)>>& encoders() {
  static const std::map<std::string_view, std::function<Encode(Args&)>> table = {
      {"header", [](Args& a) { const int job = a.i(); const std::string title = a.t();
         return Encode([=](RecordSink& o) { return pl001(o, job, title); }); }},
      {"note", [](Args& a) { const std::string text = a.t();
         return Encode([=](RecordSink& o) { return pl005(o, static_cast<int>(text.size()), text); }); }},
      {"drawing", [](Args& a) { const int d = a.i(), s = a.i(), w = a.i(), h = a.i();
         return Encode([=](RecordSink& o) { return pl011(o, d, s, w, h); }); }},
      {"area", [](Args& a) { AreaValues v{a.i(), a.r(), a.r(), a.r(), a.i(), a.i(), a.r(), a.r(), a.r(), a.r()};
         return Encode([=](RecordSink& o) { return pl021(o, v); }); }},
      {"window", [](Args& a) { AreaValues v{a.i(), a.r(), a.r(), a.r(), a.i(), a.i(), a.r(), a.r(), a.r(), a.r()};
         return Encode([=](RecordSink& o) { return pl032(o, v); }); }},
      {"endarea", [](Args& a) { const int area = a.i();
         return Encode([=](RecordSink& o) { return pl022(o, area); }); }},
      {"refpoint", [](Args& a) { const auto v = a.reals<3>();
         return Encode([=](RecordSink& o) { return pl025(o, v[0], v[1], v[2]); }); }},
      {"pen", [](Args& a) { const int pen = a.i(), ink = a.i(), type = a.i(); const double lf = a.r(), sf = a.r();
         return Encode([=](RecordSink& o) { return pl031(o, pen, ink, type, lf, sf); }); }},
      {"line", [](Args& a) { const auto pts = a.rest(2);
         return Encode([=](RecordSink& o) { return pl101(o, count(pts, 2), pts); }); }},
      {"symbolline", [](Args& a) {
         const auto v = a.rest(3);
         std::vector<SymbolPoint> pts;
         for (size_t k = 0; k + 2 < v.size(); k += 3) pts.push_back({v[k], v[k + 1], static_cast<std::int32_t>(v[k + 2])});
         return Encode([=](RecordSink& o) { return pl111(o, static_cast<int>(pts.size()), pts); }); }},
      {"arc", [](Args& a) { const auto v = a.reals<7>(); const int dir = a.i();
         return Encode([=](RecordSink& o) { return pl201(o, v[0], v[1], v[2], v[3], v[4], v[5], v[6], dir); }); }},
      {"curve", [](Args& a) { const auto v = a.reals<6>(); const double shape = a.r();
         return Encode([=](RecordSink& o) { return pl211(o, v, shape); }); }},
      {"bestfit", [](Args& a) { const double b1 = a.r(), b2 = a.r(); const int flag = a.i(); const auto pts = a.rest(2);
         return Encode([=](RecordSink& o) { return pl221(o, b1, b2, flag, count(pts, 2), pts); }); }},
      {"parabola", [](Args& a) { const auto v = a.reals<6>();
         return Encode([=](RecordSink& o) { return pl231(o, v); }); }},
      {"spiral", [](Args& a) { const double b1 = a.r(), b2 = a.r(); const auto v = a.reals<6>(); const int i1 = a.i(), i2 = a.i();
         return Encode([=](RecordSink& o) { return pl241(o, b1, b2, v, i1, i2); }); }},
      {"textstyle", [](Args& a) { TextStyle s{a.r(), a.i(), a.r(), a.r(), a.r(), a.i(), a.r(), a.r(), a.r(), a.r()};
         return Encode([=](RecordSink& o) { return pl301(o, s); }); }},
      {"text", [](Args& a) { const auto v = a.reals<4>(); const int k = a.i(); const double v1 = a.r(), v2 = a.r();
         const std::string text = a.t();
         return Encode([=](RecordSink& o) {
           return pl311(o, v[0], v[1], v[2], v[3], k, v1, v2, static_cast<int>(text.size()), text); }); }},
      {"linetext", [](Args& a) { const double v1 = a.r(), v2 = a.r(); const std::string text = a.t();
         return Encode([=](RecordSink& o) { return pl321(o, v1, v2, static_cast<int>(text.size()), text); }); }},
      {"symbol", [](Args& a) { const double x = a.r(), y = a.r(); const int s = a.i(); const double angle = a.r();
         return Encode([=](RecordSink& o) { return pl401(o, x, y, s, angle); }); }},
      {"grid", [](Args& a) { const double v1 = a.r(), v2 = a.r(); const int k = a.i(); const double v3 = a.r();
         return Encode([=](RecordSink& o) { return pl501(o, v1, v2, k, v3); }); }},
      {"arrow", [](Args& a) { const auto v = a.reals<4>(); const auto pts = a.rest(2);
         return Encode([=](RecordSink& o) { return pl511(o, v[0], v[1], v[2], v[3], count(pts, 2), pts); }); }},
      {"hatchcircle", [](Args& a) { const double v1 = a.r(), v2 = a.r(); const auto v = a.reals<9>();
         const int i1 = a.i(), i2 = a.i();
         return Encode([=](RecordSink& o) { return pl521(o, v1, v2, v, i1, i2); }); }},
      {"linevalues", [](Args& a) { const auto v = a.reals<3>(); const auto pts = a.rest(2);
         return Encode([=](RecordSink& o) { return pl1101(o, count(pts, 2), pts, v); }); }},
      {"tenvalues", [](Args& a) { const auto v = a.reals<10>(); const int k = a.i();
         return Encode([=](RecordSink& o) { return pl1201(o, v, k); }); }},
  };
  return table;
}

}  // namespace

std::string run_plot_script(std::string_view script, Oskaio& io) {
  PlotWriter writer(io);
  int drawing = 0;
  int line_number = 0;
  while (!script.empty()) {
    const size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    ++line_number;
    const std::string where = "line " + std::to_string(line_number) + ": ";

    std::vector<std::string_view> item_list;
    std::string split_error;
    if (!tool_scripts::split(line, item_list, split_error)) return where + split_error;
    if (item_list.empty()) continue;
    const std::string command(item_list[0]);
    Args args(item_list);
    PlotwrStatus status = PlotwrStatus::Done;

    if (command == "open") {
      if (item_list.size() != 2) return where + "expected one plot identifier";
      status = writer.open(item_list[1]);
    } else if (command == "record") {
      const std::string text = args.t();
      if (const std::string e = args.finish(); !e.empty()) return where + e;
      status = writer.write(drawing, text);
    } else if (command == "close") {
      if (const std::string e = args.finish(); !e.empty()) return where + e;
      status = writer.close();
    } else if (command == "delete") {
      const int d = args.i(), a = args.i();
      if (const std::string e = args.finish(); !e.empty()) return where + e;
      status = writer.mark_delete(d, a);
    } else {
      const auto it = encoders().find(command);
      if (it == encoders().end()) return where + "unknown command " + command;
      const Encode encode = it->second(args);
      if (const std::string e = args.finish(); !e.empty()) return where + e;
      TextRecord record;
      if (encode(record) != EncodeStatus::Done) return where + "more points or characters than the record holds";
      if (command == "drawing") {
        const std::string_view d = item_list[1];
        (void)std::from_chars(d.data(), d.data() + d.size(), drawing);
      }
      status = writer.write(drawing, record.str());
    }
    if (status != PlotwrStatus::Done) return where + "PLOTWR status " + std::to_string(code(status));
  }
  return {};
}

}  // namespace plotscript

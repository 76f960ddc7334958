// Texts that a damaged plot-file set can carry: text defaults, text strings
// and text along lines with any sizes, fonts, angles, counts and points, in
// stroke or hardware characters on every device family: each ends, and
// nothing overruns.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>

#include "plotfiles/message_sink.hpp"
#include "plotlib/device_switch.hpp"
#include "plotlib/drawing_steps.hpp"
#include "plotlib/hatch_label.hpp"
#include "plotlib/plot_context.hpp"
#include "plotlib/recording_screen.hpp"
#include "plotlib/text_state.hpp"

namespace {

class Discard final : public plotfiles::MessageSink {
 public:
  void message(std::string_view) override {}
};

class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// The input read as numbers and characters; past its end every value is 0.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int integer() { return static_cast<std::int8_t>(byte()); }
  double real() {
    double v = 0;
    if (pos_ + sizeof v <= size_) std::memcpy(&v, data_ + pos_, sizeof v);
    pos_ += sizeof v;
    return v;
  }
  std::string text(std::size_t n) {
    std::string t;
    for (std::size_t k = 0; k < n; ++k) t += static_cast<char>(byte());
    return t;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

constexpr std::array<const char*, 11> kFamilies = {"HP", "ALPHA", "T4663", "HI", "DOGS", "DXF",
                                                   "PSCRI", "GKS", "XVIEW", "T4014", "T4016"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  Discard discard;
  plotlib::RecordingScreen screen(discard);
  plotlib::PlotContext ctx(discard, &screen);
  NullBuffer null_buffer;
  std::ostream out(&null_buffer);
  ctx.hplcom.output = &out;
  ctx.set_family(kFamilies[in.byte() % kFamilies.size()]);
  ctx.softch = in.byte() % 2;
  ctx.hplcom.window_width = in.integer() * 100;
  ctx.hplcom.window_height = in.integer() * 100;

  plotlib::AreaStart area;
  area.scale_x = in.real();
  area.scale_y = in.real();
  area.xmin = in.real();
  area.xmax = in.real();
  area.ymin = in.real();
  area.ymax = in.real();
  plotlib::start_area(ctx, area);

  const double height = in.real();
  const int font = in.integer();
  const double denominator = in.real(), numerator = in.real(), slant = in.real();
  plotlib::hptxen(ctx, height, font, denominator, numerator, slant, in.integer());

  const double x1 = in.real(), y1 = in.real(), x2 = in.real(), y2 = in.real();
  const int type = in.integer();
  const double along = in.real(), across = in.real();
  const int count = in.byte() % 100;
  plotlib::hptxst(ctx, x1, y1, x2, y2, type, along, across, count, in.text(static_cast<std::size_t>(count)));

  const double line_height = in.real(), spacing = in.real();
  const int line_count = in.integer();
  plotlib::hptxln(ctx, line_height, spacing, line_count, in.text(12));
  for (int k = 0, segments = in.byte() % 2; k < segments; ++k) {
    const double a = in.real(), b = in.real(), c = in.real(), d = in.real();
    plotlib::hpdlin(ctx, a, b, c, d);
  }
  plotlib::hptxln(ctx, 0, 0, 0, "");

  ctx.worka1.x1 = in.real();
  ctx.worka1.y1 = in.real();
  ctx.worka1.x2 = in.real();
  ctx.worka1.y2 = in.real();
  ctx.worka2.decimals = in.integer();
  ctx.worka2.char_step_x = in.real();
  ctx.worka2.char_step_y = in.real();
  const int mode = in.byte() % 4 + 1, axis = in.byte() % 2;
  const double value = in.real(), hatch_spacing = in.real();
  plotlib::hpangr(ctx, mode, axis, value, hatch_spacing, in.real(), in.real());
  return 0;
}

// Lines with every line type, length factor, scale and window that a
// damaged plot record can carry, on every device family: each ends, and
// nothing overruns.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <vector>

#include "plotfiles/message_sink.hpp"
#include "plotlib/drawing_steps.hpp"
#include "plotlib/lines.hpp"
#include "plotlib/plot_context.hpp"
#include "plotlib/recording_screen.hpp"

namespace {

class Discard final : public plotfiles::MessageSink {
 public:
  void message(std::string_view) override {}
};

class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// The input read as numbers; past its end every value is 0.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  double real() {
    double v = 0;
    if (pos_ + sizeof v <= size_) std::memcpy(&v, data_ + pos_, sizeof v);
    pos_ += sizeof v;
    return v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

constexpr std::array<const char*, 11> kFamilies = {"HP", "ALPHA", "T4663", "HI", "DOGS", "DXF",
                                                   "PSCRI", "GKS", "XVIEW", "T4014", "T4016"};
constexpr std::array<int, 40> kTypes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                        51, 52, 53, 61, 62, 63, 71, 72, 81, 82, 91, 92, 27, 28,
                                        31, 37, 38, 39, 21, 22, 0,  -1, 99, 25, 26, 1000};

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
  ctx.hplcom.dogs_line_styles = in.byte() % 2;

  plotlib::AreaStart area;
  area.scale_x = in.real();
  area.scale_y = in.real();
  area.xmin = in.real();
  area.xmax = in.real();
  area.ymin = in.real();
  area.ymax = in.real();
  plotlib::start_area(ctx, area);
  const int line_type = kTypes[in.byte() % kTypes.size()];
  const double length_factor = in.real();
  plotlib::set_line_type(ctx, line_type, length_factor, 1.0);

  // At most four segments: each may walk up to the longest pattern.
  std::vector<double> points;
  const int count = 2 + in.byte() % 4;
  for (int k = 0; k < count; ++k) {
    points.push_back(in.real());
    points.push_back(in.real());
  }
  plotlib::hpline(ctx, points);
  return 0;
}

#pragma once
// What the plotting library's fuzz targets share: the input read as numbers
// and characters, and a drawing state on one of the device families whose
// device file goes nowhere.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "plotfiles/message_sink.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/core/plot_context.hpp"
#include "plotlib/core/recording_screen.hpp"

namespace plot_fuzz {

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

inline constexpr std::array<const char*, 11> kFamilies = {"HP", "ALPHA", "T4663", "HI", "DOGS", "DXF",
                                                          "PSCRI", "GKS", "XVIEW", "T4014", "T4016"};

// Every line type a pen record can carry, sound or not.
inline constexpr std::array<int, 40> kLineTypes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                   51, 52, 53, 61, 62, 63, 71, 72, 81, 82, 91, 92, 27, 28,
                                                   31, 37, 38, 39, 21, 22, 0,  -1, 99, 25, 26, 1000};

// A drawing state whose family is the input's first byte.
struct Drawing {
  explicit Drawing(Reader& in) {
    ctx.set_device_output(&out);
    ctx.set_family(kFamilies[in.byte() % kFamilies.size()]);
  }
  // An area whose scales and window are the input's next six reals.
  void area(Reader& in) {
    plotlib::AreaStart a;
    a.scale_x = in.real();
    a.scale_y = in.real();
    a.xmin = in.real();
    a.xmax = in.real();
    a.ymin = in.real();
    a.ymax = in.real();
    plotlib::start_area(ctx, a);
  }
  // A pen record's line type and factors from the input.
  void pen(Reader& in) {
    const int line_type = kLineTypes[in.byte() % kLineTypes.size()];
    const double length_factor = in.real();
    plotlib::set_line_type(ctx, line_type, length_factor, in.real());
  }

  Discard discard;
  plotlib::RecordingScreen screen{discard};
  plotlib::PlotContext ctx{discard, &screen};
  NullBuffer null_buffer;
  std::ostream out{&null_buffer};
};

}  // namespace plot_fuzz

#include "engine/vehicle_scan.hpp"

#include "platform/record_file.hpp"

namespace engine {

namespace {
constexpr std::string_view kReadError = "GETREC: ERROR READING UNIT 11";
constexpr float kNegativeZero = -1.0E-31f;
}  // namespace

bool GETREC(platform::RecordFile& file, std::string& record, VehicleContext& ctx) {
  for (;;) {
    const platform::IoStatus st = file.read_text(record, kLibraryRecordWidth);
    if (st == platform::IoStatus::EndOfFile) return false;
    if (st == platform::IoStatus::Error) ctx.abandon(kReadError);
    if (record.find_first_not_of(' ') == std::string::npos) continue;
    if (record[0] == '*') continue;
    return true;
  }
}

void NUMLIST(std::string_view text, int& column, int last, std::span<float> values, int& count,
             int required) {
  if (required <= 0 || count >= required || static_cast<size_t>(required) > values.size()) return;
  const int end = std::min(last, static_cast<int>(text.size()));
  bool in_number = false;
  bool fraction = false;
  float sign = 1.0f;
  float scale = 10.0f;
  float value = 0.0f;
  auto finish = [&] {
    value *= sign;
    if (value == 0.0f && sign < 0.0f) value = kNegativeZero;
    values[static_cast<size_t>(count - 1)] = value;
  };
  for (int col = column; col <= end; ++col) {
    const char c = text[static_cast<size_t>(col - 1)];
    if (c >= '0' && c <= '9') {
      if (!in_number) {
        ++count;
        value = 0.0f;
        in_number = true;
      }
      const float d = static_cast<float>(c - '0');
      if (fraction) {
        value += d / scale;
        scale *= 10.0f;
      } else {
        value = 10.0f * value + d;
      }
    } else if (c == '.') {
      if (!fraction) {
        fraction = true;
        scale = 10.0f;
      }
    } else if (c == '-') {
      sign = -1.0f;
    } else if (c == '+') {
    } else if (in_number) {
      finish();
      if (count >= required) {
        column = col;
        return;
      }
      in_number = false;
      fraction = false;
      sign = 1.0f;
    }
  }
  if (in_number) finish();
  column = end;
}

}  // namespace engine

#pragma once
// The output unit of a device file as a writer sees it: whole records
// (lines) written one after another. Nothing is written while no file is
// bound.

#include <ostream>
#include <string_view>

namespace plotlib {

class DeviceLines {
 public:
  void bind(std::ostream* out) { out_ = out; }
  void put(std::string_view record) {
    if (out_ == nullptr) return;
    out_->write(record.data(), static_cast<std::streamsize>(record.size()));
    out_->put('\n');
  }

 private:
  std::ostream* out_ = nullptr;
};

}  // namespace plotlib

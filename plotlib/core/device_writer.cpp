#include "plotlib/core/device_writer.hpp"

namespace plotlib {

bool DeviceWriter::flush_output() const {
  if (out_ == nullptr) return true;
  out_->flush();
  return out_->good();
}

void DeviceWriter::put(std::string_view record) const {
  if (out_ == nullptr) return;
  out_->write(record.data(), static_cast<std::streamsize>(record.size()));
  out_->put('\n');
}

}  // namespace plotlib

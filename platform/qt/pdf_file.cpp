#include "platform/qt/pdf_file.hpp"

#include <cerrno>
#include <string_view>

#include "platform/files/file_access.hpp"

namespace platform {

bool PdfFile::open(const std::string& path, int resolution) {
  discard();
  if (!replacement_.open(path)) return false;
  bytes_.clear();
  if (!buffer_.open(QIODevice::WriteOnly)) {
    replacement_.discard();
    errno = ENOMEM;
    return false;
  }
  writer_ = std::make_unique<QPdfWriter>(&buffer_);
  writer_->setResolution(resolution);
  return true;
}

bool PdfFile::place() {
  if (!is_open()) {
    errno = EBADF;
    return false;
  }
  writer_.reset();
  buffer_.close();
  if (!write_whole(replacement_.fd(), std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())))) {
    const int err = errno;
    discard();
    errno = err;
    return false;
  }
  bytes_.clear();
  return replacement_.place();
}

void PdfFile::discard() {
  writer_.reset();
  if (buffer_.isOpen()) buffer_.close();
  bytes_.clear();
  replacement_.discard();
}

}  // namespace platform

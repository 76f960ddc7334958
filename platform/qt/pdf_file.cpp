/*
 * Renders a print's pages into an in-memory QByteArray and, on place, writes them all through the
 * Replacement's descriptor, which then takes the file's place.
 */
#include "platform/qt/pdf_file.hpp"

#include <cerrno>
#include <string_view>

#include "platform/files/file_access.hpp"

namespace platform {

FileResult PdfFile::open(const std::string& path, int resolution) {
  // Any earlier document is dropped first, so only one replacement is open at a time.
  discard();
  if (FileResult made = replacement_.open(path); !made) return made;
  path_ = path;
  bytes_.clear();
  // A buffer that fails to open is reported as ENOMEM, after the new replacement is dropped.
  if (!buffer_.open(QIODevice::WriteOnly)) {
    replacement_.discard();
    return FileResult{false, "cannot write " + path + error_reason(ENOMEM, ": "), ENOMEM};
  }
  writer_ = std::make_unique<QPdfWriter>(&buffer_);
  writer_->setResolution(resolution);
  return FileResult{true, {}, 0};
}

FileResult PdfFile::place() {
  if (!is_open()) return FileResult{false, "no print file is open" + error_reason(EBADF, ": "), EBADF};
  writer_.reset();
  buffer_.close();
  if (FileResult written =
          write_whole(replacement_.fd(), std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())), path_);
      !written) {
    discard();
    return written;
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

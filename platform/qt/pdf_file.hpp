#pragma once
// A PDF printed into a file is written as every output is: the pages are
// made in memory and, when the document is whole, written through the
// descriptor of a replacement opened when the print began (a temporary
// beside the file, or the pipe, device or stream the name opens), which then
// takes the file's place. The print system's own file writing, which opens
// the name again when the document starts, is never used.

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>

#include <memory>
#include <string>

#include "platform/files/replacement.hpp"

namespace platform {

class PdfFile {
 public:
  PdfFile() = default;
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // Opens the replacement of `path` and a writer for its pages, with the
  // resolution given (dots per inch).
  [[nodiscard]] FileResult open(const std::string& path, int resolution);
  [[nodiscard]] bool is_open() const { return writer_ != nullptr; }
  // The pages' paint device (only while open).
  [[nodiscard]] QPdfWriter& writer() { return *writer_; }

  // Writes the document, whose painter has ended, and puts it in place (or
  // says why not: the old file stays then).
  [[nodiscard]] FileResult place();
  // Drops the document; the old file stays.
  void discard();

 private:
  std::string path_;
  Replacement replacement_;
  QByteArray bytes_;
  QBuffer buffer_{&bytes_};
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace platform

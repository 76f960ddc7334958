// The record-file layer reading arbitrary bytes as text and as binary records.
#include "platform/files/record_file.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = std::filesystem::temp_directory_path().string() + "/kurvo-fuzz-record-" + std::to_string(::getpid());
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  platform::RecordFile file;
  if (file.open(path, platform::Form::Text, platform::Intent::Read)) {
    std::string rec;
    while (file.read_text(rec, 80)) {
    }
    (void)file.rewind();
    while (file.read_line(rec)) {
    }
  }
  if (file.open(path, platform::Form::Binary, platform::Intent::Read)) {
    std::vector<std::uint8_t> rec;
    while (file.read_binary(rec, 4096)) {
    }
  }
  (void)file.close();
  return 0;
}

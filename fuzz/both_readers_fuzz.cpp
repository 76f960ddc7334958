// One word, or one record of words, read by the engine's reader and by the
// front end's reader: both take the same numbers or both refuse. The first
// byte chooses how it is read (the numbers of a record, or one word of the
// start position); the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontend/core/tests/both_readers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const both_readers::Read read = (data[0] & 1) != 0 ? both_readers::Read::StartPosition : both_readers::Read::List;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // A record is read up to its width; a start-position word is one item of it.
  if (text.size() > static_cast<std::size_t>(engine::kRecordWidth)) return 0;
  if (read == both_readers::Read::StartPosition && text.find_first_of(" \t") != std::string::npos) return 0;
  const auto engine_taken = both_readers::engine_reads(text, read);
  const auto front_end_taken = both_readers::front_end_reads(text, read);
  if (!both_readers::agree(engine_taken, front_end_taken, read)) std::abort();
  return 0;
}

#pragma once
// Writing a file that holds the user's work: the new content goes to a
// temporary file in the same folder, which is renamed over the old file only
// when every byte has been written and flushed. A failure leaves the old file
// as it was and is reported, never shown as success.

#include <functional>
#include <ostream>
#include <string>

namespace platform {

struct WriteResult {
  bool ok = false;
  std::string error;  // why it failed, for the user; empty on success
  explicit operator bool() const { return ok; }
};

// Calls `produce` with a stream onto the temporary file; a stream that has
// gone bad when `produce` returns (or a flush, sync or rename that fails)
// abandons the write.
[[nodiscard]] WriteResult write_file_safely(const std::string& path,
                                            const std::function<void(std::ostream&)>& produce);

[[nodiscard]] WriteResult write_file_safely(const std::string& path, const std::string& content);

}  // namespace platform

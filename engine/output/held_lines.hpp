#pragma once
// The lines of a drawing held back until its area ends, in blocks of a
// megabyte: the memory they take follows their bytes, with no allocation
// per line and no copy of the whole as it grows. Each line is kept as its
// length and its bytes, so that whatever bytes a line holds, a line end
// among them too, it comes back as the one line it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HeldLines {
 public:
  void add(std::string_view line);
  // Each line in the order added.
  template <class Visit>
  void each(Visit visit) const {
    for (const std::string& block : blocks_) {
      const std::string_view held = block;
      for (std::size_t at = 0; at < held.size();) {
        const std::size_t length = read_length(held, at);
        visit(held.substr(at, length));
        at += length;
      }
    }
  }
  // Drops the lines and gives their memory back.
  void clear() { std::vector<std::string>().swap(blocks_); }

 private:
  // The length in front of a line: seven bits a byte, low bits first, the
  // top bit set on every byte but the last (one byte below 128).
  static std::size_t read_length(std::string_view held, std::size_t& at);

  std::vector<std::string> blocks_;
};

}  // namespace engine

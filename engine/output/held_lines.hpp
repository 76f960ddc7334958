#pragma once
// The lines of a drawing held back until its area ends, in blocks of a
// megabyte: the memory they take follows their bytes, with no allocation
// per line and no copy of the whole as it grows.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HeldLines {
 public:
  // One line, which holds no line end of its own.
  void add(std::string_view line);
  // Each line in the order added.
  template <class Visit>
  void each(Visit visit) const {
    for (const std::string& block : blocks_) {
      const std::string_view held = block;
      for (std::size_t at = 0; at < held.size();) {
        const std::size_t end = held.find('\n', at);
        visit(held.substr(at, end - at));
        at = end + 1;
      }
    }
  }
  // Drops the lines and gives their memory back.
  void clear() { std::vector<std::string>().swap(blocks_); }

 private:
  std::vector<std::string> blocks_;
};

}  // namespace engine

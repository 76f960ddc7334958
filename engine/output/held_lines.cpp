#include "engine/output/held_lines.hpp"

namespace engine {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

}  // namespace

void HeldLines::add(std::string_view line) {
  if (blocks_.empty() || blocks_.back().size() + line.size() + 1 > blocks_.back().capacity()) {
    blocks_.emplace_back();
    blocks_.back().reserve(line.size() + 1 > kBlock ? line.size() + 1 : kBlock);
  }
  blocks_.back() += line;
  blocks_.back() += '\n';
}

}  // namespace engine

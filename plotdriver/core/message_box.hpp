#pragma once
// oz_message: the one way the plot driver reports, a modal message box with
// an OK button titled "ERROR". Its logical-file service and its reader report
// through MessageBoxSink, one box per message.

#include <string_view>

#include "plotdriver/kit/kit.hpp"
#include "plotfiles/message_sink.hpp"

namespace plotdriver {

inline constexpr std::string_view kMessageTitle = "ERROR";

void oz_message(kit::Kit& kit, std::string_view text);

class MessageBoxSink final : public plotfiles::MessageSink {
 public:
  explicit MessageBoxSink(kit::Kit& kit) : kit_(kit) {}
  void message(std::string_view line) override { oz_message(kit_, line); }

 private:
  kit::Kit& kit_;
};

}  // namespace plotdriver

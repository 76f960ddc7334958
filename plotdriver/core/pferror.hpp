#pragma once
// oz_pferror: the message for a reader status that stops a run.

#include <string_view>

#include "plotdriver/core/plot_reader.hpp"
#include "plotfiles/message_sink.hpp"

namespace plotdriver {

inline constexpr std::string_view kNoDrawing = "NO DRAWING";
inline constexpr std::string_view kNoArea = "NO AREA";
inline constexpr std::string_view kFileError = "FILE ERROR";

inline void oz_pferror(plotfiles::MessageSink& messages, ReaderStatus status) {
  messages.message(status == ReaderStatus::NoSuchDrawing  ? kNoDrawing
                   : status == ReaderStatus::AreaNotUsed ? kNoArea
                                                          : kFileError);
}

}  // namespace plotdriver

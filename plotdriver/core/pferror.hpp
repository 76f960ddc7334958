#pragma once
// oz_pferror: the message for a reader status that stops a run.

#include <string>
#include <string_view>

#include "plotdriver/core/plot_reader.hpp"
#include "plotfiles/message_sink.hpp"

namespace plotdriver {

inline constexpr std::string_view kNoDrawing = "NO DRAWING";
inline constexpr std::string_view kNoArea = "NO AREA";
inline constexpr std::string_view kFileError = "FILE ERROR";

// What a reader status other than "no drawing" and "no area" means.
[[nodiscard]] constexpr std::string_view reader_failure(ReaderStatus status) {
  switch (status) {
    case ReaderStatus::SetMissing: return "THE SET IS MISSING OR ITS HEADER IS NO HEADER";
    case ReaderStatus::FileFailed: return "A FILE OF THE SET FAILED TO OPEN OR READ";
    case ReaderStatus::NoFurtherDrawing: return "THE SET ENDED BEFORE IT";
    case ReaderStatus::NoAreaOpen: return "NO AREA FILE WAS OPEN";
    default: return "THE READER WAS ASKED WRONGLY";
  }
}

// `where` names what was being read or asked for ("SET /x/KPTEST.*,
// DRAWING 1 AREA 2"), added after the message; "FILE ERROR" adds the
// reader's status and what it means.
inline void oz_pferror(plotfiles::MessageSink& messages, ReaderStatus status, std::string_view where = {}) {
  const std::string named = where.empty() ? std::string() : ": " + std::string(where);
  if (status == ReaderStatus::NoSuchDrawing || status == ReaderStatus::AreaNotUsed) {
    messages.message(std::string(status == ReaderStatus::NoSuchDrawing ? kNoDrawing : kNoArea) + named);
    return;
  }
  std::string text = std::string(kFileError) + named;
  text += " (READER STATUS " + std::to_string(code(status)) + ": " + std::string(reader_failure(status)) + ")";
  messages.message(text);
}

}  // namespace plotdriver

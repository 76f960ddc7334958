#include "platform/processes/command_line.hpp"

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/processes/interactive.hpp"

namespace platform {

namespace {

// What an option takes with it.
enum class Takes {
  Nothing,
  Next,          // the next word; as the last word it is dropped all the same
  NextIfThere,   // the next word; as the last word it is no option
};

// The option a word names, as Qt compares it: "--style" is read as "-style".
std::string_view option_of(std::string_view word) {
  if (word.starts_with("--")) word.remove_prefix(1);
  return word;
}

// One of Qt's passes over the words left by the passes before it: `takes`
// says what the option a word names takes, none when it is not one of this
// pass's; `noted` sees each option taken with its value.
using Recognise = std::function<std::optional<Takes>(std::string_view option)>;
using Noted = std::function<void(std::string_view option, const std::string& value)>;

std::vector<std::string> qt_pass(const std::vector<std::string>& words, const Recognise& takes, const Noted& noted) {
  std::vector<std::string> left;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!word.starts_with('-')) {
      left.push_back(word);
      continue;
    }
    const std::string_view option = option_of(word);
    const std::optional<Takes> what = takes(option);
    if (!what) {
      left.push_back(word);
      continue;
    }
    if (*what == Takes::Nothing) {
      noted(option, {});
    } else if (i + 1 < words.size()) {
      noted(option, words[i + 1]);
      ++i;
    } else if (*what == Takes::NextIfThere) {
      left.push_back(word);
    }
  }
  return left;
}

bool is_one_of(std::string_view option, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (option == name) return true;
  return false;
}

bool variable_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The platform Qt starts from before it reads the command line.
std::string platform_before_options() {
  if (variable_set("QT_QPA_PLATFORM")) return std::getenv("QT_QPA_PLATFORM");
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const bool wayland = variable_set("WAYLAND_DISPLAY") || (session != nullptr && std::string_view(session) == "wayland");
  return wayland ? "wayland;xcb" : "xcb";
}

// The platform of a list ("xcb;offscreen") that Qt tries first, without its options.
std::string_view first_platform(std::string_view list) {
  list = list.substr(0, list.find(';'));
  return list.substr(0, list.find(':'));
}

}  // namespace

CommandLine split_command_line(const std::vector<std::string>& words) {
  CommandLine line;
  std::string platform = platform_before_options();

  std::vector<std::string> left = qt_pass(
      words,
      [&](std::string_view o) -> std::optional<Takes> {
        if (is_one_of(o, {"-platform", "-platformpluginpath", "-platformtheme", "-qwindowgeometry", "-qwindowtitle",
                       "-qwindowicon"}))
          return Takes::Next;
        if (platform.starts_with("xcb") && is_one_of(o, {"-geometry", "-title", "-icon"})) return Takes::Next;
        return std::nullopt;
      },
      [&](std::string_view o, const std::string& value) {
        if (o == "-platform") {
          platform = value;
          line.platform = value;
        }
      });

  if (first_platform(platform) == "xcb") {
    left = qt_pass(
        left,
        [](std::string_view o) -> std::optional<Takes> {
          if (is_one_of(o, {"-display", "-name", "-visual"})) return Takes::NextIfThere;
          if (is_one_of(o, {"-nograb", "-dograb"})) return Takes::Nothing;
          return std::nullopt;
        },
        [&](std::string_view o, const std::string& value) {
          if (o == "-display") line.display = value;
        });
  }

  const Noted nothing_noted = [](std::string_view, const std::string&) {};
  left = qt_pass(
      left,
      [](std::string_view o) -> std::optional<Takes> {
        if (o.starts_with("-qmljsdebugger=")) return Takes::Nothing;
        if (o == "-qmljsdebugger") return Takes::NextIfThere;
        return std::nullopt;
      },
      nothing_noted);

  line.arguments = qt_pass(
      left,
      [](std::string_view o) -> std::optional<Takes> {
        if (o == "-plugin") return Takes::Next;
        if (is_one_of(o, {"-session", "-style", "-stylesheet"})) return Takes::NextIfThere;
        if (o.starts_with("-style=") || o.starts_with("-stylesheet=")) return Takes::Nothing;
        if (is_one_of(o, {"-reverse", "-testability", "-widgetcount"})) return Takes::Nothing;
        return std::nullopt;
      },
      nothing_noted);
  return line;
}

CommandLine take_command_line(int argc, const char* const* argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i] != nullptr ? argv[i] : "");
  CommandLine line = split_command_line(words);
  note_window_system(line.platform, line.display);
  return line;
}

}  // namespace platform

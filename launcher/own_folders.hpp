#pragma once
// The launcher's folder and the user data folder.

#include <string>

namespace launcher {

// The folder of the running program file (from /proc/self/exe).
[[nodiscard]] std::string installation_folder();
// ~/Kurvo.
[[nodiscard]] std::string default_data_folder();

}  // namespace launcher

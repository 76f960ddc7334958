#pragma once
// The front end runs once per user: a second start is refused with a message.

#include <optional>
#include <string_view>

#include "frontend/core/application/ui.hpp"
#include "platform/files/instance_lock.hpp"

namespace fecore {

inline constexpr std::string_view kAlreadyRunning = "Kurvo is already running.";
inline constexpr std::string_view kPreviousInstanceTitle = "Kurvo - Previous Instance";
inline constexpr const char* kFrontEndLockName = "kurvomnu";

// The front end's lock, to be kept for the life of the process. Nothing,
// after the message, when another instance holds it. A lock file that cannot
// be used does not stop the start: the lock is then given back unheld.
[[nodiscard]] std::optional<platform::InstanceLock> ClaimSingleInstance(MessageUi& ui);

}  // namespace fecore

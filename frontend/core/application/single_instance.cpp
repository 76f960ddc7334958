/*
 * Takes the front end's instance lock, or shows a message and returns nothing when another process
 * holds it.
 */
#include "frontend/core/application/single_instance.hpp"

namespace fecore {

std::optional<platform::InstanceLock> ClaimSingleInstance(MessageUi& ui) {
  platform::InstanceLock lock(kFrontEndLockName);
  if (lock.held_by_other()) {
    ui.message(kAlreadyRunning, kPreviousInstanceTitle, Icon::None, Buttons::Ok);
    return std::nullopt;
  }
  return lock;
}

}  // namespace fecore

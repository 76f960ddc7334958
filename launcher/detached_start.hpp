#pragma once
// Starting a program that outlives its starter: by its path, with an argument
// list, no shell, in a given folder and in a session of its own.

#include "launcher/plot_driver_start.hpp"

namespace launcher {

class DetachedStarter final : public ProgramStarter {
 public:
  StartResult start_detached(const std::string& program, const std::vector<std::string>& args,
                             const std::string& folder) override;
};

}  // namespace launcher

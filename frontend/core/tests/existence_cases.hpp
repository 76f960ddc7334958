#pragma once
// The names whose existence the front end is asked about (FileObject's
// FileExists and DoesFileExist), made in one scratch folder, with what each
// of the two says of every one. Both look a name up as the file module
// does: a link of another user that leads out of that user's own files
// reaches nothing. FileExists counts anything but a folder; DoesFileExist
// only a regular file.

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

namespace testing_support {

struct ExistenceCase {
  std::string name;
  bool file_exists;      // FileObject::FileExists
  bool does_file_exist;  // DoesFileExist
};

class ExistenceCases {
 public:
  ExistenceCases() {
    dir_.write("empty", "");
    if (::mkfifo(dir_.file("pipe").c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe");
    std::filesystem::create_symlink(dir_.file("empty"), dir_.file("own-link"));
    std::filesystem::create_symlink(dir_.file("empty"), dir_.file("their-link"));
    const bool can_give_away = give_to_nobody(dir_.file("their-link"));
    cases_ = {
        {dir_.file("empty"), true, true},
        {dir_.path(), false, false},
        {dir_.file("missing"), false, false},
        {dir_.file("pipe"), true, false},
        {dir_.file("own-link"), true, true},
    };
    // Only where the test may give the link to another user.
    if (can_give_away) cases_.push_back({dir_.file("their-link"), false, false});
  }

  [[nodiscard]] const std::vector<ExistenceCase>& cases() const { return cases_; }

 private:
  TempDir dir_;
  std::vector<ExistenceCase> cases_;
};

}  // namespace testing_support

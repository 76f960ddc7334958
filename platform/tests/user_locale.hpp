#pragma once
// The C library's locale of a user in another country, for the length of one
// test: a comma as the decimal separator (de_DE, fr_FR) and the Turkish case
// rules, under which tolower('I') is not 'i' (tr_TR). `make deps` makes them
// available.

#include <clocale>
#include <string>

namespace testing_support {

inline constexpr const char* kUserLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8"};

class UserLocale {
 public:
  explicit UserLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~UserLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  UserLocale(const UserLocale&) = delete;
  UserLocale& operator=(const UserLocale&) = delete;

  // False when the system does not have the locale (run `make deps`).
  [[nodiscard]] bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

// True when every locale of kUserLocales can be set.
inline bool user_locales_available() {
  for (const char* name : kUserLocales) {
    const UserLocale locale(name);
    if (!locale.active()) return false;
  }
  return true;
}

}  // namespace testing_support

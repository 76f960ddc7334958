// Kurvomnu started on a real X server under other countries' locales: there
// Qt takes the user's locale before the settings are written, and the
// settings files and the report must still be the same bytes as in the C
// locale (its dated first line aside).

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/tests/user_locale.hpp"
#include "tests/display/x_display.hpp"
#include "tests/e2e/installation.hpp"

namespace e2e {
namespace {

TEST(InEveryLocale, KurvomnuOnADisplayWritesTheSameSettings) {
  if (!displaytest::HaveXServer()) GTEST_SKIP() << "no X server";
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "the locales are missing (make deps)";
  Installation i(KURVO_BIN_DIR "/OSKA/oskaplot");
  // The first start's message would wait for an answer on the display.
  ASSERT_EQ(i.first_start().exit_code, 0);
  std::map<std::string, std::string> c_files;
  for (const char* name : {"C", "de_DE.UTF-8", "tr_TR.UTF-8"}) {
    SCOPED_TRACE(name);
    ::setenv("LC_ALL", name, 1);
    ::unsetenv("KURVO_NONINTERACTIVE");
    const testing_support::CapturedRun report = i.kurvomnu({"-s" + i.out("report.txt")});
    ::setenv("KURVO_NONINTERACTIVE", "1", 1);
    ::unsetenv("LC_ALL");
    ASSERT_EQ(report.exit_code, 0) << report.output;
    std::map<std::string, std::string> files;
    const std::string text = TempDir::read_file(i.out("report.txt"));
    files["settings report"] = text.substr(text.find('\n'));
    for (const char* settings : {"KPMENU.INI", "KURVO.INI", "PLPTHNAM.INI", "OSKA/PLPTHNAM.INI"})
      files[settings] = TempDir::read_file(i.install(settings));
    if (c_files.empty()) {
      c_files = files;
      continue;
    }
    for (const auto& [file, bytes] : files) EXPECT_TRUE(bytes == c_files[file]) << file << " differs from the C locale's";
  }
}

}  // namespace
}  // namespace e2e

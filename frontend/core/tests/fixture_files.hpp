#pragma once
// The sample files of the core's tests.

#include <string>

namespace testing_support {

inline const std::string kCoreFixtures = KURVO_SOURCE_DIR "/frontend/core/tests/fixtures/";

}  // namespace testing_support

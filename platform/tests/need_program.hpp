#pragma once
// For tests that check a file with an independent reader: a reader that is
// not installed skips the test, except in CI, where every reader `make deps`
// installs must be there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/tests/run_program.hpp"

#define NEED_PROGRAM(program)                                                     \
  do {                                                                            \
    if (::access(program, X_OK) != 0) {                                           \
      if (std::getenv("CI") != nullptr) FAIL() << program << " is not installed"; \
      GTEST_SKIP() << program << " is not installed (make deps)";                 \
    }                                                                             \
  } while (0)

// python3 with the ezdxf package, the DXF reader.
#define NEED_EZDXF()                                                                                  \
  do {                                                                                                \
    NEED_PROGRAM("/usr/bin/python3");                                                                 \
    if (testing_support::run_program({"/usr/bin/python3", "-c", "import ezdxf"}, "/dev/null") != 0) { \
      if (std::getenv("CI") != nullptr) FAIL() << "python3 cannot import ezdxf";                      \
      GTEST_SKIP() << "python3 cannot import ezdxf (make deps)";                                      \
    }                                                                                                 \
  } while (0)

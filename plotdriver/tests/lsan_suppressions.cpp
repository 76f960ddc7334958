// The leak checker's suppressions for a test binary that uses Qt: the file
// cmake/lsan.supp, read when the check runs at the end of the process (the
// sanitizer asks for them only then). A test's environment cannot carry
// LSAN_OPTIONS beside the sanitizer options it already sets.

#include <cstdio>

extern "C" const char* __lsan_default_suppressions() {
  static char text[8192];
  if (std::FILE* f = std::fopen(KURVO_SOURCE_DIR "/cmake/lsan.supp", "r")) {
    const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    text[n] = '\0';
    std::fclose(f);
  }
  return text;
}

#pragma once
// DriverState: the plot driver's shared blocks as one plain struct, owned by
// the program and passed by reference to every routine that reads or writes
// them. It grows with the routines that use it.

#include "plotdriver/core/plot_reader.hpp"

namespace plotdriver {

struct DriverState {
  ReaderState reader;     // the plot-file reader's set, header and index (GRCMRD)
  ReaderPosition info1;   // INFO1: the interpreter's position in the set
};

}  // namespace plotdriver

#pragma once
// A write that the system refuses is a failure the program reports, like a
// full disk, never a signal that ends it without a word and leaves its
// temporary and work files behind: a write to a pipe whose reader has gone
// (a listing piped into `head`) fails with "Broken pipe", and one past the
// limit on the size of a file (ulimit -f) with "File too large".

namespace platform {

// Every program that writes files calls this first. The two signals are
// ignored by this program only: programs it starts begin with every signal
// at its default action (spawn_program).
void ignore_write_signals();

}  // namespace platform

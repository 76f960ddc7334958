#pragma once
// The plot-file set the plot driver's tests read, as a plotscript script:
// drawing 1 area 1, drawing 3 areas 2 and 7, drawing 5 started without an
// area, drawing 100 area 10.

namespace plotdriver_testing {

inline const char* const kTestSet = R"(open PLOTKPTEST
header 7 "TEST SET"
drawing 1 0 420 297
area 1 0 1000 1000 0 0 0 420 0 297
pen 1 2 0 1 1
line 0 0 420 297
endarea 1
drawing 3 0 420 297
area 2 0 1000 1000 0 0 0 420 0 297
line 1 1 2 2
endarea 2
area 7 0 1000 1000 0 0 0 420 0 297
symbol 5 5 3 0
endarea 7
drawing 5 0 420 297
drawing 100 0 841 594
area 10 0 500 500 0 0 0 100 0 100
text 1 1 2 1 0 3 0 "A&BC&D"
endarea 10
close
)";

}  // namespace plotdriver_testing

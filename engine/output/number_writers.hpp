#pragma once
// The number lines of the script and AutoLISP outputs: fixed-width numbers
// with every blank squeezed out, so that a CAD program reads each as one item.

#include <string>
#include <string_view>

namespace engine {

// SQUEEZE: the text without its blanks, at most 132 characters.
[[nodiscard]] std::string SQUEEZE(std::string_view text);

// The value in F17.6.
[[nodiscard]] std::string WRNUM(double value);
// x in F16.5, ",", y in F16.5.
[[nodiscard]] std::string WRXY(double x, double y);
// The same between double quotes.
[[nodiscard]] std::string WRQNUM(double value);
[[nodiscard]] std::string WRQXY(double x, double y);

// REPLCH: the text with every `from` replaced by `to`.
[[nodiscard]] std::string REPLCH(std::string_view text, char from, char to);

}  // namespace engine

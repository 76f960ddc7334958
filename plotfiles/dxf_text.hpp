#pragma once
// Text in a DXF file of release 12. Such a file names no code page, so a CAD
// program takes every byte beyond ASCII as a character of its own code page
// ("Müller" comes back as "MÃ¼ller"). A UTF-8 character beyond ASCII is
// written as the escape "\U+XXXX" (four upper-case hex digits), which CAD
// programs and ezdxf read back as the character typed.

#include <string>
#include <string_view>

namespace plotfiles {

// A text value (group 1): every UTF-8 character beyond ASCII as "\U+XXXX"; a
// character beyond U+FFFF, which the escape cannot name, as "?". Bytes that
// are not UTF-8 (text in a single-byte code page) stay as they are. What a
// CAD program would take for a code is written so that it reads back as
// typed: a backslash before "U+" as "\U+005C", and each percent sign of two
// or more in a row ("%%p" is the code of "±") as "%%%", the code of one.
[[nodiscard]] std::string dxf_text(std::string_view text);

// A layer name (group 8): names cannot hold the escape, so every character
// beyond ASCII becomes "_" (a byte that is not UTF-8 too).
[[nodiscard]] std::string dxf_layer_name(std::string_view name);

}  // namespace plotfiles

#pragma once
// Texts from outside the program (a file's contents, a path, an argument) shown in
// a message: a control character in them must not reach a terminal or a message
// box as itself, where it could recolour, move or reorder what the user reads.

#include <string>
#include <string_view>

namespace ostrel {

// The text with every control character shown as an escape: U+0000-U+001F,
// U+007F-U+009F and the bidirectional controls U+202A-U+202E and U+2066-U+2069 as
// \u001B (four upper-case hexadecimal digits), and a byte that is not part of
// well-formed UTF-8 as \xFF. Everything else stays as it is.
std::string EscapeControls(std::string_view text);

}  // namespace ostrel

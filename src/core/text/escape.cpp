/*
 * Walks the text from the front, one UTF-8 sequence at a time. Decode measures the sequence and
 * yields its code point, which decides between copying the bytes unchanged and writing an escape.
 * Where decoding fails, a single byte is escaped, so each pass consumes something and the loop
 * ends.
 */
#include "text/escape.hpp"

#include <cstdint>

namespace ostrel {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsControl(std::uint32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// The length of the well-formed UTF-8 sequence at the start of text and its code
// point, or 0 when it is not one (overlong forms, surrogates and values past
// U+10FFFF included).
std::size_t Decode(std::string_view text, std::uint32_t& c) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  std::size_t length = 0;
  std::uint32_t low = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, c = b0 & 0x1F, low = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, c = b0 & 0x0F, low = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, c = b0 & 0x07, low = 0x10000;
  else return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // E0 80 80 gives 0, below low's 0x800, so this overlong form is refused.
  if (c < low || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::uint32_t c = 0;
    const std::size_t length = Decode(text, c);
    if (length == 0) {
      const auto b = static_cast<unsigned char>(text[0]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
      // Dropping one byte lets decoding resume at the next: C3 41 becomes \xC3 followed by A.
      text.remove_prefix(1);
      continue;
    }
    if (IsControl(c)) {
      out += "\\u";
      // Four digits suffice, as IsControl accepts nothing above U+2069; 0x1B yields 0, 0, 1, B.
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace ostrel

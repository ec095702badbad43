/*
 * Carries a whole parameter file inside a link, as base64url text after "#p=". SetupLink formats
 * and encodes the set; ReadSetupLink finds the fragment, bounds its length, decodes it and passes
 * the bytes to ParseParameterFile. A link therefore meets the same checks as a file, and its
 * messages appear under SetupLinkName.
 */
#include "io/setup_link.hpp"

#include <array>
#include <cstdint>

#include "text/translate.hpp"

namespace ostrel::io {
namespace {

// A character's position is its six-bit value. The last two are "-" and "_", which need no
// escaping in a link.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kFragment = "#p=";

// Each character's six bits; -1 outside the alphabet.
constexpr std::array<int, 256> Sextets() {
  std::array<int, 256> table{};
  for (int& value : table) value = -1;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}
constexpr std::array<int, 256> kSextets = Sextets();

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
  std::string text;
  // Rounds up to whole groups of four, which is at least what the text needs: 4 bytes reserve 8
  // characters and use 6.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The casts through unsigned char keep bytes above 127 from being sign-extended over their
    // neighbours. "Man" becomes "TWFu".
    const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(group >> shift) & 63];
  }
  // One or two bytes left: two or three characters, no padding.
  if (const std::size_t left = bytes.size() - i; left > 0) {
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left == 2) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    if (left == 2) text += kAlphabet[(group >> 6) & 63];
  }
  return text;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
  // One character beyond whole groups holds six bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const int sextet = kSextets[static_cast<unsigned char>(c)];
    if (sextet < 0) return std::nullopt;
    // Old bits run off the top of the unsigned value harmlessly; only the lowest count bits still
    // matter. "TWE" has 18 bits: two bytes, "Ma", and two bits over.
    bits = bits << 6 | static_cast<std::uint32_t>(sextet);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  // The bits left over are the last character's padding: zero in an encoding.
  if ((bits & ((1u << count) - 1)) != 0) return std::nullopt;
  return bytes;
}

std::string SetupLink(std::string_view pageAddress, const ParameterSet& parameters) {
  // Drops a fragment the address already has; without a '#', substr takes the whole address.
  const std::string_view page = pageAddress.substr(0, pageAddress.find('#'));
  return std::string(page) + std::string(kFragment) + Base64UrlEncode(FormatParameters(parameters));
}

ParameterLoad ReadSetupLink(std::string_view link, const Language& language) {
  const std::size_t hash = link.find('#');
  const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : link.substr(hash);
  const auto refused = [&language](std::string_view problem) {
    return UnusableParameterFile(SetupLinkName, language.Translate(problem), language);
  };
  if (!fragment.starts_with(kFragment)) return refused(OSTREL_TR("link nie niesie ustawień (brak #p=)"));
  // Checked before decoding, so an overlong link costs no decoding work.
  if (fragment.size() > SetupLinkMaxFragment) return refused(OSTREL_TR("link jest za długi"));
  const std::optional<std::string> text = Base64UrlDecode(fragment.substr(kFragment.size()));
  if (!text) return refused(OSTREL_TR("link jest uszkodzony: jego zapis nie daje się odczytać"));
  // A bare "#p=" decodes to no bytes and is reported as an empty file.
  return ParseParameterFile(SetupLinkName, std::string_view(*text), language);
}

}  // namespace ostrel::io

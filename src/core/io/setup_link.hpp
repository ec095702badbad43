#pragma once
// Links that carry a setup: the page's address with the fragment "#p=" and the
// base64url encoding (RFC 4648 §5, without padding) of the UTF-8 text of the
// parameter file the form would save. A teacher shares one; opening it fills the
// form as opening that file would. Whatever comes before the fragment is ignored
// wherever a link is read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "io/parameter_file.hpp"

namespace ostrel::io {

// A link's fragment longer than this is refused before it is decoded.
inline constexpr std::size_t SetupLinkMaxFragment = 64 * 1024;
// The name a link goes by in messages and in the window's title.
inline constexpr std::string_view SetupLinkName = "link";

std::string Base64UrlEncode(std::string_view bytes);
// Nothing for text outside the alphabet, padding, or a length no encoding has.
std::optional<std::string> Base64UrlDecode(std::string_view text);

// The link to the setup at the page's address (its own fragment dropped).
std::string SetupLink(std::string_view pageAddress, const ParameterSet& parameters);

// The setup a link carries, or the parameter file's message under SetupLinkName:
// a link without "#p=", one whose fragment is longer than SetupLinkMaxFragment or
// does not decode, or whose text is no valid parameter file.
ParameterLoad ReadSetupLink(std::string_view link, const Language& language);

}  // namespace ostrel::io

#pragma once
// The languages the program speaks: Polish, the language its texts are written in,
// and English from a catalogue generated at build time from the translation file
// (translations/ostrel_core_en.ts), so that every face (the desktop, the page, the
// driver) shows the core's texts in either. Texts are looked up by their Polish
// source.

#include <cstddef>
#include <optional>
#include <string_view>

namespace ostrel {

// The language codes the program knows, in the order offered (a Language of
// text/translate.hpp is one of them).
inline constexpr std::string_view KnownLanguages[] = {"pl", "en"};

// The English of a Polish source text, when the catalogue has it.
std::optional<std::string_view> EnglishText(std::string_view source);

namespace detail {
struct CatalogueEntry {
  const char* source;
  const char* translation;
};
// The generated catalogue, sorted by the sources' bytes.
extern const CatalogueEntry kEnglishCatalogue[];
extern const std::size_t kEnglishCatalogueSize;
}  // namespace detail

}  // namespace ostrel

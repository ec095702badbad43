/*
 * Switches the core's texts between Polish and English by setting the translator and the language
 * code together, and finds English texts by binary search in the generated table.
 */
#include "text/catalogue.hpp"

#include <algorithm>
#include <string>

#include "text/translate.hpp"

namespace ostrel {
namespace {

std::string_view g_language = KnownLanguages[0];

std::string EnglishOrSource(std::string_view source) {
  return std::string(EnglishText(source).value_or(source));
}

}  // namespace

bool SelectLanguage(std::string_view code) {
  if (code == "pl") {
    SetTranslator(nullptr);
    // Keeps the constant's view rather than the caller's, whose characters may not outlive the
    // call.
    g_language = KnownLanguages[0];
    return true;
  }
  if (code == "en") {
    SetTranslator(&EnglishOrSource);
    g_language = KnownLanguages[1];
    return true;
  }
  return false;
}

std::string_view SelectedLanguage() { return g_language; }

std::optional<std::string_view> EnglishText(std::string_view source) {
  const detail::CatalogueEntry* first = detail::kEnglishCatalogue;
  const detail::CatalogueEntry* last = first + detail::kEnglishCatalogueSize;
  const auto found = std::lower_bound(
      first, last, source,
      [](const detail::CatalogueEntry& entry, std::string_view text) {
        return std::string_view(entry.source) < text;
      });
  // The search stops at the first source not less than the wanted one, which may be a different
  // text.
  if (found == last || found->source != source) return std::nullopt;
  return std::string_view(found->translation);
}

}  // namespace ostrel

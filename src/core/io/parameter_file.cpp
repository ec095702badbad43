/*
 * Turns a ParameterSet into versioned JSON text and back, and wraps both directions in whole-file
 * reads and writes whose messages name the file. A file on disk goes through ReadSmallFile, Parsed
 * and ParseParameters; bytes that come from elsewhere enter at ParseParameterFile and share the
 * path from Parsed on. Parsing starts from InitialParameters and overwrites just what the file
 * holds. A problem travels up as bare translated text until CannotOpen sets the file's name before
 * it. The form's field table, filtered by IsStoredField, decides what "fields" holds in both
 * directions.
 */
#include "io/parameter_file.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "form/ids.hpp"
#include "io/regular_file.hpp"
#include "io/system_reason.hpp"
#include "text/escape.hpp"
#include "text/translate.hpp"

namespace ostrel::io {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A name's position is the enum's value: ModeName indexes by it and ModeFromName casts the
// position back. Reordering the names would change what saved files mean.
constexpr std::string_view kModeNames[] = {"state", "output", "tracking"};
// In the order of ReferenceShape: Linear is 0, Sine 1, Exp 2.
constexpr std::string_view kReferenceNames[] = {"linear", "sine", "exp"};
// The size is spelled out in the text, so it has to change together with ParameterFileMaxBytes.
constexpr std::string_view kTooLarge = OSTREL_TR("plik jest większy niż 1 MB");
// Shared by ReadSmallFile and UnreadableParameterFile, so that both word a failed read alike; %1
// takes the reason.
constexpr std::string_view kCannotRead = OSTREL_TR("nie można go odczytać (%1)");
// The keys of the top level the reader knows; under "fields", the form's field names.
constexpr std::string_view kTopLevelKeys[] = {"format",    "version", "description", "mode",
                                              "reference", "amplitude", "fields"};
// How much of the unknown keys a message shows: a file may hold thousands, or one
// a megabyte long.
constexpr std::size_t kKeysShown = 10;
// Counted in bytes of UTF-8, before escaping.
constexpr std::size_t kKeyBytesShown = 64;

// The match is exact, so "Sine" finds nothing where the table has "sine". N comes from the array
// itself, and a table can grow without a count to keep in step.
template <std::size_t N>
std::optional<int> IndexOf(const std::string_view (&names)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

// Line and column (both from 1) of the byte at the given offset.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
  // An error at the end of the text may lie past the last byte; the clamp keeps the loop inside
  // the text.
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// A failed parse has no parameters; that absence, not the text of the problem, is what Parsed
// tests.
ParameterParse Problem(std::string problem) { return {std::nullopt, std::move(problem), {}}; }

// Nothing but JSON's white space, after a byte order mark if there is one.
bool IsBlank(std::string_view text) {
  // The mark is dropped from this local view alone. ParseParameters still hands the whole text to
  // the parser, which skips a mark by itself.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// The keys of the file the reader does not know, "fields.NAME" for those under
// "fields", in the order the parser keeps them.
std::vector<std::string> UnknownKeys(const Json& root) {
  const auto known = [](const std::string& key) {
    return std::find(std::begin(kTopLevelKeys), std::end(kTopLevelKeys), key) != std::end(kTopLevelKeys);
  };
  std::vector<std::string> keys;
  // Looks at the top level and under "fields" only; an extra key inside "description" is not
  // reported.
  for (const auto& [key, value] : root.items()) {
    if (!known(key)) {
      keys.push_back(key);
    } else if (key == "fields") {
      // ParseParameters has already refused a "fields" that is not an object. The lookup goes by
      // name without IsStoredField, so a form field that is not stored is passed over without a
      // notice.
      for (const auto& [name, field] : value.items())
        if (!form::FindFieldByName(name)) keys.push_back("fields." + name);
    }
  }
  return keys;
}

// The keys for a message: each escaped and cut short where long, the first
// kKeysShown of them, with the count where there are more.
std::string KeyList(const std::vector<std::string>& keys, const Language& language) {
  std::string list;
  for (std::size_t i = 0; i < keys.size() && i < kKeysShown; ++i) {
    std::string_view key = keys[i];
    bool cut = false;
    if (key.size() > kKeyBytesShown) {
      // Steps back over UTF-8 continuation bytes (10xxxxxx) so that no letter is split. If a
      // two-byte letter takes bytes 63 and 64, the cut moves from 64 to 63. The index is in range
      // because the key is longer than the limit.
      std::size_t end = kKeyBytesShown;
      while (end > 0 && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80) --end;
      key = key.substr(0, end);
      cut = true;
    }
    if (i > 0) list += ", ";
    // Escaped after the cut, so the cut cannot fall inside an escape.
    list += EscapeControls(key);
    if (cut) list += "…";
  }
  // The count is the total, not the remainder: 12 keys show ten and then 12.
  if (keys.size() > kKeysShown)
    list += language.Translate(OSTREL_TR(", … (razem %1)"), {std::to_string(keys.size())});
  return list;
}

// The callers pass key names from the program's own tables and literals, which is why the key is
// not escaped as values from the file are.
std::string NotText(std::string_view key, const Language& language) {
  return language.Translate(OSTREL_TR("wartość '%1' nie jest tekstem"), {key});
}

std::string NotObject(std::string_view key, const Language& language) {
  return language.Translate(OSTREL_TR("wartość '%1' nie jest obiektem"), {key});
}

// Reads at most limit + 1 bytes of a regular file; a problem in the language given
// otherwise.
struct FileBytes {
  // Also empty for an empty file, so success is told by an empty problem, not by this.
  std::string bytes;
  std::string problem;
};

FileBytes ReadSmallFile(const std::string& utf8Path, std::size_t limit, const Language& language) {
  // The path is UTF-8 on every system (a std::string path would be read in the
  // system's code page on Windows).
  const std::filesystem::path path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8Path.data()), utf8Path.size()));
  const auto cannotRead = [&language](const std::string& reason) {
    return FileBytes{{}, language.Translate(kCannotRead, {reason})};
  };
  std::error_code error;
  // Follows symbolic links, so a link to a regular file is accepted. The error_code overload
  // reports a failure as a value instead of throwing.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return cannotRead(ErrorReason(error, language));
  // A FIFO or a device could block or never end. The opened file is checked again:
  // one may have been put in the file's place since.
  if (status.type() != std::filesystem::file_type::regular)
    return {{}, language.Translate(OSTREL_TR("to nie jest zwykły plik"))};
  RegularFileRead read = ReadRegularFile(path, limit, language);
  switch (read.problem) {
    case RegularFileRead::Problem::None: break;
    case RegularFileRead::Problem::NotRegular:
      return {{}, language.Translate(OSTREL_TR("to nie jest zwykły plik"))};
    case RegularFileRead::Problem::CannotRead: return cannotRead(read.reason);
  }
  // ReadRegularFile stops once it is past the limit, so a longer file shows here without being
  // read to its end. Exactly limit bytes still pass.
  if (read.bytes.size() > limit) return {{}, language.Translate(kTooLarge)};
  return {std::move(read.bytes), {}};
}

}  // namespace

// The amplitude is left out because it has its own member and its own top-level key.
// InitialParameters, ParseParameters and FormatParameters all ask this function, so a change here
// alters what is written and what is read together.
bool IsStoredField(const form::FormField& field) {
  return field.typed && field.id != ids::Q21 && field.id != ids::Amplitude;
}

// The mode and the reference come from ParameterSet's member initializers; the loop supplies the
// texts.
ParameterSet InitialParameters() {
  ParameterSet set;
  for (const form::FormField& field : form::FormFields()) {
    if (IsStoredField(field)) set.fields.emplace(field.name, field.initialText);
    if (field.id == ids::Amplitude) set.amplitude = field.initialText;
  }
  return set;
}

// There is no range check: the mode must be one the table has a name for. The view points into
// static storage and outlives the call.
std::string_view ModeName(RegulatorMode mode) { return kModeNames[static_cast<int>(mode)]; }

std::optional<RegulatorMode> ModeFromName(std::string_view name) {
  const std::optional<int> index = IndexOf(kModeNames, name);
  if (!index) return std::nullopt;
  return static_cast<RegulatorMode>(*index);
}

// Needs a valid enumerator, as ModeName does.
std::string_view ReferenceName(ReferenceShape shape) {
  return kReferenceNames[static_cast<int>(shape)];
}

std::optional<ReferenceShape> ReferenceFromName(std::string_view name) {
  const std::optional<int> index = IndexOf(kReferenceNames, name);
  if (!index) return std::nullopt;
  return static_cast<ReferenceShape>(*index);
}

// The checks run from the outside in: blank text, JSON syntax, format, version, then the single
// values. The first problem ends the parse, and since the set is local, a half-filled one never
// reaches the caller.
ParameterParse ParseParameters(std::string_view text, const Language& language) {
  if (IsBlank(text)) return Problem(language.Translate(OSTREL_TR("plik jest pusty")));
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The byte the parser stopped at counts from 1.
    const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    return Problem(language.Translate(OSTREL_TR("błędny zapis JSON (wiersz %1, kolumna %2)"),
                                {std::to_string(line), std::to_string(column)}));
  } catch (const Json::out_of_range&) {
    // The library refuses a number such as 2e999 that no double can hold.
    return Problem(language.Translate(OSTREL_TR("liczba poza zakresem liczb zmiennoprzecinkowych")));
  }

  // For a root that is not an object, the condition's first test refuses before the iterator is
  // looked at. Past this check, root is known to be an object, which the lookups below rely on.
  const auto format = root.is_object() ? root.find("format") : root.end();
  if (!root.is_object() || format == root.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != ParameterFileFormat)
    return Problem(language.Translate(OSTREL_TR("to nie jest plik parametrów programu Ostrel")));

  const auto version = root.find("version");
  if (version == root.end() || !version->is_number())
    return Problem(language.Translate(OSTREL_TR("brak numeru wersji formatu")));
  // Compared as a double, so 1.0 is accepted as 1 and a huge integer is not narrowed into an int.
  // Both 2 and 1.5 count as newer; 0 falls through to the unknown version below.
  const double number = version->get<double>();
  if (number > ParameterFileVersion)
    return Problem(language.Translate(
        OSTREL_TR("plik zapisała nowsza wersja programu (format w wersji %1, ta wersja czyta %2)"),
        {version->dump(), std::to_string(ParameterFileVersion)}));
  if (number != ParameterFileVersion)
    return Problem(language.Translate(OSTREL_TR("nieznana wersja formatu: %1"), {version->dump()}));

  // Each key the file leaves out keeps the value set here.
  ParameterSet set = InitialParameters();

  if (const auto mode = root.find("mode"); mode != root.end()) {
    if (!mode->is_string()) return Problem(NotText("mode", language));
    const std::optional<RegulatorMode> known = ModeFromName(mode->get_ref<const std::string&>());
    // An unknown value stops the parse, while an unknown key is only listed. The value comes from
    // the file, so it is escaped before it is shown.
    if (!known)
      return Problem(language.Translate(
          OSTREL_TR("nieznany tryb '%1' (znane: state, output, tracking)"),
          {EscapeControls(mode->get_ref<const std::string&>())}));
    set.mode = *known;
  }

  if (const auto reference = root.find("reference"); reference != root.end()) {
    if (!reference->is_string()) return Problem(NotText("reference", language));
    const std::optional<ReferenceShape> known =
        ReferenceFromName(reference->get_ref<const std::string&>());
    // Refused like an unknown mode, rather than falling back to the default shape.
    if (!known)
      return Problem(language.Translate(
          OSTREL_TR("nieznany kształt funkcji '%1' (znane: linear, sine, exp)"),
          {EscapeControls(reference->get_ref<const std::string&>())}));
    set.reference = *known;
  }

  if (const auto amplitude = root.find("amplitude"); amplitude != root.end()) {
    // The text is not checked for being a number here. A bare JSON number is refused: "1.0" in
    // quotes passes, 1.0 does not.
    if (!amplitude->is_string()) return Problem(NotText("amplitude", language));
    set.amplitude = amplitude->get<std::string>();
  }

  if (const auto fields = root.find("fields"); fields != root.end()) {
    if (!fields->is_object()) return Problem(NotObject("fields", language));
    // In the table's order, so that the first faulty field is the one named.
    for (const form::FormField& field : form::FormFields()) {
      // A field that is not stored is skipped before its value is looked at, so not even a wrong
      // type under its name is an error.
      if (!IsStoredField(field)) continue;
      const auto value = fields->find(std::string(field.name));
      if (value == fields->end()) continue;
      if (!value->is_string()) return Problem(NotText(field.name, language));
      // Replaces the text InitialParameters put there; emplace would keep the old one.
      set.fields[std::string(field.name)] = value->get<std::string>();
    }
  }

  if (const auto description = root.find("description"); description != root.end()) {
    if (!description->is_object()) return Problem(NotObject("description", language));
    // Pairs each language code with the member it fills, so both go through the same checks.
    for (const auto& [code, target] :
         {std::pair{"pl", &set.descriptionPl}, std::pair{"en", &set.descriptionEn}}) {
      const auto value = description->find(code);
      if (value == description->end()) continue;
      if (!value->is_string()) return Problem(NotText(std::string("description.") + code, language));
      *target = value->get<std::string>();
    }
  }
  // Unknown keys are gathered only after everything else has passed, so a refused file reports its
  // problem alone.
  return {std::move(set), {}, UnknownKeys(root)};
}

std::string FormatParameters(const ParameterSet& parameters) {
  // The ordered variant keeps the order of insertion, so the assignments below fix the order of
  // keys in the file; plain Json would sort them.
  OrderedJson root;
  root["format"] = ParameterFileFormat;
  root["version"] = ParameterFileVersion;
  // One non-empty description writes both, the other as "", which reads back as empty.
  if (!parameters.descriptionPl.empty() || !parameters.descriptionEn.empty())
    root["description"] = {{"pl", parameters.descriptionPl}, {"en", parameters.descriptionEn}};
  root["mode"] = ModeName(parameters.mode);
  root["reference"] = ReferenceName(parameters.reference);
  root["amplitude"] = parameters.amplitude;
  OrderedJson fields = OrderedJson::object();
  for (const form::FormField& field : form::FormFields()) {
    if (!IsStoredField(field)) continue;
    // A stored field missing from the set is written with its initial text, so the file names
    // every stored field.
    const auto it = parameters.fields.find(field.name);
    fields[std::string(field.name)] = it != parameters.fields.end() ? it->second
                                                                   : std::string(field.initialText);
  }
  root["fields"] = std::move(fields);
  // Text that is not UTF-8 (a driver's argument) is kept readable, not refused.
  return root.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

namespace {

// Only the name is escaped here. The problem goes in as it stands, already translated, and
// ParseParameters escapes the names it quotes from the file.
ParameterLoad CannotOpen(std::string_view name, std::string_view problem, const Language& language) {
  return ParameterLoad{std::nullopt,
                       language.Translate(OSTREL_TR("Nie można otworzyć pliku parametrów '%1':\n%2"),
                                 {EscapeControls(name), problem}),
                       {}};
}

ParameterLoad Parsed(std::string_view name, std::string_view bytes, const Language& language) {
  ParameterParse parsed = ParseParameters(bytes, language);
  if (!parsed.parameters) return CannotOpen(name, parsed.problem, language);
  std::string notice;
  // One key and several keys are separate sentences, so that each can be translated with its own
  // grammar.
  if (parsed.unknownKeys.size() == 1)
    notice = language.Translate(OSTREL_TR("W pliku parametrów '%1' pominięto nieznany klucz:\n%2"),
                       {EscapeControls(name), KeyList(parsed.unknownKeys, language)});
  else if (!parsed.unknownKeys.empty())
    notice = language.Translate(OSTREL_TR("W pliku parametrów '%1' pominięto nieznane klucze:\n%2"),
                       {EscapeControls(name), KeyList(parsed.unknownKeys, language)});
  return {std::move(parsed.parameters), {}, std::move(notice)};
}

}  // namespace

ParameterLoad ReadParameterFile(const std::string& path, const Language& language) {
  const FileBytes file = ReadSmallFile(path, ParameterFileMaxBytes, language);
  // An empty file has no problem at this point; it goes on to ParseParameters, which reports it as
  // empty.
  if (!file.problem.empty()) return CannotOpen(path, file.problem, language);
  return Parsed(path, file.bytes, language);
}

ParameterLoad ParseParameterFile(std::string_view name, std::optional<std::string_view> bytes,
                                 const Language& language) {
  // A missing value means the caller held back the bytes for their size. Exactly
  // ParameterFileMaxBytes is still accepted.
  if (!bytes || bytes->size() > ParameterFileMaxBytes)
    return CannotOpen(name, language.Translate(kTooLarge), language);
  return Parsed(name, *bytes, language);
}

// The reason has to be in the user's language already; only the sentence around it is translated
// here.
ParameterLoad UnreadableParameterFile(std::string_view name, std::string_view reason,
                                      const Language& language) {
  return CannotOpen(name, language.Translate(kCannotRead, {reason}), language);
}

// ReadSetupLink reports its refusals through this, so a link's messages read like a file's.
ParameterLoad UnusableParameterFile(std::string_view name, std::string_view problem,
                                    const Language& language) {
  return CannotOpen(name, problem, language);
}

WriteResult WriteParameterFile(const std::string& path, const ParameterSet& parameters,
                               const Language& language) {
  WriteResult result = WriteWholeFile(path, FormatParameters(parameters), language);
  // The writer's own error becomes the second line of a message that names the file; a success is
  // returned untouched.
  if (!result)
    result.error = language.Translate(OSTREL_TR("Nie można zapisać pliku parametrów '%1':\n%2"),
                                {path, result.error});
  return result;
}

}  // namespace ostrel::io

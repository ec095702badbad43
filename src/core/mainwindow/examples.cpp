/*
 * Collects the example files of a folder and gives their titles, tips and parameters. ExamplesIn
 * parses each file as it lists it, and the titles and tips come from the parameters kept then.
 * LoadExample goes back to the file where there is a path, so what opens may be newer than what
 * the menu shows.
 */
#include "mainwindow/examples.hpp"

#include <algorithm>
#include <filesystem>

#include "mainwindow/file_store.hpp"

namespace ostrel {

std::vector<Example> ExamplesIn(const std::string& folder) {
  std::vector<Example> examples;
  if (folder.empty()) return examples;
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // With the error code passed, a folder that cannot be opened gives no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(FsPath(folder), error)) {
    std::error_code kind;
    if (entry.is_regular_file(kind) && entry.path().extension() == ".ostrel")
      files.push_back(entry.path());
  }
  // A directory is listed in no particular order; sorting fixes the menu's order and which files
  // remain when there are too many.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    // The limit counts the examples accepted, so a file that does not parse takes no place.
    if (examples.size() == static_cast<std::size_t>(MaxExamples)) break;
    // Only a file that reads is offered: no message of one that does not is shown.
    io::ParameterLoad load = io::ReadParameterFile(Utf8(file), Language());
    if (!load.parameters) continue;
    examples.push_back({Utf8(file), Utf8(file.filename()), std::move(*load.parameters)});
  }
  return examples;
}

const std::string& DescriptionInUse(const io::ParameterSet& set, const Language& language) {
  // The reference points into the set, which must outlive it.
  return language.Code() == "en" && !set.descriptionEn.empty() ? set.descriptionEn : set.descriptionPl;
}

std::string ExampleTitle(const Example& example, const Language& language) {
  const std::string& description = DescriptionInUse(example.parameters, language);
  // Without a line break the whole description is the title. "Heating\nTwo rooms" gives the title
  // "Heating" and the tip "Two rooms".
  const std::string title = description.substr(0, description.find('\n'));
  return title.empty() ? ExampleStem(example) : title;
}

std::string ExampleTip(const Example& example, const Language& language) {
  const std::string& description = DescriptionInUse(example.parameters, language);
  const std::size_t end = description.find('\n');
  return end == std::string::npos ? std::string() : description.substr(end + 1);
}

std::string ExampleStem(const Example& example) { return Utf8(FsPath(example.name).stem()); }

io::ParameterLoad LoadExample(const Example& example, const Language& language) {
  if (example.path.empty()) return {example.parameters, {}, {}};
  return io::ReadParameterFile(example.path, language);
}

}  // namespace ostrel

#pragma once
// The example parameter files shipped with the program, as Plik → Przykłady offers
// them: each named by the first line of its description.

#include <string>
#include <vector>

#include "io/parameter_file.hpp"

namespace ostrel {

inline constexpr int MaxExamples = 99;

// An example parameter file, as shipped with the program.
struct Example {
  std::string path;  // the desktop: where it lies; empty where it came as bytes
  std::string name;  // the file's name
  io::ParameterSet parameters;
};

// The examples in a folder: its *.ostrel files that can be read, by name, at most
// MaxExamples.
std::vector<Example> ExamplesIn(const std::string& folder);

// A file's description in the language given: the English one, where there is
// one, in English.
const std::string& DescriptionInUse(const io::ParameterSet& set, const Language& language);

// The first line of an example's description names it, else its file's name does;
// the rest of the description says more.
std::string ExampleTitle(const Example& example, const Language& language);
std::string ExampleTip(const Example& example, const Language& language);
// The file's name without ".ostrel", as the guide's links name an example.
std::string ExampleStem(const Example& example);

// The example as opening it reads it: one that lies in a folder is read afresh,
// one that came as bytes is as it was read.
io::ParameterLoad LoadExample(const Example& example, const Language& language);

}  // namespace ostrel

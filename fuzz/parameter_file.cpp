// The parameter-file reader on any bytes: it never fails, it either gives a set
// of parameters or says what stops the text, and a set it gives is written and
// read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "io/parameter_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ostrel::io;
  const ParameterParse parsed =
      ParseParameters(std::string_view(reinterpret_cast<const char*>(data), size), ostrel::Language());
  if (parsed.parameters.has_value() == !parsed.problem.empty()) std::abort();
  if (parsed.parameters) {
    const ParameterParse again = ParseParameters(FormatParameters(*parsed.parameters), ostrel::Language());
    if (!again.parameters || !(*again.parameters == *parsed.parameters)) std::abort();
  }
  return 0;
}

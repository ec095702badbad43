#pragma once
// What the module hands the page: a text as a JavaScript string, a buffer's bytes
// as a view of the module's memory (valid until the memory grows).

#include <emscripten/val.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrel::web {

inline emscripten::val Text(std::string_view text) { return emscripten::val(std::string(text)); }

inline emscripten::val Bytes(void* data, std::size_t size) {
  return emscripten::val(emscripten::typed_memory_view(size, static_cast<unsigned char*>(data)));
}

}  // namespace ostrel::web

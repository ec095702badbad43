# Options of the WebAssembly build (emcmake; bash scripts/web --build): the core,
# the driver for node and the browser module, nothing that needs Qt, GoogleTest or
# Google Benchmark. Included by the top-level CMakeLists.txt before any target.

set(OSTREL_WITH_QT OFF CACHE BOOL "" FORCE)
set(OSTREL_WITH_BENCH OFF CACHE BOOL "" FORCE)

# Exceptions are off by default in emscripten: a throw would abort even inside a
# try block. The default heap of 16 MB holds far less than a run's tables.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# JSON (nlohmann-json, header-only) from the build machine's headers. Only its own
# folder reaches the include path, through a folder holding a link to it: the rest
# of /usr/include (glibc's headers) would break emscripten's.
set(OSTREL_NLOHMANN_DIR /usr/include/nlohmann CACHE PATH "Folder of nlohmann/json.hpp")
set(_json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${_json_include})
if(EXISTS ${OSTREL_NLOHMANN_DIR}/json.hpp)
  file(CREATE_LINK ${OSTREL_NLOHMANN_DIR} ${_json_include}/nlohmann SYMBOLIC)
  # find_package(nlohmann_json) finds this one instead of the system's, which would
  # add /usr/include.
  set(_json_config ${CMAKE_BINARY_DIR}/json-config)
  file(WRITE ${_json_config}/nlohmann_jsonConfig.cmake
       "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
       "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)\n"
       "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
       "    INTERFACE_INCLUDE_DIRECTORIES \"${_json_include}\")\n"
       "endif()\n")
  set(_json_version /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
  if(EXISTS ${_json_version})
    file(COPY ${_json_version} DESTINATION ${_json_config})
  endif()
  set(nlohmann_json_DIR ${_json_config} CACHE PATH "" FORCE)
endif()

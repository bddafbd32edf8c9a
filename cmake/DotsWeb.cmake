# The browser build, with Debian's Emscripten (scripts/web.sh configures it).
# The game's libraries are the desktop's; SDL2, SQLite and libzip have no
# browser build here, so the browser backend (src/platform/backend/web) draws
# with WebGL and plays through Web Audio, preferences live in the browser's
# storage, and packed bundles are not offered.

# The engine throws and catches at its boundary (RunGuarded): Emscripten turns exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Only the stb and nlohmann folders: all of /usr/include would bring the host's C library before Emscripten's.
find_path(DOTS_STB_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(DOTS_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT DOTS_STB_DIR OR NOT DOTS_NLOHMANN_DIR)
  message(FATAL_ERROR "The browser build needs Debian's libstb-dev and nlohmann-json3-dev")
endif()
set(dots_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${dots_web_include})
file(CREATE_LINK ${DOTS_NLOHMANN_DIR}/nlohmann ${dots_web_include}/nlohmann SYMBOLIC)

# What Emscripten 3.1.6's libc++ lacks of C++20, before its own headers
# (src/platform/backend/web/compat); its coroutines resume each other by tail calls.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/backend/web/compat)
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
include_directories(SYSTEM ${dots_web_include})

add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${DOTS_STB_DIR})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${dots_web_include})
add_library(PkgConfig::LIBZIP INTERFACE IMPORTED)  # nothing: see dots_web_without_bundles

# The assets library without its zip reader: AssetBundle then refuses every
# bundle with one clear error, and the browser never offers that load type.
function(dots_web_without_bundles target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources EXCLUDE REGEX "/ZipArchive\\.cpp$")
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
  target_compile_definitions(${target} PRIVATE DOTS_WITHOUT_ZIP_ARCHIVES)
endfunction()

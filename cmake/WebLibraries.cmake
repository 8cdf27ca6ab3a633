# The browser build's libraries, built by scripts/web into URGECAT_WEB_PREFIX, under the target
# names the native build gets from pkg-config and CMake packages.
set(URGECAT_WEB_PREFIX "" CACHE PATH "Libraries built for WebAssembly (scripts/web makes them)")
if(NOT EXISTS "${URGECAT_WEB_PREFIX}/KEY")
  message(FATAL_ERROR "no WebAssembly libraries in '${URGECAT_WEB_PREFIX}': build through scripts/web")
endif()

function(urgecat_web_library target)
  set(files)
  foreach(name IN LISTS ARGN)
    set(file "${URGECAT_WEB_PREFIX}/lib/lib${name}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} missing: remove ${URGECAT_WEB_PREFIX} and run scripts/web again")
    endif()
    list(APPEND files "${file}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${URGECAT_WEB_PREFIX}/include;${URGECAT_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

# Dependents first in each list: the linker reads static archives in order.
urgecat_web_library(PkgConfig::SDL2 SDL2)
urgecat_web_library(PkgConfig::SDL2_IMAGE SDL2_image SDL2)
urgecat_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype SDL2)
urgecat_web_library(PkgConfig::SDL2_MIXER SDL2_mixer SDL2)
urgecat_web_library(PkgConfig::ZSTD zstd)
urgecat_web_library(box2d::box2d box2d)
urgecat_web_library(nlohmann_json::nlohmann_json)

# CMake 3.25 knows no whole-archive linking for Emscripten; wasm-ld takes the GNU flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

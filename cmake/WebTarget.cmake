# The browser build of the game: the page (index.html), its script, the .wasm and the packed
# assets (index.data) go to URGECAT_WEB_OUTPUT. Built without threads, so a plain static server
# can serve it (threads need a cross-origin isolated page).
set(URGECAT_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(URGECAT_WEB_GENERATED "" CACHE PATH "The generated folder of a native build: sounds and shipped rasters")
if(NOT IS_DIRECTORY "${URGECAT_WEB_GENERATED}/catalog")
  message(FATAL_ERROR "no generated sounds in '${URGECAT_WEB_GENERATED}': build through scripts/web")
endif()

set_target_properties(urgecat PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${URGECAT_WEB_OUTPUT}")

# The page around the game (shell, style, manifest, offline worker, font subset), when there.
if(EXISTS "${CMAKE_SOURCE_DIR}/web/WebPage.cmake")
  include("${CMAKE_SOURCE_DIR}/web/WebPage.cmake")
endif()

# Packed files and where the game finds them in the page's file system: the assets, the sounds
# and rasters made at build time, the font, and the shipped replays (played with ?script=).
file(GLOB_RECURSE web_inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/tests/e2e/*.jsonl)
set(web_pack
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${URGECAT_WEB_GENERATED}/catalog@/generated/catalog"
  "--preload-file=${URGECAT_WEB_FONT}@${URGECAT_WEB_FONT_PATH}"
  "--preload-file=${CMAKE_SOURCE_DIR}/tests/e2e@/replays"
  "--exclude-file=*/sound_src*" "--exclude-file=*.md" "--exclude-file=*.cpp" "--exclude-file=*.screens")
if(IS_DIRECTORY "${URGECAT_WEB_GENERATED}/rasters")
  list(APPEND web_pack "--preload-file=${URGECAT_WEB_GENERATED}/rasters@/generated/rasters")
endif()

set(web_link
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web
  -lidbfs.js
  # SDL's audio calls these runtime helpers; emscripten's own SDL port would have added them.
  # Their names start with '$', which a response file passes through untouched.
  "@${CMAKE_BINARY_DIR}/sdl-runtime.rsp"
  # Debian's emscripten 3.1.6 fails minifying the page (it hands htmlmin a nested list).
  -sMINIFY_HTML=0
  ${web_pack})
file(WRITE "${CMAKE_BINARY_DIR}/sdl-runtime.rsp" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
if(EXISTS "${shell}")
  list(APPEND web_link "--shell-file=${shell}")
  list(APPEND web_inputs "${shell}")
endif()
target_link_options(urgecat PRIVATE ${web_link})
set_property(TARGET urgecat APPEND PROPERTY LINK_DEPENDS ${web_inputs} ${URGECAT_WEB_FONT})

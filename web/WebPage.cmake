# The page around the browser build, included by the web target (cmake/WebTarget.cmake) once the
# urgecat target exists and before its packed files are listed:
#   - URGECAT_WEB_FONT becomes the subset of the Chinese font that holds only the glyphs of the
#     game's texts (plus printable ASCII and common punctuation), made by web/subset_font.py;
#   - the page's style, script, manifest and icons (from the app icon) go beside index.html;
#   - the probes the browser test and benchmark read (web/BrowserProbe.cpp) are compiled in and
#     exported with the runtime functions the page calls;
#   - page.js is stamped with the sizes of the big files, and sw.js, the offline cache's worker,
#     with the page's files, their digests and a cache name made from them, after every build.
# Needs URGECAT_WEB_OUTPUT (the page's folder) and URGECAT_CJK_FONT (the full font).

# Debian's python3 (python3-fonttools); a python earlier on PATH may not have it.
find_program(URGECAT_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT URGECAT_SYSTEM_PYTHON3)
  find_program(URGECAT_SYSTEM_PYTHON3 python3 REQUIRED)
endif()
find_program(URGECAT_RSVG_CONVERT rsvg-convert)
if(NOT URGECAT_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: run scripts/web (package librsvg2-bin)")
endif()

set(web_page_src ${CMAKE_SOURCE_DIR}/web)

# The font: every text file of the assets and of the game's code counts, so a new text is
# picked up by the next build.
set(web_font ${CMAKE_BINARY_DIR}/web-page/default-font.ttf)
file(GLOB_RECURSE web_font_texts CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets/*.tmj ${CMAKE_SOURCE_DIR}/assets/*.tsj
  ${CMAKE_SOURCE_DIR}/assets/*.txt ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.hpp
  ${CMAKE_SOURCE_DIR}/engine/*.cpp)
add_custom_command(OUTPUT ${web_font}
  COMMAND ${URGECAT_SYSTEM_PYTHON3} ${web_page_src}/subset_font.py ${URGECAT_CJK_FONT} ${web_font}
    ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/engine
    --chars-out ${CMAKE_BINARY_DIR}/web-page/font-characters.txt
  DEPENDS ${web_page_src}/subset_font.py ${URGECAT_CJK_FONT} ${web_font_texts}
  COMMENT "Subsetting the font to the game's texts"
  VERBATIM)
add_custom_target(urgecat_web_font DEPENDS ${web_font})
add_dependencies(urgecat urgecat_web_font)
set(URGECAT_WEB_FONT ${web_font})

# The probes and what the page calls of the runtime.
target_sources(urgecat PRIVATE ${web_page_src}/BrowserProbe.cpp)
target_link_options(urgecat PRIVATE
  # The pixel ratio drawn at: the device's while it keeps up, lower when frames run over.
  "--pre-js=${web_page_src}/render_scale.js"
  "--js-library=${web_page_src}/pixel_ratio_library.js"
  "-sEXPORTED_FUNCTIONS=_main,_urgecat_frame,_urgecat_state,_urgecat_control,_urgecat_missing_glyphs"
  "-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall"
  # Debian's emscripten has no HTML minifier, and the page is small.
  "-sMINIFY_HTML=0")
set_property(TARGET urgecat APPEND PROPERTY LINK_DEPENDS ${web_page_src}/shell.html ${web_page_src}/render_scale.js
  ${web_page_src}/pixel_ratio_library.js)

# Files copied beside the page, and the icons drawn from the app icon.
set(web_page_files)
foreach(name page.css manifest.webmanifest)
  add_custom_command(OUTPUT ${URGECAT_WEB_OUTPUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_page_src}/${name} ${URGECAT_WEB_OUTPUT}/${name}
    DEPENDS ${web_page_src}/${name}
    VERBATIM)
  list(APPEND web_page_files ${URGECAT_WEB_OUTPUT}/${name})
endforeach()
set(web_icon ${CMAKE_SOURCE_DIR}/packaging/org.urgecat.Urgecat.svg)
foreach(size 192 512)
  add_custom_command(OUTPUT ${URGECAT_WEB_OUTPUT}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${URGECAT_WEB_OUTPUT}
    COMMAND ${URGECAT_RSVG_CONVERT} -w ${size} -h ${size} -o ${URGECAT_WEB_OUTPUT}/icon-${size}.png ${web_icon}
    DEPENDS ${web_icon}
    COMMENT "Drawing the ${size}px page icon"
    VERBATIM)
  list(APPEND web_page_files ${URGECAT_WEB_OUTPUT}/icon-${size}.png)
endforeach()

# Runs after every build (a target with no output always does): hashing the page is quick.
add_custom_target(urgecat_web_page ALL
  COMMAND ${URGECAT_SYSTEM_PYTHON3} ${web_page_src}/stamp_page.py ${web_page_src} ${URGECAT_WEB_OUTPUT}
  DEPENDS ${web_page_files} ${web_page_src}/stamp_page.py ${web_page_src}/page.js ${web_page_src}/sw.js
  COMMENT "Stamping the page's script and offline cache's worker"
  VERBATIM)
add_dependencies(urgecat_web_page urgecat)

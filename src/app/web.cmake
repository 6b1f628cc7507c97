# The browser edition's two programs, both from the same libraries as the desktop's:
# - site/stoneleap.js + .wasm + .data, with site/index.html: the page, with the levels and a font cut
#   to the characters the game shows packed into the .data file;
# - stoneleap-node.js (+ .wasm): the command-line game under node, on the machine's own files, to
#   check that runs give the same reports as the desktop build.
set(site ${CMAKE_BINARY_DIR}/site)
set(web_data ${CMAKE_BINARY_DIR}/web-data)
set(font_source /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(font_cut ${web_data}/DejaVuSans-Bold.ttf)
set(python /usr/bin/python3)  # Debian's, the one fontTools is installed for

# The font holds only the glyphs of the game's font atlas (today 705 of the 718 KB of data).
add_custom_command(
  OUTPUT ${font_cut}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_data}
  COMMAND ${python} ${CMAKE_SOURCE_DIR}/scripts/web-font-text ${CMAKE_SOURCE_DIR}/src/platform/ui/Font.cpp
          > ${web_data}/font-characters.txt
  COMMAND ${python} -m fontTools.subset ${font_source} --text-file=${web_data}/font-characters.txt
          --output-file=${font_cut} --no-hinting --legacy-kern --drop-tables+=FFTM
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-font-text ${CMAKE_SOURCE_DIR}/src/platform/ui/Font.cpp
  COMMENT "Cutting the font to the game's characters"
  VERBATIM)
add_custom_target(web_font DEPENDS ${font_cut})

file(GLOB level_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/*.json)
set(page_files index.html page.js page.css)
set(page_sources)
foreach(f ${page_files})
  list(APPEND page_sources ${CMAKE_SOURCE_DIR}/browser/${f})
endforeach()

add_executable(stoneleap BrowserMain.cpp)
target_link_libraries(stoneleap PRIVATE app)
add_dependencies(stoneleap web_font)
set_target_properties(stoneleap PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${site}
  LINK_DEPENDS "${level_files};${font_cut};${CMAKE_SOURCE_DIR}/browser/saves.js;${CMAKE_SOURCE_DIR}/browser/library.js")
target_link_options(stoneleap PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_stoneleapReport,_stoneleapElementCentre
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  --js-library ${CMAKE_SOURCE_DIR}/browser/library.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=stoneleap_sdl_helpers
  -lidbfs.js
  --pre-js ${CMAKE_SOURCE_DIR}/browser/saves.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels@/levels"
  "SHELL:--preload-file ${font_cut}@${font_source}"
  "SHELL:--exclude-file *.corrupt")
# The hand-written page, beside what the linker wrote.
add_custom_command(TARGET stoneleap POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${page_sources} ${site}/
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -P ${CMAKE_SOURCE_DIR}/cmake/web-files.cmake
  VERBATIM)

add_executable(stoneleap-node main.cpp)
target_link_libraries(stoneleap-node PRIVATE app)
set_target_properties(stoneleap-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(stoneleap-node PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)

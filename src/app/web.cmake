# The browser edition's two programs, both from the same libraries as the desktop's:
# - stoneleap.js + .wasm + .data in game/, the page's game, with the levels and a font cut to the
#   characters the game shows packed into the .data file; browser/build-site.mjs puts them in site/
#   under hashed names, with the page, its icons (drawn by stoneleap-icons) and its service worker;
# - stoneleap-node.js (+ .wasm): the command-line game under node, on the machine's own files, to
#   check that runs give the same reports as the desktop build.
set(site ${CMAKE_BINARY_DIR}/site)
set(game ${CMAKE_BINARY_DIR}/game)
set(icons ${CMAKE_BINARY_DIR}/icons)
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
set(page_files index.html page.js page.css sw.js build-site.mjs)
set(page_sources)
foreach(f ${page_files})
  list(APPEND page_sources ${CMAKE_SOURCE_DIR}/browser/${f})
endforeach()

add_executable(stoneleap BrowserMain.cpp)
target_link_libraries(stoneleap PRIVATE app)
add_dependencies(stoneleap web_font)
set_target_properties(stoneleap PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${game}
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
# The icons, drawn from the game's coin sprite by a small program run under node.
add_executable(stoneleap-icons AppIconsMain.cpp)
target_link_libraries(stoneleap-icons PRIVATE platform_ui platform_render_gl)
set_target_properties(stoneleap-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(stoneleap-icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)

# The site: the game, the icons and the hand-written page under hashed names.
add_custom_command(
  OUTPUT ${site}/index.html ${site}/sw.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
  # The toolchain's node loader reads the .wasm beside it by path, which node's own fetch refuses.
  COMMAND node --no-experimental-fetch $<TARGET_FILE:stoneleap-icons> ${icons}
  COMMAND node ${CMAKE_SOURCE_DIR}/browser/build-site.mjs ${game} ${icons} ${site}
  DEPENDS stoneleap stoneleap-icons ${page_sources}
  COMMENT "Putting the page together in site/"
  VERBATIM)
add_custom_target(site ALL DEPENDS ${site}/index.html ${site}/sw.js)

add_executable(stoneleap-node main.cpp)
target_link_libraries(stoneleap-node PRIVATE app)
set_target_properties(stoneleap-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(stoneleap-node PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)

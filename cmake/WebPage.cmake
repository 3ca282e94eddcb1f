# The browser build's page in build-web/site/: index.html with its script and style, the game
# (kivrana.js, kivrana.wasm) and its data (kivrana.data, loaded by kivrana-data.js).
set(WEB_PAGE_SOURCE "${CMAKE_SOURCE_DIR}/src/platform/web/page")
set(WEB_SITE "${CMAKE_BINARY_DIR}/site")
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# Settings built into the page (store and privacy pages, the feedback address): a settings.json
# as in a data folder. A password can never be part of a page.
set(KIVRANA_WEB_SETTINGS "${WEB_PAGE_SOURCE}/settings.json" CACHE FILEPATH "settings.json of the browser build")
file(READ "${KIVRANA_WEB_SETTINGS}" web_settings_text)
if(web_settings_text MATCHES "password")
  message(FATAL_ERROR "${KIVRANA_WEB_SETTINGS}: a page cannot keep a password; the browser sends mail through the player's mail app")
endif()

file(WRITE "${CMAKE_BINARY_DIR}/web-library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(kivrana PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${WEB_SITE}")
target_link_options(kivrana PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]" "-sEXPORTED_RUNTIME_METHODS=[UTF8ToString]"
  # OpenAL's and SDL's glue call these (a file: make would take the dollar signs).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
  "--pre-js=${WEB_PAGE_SOURCE}/pre.js" "--js-library=${WEB_PAGE_SOURCE}/library.js")
set_property(TARGET kivrana APPEND PROPERTY LINK_DEPENDS "${WEB_PAGE_SOURCE}/pre.js;${WEB_PAGE_SOURCE}/library.js")

# The data is packed apart from the code, so that a changed scene repacks it without a new link.
file(GLOB_RECURSE web_resources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*")
add_custom_command(
  OUTPUT "${WEB_SITE}/kivrana.data" "${WEB_SITE}/kivrana-data.js"
  COMMAND "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager" "${WEB_SITE}/kivrana.data" --no-node
          --js-output=${WEB_SITE}/kivrana-data.js
          --preload "${CMAKE_SOURCE_DIR}/resources@/resources" "${WEB_FONT}@${WEB_FONT}"
          "${KIVRANA_WEB_SETTINGS}@/web/settings.json"
  DEPENDS ${web_resources} "${WEB_FONT}" "${KIVRANA_WEB_SETTINGS}"
  COMMENT "Packing the browser build's data"
  VERBATIM)

set(web_page_outputs)
foreach(file index.html page.js page.css)
  add_custom_command(OUTPUT "${WEB_SITE}/${file}"
                     COMMAND ${CMAKE_COMMAND} -E copy "${WEB_PAGE_SOURCE}/${file}" "${WEB_SITE}/${file}"
                     DEPENDS "${WEB_PAGE_SOURCE}/${file}" VERBATIM)
  list(APPEND web_page_outputs "${WEB_SITE}/${file}")
endforeach()
add_custom_target(web_page ALL DEPENDS ${web_page_outputs} "${WEB_SITE}/kivrana.data" "${WEB_SITE}/kivrana-data.js")
add_dependencies(kivrana web_page)

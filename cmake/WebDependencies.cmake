# The browser build's libraries: SDL2, Bullet and SQLite built for WebAssembly by
# scripts/build-web-deps (its prefix in KIVRANA_WEB_DEPS), OpenAL and OpenGL ES from emscripten,
# and the header-only nlohmann/json and stb from the desktop's Debian packages.
set(KIVRANA_WEB_DEPS "" CACHE PATH "Prefix printed by scripts/build-web-deps")
if(NOT EXISTS "${KIVRANA_WEB_DEPS}/.complete")
  message(FATAL_ERROR "KIVRANA_WEB_DEPS must name the prefix that scripts/build-web-deps printed")
endif()
foreach(header /usr/include/nlohmann/json.hpp /usr/include/stb/stb_image.h)
  if(NOT EXISTS ${header})
    message(FATAL_ERROR "${header} is missing: run scripts/install-deps")
  endif()
endforeach()

# Only these folders of the desktop's /usr/include may be seen: the rest is the desktop's C library.
set(WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${WEB_HEADERS}")
file(CREATE_LINK /usr/include/nlohmann "${WEB_HEADERS}/nlohmann" SYMBOLIC)

add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE "${WEB_HEADERS}")
add_library(web_stb INTERFACE)
target_include_directories(web_stb SYSTEM INTERFACE /usr/include/stb)
add_library(web_sdl2 INTERFACE)
target_include_directories(web_sdl2 SYSTEM INTERFACE "${KIVRANA_WEB_DEPS}/include/SDL2")
target_link_libraries(web_sdl2 INTERFACE "${KIVRANA_WEB_DEPS}/lib/libSDL2.a")
add_library(web_bullet INTERFACE)
target_include_directories(web_bullet SYSTEM INTERFACE "${KIVRANA_WEB_DEPS}/include/bullet")
target_link_libraries(web_bullet INTERFACE "${KIVRANA_WEB_DEPS}/lib/libBulletDynamics.a"
                      "${KIVRANA_WEB_DEPS}/lib/libBulletCollision.a" "${KIVRANA_WEB_DEPS}/lib/libLinearMath.a")
add_library(web_sqlite INTERFACE)
target_include_directories(web_sqlite SYSTEM INTERFACE "${KIVRANA_WEB_DEPS}/include")
target_link_libraries(web_sqlite INTERFACE "${KIVRANA_WEB_DEPS}/lib/libsqlite3.a")
# libc++ 13 has its coroutines only under std::experimental.
add_library(web_compat INTERFACE)
target_include_directories(web_compat SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/src/platform/web/compat")
# Exceptions as WebAssembly's own: a JSON parse error is caught, and the build stays small.
target_compile_options(web_compat INTERFACE -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
target_link_options(web_compat INTERFACE -fwasm-exceptions)

set(KIVRANA_RESOURCES_DIR "/resources")
set(KIVRANA_PLATFORM_LIBRARIES web_json web_stb web_sdl2 web_bullet web_sqlite web_compat)

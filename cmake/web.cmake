# SPDX-License-Identifier: GPL-2.0-or-later
# The browser version, configured with emscripten's emcmake:
#   emcmake cmake -S . -B build-web -DSKY_WEB=ON -DSKY_HOST_TOOLS=<host build folder>
# It builds the game's libraries as they are, the browser platform, the page
# (skyplunge.js + skyplunge.wasm beside index.html), the pictures as lossless WebP, the
# tunes as Ogg Vorbis, the site's licence files and skyplunge-web.zip, and the
# game and replay tests for Node (tests/, run by the host build's ctest).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "SKY_WEB needs emscripten's toolchain: configure with emcmake cmake … -DSKY_WEB=ON")
endif()

# The pictures and tunes are made by the desktop's generators, built for this
# machine in a host build folder (setup.sh --web uses build/).
set(SKY_HOST_TOOLS "" CACHE PATH "Host build folder whose tools/bin holds picgen, tunegen, picwebp and tunewav")
if(NOT SKY_HOST_TOOLS)
  message(FATAL_ERROR "SKY_WEB needs -DSKY_HOST_TOOLS=<host build folder> (build its target web_host_tools first)")
endif()
get_filename_component(SKY_HOST_TOOLS "${SKY_HOST_TOOLS}" ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
set(SKY_HOST_BIN ${SKY_HOST_TOOLS}/tools/bin)
# Generators run during the build; a leak report from a system library must not fail it.
set(SKY_TOOL_ENV ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen)

# The recording and command-line code throw and catch: emscripten leaves C++
# exceptions off unless asked, on both sides of the link.
target_compile_options(sky_options INTERFACE -fexceptions)
target_link_options(sky_options INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1)

# emcc's JavaScript optimizer, run at link time, needs the system's node
# modules even under a Node that is not Debian's own.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

add_subdirectory(platform)
add_subdirectory(display)
add_subdirectory(storage)
add_subdirectory(music)
add_subdirectory(game)
add_subdirectory(app)
include(${CMAKE_CURRENT_LIST_DIR}/web_site.cmake)

if(SKY_BUILD_TESTS)
  add_subdirectory(tests)
endif()

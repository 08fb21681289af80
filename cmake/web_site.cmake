# SPDX-License-Identifier: GPL-2.0-or-later
# The static site in the build folder, served as it is: index.html and what it
# loads, skyplunge.js + skyplunge.wasm, graphics/*.webp, sound/*.opus with
# sound/tunes.json, the icons and manifest of the installed page, the worker
# that keeps the site for play without the network (sky_worker.js), COPYING,
# NOTICES.txt, the source archive, and skyplunge-web.zip of all of them.
set(_site ${CMAKE_BINARY_DIR})
set(_staging ${CMAKE_BINARY_DIR}/host-assets)
set(_picgen ${SKY_HOST_BIN}/picgen)
set(_tunegen ${SKY_HOST_BIN}/tunegen)
set(_picwebp ${SKY_HOST_BIN}/picwebp)
set(_tunewav ${SKY_HOST_BIN}/tunewav)
foreach(_tool ${_picgen} ${_tunegen} ${_picwebp} ${_tunewav})
  if(NOT EXISTS ${_tool})
    message(FATAL_ERROR "${_tool} is missing: build the target web_host_tools in ${SKY_HOST_TOOLS} first")
  endif()
endforeach()
find_program(SKY_OPUSENC opusenc REQUIRED)
find_program(SKY_CWEBP cwebp REQUIRED)
find_program(SKY_DWEBP dwebp REQUIRED)
find_program(SKY_ZIP zip REQUIRED)
find_program(SKY_GIT git)

# The pictures: painted by the desktop's generator, then written as lossless
# WebP pixel for pixel (the page decodes them with the browser's own
# decoder); and the page's icons, painted by the same generator.
set(_graphics_stamp ${CMAKE_BINARY_DIR}/graphics.stamp)
add_custom_command(
  OUTPUT ${_graphics_stamp}
  COMMAND ${CMAKE_COMMAND} -E env ${SKY_TOOL_ENV} ${_picgen} ${_staging}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_site}/graphics ${_site}/icons
  COMMAND ${CMAKE_COMMAND} -E env ${SKY_TOOL_ENV} ${_picwebp} ${SKY_CWEBP} ${SKY_DWEBP} ${_staging}/graphics
          ${_site}/graphics
  COMMAND ${CMAKE_COMMAND} -E env ${SKY_TOOL_ENV} ${_picgen} --web-icons ${_site}/icons
  COMMAND ${CMAKE_COMMAND} -E touch ${_graphics_stamp}
  DEPENDS ${_picgen} ${_picwebp}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tools/picgen
  COMMENT "Painting the game's pictures as lossless WebP, and the page's icons"
  VERBATIM)

# The jumps' pictures (the courses and the ground under them), which the page
# fetches only ahead of the jump that needs them: the worker keeps them as
# they come, not at once. The same rule as the page's (app/web_platform.cpp):
# every picture of the Ground role.
file(READ ${CMAKE_SOURCE_DIR}/game/picture_keys.h _picture_table)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/picture_keys.h)
string(REGEX MATCHALL "{\"[A-Za-z0-9_]+\", [0-9]+, [0-9]+, PictureRole::Ground}" _grounds "${_picture_table}")
set(_later_pictures)
foreach(_ground ${_grounds})
  string(REGEX REPLACE "^{\"([A-Za-z0-9_]+)\",.*$" "\\1" _key "${_ground}")
  list(APPEND _later_pictures graphics/${_key}.webp)
endforeach()
if(NOT _later_pictures)
  message(FATAL_ERROR "no courses found in game/picture_keys.h")
endif()
string(REPLACE ";" "|" _later_pictures "${_later_pictures}")

# The tunes: composed by the desktop's generator, rendered by the desktop's
# synthesiser code with its soundfont and gain, compressed as Ogg Opus at
# 40 kbit/s: the title tune is 0.43 MB (1.16 MB as Vorbis at quality 4, 0.66 MB
# at quality 1), every band's average level up to 16 kHz stays within 0.9 dB of
# the desktop's render, and the stereo image is kept (the difference channel's
# level within 1 %), as close as Vorbis at quality 1 came.
set(_tune_bitrate 40)
set(_tunes logo s_plunge end)
set(_sound_outputs ${_site}/sound/tunes.json)
set(_encode_commands)
foreach(_tune ${_tunes})
  list(APPEND _sound_outputs ${_site}/sound/${_tune}.opus)
  list(APPEND _encode_commands COMMAND ${SKY_OPUSENC} --quiet --bitrate ${_tune_bitrate} --serial 1
       ${_staging}/sound/${_tune}.wav ${_site}/sound/${_tune}.opus)
endforeach()
add_custom_command(
  OUTPUT ${_sound_outputs}
  COMMAND ${CMAKE_COMMAND} -E env ${SKY_TOOL_ENV} ${_tunegen} ${_staging}/sound
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_site}/sound
  COMMAND ${CMAKE_COMMAND} -E env ${SKY_TOOL_ENV} SDL_AUDIODRIVER=dummy
          ${_tunewav} ${_staging}/sound ${_site}/sound/tunes.json ${_tunes}
  ${_encode_commands}
  DEPENDS ${_tunegen} ${_tunewav}
  COMMENT "Rendering the game's tunes as Ogg Opus"
  VERBATIM)
add_custom_target(web_assets ALL DEPENDS ${_graphics_stamp} ${_sound_outputs})

# The page itself: every file of platform/web/page, copied as it is.
file(GLOB _page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/page/*)
set(_page_outputs)
foreach(_file ${_page_files})
  get_filename_component(_name ${_file} NAME)
  add_custom_command(OUTPUT ${_site}/${_name} COMMAND ${CMAKE_COMMAND} -E copy ${_file} ${_site}/${_name}
                     DEPENDS ${_file} VERBATIM)
  list(APPEND _page_outputs ${_site}/${_name})
endforeach()
add_custom_target(web_page ALL DEPENDS ${_page_outputs})

# What whoever passes the site on must pass with it: the licence, the notices
# of every part, and the source of the very commit it was built from.
set(SKY_COPYING ${CMAKE_SOURCE_DIR}/COPYING)
if(NOT EXISTS ${SKY_COPYING})
  set(SKY_COPYING /usr/share/common-licenses/GPL-2)
endif()
# Files other parts of the build add to the site (the glyph table, say) are
# named in the global property SKY_WEB_SITE_FILES, relative to the site.
get_property(_extra_files GLOBAL PROPERTY SKY_WEB_SITE_FILES)
set(_site_files skyplunge.js skyplunge.wasm graphics sound icons COPYING NOTICES.txt skyplunge-source.tar.gz
                sky_worker.js ${_extra_files})
foreach(_file ${_page_outputs})
  get_filename_component(_name ${_file} NAME)
  list(APPEND _site_files ${_name})
endforeach()
string(REPLACE ";" "|" _site_files "${_site_files}")
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSITE=${_site} -DCOPYING=${SKY_COPYING}
          -DGIT=${SKY_GIT} -DZIP=${SKY_ZIP} -DVERSION=${PROJECT_VERSION} -DSITE_FILES=${_site_files}
          -DLATER_FILES=${_later_pictures} -DWORKER=${CMAKE_SOURCE_DIR}/platform/web/worker/sky_worker.js.in
          -P ${CMAKE_SOURCE_DIR}/cmake/web_zip.cmake
  COMMENT "Writing the site's licence files and skyplunge-web.zip"
  VERBATIM)
add_dependencies(web_site skyplunge web_assets web_page)

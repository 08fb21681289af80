# SPDX-License-Identifier: GPL-2.0-or-later
# The static site in the build folder, served as it is: index.html and what it
# loads, skyplunge.js + skyplunge.wasm, graphics/*.png, sound/*.ogg with
# sound/tunes.json, COPYING, NOTICES.txt, the source archive, and
# skyplunge-web.zip of all of them.
set(_site ${CMAKE_BINARY_DIR})
set(_staging ${CMAKE_BINARY_DIR}/host-assets)
set(_picgen ${SKY_HOST_BIN}/picgen)
set(_tunegen ${SKY_HOST_BIN}/tunegen)
set(_picpng ${SKY_HOST_BIN}/picpng)
set(_tunewav ${SKY_HOST_BIN}/tunewav)
foreach(_tool ${_picgen} ${_tunegen} ${_picpng} ${_tunewav})
  if(NOT EXISTS ${_tool})
    message(FATAL_ERROR "${_tool} is missing: build the target web_host_tools in ${SKY_HOST_TOOLS} first")
  endif()
endforeach()
find_program(SKY_OGGENC oggenc REQUIRED)
find_program(SKY_ZIP zip REQUIRED)
find_program(SKY_GIT git)

# The pictures: painted by the desktop's generator, then written as PNG pixel
# for pixel (the page decodes them with the browser's own decoder).
set(_graphics_stamp ${CMAKE_BINARY_DIR}/graphics.stamp)
add_custom_command(
  OUTPUT ${_graphics_stamp}
  COMMAND ${CMAKE_COMMAND} -E env ${SKY_TOOL_ENV} ${_picgen} ${_staging}
  COMMAND ${CMAKE_COMMAND} -E env ${SKY_TOOL_ENV} ${_picpng} ${_staging}/graphics ${_site}/graphics
  COMMAND ${CMAKE_COMMAND} -E touch ${_graphics_stamp}
  DEPENDS ${_picgen} ${_picpng}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tools/picgen
  COMMENT "Painting the game's pictures as PNG"
  VERBATIM)

# The tunes: composed by the desktop's generator, rendered by the desktop's
# synthesiser code with its soundfont and gain, compressed as Ogg Vorbis.
set(_tunes logo s_plunge end)
set(_sound_outputs ${_site}/sound/tunes.json)
set(_encode_commands)
foreach(_tune ${_tunes})
  list(APPEND _sound_outputs ${_site}/sound/${_tune}.ogg)
  list(APPEND _encode_commands COMMAND ${SKY_OGGENC} --quiet --quality 4 --serial 1
       -o ${_site}/sound/${_tune}.ogg ${_staging}/sound/${_tune}.wav)
endforeach()
add_custom_command(
  OUTPUT ${_sound_outputs}
  COMMAND ${CMAKE_COMMAND} -E env ${SKY_TOOL_ENV} ${_tunegen} ${_staging}/sound
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_site}/sound
  COMMAND ${CMAKE_COMMAND} -E env ${SKY_TOOL_ENV} SDL_AUDIODRIVER=dummy
          ${_tunewav} ${_staging}/sound ${_site}/sound/tunes.json ${_tunes}
  ${_encode_commands}
  DEPENDS ${_tunegen} ${_tunewav}
  COMMENT "Rendering the game's tunes as Ogg Vorbis"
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
set(_site_files skyplunge.js skyplunge.wasm graphics sound COPYING NOTICES.txt skyplunge-source.tar.gz ${_extra_files})
foreach(_file ${_page_outputs})
  get_filename_component(_name ${_file} NAME)
  list(APPEND _site_files ${_name})
endforeach()
string(REPLACE ";" "|" _site_files "${_site_files}")
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSITE=${_site} -DCOPYING=${SKY_COPYING}
          -DGIT=${SKY_GIT} -DZIP=${SKY_ZIP} -DVERSION=${PROJECT_VERSION} -DSITE_FILES=${_site_files}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_zip.cmake
  COMMENT "Writing the site's licence files and skyplunge-web.zip"
  VERBATIM)
add_dependencies(web_site skyplunge web_assets web_page)

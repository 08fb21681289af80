# SPDX-License-Identifier: GPL-2.0-or-later
# Run by the build (cmake -P): writes the site's COPYING, NOTICES.txt and
# source archive, its worker for play without the network, then
# skyplunge-web.zip of the whole site.
# In: SOURCE_DIR, SITE, COPYING, GIT, ZIP, VERSION, SITE_FILES (site-relative,
# separated by "|"), LATER_FILES (the site's files fetched only when the game
# needs them, likewise), WORKER (the worker's template).
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" SITE_FILES "${SITE_FILES}")
string(REPLACE "|" ";" LATER_FILES "${LATER_FILES}")
set(_notices_parts
    "A. Liberation fonts (fonts-liberation2)" /usr/share/doc/fonts-liberation2/copyright
    "B. TimGM6mb soundfont (timgm6mb-soundfont)" /usr/share/doc/timgm6mb-soundfont/copyright
    "C. Emscripten (emscripten)" /usr/share/doc/emscripten/copyright)

file(COPY_FILE ${COPYING} ${SITE}/COPYING ONLY_IF_DIFFERENT)

# The source of the commit checked out; a tree that is no git checkout (one
# unpacked from such an archive) is packed as it is, without build folders.
set(_archive ${SITE}/skyplunge-source.tar.gz)
set(_prefix skyplunge-${VERSION}/)
set(COMMIT "unknown: built outside a git checkout")
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse HEAD OUTPUT_VARIABLE _head
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _not_git ERROR_QUIET)
endif()
if(GIT AND _not_git EQUAL 0)
  set(COMMIT ${_head})
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} archive --format=tar.gz --prefix=${_prefix} -o ${_archive} HEAD
                  RESULT_VARIABLE _failed)
else()
  file(GLOB _top RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
  list(FILTER _top EXCLUDE REGEX "^(build.*|\\..*)$")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${_archive} -- ${_top} WORKING_DIRECTORY ${SOURCE_DIR}
                  RESULT_VARIABLE _failed)
endif()
if(_failed)
  message(FATAL_ERROR "cannot write the source archive ${_archive}")
endif()

configure_file(${SOURCE_DIR}/package/web/NOTICES.txt.in ${SITE}/NOTICES.txt.new @ONLY)
file(READ ${SITE}/NOTICES.txt.new _notices)
file(REMOVE ${SITE}/NOTICES.txt.new)
list(LENGTH _notices_parts _count)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET _notices_parts ${_i} _title)
  list(GET _notices_parts ${_j} _file)
  if(NOT EXISTS ${_file})
    message(FATAL_ERROR "the notices of a part the site ships are missing: ${_file}")
  endif()
  file(READ ${_file} _text)
  string(APPEND _notices "\n${_title}\n--------------------------------------------------------------------\n${_text}")
endforeach()
file(WRITE ${SITE}/NOTICES.txt "${_notices}")

# The worker keeps what the game plays with, not the licence files nor the
# source; its copy is named after the contents of the files it keeps, so any
# change to them is a new copy, and an unchanged build keeps its copy.
set(_kept)
foreach(_entry IN LISTS SITE_FILES)
  if(_entry MATCHES "^(COPYING|NOTICES\\.txt|skyplunge-source\\.tar\\.gz|sky_worker\\.js)$")
    continue()
  elseif(IS_DIRECTORY ${SITE}/${_entry})
    file(GLOB_RECURSE _inside LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/${_entry}/*)
    list(SORT _inside)
    list(APPEND _kept ${_inside})
  elseif(EXISTS ${SITE}/${_entry})
    list(APPEND _kept ${_entry})
  endif()
endforeach()
set(_digests)
set(_first)
foreach(_file IN LISTS _kept)
  file(SHA256 ${SITE}/${_file} _digest)
  string(APPEND _digests "${_file} ${_digest}\n")
  if(NOT _file IN_LIST LATER_FILES)
    list(APPEND _first "'${_file}'")
  endif()
endforeach()
foreach(_file IN LISTS LATER_FILES)
  if(NOT _file IN_LIST _kept)
    message(FATAL_ERROR "the site lacks ${_file}")
  endif()
endforeach()
string(SHA256 _build "${_digests}")
string(SUBSTRING ${_build} 0 16 SKY_BUILD)
list(JOIN _first ", " SKY_FIRST_FILES)
list(TRANSFORM LATER_FILES PREPEND "'" OUTPUT_VARIABLE _later_quoted)
list(TRANSFORM _later_quoted APPEND "'")
list(JOIN _later_quoted ", " SKY_LATER_FILES)
configure_file(${WORKER} ${SITE}/sky_worker.js @ONLY)

# Only the site goes into the zip, never the build's own files beside it.
foreach(_entry IN LISTS SITE_FILES)
  if(NOT EXISTS ${SITE}/${_entry})
    message(FATAL_ERROR "the site lacks ${_entry}")
  endif()
endforeach()
file(REMOVE ${SITE}/skyplunge-web.zip)
execute_process(COMMAND ${ZIP} -q -X -r skyplunge-web.zip ${SITE_FILES} WORKING_DIRECTORY ${SITE}
                RESULT_VARIABLE _failed)
if(_failed)
  message(FATAL_ERROR "zip could not write ${SITE}/skyplunge-web.zip")
endif()

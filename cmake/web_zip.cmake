# SPDX-License-Identifier: GPL-2.0-or-later
# Run by the build (cmake -P): writes the site's COPYING, NOTICES.txt and
# source archive, then skyplunge-web.zip of the whole site.
# In: SOURCE_DIR, SITE, COPYING, GIT, ZIP, VERSION, SITE_FILES (site-relative,
# separated by "|").
string(REPLACE "|" ";" SITE_FILES "${SITE_FILES}")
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

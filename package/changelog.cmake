# SPDX-License-Identifier: GPL-2.0-or-later
# The top entry of the Debian changelog (package/changelog) is the release
# this tree builds: its version must be the project's, and its date and notes
# are the ones the manual page and the metainfo show.

# sky_release_note_item(TEXT NOTES_VAR): appends TEXT, if any, to NOTES_VAR
# as an XML list item.
function(sky_release_note_item text notes_var)
  if(text STREQUAL "")
    return()
  endif()
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "SKY_SEMICOLON_" ";" text "${text}")
  set(${notes_var} "${${notes_var}}\n          <li>${text}</li>" PARENT_SCOPE)
endfunction()

# sky_read_release(CHANGELOG): sets SKY_RELEASE_DATE (YYYY-MM-DD) and
# SKY_RELEASE_NOTES (the entry's items as an XML list) in the caller's scope.
function(sky_read_release changelog)
  # One list element a line; a semicolon of the text waits as a placeholder
  # until it is written out.
  file(READ ${changelog} text)
  string(REPLACE ";" "SKY_SEMICOLON_" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  list(GET lines 0 head)
  if(NOT head MATCHES "^skyplunge \\(([^)]+)\\) ")
    message(FATAL_ERROR "${changelog}: the first line names no skyplunge version: ${head}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog}: its top entry is version ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                        "add an entry for ${PROJECT_VERSION}")
  endif()

  set(notes "")
  set(item "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(day ${CMAKE_MATCH_1})
      set(month_name ${CMAKE_MATCH_2})
      set(year ${CMAKE_MATCH_3})
      break()
    elseif(line MATCHES "^  \\* (.*)")
      sky_release_note_item("${item}" notes)
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    (.*)")
      string(APPEND item " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  sky_release_note_item("${item}" notes)
  if(NOT year OR NOT notes)
    message(FATAL_ERROR "${changelog}: the top entry needs items and a trailer line with its date")
  endif()

  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${month_name} month)
  math(EXPR month "${month} + 1")
  if(month LESS 10)
    set(month "0${month}")
  endif()
  if(day LESS 10)
    set(day "0${day}")
  endif()

  set(SKY_RELEASE_DATE ${year}-${month}-${day} PARENT_SCOPE)
  set(SKY_RELEASE_NOTES "${notes}" PARENT_SCOPE)
endfunction()

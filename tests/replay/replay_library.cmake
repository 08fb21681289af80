# SPDX-License-Identifier: GPL-2.0-or-later
# The replay player, shared by the replay tests and the soak. Included by both
# folders' lists; whichever comes first defines it.
if(NOT TARGET sky_replay)
  add_library(sky_replay STATIC
    ${CMAKE_CURRENT_LIST_DIR}/session_trace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/replay_session.cpp)
  target_link_libraries(sky_replay PUBLIC sky_game sky_platform_fake sky_platform_recording)
endif()

# The replay test program's sources, also built for Node by the browser build.
set(SKY_REPLAY_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/replay_test.cpp ${CMAKE_CURRENT_LIST_DIR}/recording_test.cpp)

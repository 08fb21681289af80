# SPDX-License-Identifier: GPL-2.0-or-later
# Debian's build flags for the packaged game, as dpkg-buildflags gives them
# with every hardening feature on: the stack protector, _FORTIFY_SOURCE (a
# preprocessor flag, which CMake does not read from CPPFLAGS, so it joins the
# compile flags here), format checks, and read-only relocations bound at load.
# They come after the build type's own flags, so Debian's -O2 is the level.
find_program(SKY_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(sky_debian_flags kind out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${SKY_DPKG_BUILDFLAGS} --get ${kind}
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}  # the folder the file-prefix map names
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out_var} ${flags} PARENT_SCOPE)
endfunction()

sky_debian_flags(CPPFLAGS _sky_cppflags)
sky_debian_flags(CXXFLAGS _sky_cxxflags)
sky_debian_flags(LDFLAGS _sky_ldflags)
target_compile_options(sky_options INTERFACE ${_sky_cppflags} ${_sky_cxxflags})
target_link_options(sky_options INTERFACE ${_sky_ldflags})
message(STATUS "Debian build flags: ${_sky_cppflags} ${_sky_cxxflags}; linker: ${_sky_ldflags}")

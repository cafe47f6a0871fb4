# SPDX-License-Identifier: MIT
# Steps the package tests share.
#
# run(WHAT COMMAND...): runs COMMAND in ${WORK} and stops the script with its
# output when it fails; leaves the output in `output`.
function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# build_against_prefix(WHAT PROJECT BINARY): configures and builds the user's
# project PROJECT in BINARY against the kwinifile installed in ${prefix}, as
# a user would find it: through the CMake package (named where it is for a
# cross build, ${TOOLCHAIN}, which searches its own root), and through
# pkg-config, where only the installed tree may answer, not the machine's own.
function(build_against_prefix what project binary)
  set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/lib/pkgconfig)
  if(TOOLCHAIN)
    set(find -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -Dkwinifile_DIR=${prefix}/lib/cmake/kwinifile)
  else()
    set(find -DCMAKE_PREFIX_PATH=${prefix})
  endif()
  run("${what} configure" ${CMAKE_COMMAND} -S ${project} -B ${binary}
      -DCMAKE_BUILD_TYPE=Release ${find})
  run("${what} build" ${CMAKE_COMMAND} --build ${binary})
endfunction()

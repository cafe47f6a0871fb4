# SPDX-License-Identifier: MIT
# Installs a kwinifile build into a scratch prefix, builds this folder's
# project against it as a user would, and runs its programs on an INI file.
#   cmake -DBUILD=<kwinifile build> -DWORK=<scratch folder> -DINI=<file>
#         -DEXPECTED=<first line of output> [-DTOOLCHAIN=<file> -DEMULATOR=<program>]
#         -P build_and_run.cmake
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run("install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

# Only the installed tree may answer for pkg-config, not the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/lib/pkgconfig)
if(TOOLCHAIN)
  # A cross build searches its own root; the package is named where it is.
  set(find -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -Dkwinifile_DIR=${prefix}/lib/cmake/kwinifile)
else()
  set(find -DCMAKE_PREFIX_PATH=${prefix})
endif()
run("configure" ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK}/build
    -DCMAKE_BUILD_TYPE=Release ${find})
run("build" ${CMAKE_COMMAND} --build ${WORK}/build)

foreach(program consumer_c consumer_cpp consumer_pkg_config)
  file(GLOB executable ${WORK}/build/${program} ${WORK}/build/${program}.exe)
  # Without LD_LIBRARY_PATH: each program must find the library by itself.
  run("${program}" ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${EMULATOR} ${executable} ${INI})
  if(NOT output MATCHES "^${EXPECTED}\n")
    message(FATAL_ERROR "${program} printed:\n${output}\nnot: ${EXPECTED}")
  endif()
endforeach()

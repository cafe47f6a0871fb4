# SPDX-License-Identifier: MIT
# Installs a kwinifile build into a scratch prefix (or takes a tree installed
# already, such as an unpacked download), builds this folder's project
# against it as a user would, and runs its programs on an INI file.
#   cmake {-DBUILD=<kwinifile build> | -DPREFIX=<installed tree>}
#         -DWORK=<scratch folder> -DINI=<file> -DEXPECTED=<first line of output>
#         [-DTOOLCHAIN=<file> -DEMULATOR=<program>] -P build_and_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../run_step.cmake)

if(PREFIX)
  set(prefix ${PREFIX})
else()
  set(prefix ${WORK}/prefix)
  run("install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
endif()

build_against_prefix("consumer" ${CMAKE_CURRENT_LIST_DIR} ${WORK}/build)

foreach(program consumer_c consumer_cpp consumer_pkg_config)
  file(GLOB executable ${WORK}/build/${program} ${WORK}/build/${program}.exe)
  # Without LD_LIBRARY_PATH: each program must find the library by itself.
  run("${program}" ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${EMULATOR} ${executable} ${INI})
  if(NOT output MATCHES "^${EXPECTED}\n")
    message(FATAL_ERROR "${program} printed:\n${output}\nnot: ${EXPECTED}")
  endif()
endforeach()

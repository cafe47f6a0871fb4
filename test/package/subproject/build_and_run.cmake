# SPDX-License-Identifier: MIT
# Configures and builds the project in this folder, which takes kwinifile in
# with add_subdirectory, and runs its program on an INI file.
#   cmake -DSOURCE=<kwinifile sources> -DWORK=<scratch folder> -DINI=<file>
#         -DEXPECTED=<first line> [-DOPTIONS=<configure arguments>] -P build_and_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../run_step.cmake)

run("configure" ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK}
    -DKWINIFILE_SOURCE_DIR=${SOURCE} -DCMAKE_BUILD_TYPE=Release ${OPTIONS})
run("build" ${CMAKE_COMMAND} --build ${WORK} --parallel 2)
run("subproject" ${WORK}/subproject ${INI})
if(NOT output MATCHES "^${EXPECTED}\n")
  message(FATAL_ERROR "subproject printed:\n${output}\nnot: ${EXPECTED}")
endif()

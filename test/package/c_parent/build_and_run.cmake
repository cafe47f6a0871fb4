# SPDX-License-Identifier: MIT
# Builds the project in this folder, which takes kwinifile in through
# add_subdirectory or, from a file:// URL of an archive of its sources,
# through FetchContent; runs its program on an INI file from where the build
# put it, and installs it, which must install nothing of kwinifile's. The
# configure must raise no warning of an uninitialised variable.
#   cmake -DSOURCE=<kwinifile sources> -DWORK=<scratch folder> -DINI=<file>
#         -DEXPECTED=<first line> -DHOW=add_subdirectory|FetchContent
#         [-DSHARED=ON|OFF] [-DTOOLCHAIN=<file> -DEMULATOR=<program>]
#         -P build_and_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../run_step.cmake)

set(configure -DCMAKE_BUILD_TYPE=Release)
if(TOOLCHAIN)
  list(APPEND configure -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
if(DEFINED SHARED)
  list(APPEND configure -DBUILD_SHARED_LIBS=${SHARED})
endif()
if(HOW STREQUAL FetchContent)
  # What building the library takes, and nothing more.
  run("archive" ${CMAKE_COMMAND} -E chdir ${SOURCE} ${CMAKE_COMMAND} -E tar czf
      ${WORK}/kwinifile.tar.gz CMakeLists.txt LICENSE cmake include src apps)
  list(APPEND configure -DKWINIFILE_URL=file://${WORK}/kwinifile.tar.gz)
else()
  list(APPEND configure -DKWINIFILE_SOURCE_DIR=${SOURCE})
endif()

run("configure" ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK}/build
    --warn-uninitialized ${configure})
if(output MATCHES "[Uu]ninitialized variable")
  message(FATAL_ERROR "the configure warned of an uninitialized variable:\n${output}")
endif()
run("build" ${CMAKE_COMMAND} --build ${WORK}/build --parallel 2)
file(GLOB program ${WORK}/build/bin/c_parent ${WORK}/build/bin/c_parent.exe)
run("c_parent" ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${EMULATOR} ${program} ${INI})
if(NOT output MATCHES "^${EXPECTED}\r?\n")
  message(FATAL_ERROR "c_parent printed:\n${output}\nnot: ${EXPECTED}")
endif()

run("install" ${CMAKE_COMMAND} --install ${WORK}/build --prefix ${WORK}/prefix)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${WORK}/prefix ${WORK}/prefix/*)
get_filename_component(program_name ${program} NAME)
if(NOT installed STREQUAL "bin/${program_name}")
  message(FATAL_ERROR "the parent's install holds ${installed}, not bin/${program_name} alone")
endif()

# SPDX-License-Identifier: MIT
# Configures, builds and installs kwinifile from its sources into a scratch
# prefix, as a user would, and checks that the prefix holds exactly what it
# should; then, when CONSUMER names one, builds that project against the
# prefix and runs its programs.
#   cmake -DSOURCE=<kwinifile sources> -DWORK=<scratch folder> -DKIND=shared|static
#         [-DOPTIONS=<more configure arguments, ;-separated>] [-DTOOLCHAIN=<file> [-DWINDOWS=ON]]
#         [-DCONSUMER=<project folder> -DINI=<examples/plain.ini> -DEMULATOR=<program>]
#         [-DC_ALONE=<C compiler> -DC_CLIENT=<test/c/c_client.c>]
#         -P install_tree.cmake
# WINDOWS says that TOOLCHAIN builds for Windows; a cross build's programs
# run under EMULATOR. With C_ALONE, the static library must also link into
# C_CLIENT with that compiler's driver and nothing else named, and the
# program must pass.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

set(configure -DCMAKE_BUILD_TYPE=Release)
if(TOOLCHAIN)
  list(APPEND configure -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
if(KIND STREQUAL static)
  list(APPEND configure -DBUILD_SHARED_LIBS=OFF)
endif()
run("configure" ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build ${configure} ${OPTIONS})
run("build" ${CMAKE_COMMAND} --build ${WORK}/build --parallel 2)
run("install" ${CMAKE_COMMAND} --install ${WORK}/build --prefix ${prefix})

# What a user gets: the library, both headers, kwini, the CMake package, the
# pkg-config file, the Pascal unit, the licence and, where Python makes them,
# the man(3) pages; nothing else.
set(expected
  include/kwinifile.h include/kwinifile.hpp lib/pkgconfig/kwinifile.pc
  share/kwinifile/pascal/kwinifile.pas
  lib/cmake/kwinifile/kwinifileConfig.cmake lib/cmake/kwinifile/kwinifileConfigVersion.cmake
  lib/cmake/kwinifile/kwinifileTargets-${KIND}.cmake
  lib/cmake/kwinifile/kwinifileTargets-${KIND}-release.cmake)
if(WINDOWS)
  list(APPEND expected bin/kwini.exe bin/LICENSE)
  if(KIND STREQUAL shared)
    list(APPEND expected bin/kwinifile.dll lib/libkwinifile.dll.a lib/kwinifile.lib
      lib/kwinifile.def)
  endif()
else()
  list(APPEND expected bin/kwini share/doc/kwinifile/LICENSE share/man/man1/kwini.1
    share/bash-completion/completions/kwini)
  find_program(python3 NAMES python3)
  if(python3)
    foreach(page kwinifile KwIniFileOpen KwIniFileClose KwIniFileGetString KwIniFileGetInt
        KwIniFileGetIntWithDefault)
      list(APPEND expected share/man/man3/${page}.3)
    endforeach()
  endif()
  if(KIND STREQUAL shared)
    file(STRINGS ${SOURCE}/include/kwinifile.h version REGEX "define KWINIFILE_VERSION_STRING")
    string(REGEX REPLACE ".*\"(.*)\".*" "\\1" version "${version}")
    string(REGEX REPLACE "\\..*" "" major "${version}")
    list(APPEND expected lib/libkwinifile.so lib/libkwinifile.so.${major}
      lib/libkwinifile.so.${version})
  endif()
endif()
if(KIND STREQUAL static)
  list(APPEND expected lib/libkwinifile.a)
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed "${installed}")
  string(REPLACE ";" "\n  " expected "${expected}")
  message(FATAL_ERROR "the prefix holds\n  ${installed}\nnot\n  ${expected}")
endif()

if(C_ALONE AND KIND STREQUAL static)
  run("C alone" ${C_ALONE} -DKWINIFILE_STATIC -I${prefix}/include ${C_CLIENT}
      ${prefix}/lib/libkwinifile.a -o ${WORK}/c_alone)
  file(GLOB executable ${WORK}/c_alone ${WORK}/c_alone.exe)
  run("c_alone" ${EMULATOR} ${executable} ${WORK}/c_alone.ini)
endif()

if(NOT CONSUMER)
  return()
endif()
build_against_prefix("consumer" ${CONSUMER} ${WORK}/consumer)
# consumer_runs: "program|code page|first line it prints" for each run, the
# INI file as its argument. Windows programs run under the locale that gives
# the code page; natively only the single-byte runs are made.
include(${CONSUMER}/runs.cmake)
foreach(entry IN LISTS consumer_runs)
  string(REPLACE "|" ";" entry "${entry}")
  list(POP_FRONT entry program code_page expected_output)
  if(WINDOWS)
    if(code_page STREQUAL 932)
      set(locale ja_JP.UTF-8)
    else()
      set(locale en_US.UTF-8)
    endif()
  elseif(code_page STREQUAL 932)
    continue()
  else()
    set(locale C.UTF-8)
  endif()
  file(GLOB executable ${WORK}/consumer/${program} ${WORK}/consumer/${program}.exe)
  run("${program}" ${CMAKE_COMMAND} -E env LC_ALL=${locale} ${EMULATOR} ${executable} ${INI})
  if(NOT output MATCHES "^${expected_output}\r?\n")
    message(FATAL_ERROR "${program} (code page ${code_page}) printed:\n${output}\nnot: ${expected_output}")
  endif()
endforeach()

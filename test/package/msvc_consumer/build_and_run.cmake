# SPDX-License-Identifier: MIT
# Builds this folder's project with clang in MSVC mode against an installed
# Windows tree (an unpacked zip's x86/ or x64/), checks that the CMake
# package gave it kwinifile.lib and the DLL, and runs the client under Wine
# beside the DLL.
#   cmake -DPREFIX=<installed tree> -DMACHINE=x86|x64 -DINI=<file>
#         -DWORK=<scratch folder> -DEMULATOR=<program> -P build_and_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../run_step.cmake)

find_program(CLANG NAMES clang clang-14 REQUIRED)
find_program(DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
# ExitProcess is all the client takes from the system.
if(MACHINE STREQUAL x86)
  set(target i686-pc-windows-msvc)
  file(WRITE ${WORK}/kernel32.def "LIBRARY kernel32.dll\nEXPORTS\n    ExitProcess@4\n")
  set(dlltool_machine -m i386 -k)
else()
  set(target x86_64-pc-windows-msvc)
  file(WRITE ${WORK}/kernel32.def "LIBRARY kernel32.dll\nEXPORTS\n    ExitProcess\n")
  set(dlltool_machine -m i386:x86-64)
endif()
run("kernel32.lib" ${DLLTOOL} ${dlltool_machine} -d kernel32.def -l kernel32.lib)

# No C runtime to link a test program with: the compiler checks compile only.
run("configure" ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK}/build
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=${CLANG} -DCMAKE_C_COMPILER_TARGET=${target}
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_STANDARD_LIBRARIES= -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
    -DKERNEL32_LIB=${WORK}/kernel32.lib -Dkwinifile_DIR=${PREFIX}/lib/cmake/kwinifile)
file(STRINGS ${WORK}/build/linked.txt linked)
set(expected "${PREFIX}/lib/kwinifile.lib;${PREFIX}/bin/kwinifile.dll")
if(NOT linked STREQUAL expected)
  message(FATAL_ERROR "the CMake package gives an MSVC-mode build\n  ${linked}\nnot\n  ${expected}")
endif()
run("build" ${CMAKE_COMMAND} --build ${WORK}/build)
file(COPY ${PREFIX}/bin/kwinifile.dll DESTINATION ${WORK}/build)
configure_file(${INI} ${WORK}/build/msvc_client.ini COPYONLY)
set(WORK ${WORK}/build)
run("msvc_client.exe" ${EMULATOR} msvc_client.exe)

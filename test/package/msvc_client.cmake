# SPDX-License-Identifier: MIT
# Compiles msvc_client.c as Visual Studio would (MSVC target, no C runtime),
# links it with lld-link against kwinifile.lib and a kernel32.lib made here,
# and runs it under Wine beside the DLL.
#   cmake -DCLANG=... -DLLD_LINK=... -DDLLTOOL=... -DTARGET=<clang triple>
#         -DMACHINE=x86|x64 -DLIB=<kwinifile.lib> -DDLL=<kwinifile.dll>
#         -DINCLUDE=<include dir> -DINI=<file> -DWORK=<scratch folder>
#         -DEMULATOR=<program> -P msvc_client.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

# ExitProcess is all the client takes from the system.
if(MACHINE STREQUAL x86)
  file(WRITE ${WORK}/kernel32.def "LIBRARY kernel32.dll\nEXPORTS\n    ExitProcess@4\n")
  set(dlltool_machine -m i386 -k)
else()
  file(WRITE ${WORK}/kernel32.def "LIBRARY kernel32.dll\nEXPORTS\n    ExitProcess\n")
  set(dlltool_machine -m i386:x86-64)
endif()
run("kernel32.lib" ${DLLTOOL} ${dlltool_machine} -d kernel32.def -l kernel32.lib)

get_filename_component(source ${CMAKE_CURRENT_LIST_DIR}/msvc_client.c ABSOLUTE)
run("compile" ${CLANG} --target=${TARGET} -ffreestanding -O2 -Wall -Werror -I${INCLUDE}
    -c ${source} -o msvc_client.obj)
run("link" ${LLD_LINK} /nologo /machine:${MACHINE} /subsystem:console /entry:start
    /nodefaultlib /out:msvc_client.exe msvc_client.obj ${LIB} kernel32.lib)

file(COPY ${DLL} DESTINATION ${WORK})
configure_file(${INI} ${WORK}/msvc_client.ini COPYONLY)
run("msvc_client.exe" ${EMULATOR} msvc_client.exe)

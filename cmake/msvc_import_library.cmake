# SPDX-License-Identifier: MIT
# kwinifile.lib, the import library in Microsoft's format that Visual Studio
# links, made with llvm-dlltool from the .def in Microsoft's syntax (MinGW's
# libkwinifile.dll.a comes from the linker and the GNU .def). Without
# llvm-dlltool the DLL builds all the same, and there is no kwinifile.lib.
#   in:  kwinifile (the DLL target)
#   out: kwinifile_msvc_def (the .def to install), kwinifile_msvc_lib (the
#        .lib, empty when it cannot be made)
find_program(KWINIFILE_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14
  DOC "llvm-dlltool, which makes kwinifile.lib")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(kwinifile_msvc_def ${PROJECT_SOURCE_DIR}/src/platform/win32/kwinifile-x86-msvc.def)
  # -k: import by the plain name the DLL exports, not the decorated symbol.
  set(kwinifile_dlltool_machine -m i386 -k)
else()
  set(kwinifile_msvc_def ${PROJECT_SOURCE_DIR}/src/platform/win32/kwinifile.def)
  set(kwinifile_dlltool_machine -m i386:x86-64)
endif()

set(kwinifile_msvc_lib)
if(KWINIFILE_LLVM_DLLTOOL)
  set(kwinifile_msvc_lib ${PROJECT_BINARY_DIR}/lib/kwinifile.lib)
  add_custom_command(OUTPUT ${kwinifile_msvc_lib}
    COMMAND ${KWINIFILE_LLVM_DLLTOOL} ${kwinifile_dlltool_machine} -D kwinifile.dll
            -d ${kwinifile_msvc_def} -l ${kwinifile_msvc_lib}
    DEPENDS ${kwinifile_msvc_def}
    COMMENT "Making kwinifile.lib for Visual Studio"
    VERBATIM)
  add_custom_target(kwinifile_msvc_import_library ALL DEPENDS ${kwinifile_msvc_lib})
else()
  message(STATUS "kwinifile: no llvm-dlltool, so no kwinifile.lib for Visual Studio")
endif()

# SPDX-License-Identifier: MIT
# What `cmake --install` puts in place, in three components that the packages
# take up one each: runtime (the shared library or DLL, the licence),
# development (headers, link-time libraries, .def, CMake package, pkg-config
# file, man(3) pages, the Pascal unit) and kwini (the program, added where it is built).
include(CMakePackageConfigHelpers)

install(TARGETS kwinifile EXPORT kwinifileTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
    NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
# The licence goes with the library: beside the DLL on Windows.
if(WIN32)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
else()
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
endif()

# A shared and a static build may be installed into one prefix: each brings
# its own targets file, and kwinifileConfig.cmake chooses between them.
if(BUILD_SHARED_LIBS)
  set(kwinifile_kind shared)
else()
  set(kwinifile_kind static)
endif()
install(EXPORT kwinifileTargets NAMESPACE kwinifile:: FILE kwinifileTargets-${kwinifile_kind}.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kwinifile COMPONENT development)
configure_package_config_file(cmake/kwinifileConfig.cmake.in
  ${PROJECT_BINARY_DIR}/kwinifileConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kwinifile)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kwinifileConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kwinifileConfig.cmake
  ${PROJECT_BINARY_DIR}/kwinifileConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kwinifile COMPONENT development)

# The C++ wrapper beside the C header.
install(FILES include/kwinifile.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT development)
# The Pascal unit is source, compiled by each program's own compiler (Free
# Pascal, Delphi) into that program's unit folder.
install(FILES bindings/pascal/kwinifile.pas DESTINATION ${CMAKE_INSTALL_DATADIR}/kwinifile/pascal
  COMPONENT development)
include(${CMAKE_CURRENT_LIST_DIR}/man_pages.cmake)

if(WIN32 AND BUILD_SHARED_LIBS)
  include(${CMAKE_CURRENT_LIST_DIR}/msvc_import_library.cmake)
  # The .def file in Microsoft's syntax goes with the import libraries, for
  # tools that make their own from it (llvm-dlltool -k, dlltool -k).
  install(FILES ${kwinifile_msvc_def} DESTINATION ${CMAKE_INSTALL_LIBDIR} RENAME kwinifile.def
    COMPONENT development)
  if(kwinifile_msvc_lib)
    install(FILES ${kwinifile_msvc_lib} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  endif()
endif()

# pkg-config: found from its own place, so the installed tree may move. The
# library needs nothing but the C runtime, which every link brings, so a
# static link names nothing more.
file(RELATIVE_PATH KWINIFILE_PC_PREFIX_FROM_PCFILEDIR
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
set(KWINIFILE_PC_CFLAGS)
if(NOT BUILD_SHARED_LIBS)
  set(KWINIFILE_PC_CFLAGS " -DKWINIFILE_STATIC")
endif()
configure_file(cmake/kwinifile.pc.in ${PROJECT_BINARY_DIR}/kwinifile.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kwinifile.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)

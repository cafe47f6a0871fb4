# SPDX-License-Identifier: MIT
# What `cmake --install` puts in place, in three components that the packages
# take up one each: runtime (the shared library or DLL, the licence),
# development (headers, link-time libraries, .def, CMake package, pkg-config
# file) and kwini (the program, added where it is built).
include(GNUInstallDirs)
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

# pkg-config: found from its own place, so the installed tree may move. A
# static link also needs the C++ runtime, which the C compiler's driver does
# not add: the libraries the C++ compiler links and the C one does not.
file(RELATIVE_PATH KWINIFILE_PC_PREFIX_FROM_PCFILEDIR
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
set(kwinifile_cxx_runtime ${CMAKE_CXX_IMPLICIT_LINK_LIBRARIES})
if(kwinifile_cxx_runtime AND CMAKE_C_IMPLICIT_LINK_LIBRARIES)
  list(REMOVE_ITEM kwinifile_cxx_runtime ${CMAKE_C_IMPLICIT_LINK_LIBRARIES})
endif()
# The C driver brings libgcc itself, in the form the program's own link asks
# for (-static-libgcc, -static); naming it here would force the shared one.
list(FILTER kwinifile_cxx_runtime EXCLUDE REGEX "^gcc(_s|_eh)?$")
list(REMOVE_DUPLICATES kwinifile_cxx_runtime)
if(NOT BUILD_SHARED_LIBS)
  # So too for the CMake package: a project without C++ links with the C
  # driver, which would leave the C++ runtime out.
  target_link_libraries(kwinifile INTERFACE ${kwinifile_cxx_runtime})
endif()
list(TRANSFORM kwinifile_cxx_runtime PREPEND -l)
list(JOIN kwinifile_cxx_runtime " " KWINIFILE_PC_LIBS_PRIVATE)
set(KWINIFILE_PC_CFLAGS)
if(NOT BUILD_SHARED_LIBS)
  set(KWINIFILE_PC_CFLAGS " -DKWINIFILE_STATIC")
endif()
configure_file(cmake/kwinifile.pc.in ${PROJECT_BINARY_DIR}/kwinifile.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kwinifile.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)

# find_package(kwinifile) support: the kwinifile::kwinifile target.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS kwinifile EXPORT kwinifileTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT kwinifileTargets NAMESPACE kwinifile::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kwinifile)
configure_package_config_file(cmake/kwinifileConfig.cmake.in
  ${PROJECT_BINARY_DIR}/kwinifileConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kwinifile)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kwinifileConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kwinifileConfig.cmake
  ${PROJECT_BINARY_DIR}/kwinifileConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kwinifile)

# The C++ wrapper beside the C header.
install(FILES include/kwinifile.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# On Windows the .def file goes with the import library, for tools that make
# their own import library from it (lib /def:kwinifile.def, dlltool).
if(WIN32)
  install(FILES ${kwinifile_def} DESTINATION ${CMAKE_INSTALL_LIBDIR} RENAME kwinifile.def)
endif()

# pkg-config: found from its own place, so the installed tree may move.
file(RELATIVE_PATH KWINIFILE_PC_PREFIX_FROM_PCFILEDIR
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(cmake/kwinifile.pc.in ${PROJECT_BINARY_DIR}/kwinifile.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kwinifile.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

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

# SPDX-License-Identifier: MIT
# The Debian packages (cpack -G DEB, driven by tools/package.sh): one for
# each install component.
#   libkwinifile1     runtime      the versioned shared library
#   libkwinifile-dev  development  headers, .so link, static library (from a
#                                  second, static build tree), CMake package,
#                                  pkg-config file
#   kwini             kwini        the program
# Each has its copyright file and changelog in share/doc/<package>/, which
# only a component install (as CPack does) puts in place.
set(CPACK_PACKAGE_NAME kwinifile)
set(CPACK_PACKAGE_VENDOR "the kwinifile authors")
set(CPACK_PACKAGE_CONTACT "kwinifile authors <kwinifile@users.noreply.github.com>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development kwini)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# kwini's own library is found in the build tree, not yet on the system.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libkwinifile${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
  "small, exact, fast, read-only INI-file library
kwinifile reads INI files exactly as they are on disk, through five C
functions: open, close, and three queries for a key's value as a string or
as an integer. Each file is read once into a process-wide, reference-counted
cache, which any number of threads may query at once.

This package holds the shared library.")
# The dynamic linker's cache learns of the library at install.
file(WRITE ${PROJECT_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/triggers)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libkwinifile-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "small, exact, fast, read-only INI-file library (development files)
kwinifile reads INI files exactly as they are on disk, through five C
functions: open, close, and three queries for a key's value as a string or
as an integer.

This package holds the C header, the C++17 wrapper, the static library, the
CMake package (find_package(kwinifile)) and the pkg-config file.")

set(CPACK_DEBIAN_KWINI_PACKAGE_NAME kwini)
set(CPACK_DEBIAN_KWINI_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_KWINI_DEPENDS runtime)
set(CPACK_DEBIAN_KWINI_DESCRIPTION
  "explains how the kwinifile library reads an INI file
kwini prints a key's value as the kwinifile library reads it, says why a key
is or is not found, lists the lines the library never sees, and dumps the
headers and keys it does see.")

# copyright, in Debian's machine-readable form, from LICENSE.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE kwinifile_license_lines)
list(FILTER kwinifile_license_lines EXCLUDE REGEX "^(MIT License|Copyright .*)$")
set(kwinifile_license_text)
foreach(line IN LISTS kwinifile_license_lines)
  if(line STREQUAL "")
    string(APPEND kwinifile_license_text " .\n")
  else()
    string(APPEND kwinifile_license_text " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" kwinifile_license_text "${kwinifile_license_text}")
set(kwinifile_copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kwinifile

Files: *
Copyright: 2026 the kwinifile authors
License: Expat
${kwinifile_license_text}")
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright "${kwinifile_copyright}")

# changelog.gz: the release of this version, with its date from CHANGELOG.md.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md kwinifile_release
  REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9-]+$")
string(REGEX REPLACE ".* - " "" kwinifile_release_date "${kwinifile_release}")
find_program(KWINIFILE_DATE date)
find_program(KWINIFILE_GZIP gzip)
if(kwinifile_release_date AND KWINIFILE_DATE AND KWINIFILE_GZIP)
  execute_process(COMMAND ${KWINIFILE_DATE} -u -R -d "${kwinifile_release_date} 12:00"
    OUTPUT_VARIABLE kwinifile_release_date OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(WRITE ${PROJECT_BINARY_DIR}/debian/changelog
"kwinifile (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}; CHANGELOG.md in the sources tells what is in it.

 -- ${CPACK_PACKAGE_CONTACT}  ${kwinifile_release_date}
")
  execute_process(COMMAND ${KWINIFILE_GZIP} -9nf ${PROJECT_BINARY_DIR}/debian/changelog)
  foreach(component runtime development kwini)
    string(TOUPPER ${component} upper)
    install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
      COMPONENT ${component} EXCLUDE_FROM_ALL)
  endforeach()
else()
  message(STATUS "kwinifile: no release ${PROJECT_VERSION} in CHANGELOG.md, or no date or gzip:"
    " the Debian packages cannot be made")
endif()

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress_man_pages.cmake)

include(CPack)

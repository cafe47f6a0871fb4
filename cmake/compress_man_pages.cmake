# SPDX-License-Identifier: MIT
# Run by CPack on its staging tree before it makes the packages: Debian wants
# manual pages compressed (gzip -9n, so that the package does not change with
# the time it was made). Anything installed under share/man is compressed.
file(GLOB_RECURSE kwinifile_man_pages LIST_DIRECTORIES false
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER kwinifile_man_pages INCLUDE REGEX "/share/man/man[^/]*/[^/]+$")
list(FILTER kwinifile_man_pages EXCLUDE REGEX "\\.gz$")
foreach(page IN LISTS kwinifile_man_pages)
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot compress ${page}")
  endif()
endforeach()

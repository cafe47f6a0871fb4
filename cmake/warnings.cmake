# SPDX-License-Identifier: MIT
# kwinifile_warnings: the warnings everything the project compiles is built
# with, the library, kwini, the examples, the benchmarks and the tests alike,
# linked privately by each target; a parent project's own targets are left
# as the parent builds them. GoogleTest's assertions expand to an if without
# braces, which a test may rightly write after an if of its own.
add_library(kwinifile_warnings INTERFACE)
target_compile_options(kwinifile_warnings INTERFACE
  $<$<OR:$<COMPILE_LANG_AND_ID:C,GNU,Clang>,$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>>:
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion>
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wno-dangling-else>)

# SPDX-License-Identifier: MIT
# The instrumented builds (clang): KWINIFILE_SANITIZE, KWINIFILE_FUZZ and
# KWINIFILE_COVERAGE put their flags on everything compiled and linked from
# here down, GoogleTest included, since a sanitizer's runtime must see every
# object of a program.
if(KWINIFILE_SANITIZE STREQUAL "address")
  # vptr and function checks need the C++ runtime in every program, which the
  # C programs do not link; the rest of UBSan needs nothing.
  set(kwinifile_sanitizers
    -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
  add_compile_options(${kwinifile_sanitizers} -fno-omit-frame-pointer)
  add_link_options(${kwinifile_sanitizers})
elseif(KWINIFILE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread)
  add_link_options(-fsanitize=thread)
elseif(KWINIFILE_SANITIZE)
  message(FATAL_ERROR "KWINIFILE_SANITIZE is address or thread, not ${KWINIFILE_SANITIZE}")
endif()

# Everything ready for libFuzzer; only the fuzzers themselves link its main.
if(KWINIFILE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

# Atomic counters: the concurrency tests would otherwise lose counts, or wrap
# them below zero.
if(KWINIFILE_COVERAGE)
  set(kwinifile_coverage -fprofile-instr-generate -fcoverage-mapping -fprofile-update=atomic)
  add_compile_options(${kwinifile_coverage})
  add_link_options(${kwinifile_coverage})
endif()

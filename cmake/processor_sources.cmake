# Chooses the scanner behind src/scan/pair_scan.h for the target processor:
# SSE2 and AVX2 on x86 (32-bit builds may use SSE2, never more, without
# asking the processor), a byte at a time elsewhere.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
  set(KWINIFILE_PROCESSOR_SOURCES src/scan/pair_scan_x86.cpp)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set_source_files_properties(src/scan/pair_scan_x86.cpp PROPERTIES COMPILE_OPTIONS -msse2)
  endif()
else()
  set(KWINIFILE_PROCESSOR_SOURCES src/scan/pair_scan_portable.cpp)
endif()

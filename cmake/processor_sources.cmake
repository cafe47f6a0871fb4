# SPDX-License-Identifier: MIT
# Chooses the kernels behind src/scan/pair_scan.h for the target processor:
# SSE2, AVX2 and AVX-512BW on x86, each compiled for its own instructions
# alone and run only where src/scan/pair_scan_x86.cpp finds them supported
# (32-bit builds may use SSE2, never more, without asking the processor); a
# byte at a time elsewhere.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
  set(KWINIFILE_PROCESSOR_SOURCES src/scan/pair_scan_x86.cpp src/scan/scan_kernel_sse2.cpp
    src/scan/scan_kernel_avx2.cpp src/scan/scan_kernel_avx512bw.cpp)
else()
  set(KWINIFILE_PROCESSOR_SOURCES src/scan/pair_scan_portable.cpp)
endif()

# SPDX-License-Identifier: MIT
# The kernel list of the target processor's family (src/scan/kernel_list.h):
# on x86, the SSE2, AVX2, AVX-512BW and AVX-512VBMI kernels, each compiled for its own
# instructions alone and run only where src/scan/kernel_list_x86.cpp finds
# them supported; a byte at a time elsewhere.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
  set(KWINIFILE_PROCESSOR_SOURCES src/scan/kernel_list_x86.cpp src/scan/kernel_sse2.cpp
    src/scan/kernel_avx2.cpp src/scan/kernel_avx512bw.cpp src/scan/kernel_avx512vbmi.cpp)
else()
  set(KWINIFILE_PROCESSOR_SOURCES src/scan/kernel_list_portable.cpp)
endif()

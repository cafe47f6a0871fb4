// SPDX-License-Identifier: MIT
// The kernel list and the dispatch: which kernels a processor may run and
// which one each text gets, on this processor and on made-up ones.
#include "scan/kernel_dispatch.h"
#include "scan/kernel_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kwinifile_test {
namespace {

using kwinifile::kKernelCount;
using kwinifile::kKernelsByPreference;
using kwinifile::kMaxKernels;
using kwinifile::Processor;
using kwinifile::SearchKernel;

// Every kernel is the choice on some processor, for short texts or long
// ones: one that comes after a kernel that needs less would never be
// chosen. And the list ends in the scalar kernel, which needs nothing, so
// there is always a kernel to run.
TEST(KernelList, EveryKernelIsTheChoiceSomewhereAndTheScalarOneIsLast) {
    ASSERT_GE(kKernelCount, 1u);
    ASSERT_LE(kKernelCount, kMaxKernels);
    EXPECT_EQ(kKernelsByPreference[kKernelCount - 1], &kwinifile::kScalarKernel);
    EXPECT_EQ(kwinifile::kScalarKernel.needs, 0u);
    constexpr std::size_t kLong = 1000;
    for (std::size_t i = 0; i < kKernelCount; ++i) {
        const SearchKernel& kernel = *kKernelsByPreference[i];
        EXPECT_EQ(kernel.needsForLongTexts & kernel.needs, kernel.needs) << kernel.name;
        const SearchKernel& forShort = kwinifile::PreferredKernel(
            kKernelsByPreference, kKernelCount, Processor{kernel.needs, kLong}, 0);
        const SearchKernel& forLong = kwinifile::PreferredKernel(
            kKernelsByPreference, kKernelCount, Processor{kernel.needsForLongTexts, kLong}, kLong);
        EXPECT_TRUE(&forShort == &kernel || &forLong == &kernel) << kernel.name << " is hidden";
    }
}

// Exactly the kernels of the list whose needs the processor meets, in the
// list's order: so the scalar kernel is always present and always last.
TEST(KernelList, UsableKernelsAreThoseThisProcessorRunsInOrder) {
    const SearchKernel* usable[kMaxKernels];
    const std::size_t count = kwinifile::UsableSearchKernels(usable);
    const unsigned features = kwinifile::ThisProcessor().features;
    std::size_t next = 0;
    for (std::size_t i = 0; i < kKernelCount; ++i) {
        const SearchKernel* kernel = kKernelsByPreference[i];
        if ((kernel->needs & ~features) != 0) continue;
        ASSERT_LT(next, count) << kernel->name << " is missing";
        EXPECT_EQ(usable[next++], kernel);
    }
    EXPECT_EQ(next, count);
    ASSERT_GE(count, 1u);
    EXPECT_EQ(usable[count - 1], &kwinifile::kScalarKernel);
}

TEST(KernelDispatch, ChoosesThePreferredKernelForThisProcessor) {
    const Processor processor = kwinifile::ThisProcessor();
    ASSERT_GT(processor.longTextBytes, 1u);
    std::printf("texts from %zu bytes on: %s; shorter: %s\n", processor.longTextBytes,
                kwinifile::BestSearchKernel(processor.longTextBytes).name,
                kwinifile::BestSearchKernel(0).name);
    for (const std::size_t length :
         {std::size_t{0}, processor.longTextBytes - 1, processor.longTextBytes}) {
        const SearchKernel& preferred =
            kwinifile::PreferredKernel(kKernelsByPreference, kKernelCount, processor, length);
        EXPECT_EQ(&kwinifile::BestSearchKernel(length), &preferred) << "length " << length;
    }
}

// A processor the choice is made for, and the kernels it should get.
struct ChoiceCase {
    const char* processor;
    unsigned features;
    const char* shortTexts;
    const char* longTexts;
};

// The choice of this build's kernel list on each processor of cases, for
// texts just short of long and long.
template <std::size_t kCount>
void ExpectChoices(const ChoiceCase (&cases)[kCount]) {
    constexpr std::size_t kLong = 1000;
    for (const ChoiceCase& c : cases) {
        const auto chosen = [&](std::size_t length) {
            return std::string(kwinifile::PreferredKernel(kKernelsByPreference, kKernelCount,
                                                          Processor{c.features, kLong}, length)
                                   .name);
        };
        EXPECT_EQ(chosen(0), c.shortTexts) << c.processor;
        EXPECT_EQ(chosen(kLong - 1), c.shortTexts) << c.processor;
        EXPECT_EQ(chosen(kLong), c.longTexts) << c.processor;
    }
}

#if defined(__x86_64__) || defined(__i386__)
// What the library reads from CPUID and XCR0 itself, against the compiler's
// own reading of the same.
TEST(KernelDispatch, SeesTheInstructionSetsTheCompilerSees) {
    __builtin_cpu_init();
    const unsigned features = kwinifile::ThisProcessor().features;
    EXPECT_EQ((features & kwinifile::kSse2) != 0, __builtin_cpu_supports("sse2") != 0);
    EXPECT_EQ((features & kwinifile::kAvx2) != 0, __builtin_cpu_supports("avx2") != 0);
    EXPECT_EQ((features & kwinifile::kAvx512Bw) != 0, __builtin_cpu_supports("avx512bw") != 0);
    EXPECT_EQ((features & kwinifile::kAvx512Vbmi) != 0,
              __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi"));
}

// The choice on processors other than this one.
TEST(KernelDispatch, ChoosesByWhatTheProcessorOffersAndTheTextsLength) {
    using namespace kwinifile;
    const unsigned avx512 = kSse2 | kAvx2 | kAvx512Bw;
    const ChoiceCase cases[] = {
        {"no vectors", 0, "scalar", "scalar"},
        {"SSE2", kSse2, "sse2", "sse2"},
        {"AVX2", kSse2 | kAvx2, "avx2", "avx2"},
        {"AVX2, wide streaming (meaningless there)", kSse2 | kAvx2 | kFastWideStreaming, "avx2",
         "avx2"},
        {"AVX-512BW, slow straddling loads", avx512, "avx512bw", "avx2"},
        {"AVX-512BW at full speed", avx512 | kFastWideStreaming, "avx512bw", "avx512bw"},
        {"AVX-512VBMI, slow straddling loads", avx512 | kAvx512Vbmi, "avx512bw", "avx512vbmi"},
        {"AVX-512VBMI at full speed", avx512 | kAvx512Vbmi | kFastWideStreaming, "avx512bw",
         "avx512bw"},
        {"another family's vectors only", kNeon, "scalar", "scalar"},
    };
    ExpectChoices(cases);
}
#elif defined(__aarch64__)
// Advanced SIMD is in every 64-bit ARM processor: its kernel runs here,
// before the scalar one.
TEST(KernelList, TheAdvancedSimdKernelAndThenTheScalarOneRunHere) {
    EXPECT_NE(kwinifile::ThisProcessor().features & kwinifile::kNeon, 0u);
    const SearchKernel* usable[kMaxKernels];
    ASSERT_EQ(kwinifile::UsableSearchKernels(usable), 2u);
    EXPECT_EQ(usable[0], &kwinifile::kNeonKernel);
    EXPECT_EQ(usable[1], &kwinifile::kScalarKernel);
}

// The list is the Advanced SIMD kernel, then the scalar one, and the length
// of a text changes nothing.
TEST(KernelDispatch, ChoosesByWhatTheProcessorOffersAndTheTextsLength) {
    using namespace kwinifile;
    const ChoiceCase cases[] = {
        {"no vectors", 0, "scalar", "scalar"},
        {"Advanced SIMD", kNeon, "neon", "neon"},
        {"Advanced SIMD, wide streaming (meaningless there)", kNeon | kFastWideStreaming, "neon",
         "neon"},
        {"another family's vectors only", kSse2 | kAvx2 | kAvx512Bw | kFastWideStreaming, "scalar",
         "scalar"},
    };
    ExpectChoices(cases);
}
#endif

}  // namespace
}  // namespace kwinifile_test

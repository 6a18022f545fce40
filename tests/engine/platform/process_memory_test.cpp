/*
 * Checks how resident and peak memory are obtained, first from fixed status text and then from the
 * running process. The fixed texts pin down which lines are used, the conversion from kB to bytes,
 * and the error for a line that is absent or malformed. The last test can only compare live
 * readings with each other, since their absolute size depends on the process.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/process_memory.h"

using engine::ProcessMemory;

TEST(ProcessMemoryTest, ReadsResidentAndPeakFromTheStatusText) {
  const std::string status =
      "Name:\tchroma-catch\n"
      "VmPeak:\t  900000 kB\n"
      "VmHWM:\t   20480 kB\n"
      "VmRSS:\t   10240 kB\n"
      "RssAnon:\t    5000 kB\n";
  auto figures = ProcessMemory::FromStatusText(status);
  ASSERT_TRUE(figures.Ok()) << figures.Error();
  EXPECT_EQ(figures.Value().residentBytes, 10240u * 1024u) << "VmRSS, not RssAnon";
  EXPECT_EQ(figures.Value().peakResidentBytes, 20480u * 1024u) << "VmHWM, not VmPeak (address space)";
}

TEST(ProcessMemoryTest, AMissingOrMalformedLineIsNamed) {
  struct Case {
    const char* what;
    std::string status;
    const char* mentions;
  };
  // Each text spoils one requirement, and the error must name the key concerned. With both lines
  // absent, as in the empty text, VmRSS is the one that must be named.
  const Case cases[] = {
      {"no peak", "VmRSS:\t 1 kB\n", "VmHWM"},
      {"no resident", "VmHWM:\t 1 kB\n", "VmRSS"},
      {"a longer key is not the key", "VmRSSX:\t 1 kB\nVmHWM:\t 1 kB\n", "VmRSS"},
      {"no number", "VmRSS:\t kB\nVmHWM:\t 1 kB\n", "VmRSS"},
      {"another unit", "VmRSS:\t 1 MB\nVmHWM:\t 1 kB\n", "VmRSS"},
      {"empty", "", "VmRSS"},
  };
  for (const Case& c : cases) {
    auto figures = ProcessMemory::FromStatusText(c.status);
    ASSERT_FALSE(figures.Ok()) << c.what;
    EXPECT_NE(figures.Error().find(c.mentions), std::string::npos) << c.what << ": " << figures.Error();
  }
}

TEST(ProcessMemoryTest, TheFiguresOfThisProcessFollowWhatItHolds) {
  auto before = ProcessMemory::Read();
  ASSERT_TRUE(before.Ok()) << before.Error();
  EXPECT_GT(before.Value().residentBytes, 0u);
  EXPECT_GE(before.Value().peakResidentBytes, before.Value().residentBytes);

  constexpr std::size_t kHeld = 64u * 1024u * 1024u;
  std::vector<std::uint8_t> held(kHeld, 1);  // written, so every page is resident
  auto during = ProcessMemory::Read();
  ASSERT_TRUE(during.Ok()) << during.Error();
  // Only half of the 64 MiB is required, which leaves room for other memory of the process being
  // given back between the two readings.
  EXPECT_GE(during.Value().residentBytes, before.Value().residentBytes + kHeld / 2) << "held " << held.size();
  EXPECT_GE(during.Value().peakResidentBytes, during.Value().residentBytes);
}

/*
 * Writes to standard error before, during and after nested quiet scopes and expects only the
 * outside writes to be captured.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/quiet_standard_error.h"

namespace {

// Both ways a library writes: through the C stream and straight to the descriptor.
void WriteBothWays(const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
  ssize_t written = ::write(STDERR_FILENO, text, std::char_traits<char>::length(text));
  (void)written;
}

}  // namespace

TEST(QuietStandardErrorTest, HidesOnlyWhatIsWrittenWhileItLives) {
  ::testing::internal::CaptureStderr();
  WriteBothWays("before ");
  {
    engine::QuietStandardError quiet;
    WriteBothWays("ALSA lib noise ");
    {
      engine::QuietStandardError nested;
      WriteBothWays("more noise ");
    }
    WriteBothWays("still quiet ");
  }
  WriteBothWays("after");
  // Each call writes its text twice, hence the doubled words. The missing "still quiet " shows
  // that the inner object's end does not reopen the stream early.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "before before afterafter");
}

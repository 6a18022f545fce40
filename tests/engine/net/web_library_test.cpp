// libcurl loaded on the first call of one of its functions: not before, and
// every kind of value and answer passed through as libcurl reads them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <cstdlib>
#include <string>

#include "engine/net/backend/curl/web_library.h"

using namespace engine;

namespace {

bool LibcurlMapped() {
  void* handle = ::dlopen(WebLibrary::FileName().c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

// In a process of its own (the test program run again for this test alone):
// nothing maps libcurl until its first function is called.
TEST(WebLibraryTest, LibcurlIsLoadedByItsFirstCallOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool early = LibcurlMapped() || WebLibrary::Loaded();
        CURL* easy = curl_easy_init();
        const bool late = LibcurlMapped() && WebLibrary::Loaded() && easy != nullptr;
        curl_easy_cleanup(easy);
        std::_Exit(!early && late ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Options of each type (a number, a text, a function, a large number) reach
// libcurl intact, and what it answers comes back.
TEST(WebLibraryTest, OptionsAndAnswersPassThroughAsTheyAre) {
  CURL* easy = curl_easy_init();
  ASSERT_NE(easy, nullptr);
  const std::string url = "http://127.0.0.1:9/check?value=1";
  EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 250L), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(1) << 40), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_SSLVERSION, 1000000L), CURLE_BAD_FUNCTION_ARGUMENT)
      << "a number libcurl refuses is the number it was given";
  char* effective = nullptr;
  ASSERT_EQ(curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective), CURLE_OK);
  ASSERT_NE(effective, nullptr);
  EXPECT_EQ(std::string(effective), url);
  long code = -1;
  EXPECT_EQ(curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code), CURLE_OK);
  EXPECT_EQ(code, 0) << "nothing fetched yet";
  EXPECT_STRNE(curl_easy_strerror(CURLE_COULDNT_CONNECT), "libcurl could not be loaded");
  curl_easy_cleanup(easy);

  CURLU* parsed = curl_url();
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0), CURLUE_OK);
  char* host = nullptr;
  ASSERT_EQ(curl_url_get(parsed, CURLUPART_HOST, &host, 0), CURLUE_OK);
  EXPECT_EQ(std::string(host), "127.0.0.1");
  curl_free(host);
  curl_url_cleanup(parsed);
}

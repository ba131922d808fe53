#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/OpenUrl.h"

namespace Kestrune::Engine {
namespace {

TEST(OpenUrlTest, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/terms", true},
      {"HTTP://example.com", true},
      {"mailto:help@example.com?subject=Relax(12,google)", true},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"mailto:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"ftp://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"", false},
      {"https://example.com:8080/x?y#z", true},
      {"mailto:help+relax@example.com?subject=Hi&body=Thanks", true},
      {"mailto:a@b?attach=/etc/shadow", false},
      {"mailto:a@b?subject=x&attachment=/etc/shadow", false},
      {"mailto:a@b,c@d", false},
      {"mailto:?to=a@b", false},
      {"https://user:pass@example.com", false},
      {"https://example.com\\@evil.com", false},
      {"https://.example.com", false},
      {"https://example.com:port", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.opens) << c.url;
}

TEST(OpenUrlTest, ARefusedAddressIsLoggedAndNothingStarts) {
  Log::Capture log;
  EXPECT_FALSE(OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("Refused"));
}

}  // namespace
}  // namespace Kestrune::Engine

/*
 * Checks which addresses openUrl hands to the launcher and which it refuses. Launches puts a
 * recording function in place of the launcher, so no program is started and the tests see the
 * exact argument list. A refusal or a failed launch returns false and prints one line.
 */
#include "engine/system/url_opener.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dirs.h"

using namespace engine::system;
using testing_support::PrintCapture;

namespace {

struct Launches {
    std::vector<std::vector<std::string>> calls;
    // What the replaced launcher returns; false plays a launch that failed.
    bool answer = true;
    Launches() {
        setUrlLauncher([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return answer;
        });
    }
    // The launcher captured this object, so it is taken out before the object goes.
    ~Launches() { setUrlLauncher(nullptr); }
};

}  // namespace

TEST(UrlOpener, WebAndMailAddressesGoToXdgOpenAsOneArgument) {
    Launches launches;
    // The upper-case scheme is accepted, and the last address is full of shell characters, which
    // must arrive unchanged inside one argument.
    for (const char* url :
         {"https://example.org/help?game=skelmira&x=1", "http://example.org", "HTTPS://EXAMPLE.ORG/",
          "mailto:list@example.org", "https://example.org/a;$(rm${IFS}-rf)`x`|y&z=1"}) {
        launches.calls.clear();
        EXPECT_TRUE(openUrl(url)) << url;
        ASSERT_EQ(launches.calls.size(), 1u) << url;
        EXPECT_EQ(launches.calls[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST(UrlOpener, OtherAddressesNeverReachTheLauncher) {
    Launches launches;
    // These have another scheme or none, lack a host, or contain a space or line break, one of
    // them in front.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "steam://run/1",
                            "--help", "", "https://", "http:///path", "https://exa mple.org",
                            "https://x.org/\nnext", "example.org", " https://example.org"}) {
        // A new capture for each address starts the line count from zero.
        PrintCapture print;
        EXPECT_FALSE(openUrl(url)) << url;
        EXPECT_EQ(print.lines().size(), 1u) << url;
    }
    EXPECT_TRUE(launches.calls.empty());
}

TEST(UrlOpener, AFailingLauncherIsReported) {
    Launches launches;
    launches.answer = false;
    PrintCapture print;
    EXPECT_FALSE(openUrl("https://example.org"));
    EXPECT_EQ(print.lines().size(), 1u);
}

#include "engine/platform/WebAddress.h"

#include <gtest/gtest.h>

namespace {

// What the checks see must be what the transfer library connects to.
TEST(WebAddress, IsReadAsTheTransferLibraryReadsIt) {
    const struct {
        const char* url;
        const char* host; // nullptr when the address does not read
        bool userInfo;
        bool loopback;
    } cases[] = {
        {"https://games.example.com/more", "games.example.com", false, false},
        {"http://127.0.0.1:8080", "127.0.0.1", false, true},
        {"http://127.0.0.1:80@192.0.2.7/", "192.0.2.7", true, false},
        {"http://user:secret@localhost/", "localhost", true, true},
        {"http://[::1]:99/", "[::1]", false, true},
        {"http://LOCALHOST/", "localhost", false, true},
        {"http://127.0.0.1.example.com/", "127.0.0.1.example.com", false, false},
        {"http://2130706433/", "127.0.0.1", false, true}, // the loopback written as one number
        {"http://exa mple.com/", nullptr, false, false},
        {"no scheme at all", nullptr, false, false},
        {"", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string why;
        const std::optional<engine::WebAddress> address = engine::ParseWebAddress(c.url, why);
        if (c.host == nullptr) {
            EXPECT_FALSE(address);
            EXPECT_FALSE(why.empty());
            continue;
        }
        ASSERT_TRUE(address) << why;
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->hasUserInfo, c.userInfo);
        EXPECT_EQ(engine::IsLoopbackHost(address->host), c.loopback);
    }
    std::string why;
    EXPECT_FALSE(engine::ParseWebAddress(std::string_view("http://127.0.0.1\0.evil", 22), why)) << "a NUL ends no address";
}

} // namespace

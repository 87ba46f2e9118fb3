#include "engine/platform/WebClient.h"

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Url.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using engine::LogCapture;
using test::CannedResponse;
using engine::WebClient;
using engine::WebRequest;
using engine::WebSettings;
using namespace std::chrono_literals;

// Stands in for the frame loop: one Poll a "frame", with the server stepped in between.
// Bounded so that a request that never completes fails the test instead of hanging it.
bool RunFrames(WebClient& client, test::LoopbackServer* server, const std::function<bool()>& finished) {
    // With at least 1 ms a frame the limit is five seconds or more, so timeouts under test must be
    // well below that. The condition is checked before polling, so a request that is already done
    // costs no frame.
    for (int frame = 0; frame < 5000; ++frame) {
        if (finished()) return true;
        client.Poll();
        if (server != nullptr) server->Step();
        std::this_thread::sleep_for(1ms);
    }
    // Checked once more because the last frame may have finished the work.
    return finished();
}

// A failed request is done too, so callers still have to check Succeeded. The server may be null
// for file URLs.
bool RunUntilDone(WebClient& client, test::LoopbackServer* server, const std::shared_ptr<WebRequest>& request) {
    return RunFrames(client, server, [&] { return request->IsDone(); });
}

class WebClientTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running against a server that has no port.
    void SetUp() override { ASSERT_TRUE(server.IsListening()); }

    test::LoopbackServer server;
};

TEST_F(WebClientTest, FileUrlReadsTheBytes) {
    test::TempFolder folder;
    // The space, # and ? have a meaning in URLs: unescaped, everything from the # on would be read
    // as a fragment and the wrong file asked for.
    const auto path = folder / "a file #1?.bin";
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after four bytes instead of 11.
    const std::string bytes("\x89PNG\0\xff text", 11);
    std::ofstream(path, std::ios::binary) << bytes;
    WebClient client;
    const auto request = client.Get(engine::FileUrl(path));
    ASSERT_TRUE(RunUntilDone(client, nullptr, request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), bytes);
    EXPECT_EQ(request->Bytes().size(), bytes.size());
    EXPECT_EQ(request->Progress(), 1.0f);

    const auto missing = client.Get(engine::FileUrl(folder / "missing.bin"));
    ASSERT_TRUE(RunUntilDone(client, nullptr, missing));
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_FALSE(missing->Error().empty());
    EXPECT_TRUE(missing->Bytes().empty());
}

TEST_F(WebClientTest, OtherSchemesAreRefusedAtOnce) {
    WebClient client;
    for (const char* url : {"ftp://127.0.0.1/file", "gopher://127.0.0.1/", "javascript:alert(1)",
                            "127.0.0.1/no-scheme", "", "data:text/plain,hi"}) {
        SCOPED_TRACE(url);
        LogCapture capture;
        const auto request = client.Get(url);
        // No frame has run: the refusal is complete when Get returns, and the request never counts
        // as active.
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find("only http, https and file"), std::string::npos) << request->Error();
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
        EXPECT_EQ(client.ActiveCount(), 0);
    }
}

TEST_F(WebClientTest, OkAnswerKeepsStatusBodyAndHeaders) {
    server.Answer("/hello", {200, {{"X-Salon-Test", "yes"}, {"Content-Type", "text/plain"}, {"X-Twice", "a"},
                                   {"x-twice", "b"}}, "hello there"});
    WebClient client;
    const auto request = client.Get(server.Url("/hello"));
    // The server has not been stepped yet, so no answer can have arrived.
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(RunUntilDone(client, &server, request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), "hello there");
    EXPECT_EQ(request->Header("x-salon-test"), "yes");
    EXPECT_EQ(request->Header("CONTENT-TYPE"), "text/plain");
    // Header names match in any letter case, so X-Twice and x-twice are one header whose values
    // are joined in order of arrival.
    EXPECT_EQ(request->Header("X-Twice"), "a, b");
    EXPECT_EQ(request->Header("X-Absent"), "");
    EXPECT_EQ(client.ActiveCount(), 0);
}

TEST_F(WebClientTest, ErrorStatusFailsButKeepsStatusAndBody) {
    server.Answer("/broken", {500, {}, "boom"});
    WebClient client;
    LogCapture capture;
    const auto request = client.Get(server.Url("/broken"));
    ASSERT_TRUE(RunUntilDone(client, &server, request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 500);
    EXPECT_NE(request->Error().find("500"), std::string::npos) << request->Error();
    EXPECT_EQ(request->Text(), "boom");
    EXPECT_TRUE(capture.Contains("web request failed")) << capture.Text();

    // No answer is registered for this path, so the server falls back to its 404.
    const auto unknown = client.Get(server.Url("/nothing-here"));
    ASSERT_TRUE(RunUntilDone(client, &server, unknown));
    EXPECT_FALSE(unknown->Succeeded());
    EXPECT_EQ(unknown->Status(), 404);
}

TEST_F(WebClientTest, BodyOverTheCapFailsWithNothingKept) {
    const std::string big(64 * 1024, 'b');
    // The first answer announces its 65536 bytes, so its size shows in the headers. The second
    // sends no length, so only counting the received bytes can reveal that it passes the cap.
    server.Answer("/announced", {200, {}, big, true});
    server.Answer("/unannounced", {200, {}, big, false});
    WebSettings settings;
    settings.maxBodyBytes = 1024;
    WebClient client(settings);
    for (const char* path : {"/announced", "/unannounced"}) {
        SCOPED_TRACE(path);
        const auto request = client.Get(server.Url(path));
        ASSERT_TRUE(RunUntilDone(client, &server, request));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find("larger than 1024"), std::string::npos) << request->Error();
        EXPECT_TRUE(request->Bytes().empty());
    }
    // Exactly 1024 bytes must pass: the cap is the largest size allowed, not the first one
    // refused.
    server.Answer("/small", {200, {}, std::string(1024, 's'), false});
    const auto atTheCap = client.Get(server.Url("/small"));
    ASSERT_TRUE(RunUntilDone(client, &server, atTheCap));
    EXPECT_TRUE(atTheCap->Succeeded()) << atTheCap->Error();
    EXPECT_EQ(atTheCap->Bytes().size(), 1024u);
}

TEST_F(WebClientTest, SilentServerTimesOut) {
    server.Stall("/silent");
    WebSettings settings;
    // Short enough to expire long before RunFrames gives up.
    settings.timeout = 200ms;
    WebClient client(settings);
    const auto request = client.Get(server.Url("/silent"));
    ASSERT_TRUE(RunUntilDone(client, &server, request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    // No status line ever came, so the status stays 0, while the count below shows that the
    // request did reach the server and the wait was for its answer.
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(server.RequestsSeen(), 1);
}

TEST_F(WebClientTest, RedirectsFollowWebLinksButNeverTheDisk) {
    test::TempFolder folder;
    std::ofstream(folder / "secret.txt") << "secret";
    server.Answer("/moved", {302, {{"Location", "/hello"}, {"X-First", "1"}}, ""});
    server.Answer("/hello", {200, {{"X-Second", "2"}}, "hello"});
    server.Answer("/to-disk", {302, {{"Location", engine::FileUrl(folder / "secret.txt")}}, ""});
    WebClient client;
    const auto moved = client.Get(server.Url("/moved"));
    ASSERT_TRUE(RunUntilDone(client, &server, moved));
    EXPECT_TRUE(moved->Succeeded()) << moved->Error();
    EXPECT_EQ(moved->Text(), "hello");
    EXPECT_EQ(moved->Header("X-First"), "") << "headers are those of the last answer";
    EXPECT_EQ(moved->Header("X-Second"), "2");
    EXPECT_EQ(moved->Url(), server.Url("/moved")) << "the URL stays the one asked for";

    const auto toDisk = client.Get(server.Url("/to-disk"));
    ASSERT_TRUE(RunUntilDone(client, &server, toDisk));
    EXPECT_FALSE(toDisk->Succeeded());
    EXPECT_EQ(toDisk->Text().find("secret"), std::string_view::npos);
}

// From the loopback a redirect may go on over http only to the loopback: a
// server cannot send the game in the clear to an address elsewhere.
TEST_F(WebClientTest, RedirectsGoOnlyWhereAFirstAddressCould) {
    const std::string origin = server.Url("");
    const std::string port = origin.substr(origin.rfind(':') + 1);
    server.Answer("/end", {200, {}, "arrived"});
    server.Answer("/loop", {302, {{"Location", "/loop"}}, ""});
    const struct {
        const char* what;
        std::string location;
        const char* says; // in the error; empty when the redirect is followed to "/end"
    } cases[] = {
        {"to the loopback by another name", "http://localhost:" + port + "/end", ""},
        {"in the clear elsewhere", "http://192.0.2.7/end", "refused: only https"},
        {"with user info dressed as the loopback", "http://127.0.0.1:80@192.0.2.7/end", "user info"},
        {"round in a loop", "/loop", "more than 5 redirects"},
    };
    WebClient client;
    for (const auto& [what, location, says] : cases) {
        SCOPED_TRACE(what);
        server.Answer("/start", {302, {{"Location", location}}, ""});
        const auto request = client.Get(server.Url("/start"));
        ASSERT_TRUE(RunUntilDone(client, &server, request));
        if (std::string(says).empty()) {
            EXPECT_TRUE(request->Succeeded()) << request->Error();
            EXPECT_EQ(request->Text(), "arrived");
        } else {
            EXPECT_FALSE(request->Succeeded());
            EXPECT_NE(request->Error().find(says), std::string::npos) << request->Error();
            EXPECT_TRUE(request->Bytes().empty());
        }
    }
}

TEST_F(WebClientTest, ARequestCanHaveASmallerBodyCapOfItsOwn) {
    server.Answer("/picture", {200, {}, std::string(4096, 'p')});
    WebClient client;
    const auto capped = client.Get(server.Url("/picture"), 1024);
    const auto whole = client.Get(server.Url("/picture"), std::size_t{1} << 40);
    ASSERT_TRUE(RunFrames(client, &server, [&] { return capped->IsDone() && whole->IsDone(); }));
    EXPECT_NE(capped->Error().find("larger than 1024"), std::string::npos) << capped->Error();
    EXPECT_TRUE(whole->Succeeded()) << whole->Error();
    EXPECT_EQ(whole->Bytes().size(), 4096u);
}

TEST_F(WebClientTest, ProgressFollowsTheAnnouncedLength) {
    CannedResponse half{200, {}, std::string(1000, 'h')};
    // The header announces 1000 bytes but the server goes quiet after 500, which holds progress at
    // 0.5 for as long as the test needs.
    half.bodyBytesBeforeStall = 500;
    server.Answer("/half", half);
    WebClient client;
    const auto request = client.Get(server.Url("/half"));
    EXPECT_EQ(request->Progress(), 0.0f);
    ASSERT_TRUE(RunFrames(client, &server, [&] { return request->Progress() >= 0.5f; }));
    EXPECT_FLOAT_EQ(request->Progress(), 0.5f);
    EXPECT_FALSE(request->IsDone());
    request->Abort();
    // Progress of 1 means the request is over, not that the whole body came.
    EXPECT_EQ(request->Progress(), 1.0f);
}

TEST_F(WebClientTest, ManyRequestsCompleteTogether) {
    server.Answer("/a", {200, {}, "first"});
    server.Answer("/b", {200, {}, "second"});
    WebClient client;
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Even requests ask for /a and odd ones for /b, so a body delivered to the wrong request would
    // show up below.
    for (int i = 0; i < 24; ++i) requests.push_back(client.Get(server.Url(i % 2 == 0 ? "/a" : "/b")));
    ASSERT_TRUE(RunFrames(client, &server, [&] { return client.ActiveCount() == 0; }));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_TRUE(requests[i]->Succeeded()) << requests[i]->Error();
        EXPECT_EQ(requests[i]->Text(), i % 2 == 0 ? "first" : "second");
    }
}

TEST_F(WebClientTest, CancellingLeavesNothingRunning) {
    server.Stall("/silent");
    // Held by pointer so that the client can be destroyed while a request is still in the test's
    // hands.
    auto client = std::make_unique<WebClient>();
    const auto aborted = client->Get(server.Url("/silent"));
    auto dropped = client->Get(server.Url("/silent"));
    const auto orphaned = client->Get(server.Url("/silent"));
    // Waits until all three requests have reached the server, so that each is cancelled in
    // mid-transfer and not before it started.
    ASSERT_TRUE(RunFrames(*client, &server, [&] { return server.RequestsSeen() == 3; }));

    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->Error(), "aborted");
    // Releasing the last reference cancels the request, so the client must not keep it alive by
    // owning a share. Only the orphaned one still counts, even before the next Poll.
    dropped.reset();
    EXPECT_EQ(client->ActiveCount(), 1);
    // Polling has to cope with transfers whose requests were cancelled since the last frame.
    client->Poll();

    // Destroying the client finishes what is left with an error, so a holder of the request never
    // waits for ever.
    client.reset();
    EXPECT_TRUE(orphaned->IsDone());
    EXPECT_FALSE(orphaned->Succeeded());
    // Aborting a finished request changes nothing: the error still speaks of the closed client,
    // not of an abort.
    orphaned->Abort();
    EXPECT_NE(orphaned->Error().find("closed"), std::string::npos) << orphaned->Error();
}

} // namespace

// The browser build's web client and workers, run under node: what they do
// without the browser's network or threads is plain logic, and must answer as
// the desktop's do.
#include "engine/core/Log.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/Worker.h"
#include "engine/platform/web/WebWorkers.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::WebClient;

// A file URL is read at the first Poll, as the desktop's client reads it in a transfer.
TEST(WebClientInTheBrowser, FileUrlsAreReadWithTheDesktopsAnswers) {
    test::TempFolder folder;
    const std::string bytes("\x89PNG\0\xff text", 11);
    std::ofstream(folder / "a file #1?.bin", std::ios::binary) << bytes;
    std::ofstream(folder / "big.bin", std::ios::binary) << std::string(2000, 'x');
    engine::WebSettings settings;
    settings.maxBodyBytes = 1000;
    WebClient client(settings);
    const struct {
        std::string url;
        const char* error; // empty when the bytes come
    } cases[] = {
        {engine::FileUrl(folder / "a file #1?.bin"), ""},
        {engine::FileUrl(folder / "missing.bin"), "cannot read "},
        {engine::FileUrl(folder / "big.bin"), "body larger than 1000 bytes"},
        {"file://relative/path", "not a local file URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture capture;
        const auto request = client.Get(c.url);
        EXPECT_FALSE(request->IsDone()) << "nothing is read before Poll";
        client.Poll();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(client.ActiveCount(), 0);
        if (*c.error == '\0') {
            EXPECT_TRUE(request->Succeeded()) << request->Error();
            EXPECT_EQ(request->Text(), bytes);
            EXPECT_FALSE(capture.Contains("web request failed")) << capture.Text();
        } else {
            EXPECT_TRUE(request->Error().starts_with(c.error)) << request->Error();
            EXPECT_TRUE(request->Bytes().empty());
            EXPECT_TRUE(capture.Contains("web request failed: " + c.url + ": " + c.error)) << capture.Text();
        }
    }
}

TEST(WebClientInTheBrowser, OtherSchemesAreRefusedAtOnceInOneLine) {
    WebClient client;
    for (const char* url : {"ftp://example.com/x", "javascript:alert(1)", "data:text/plain,hi", ""}) {
        SCOPED_TRACE(url);
        LogCapture capture;
        const auto request = client.Get(url);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), "only http, https and file URLs are allowed");
        EXPECT_EQ(client.ActiveCount(), 0);
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
        EXPECT_TRUE(capture.Contains(std::string("web request refused: ") + url + ": only http")) << capture.Text();
    }
}

// Without threads the jobs wait in their queue and run on the main thread,
// between frames, in order; the reports still come only in RunReports.
TEST(WorkerInTheBrowser, JobsRunBetweenFramesInOrderAndReportLater) {
    std::vector<std::string> done;
    engine::Worker worker;
    for (const char* name : {"a", "b", "c"}) {
        worker.Post([&done, name] { done.push_back(std::string("work ") + name); },
                    [&done, name] { done.push_back(std::string("report ") + name); });
    }
    EXPECT_TRUE(done.empty()) << "a post runs nothing";
    engine::RunWorkersFor(0);
    EXPECT_EQ(done, std::vector<std::string>{"work a"}) << "a frame with no time left still moves the work on";
    engine::RunWorkersFor(1);
    EXPECT_EQ(done, (std::vector<std::string>{"work a", "work b", "work c"}));
    worker.RunReports();
    EXPECT_EQ(done, (std::vector<std::string>{"work a", "work b", "work c", "report a", "report b", "report c"}));

    worker.Post([&done] { done.push_back("dropped"); });
    worker.Stop(engine::Worker::Queued::Drop);
    worker.Post([&done] { done.push_back("after the stop"); });
    EXPECT_TRUE(worker.Wait(1));
    engine::RunWorkersFor(1);
    EXPECT_EQ(done.size(), 6u) << done.back();
}

} // namespace

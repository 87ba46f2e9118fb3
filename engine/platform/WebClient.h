#pragma once

#include "engine/core/AsyncOperation.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Orders header names without regard to case; lookups take a string_view.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Response headers by name; repeated headers are joined with ", ".
using WebHeaders = std::map<std::string, std::string, CaseInsensitiveLess>;

struct WebSettings {
    // Whole transfer, connecting included.
    std::chrono::milliseconds timeout{15000};
    // A longer body fails the request; nothing partial is kept.
    std::size_t maxBodyBytes = std::size_t{32} << 20;
    // Redirects go only where a first address could: to https, or between
    // loopback hosts over http.
    int maxRedirects = 5;
};

class WebClient;

// One GET of an http, https or file URL. It advances only inside WebClient::Poll,
// so a routine can co_await it on the main thread. Dropping the last reference to
// a running request cancels it.
class WebRequest final : public AsyncOperation {
public:
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // True once the request has finished, failed or been aborted.
    bool IsDone() const override;
    // Share of the body received, when the size is known; 1 once done.
    float Progress() const override;
    // True when done without error.
    bool Succeeded() const;
    // Why the request failed; empty while running and on success.
    const std::string& Error() const;
    // The HTTP status (kept for 4xx/5xx); 0 for file URLs and when no answer came.
    long Status() const;
    // The body; empty after a transport error, kept with an HTTP error status.
    std::span<const std::uint8_t> Bytes() const;
    // The body as text (UTF-8 as sent).
    std::string_view Text() const;
    // The last response's headers.
    const WebHeaders& ResponseHeaders() const;
    // One header's value, name in any case; empty when absent.
    std::string_view Header(std::string_view name) const;
    // The URL as requested.
    const std::string& Url() const;
    // Stops a running request; it completes at once with the error "aborted".
    void Abort();

private:
    friend class WebClient;
    struct Impl;
    explicit WebRequest(std::string url);
    std::unique_ptr<Impl> impl;
};

// Owns the transfers. Poll advances them without ever waiting; the destructor
// aborts those still running.
class WebClient {
public:
    explicit WebClient(WebSettings settings = {});
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET; a URL of another scheme is refused and the request is done at once.
    std::shared_ptr<WebRequest> Get(std::string_view url);
    // The same with a body cap of its own, when it is below the settings' one.
    std::shared_ptr<WebRequest> Get(std::string_view url, std::size_t maxBodyBytes);
    // Moves every running transfer on as far as it can without blocking; once a frame.
    void Poll();
    // How many requests are still running.
    int ActiveCount() const;
    // How many of them are files of the program's own being fetched from the site: in the browser,
    // those the page's first download left out. None on the desktop, where every file is on disk.
    int SiteFilesComing() const;
    // The settings used by requests started from now on.
    const WebSettings& Settings() const;
    // Changes the settings for requests started from now on.
    void SetSettings(const WebSettings& settings);

private:
    friend class WebRequest;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine

/*
 * Runs web requests side by side on one curl multi handle without blocking the caller. Get starts
 * a transfer and lists it as active; Poll moves all active transfers along, and curl's callbacks
 * fill each request's headers and body as data arrives. When a transfer ends, Poll completes it:
 * it either goes on at a checked redirect address or is detached and finished. Transfers advance
 * during Poll, so it has to be called repeatedly.
 */
#include "engine/platform/WebClient.h"

#include "engine/core/Log.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequestState.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {

namespace {

// The global start runs once, on the first call, and its outcome is kept: a failure is not
// retried.
bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Returns a view into the text it was given, so it is valid only as long as that text.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

// The transfer's side of a request. While it is in flight, curl holds raw pointers to this object
// and its error buffer, so it must stay in place until Release. Outside that time easy is null,
// which Progress relies on.
struct WebRequest::Impl : WebRequestState {
    std::string current; // the address now asked, after any redirects
    int redirects = 0;
    CURL* easy = nullptr;
    WebClient::Impl* client = nullptr;
    bool overCap = false;
    std::size_t maxBody = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        const std::size_t length = size * count;
        // The body never grows past maxBody, so the subtraction cannot wrap, whereas adding the
        // lengths could. With a cap of 1000 and 900 bytes held, a chunk of 100 fits and one of 101
        // aborts.
        if (length > self->maxBody - self->body.size()) {
            self->overCap = true;
            return 0; // anything short of length aborts the transfer
        }
        self->body.insert(self->body.end(), data, data + length);
        return length;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        const std::size_t length = size * count;
        const std::string_view line(data, length);
        // A status line starts a new response (after a redirect or "100 Continue").
        if (line.starts_with("HTTP/")) {
            self->headers.clear();
            return length;
        }
        const std::size_t colon = line.find(':');
        // The blank line that ends the headers lands here too. It must still be reported as
        // consumed, or curl would abort the transfer.
        if (colon == std::string_view::npos) return length;
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (name.empty()) return length;
        auto found = self->headers.find(name);
        if (found == self->headers.end()) {
            self->headers.emplace(std::string(name), std::string(value));
        } else {
            // A repeated header is joined into one value: "a" followed by "b" becomes "a, b".
            found->second.append(", ").append(value);
        }
        return length;
    }
};

struct WebClient::Impl {
    CURLM* multi = nullptr;
    WebSettings settings;
    std::vector<WebRequest::Impl*> active;

    // Frees the transfer of one request; the caller removes it from active.
    void Release(WebRequest::Impl& request) {
        // The easy handle has to leave the multi handle before it is freed.
        curl_multi_remove_handle(multi, request.easy);
        curl_easy_cleanup(request.easy);
        request.easy = nullptr;
        request.client = nullptr;
    }

    // Not for use while looping over active, since it erases from it; the destructor calls Release
    // directly for that reason.
    void Detach(WebRequest::Impl& request) {
        Release(request);
        std::erase(active, &request);
    }

    // Redirects are followed here, not by the library, so that each one is checked first.
    // True when the request goes on at the new address; otherwise its error says why not.
    bool Redirect(WebRequest::Impl& request) {
        char* location = nullptr;
        // Curl gives the target as an absolute URL. Without one, as with a 304, the error stays
        // empty and Complete treats the response as an ordinary answer.
        if (curl_easy_getinfo(request.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr) {
            return false;
        }
        // Copied because the text belongs to the easy handle, which is about to be given a new
        // URL.
        const std::string target(location);
        std::string why;
        // Counted before comparing: with a maximum of 3, the third redirect is still followed and
        // the fourth fails.
        if (++request.redirects > settings.maxRedirects) {
            request.error = "more than " + std::to_string(settings.maxRedirects) + " redirects";
        } else if (!RedirectAllowed(request.current, target, why)) {
            request.error = "redirected to " + target + ", which is refused: " + why;
        } else {
            // A finished handle runs again only after being removed and added back. The redirect's
            // own body and headers are dropped, so the cap counts the new response from zero. The
            // request keeps its place in active.
            curl_multi_remove_handle(multi, request.easy);
            request.current = target;
            request.body.clear();
            request.headers.clear();
            if (curl_easy_setopt(request.easy, CURLOPT_URL, target.c_str()) == CURLE_OK &&
                curl_multi_add_handle(multi, request.easy) == CURLM_OK) {
                Log::Debug("web request: " + request.url + " redirected to " + target);
                return true;
            }
            request.error = "the transfer library refused the redirect to " + target;
        }
        return false;
    }

    void Complete(WebRequest::Impl& request, CURLcode result) {
        curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &request.status);
        // An error left by Redirect takes precedence over the checks below.
        if (result == CURLE_OK && request.status >= 300 && request.status < 400 && Redirect(request)) return;
        // Curl reports this when the announced length is already over the cap; OnBody catches
        // bodies that turn out too long. Both end in the same message.
        if (result == CURLE_FILESIZE_EXCEEDED) request.overCap = true;
        if (!request.error.empty()) {
            request.body = {};
        } else if (result != CURLE_OK) {
            request.error = request.overCap ? BodyOverCap(request.maxBody)
                                            : std::string(request.errorBuffer[0] != '\0' ? request.errorBuffer
                                                                                         : curl_easy_strerror(result));
            request.body = {};
        } else if (request.status >= 400) {
            // The body is kept here, unlike in the other failures, so the server's error text can
            // still be read.
            request.error = "HTTP status " + std::to_string(request.status);
        }
        // By the time Finish runs, the request is out of active and holds no curl handle.
        Detach(request);
        request.Finish();
    }

    // Prepares the transfer; false (with request.error set) when curl refuses it.
    bool Start(WebRequest::Impl& request, std::size_t maxBodyBytes) {
        // The smaller cap wins, and it is fixed here: a later SetSettings does not change it for a
        // running request.
        request.maxBody = std::min(settings.maxBodyBytes, maxBodyBytes);
        request.current = request.url;
        request.easy = curl_easy_init();
        if (request.easy == nullptr) {
            request.error = "cannot start a transfer";
            return false;
        }
        CURL* easy = request.easy;
        // Lets Poll find its way from a finished easy handle back to the request.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorBuffer);
        // Keeps curl from using signals for timeouts, which is unsuited to a program with threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()));
        // A redirect thus ends the transfer as a plain 3xx response, which Complete passes to
        // Redirect.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBody));
        // Compressed bodies are fine: the cap counts the decoded bytes.
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Impl::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::Impl::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
        // This result is checked, unlike those above, so that no transfer starts without the
        // protocol limit.
        const bool restricted = curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file") == CURLE_OK;
        const bool accepted = restricted && curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
                              curl_multi_add_handle(multi, easy) == CURLM_OK;
        if (!accepted) {
            // Adding to the multi handle is the last step, so on failure the handle is not in it
            // and only needs freeing.
            curl_easy_cleanup(easy);
            request.easy = nullptr;
            request.error = "the transfer library refused the request";
            return false;
        }
        request.client = this;
        active.push_back(&request);
        return true;
    }
};

} // namespace engine

// The answers every target shares, now that the request state is complete.
#include "engine/platform/WebRequestAnswers.h"

namespace engine {


// Stays at 0 while the length is unknown. 500 of 1000 bytes gives 0.5. The body counts decoded
// bytes, so a compressed one can exceed the announced length; the 0.99 ceiling leaves 1 for
// requests that are done.
float WebRequest::Progress() const {
    if (impl->done) return 1.0f;
    if (impl->easy == nullptr) return 0.0f;
    curl_off_t total = -1;
    if (curl_easy_getinfo(impl->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) != CURLE_OK || total <= 0) {
        return 0.0f;
    }
    return std::min(0.99f, static_cast<float>(impl->body.size()) / static_cast<float>(total));
}

WebClient::WebClient(WebSettings settings) : impl(std::make_unique<Impl>()) {
    impl->settings = settings;
    if (CurlReady()) impl->multi = curl_multi_init();
    if (impl->multi == nullptr) Log::Error("web client: cannot start the transfer library; every request will fail");
}

WebClient::~WebClient() {
    // Callers may still hold these requests, so each is cut loose from curl before the multi
    // handle goes.
    for (WebRequest::Impl* request : impl->active) {
        impl->Release(*request);
        request->Abandon();
    }
    curl_multi_cleanup(impl->multi);
}

std::shared_ptr<WebRequest> WebClient::Get(std::string_view url) { return Get(url, impl->settings.maxBodyBytes); }

// Never returns null: a refusal is recorded in the request itself.
std::shared_ptr<WebRequest> WebClient::Get(std::string_view url, std::size_t maxBodyBytes) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::string(url)));
    WebRequest::Impl& state = *request->impl;
    if (std::string why = SchemeRefusal(url); !why.empty()) {
        state.Refuse(std::move(why));
    } else if (impl->multi == nullptr) {
        state.Refuse("the transfer library is not available");
    } else if (impl->Start(state, maxBodyBytes)) {
        Log::Debug("web request: GET " + state.url);
    } else {
        state.Refuse(state.error);
    }
    return request;
}

void WebClient::Poll() {
    // Without a multi handle nothing ever becomes active, so this also keeps a null one from being
    // used.
    if (impl->active.empty()) return;
    int running = 0;
    curl_multi_perform(impl->multi, &running);
    // Equal counts mean nothing has ended. With 3 active and 2 running, one has a result waiting.
    if (static_cast<std::size_t>(running) == impl->active.size()) return;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Read before Complete, because removing the handle invalidates the message.
        const CURLcode result = message->data.result;
        char* state = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &state);
        if (state != nullptr) impl->Complete(*reinterpret_cast<WebRequest::Impl*>(state), result);
    }
}

int WebClient::ActiveCount() const { return static_cast<int>(impl->active.size()); }
int WebClient::SiteFilesComing() const { return 0; }
const WebSettings& WebClient::Settings() const { return impl->settings; }
// Timeout and body cap apply to requests started later, but the redirect maximum is read at each
// redirect and so affects running ones too.
void WebClient::SetSettings(const WebSettings& settings) { impl->settings = settings; }

} // namespace engine

// The web client of the browser build: http and https through the browser's
// fetch, file URLs read from the program's own file system, or from the site
// when the page's first download left the file out. A transfer runs in
// the browser's event loop; what it brought is taken over only inside Poll,
// so requests advance exactly as the native client's do.
#include "engine/platform/WebClient.h"

#include "engine/core/Log.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequestState.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

// The transfers live on the JavaScript side under a number until ended.
EM_JS(int, salon_fetch_start, (const char* urlText, int timeoutMs, double maxBytes), {
    const url = UTF8ToString(urlText);
    const table = Module.salonFetches || (Module.salonFetches = {next : 1, live : new Map()});
    const id = table.next++;
    const entry = {done : false, status : 0, error : "", body : null, headers : "", url : "", received : 0,
                   total : 0, overCap : false, timedOut : false, controller : new AbortController()};
    table.live.set(id, entry);
    const timer = setTimeout(function() { entry.timedOut = true; entry.controller.abort(); }, timeoutMs);
    (async function() {
        try {
            const response = await fetch(url, {redirect : "follow", credentials : "omit", signal : entry.controller.signal});
            entry.status = response.status;
            entry.url = response.url || url;
            let headers = "";
            response.headers.forEach(function(value, name) { headers += name + ":" + value + "\n"; });
            entry.headers = headers;
            entry.total = Number(response.headers.get("content-length")) || 0;
            const parts = [];
            if (response.body) {
                const reader = response.body.getReader();
                for (;;) {
                    const step = await reader.read();
                    if (step.done) break;
                    entry.received += step.value.length;
                    if (entry.received > maxBytes) {
                        entry.overCap = true;
                        entry.controller.abort();
                        break;
                    }
                    parts.push(step.value);
                }
            }
            // A body past its cap is named on the C++ side, as the desktop's client names it.
            if (!entry.overCap) {
                const body = new Uint8Array(entry.received);
                let at = 0;
                for (const part of parts) {
                    body.set(part, at);
                    at += part.length;
                }
                entry.body = body;
            }
        } catch (e) {
            if (!entry.overCap) entry.error = entry.timedOut ? "timed out" : String((e && e.message) || e);
        } finally {
            clearTimeout(timer);
            entry.done = true;
        }
    })();
    return id;
});

EM_JS(int, salon_fetch_done, (int id), {
    const entry = Module.salonFetches.live.get(id);
    return entry && entry.done ? 1 : 0;
});

EM_JS(double, salon_fetch_progress, (int id), {
    const entry = Module.salonFetches.live.get(id);
    return entry && entry.total > 0 ? entry.received / entry.total : 0;
});

EM_JS(int, salon_fetch_status, (int id), { return Module.salonFetches.live.get(id).status; });

EM_JS(int, salon_fetch_over_cap, (int id), { return Module.salonFetches.live.get(id).overCap ? 1 : 0; });

// 0: the error, 1: the headers ("name:value" lines), 2: the URL answered from; freed by the caller.
EM_JS(char*, salon_fetch_text, (int id, int which), {
    const entry = Module.salonFetches.live.get(id);
    const text = which == 0 ? entry.error : which == 1 ? entry.headers : entry.url;
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

EM_JS(int, salon_fetch_body_size, (int id), {
    const entry = Module.salonFetches.live.get(id);
    return entry.body ? entry.body.length : 0;
});

EM_JS(void, salon_fetch_body_copy, (int id, unsigned char* into), {
    const entry = Module.salonFetches.live.get(id);
    if (entry.body) HEAPU8.set(entry.body, into);
});

EM_JS(void, salon_fetch_end, (int id), {
    const entry = Module.salonFetches.live.get(id);
    if (entry && !entry.done) entry.controller.abort();
    Module.salonFetches.live.delete(id);
});

// The address of a file of the program's file system (an absolute path) on the site, beside the
// page; freed by the caller.
EM_JS(char*, salon_site_url, (const char* pathText), {
    const url = new URL("." + UTF8ToString(pathText), document.baseURI).href;
    const size = lengthBytesUTF8(url) + 1;
    const memory = _malloc(size);
    stringToUTF8(url, memory, size);
    return memory;
});

std::string TakeText(int id, int which) {
    char* text = salon_fetch_text(id, which);
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

// The path of a file URL, its percent-escapes decoded; empty when it is no local absolute path.
std::string FilePathOf(std::string_view url) {
    std::string_view rest = url.substr(std::min(url.size(), std::string_view("file://").size()));
    if (rest.empty() || rest.front() != '/') return {};
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size()) {
            const std::string hex(rest.substr(i + 1, 2));
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                path += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        if (rest[i] == '?' || rest[i] == '#') break;
        path += rest[i];
    }
    return path;
}

// The files the page's first download leaves out (big pictures a scene asks for while it plays):
// the build lists their paths in /site-files.txt, one a line, and puts each on the site at the
// same path beside the page.
bool OnTheSite(const std::string& path) {
    static const std::set<std::string> files = [] {
        std::set<std::string> paths;
        std::ifstream list("/site-files.txt");
        for (std::string line; std::getline(list, line);) {
            if (!line.empty()) paths.insert(line);
        }
        return paths;
    }();
    return files.count(path) != 0;
}

std::string SiteUrl(const std::string& path) {
    char* text = salon_site_url(path.c_str());
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

} // namespace

namespace engine {

struct WebRequest::Impl : WebRequestState {
    WebClient::Impl* client = nullptr;
    int transfer = 0;       // the browser's transfer; 0 for a file read here or when none runs
    std::string asked;      // the address the transfer asked: the URL, or a file's on the site
    std::size_t maxBody = 0;
};

struct WebClient::Impl {
    WebSettings settings;
    std::vector<WebRequest::Impl*> active;

    void Detach(WebRequest::Impl& request) {
        if (request.transfer != 0) salon_fetch_end(request.transfer);
        request.transfer = 0;
        request.client = nullptr;
        std::erase(active, &request);
    }

    void Finish(WebRequest::Impl& request) {
        Detach(request);
        request.Finish();
    }

    void CompleteFile(WebRequest::Impl& request) {
        const std::string path = FilePathOf(request.url);
        std::ifstream file(path, std::ios::binary);
        if (path.empty()) {
            request.error = "not a local file URL";
        } else if (!file) {
            request.error = "cannot read " + path;
        } else {
            request.body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            if (request.body.size() > request.maxBody) {
                request.error = BodyOverCap(request.maxBody);
                request.body = {};
            }
        }
        Finish(request);
    }

    void CompleteTransfer(WebRequest::Impl& request) {
        const int id = request.transfer;
        request.status = salon_fetch_status(id);
        request.error = salon_fetch_over_cap(id) != 0 ? BodyOverCap(request.maxBody) : TakeText(id, 0);
        const std::string answeredFrom = TakeText(id, 2);
        const std::string lines = TakeText(id, 1);
        for (std::size_t at = 0; at < lines.size();) {
            const std::size_t end = std::min(lines.find('\n', at), lines.size());
            const std::string_view line(lines.data() + at, end - at);
            const std::size_t colon = line.find(':');
            if (colon != std::string_view::npos && colon > 0) {
                auto [it, fresh] = request.headers.emplace(std::string(line.substr(0, colon)), std::string(line.substr(colon + 1)));
                if (!fresh) it->second.append(", ").append(line.substr(colon + 1));
            }
            at = end + 1;
        }
        // The browser follows the redirects itself; where they ended is held to the desktop's rule.
        std::string why;
        if (request.error.empty() && answeredFrom != request.asked && !RedirectAllowed(request.asked, answeredFrom, why)) {
            request.error = "redirected to " + answeredFrom + ": " + why;
        }
        if (request.error.empty()) {
            request.body.resize(static_cast<std::size_t>(salon_fetch_body_size(id)));
            if (!request.body.empty()) salon_fetch_body_copy(id, request.body.data());
            if (request.status >= 400) request.error = "HTTP status " + std::to_string(request.status);
        }
        if (!request.error.empty() && request.asked != request.url) {
            request.error = "fetching it from the site, " + request.asked + ": " + request.error;
        }
        Finish(request);
    }
};

} // namespace engine

// The answers every target shares, now that the request state is complete.
#include "engine/platform/WebRequestAnswers.h"

namespace engine {


float WebRequest::Progress() const {
    if (impl->done) return 1.0f;
    if (impl->transfer == 0) return 0.0f;
    return std::min(0.99f, static_cast<float>(salon_fetch_progress(impl->transfer)));
}

WebClient::WebClient(WebSettings settings) : impl(std::make_unique<Impl>()) { impl->settings = settings; }

WebClient::~WebClient() {
    for (WebRequest::Impl* request : std::vector<WebRequest::Impl*>(impl->active)) {
        impl->Detach(*request);
        request->Abandon();
    }
}

std::shared_ptr<WebRequest> WebClient::Get(std::string_view url) { return Get(url, impl->settings.maxBodyBytes); }

std::shared_ptr<WebRequest> WebClient::Get(std::string_view url, std::size_t maxBodyBytes) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::string(url)));
    WebRequest::Impl& state = *request->impl;
    state.maxBody = std::min(impl->settings.maxBodyBytes, maxBodyBytes);
    if (std::string why = SchemeRefusal(url); !why.empty()) {
        state.Refuse(std::move(why));
        return request;
    }
    if (UrlScheme(url) != "file") {
        state.asked = state.url;
    } else if (const std::string path = FilePathOf(url); OnTheSite(path)) {
        state.asked = SiteUrl(path);
    }
    if (!state.asked.empty()) {
        state.transfer = salon_fetch_start(state.asked.c_str(), static_cast<int>(impl->settings.timeout.count()),
                                           static_cast<double>(state.maxBody));
    }
    state.client = impl.get();
    impl->active.push_back(&state);
    Log::Debug("web request: GET " + state.url);
    return request;
}

void WebClient::Poll() {
    for (WebRequest::Impl* request : std::vector<WebRequest::Impl*>(impl->active)) {
        if (request->transfer == 0) {
            impl->CompleteFile(*request);
        } else if (salon_fetch_done(request->transfer) != 0) {
            impl->CompleteTransfer(*request);
        }
    }
}

int WebClient::ActiveCount() const { return static_cast<int>(impl->active.size()); }

int WebClient::SiteFilesComing() const {
    return static_cast<int>(std::count_if(impl->active.begin(), impl->active.end(), [](const WebRequest::Impl* request) {
        return request->transfer != 0 && request->asked != request->url;
    }));
}
const WebSettings& WebClient::Settings() const { return impl->settings; }
void WebClient::SetSettings(const WebSettings& settings) { impl->settings = settings; }

} // namespace engine

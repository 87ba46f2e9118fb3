#pragma once

// What a request does alike on every target, from its WebRequestState.
// Included once by each web client, after its WebRequest::Impl (with the
// client it runs on, or nullptr) and its WebClient::Impl (with Detach) are complete.
#include "engine/core/Log.h"
#include "engine/platform/WebRequestState.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

WebRequest::WebRequest(std::string url) : impl(std::make_unique<Impl>()) { impl->url = std::move(url); }

WebRequest::~WebRequest() {
    if (impl->client != nullptr) impl->client->Detach(*impl);
}

bool WebRequest::IsDone() const { return impl->done; }

bool WebRequest::Succeeded() const { return impl->done && impl->error.empty(); }
const std::string& WebRequest::Error() const { return impl->error; }
long WebRequest::Status() const { return impl->status; }
std::span<const std::uint8_t> WebRequest::Bytes() const { return impl->body; }

std::string_view WebRequest::Text() const {
    return {reinterpret_cast<const char*>(impl->body.data()), impl->body.size()};
}

const WebHeaders& WebRequest::ResponseHeaders() const { return impl->headers; }

std::string_view WebRequest::Header(std::string_view name) const {
    const auto found = impl->headers.find(name);
    return found != impl->headers.end() ? std::string_view(found->second) : std::string_view();
}

const std::string& WebRequest::Url() const { return impl->url; }

void WebRequest::Abort() {
    if (impl->done) return;
    if (impl->client != nullptr) impl->client->Detach(*impl);
    impl->done = true;
    impl->error = "aborted";
    impl->body = {};
    Log::Debug("web request aborted: " + impl->url);
}

} // namespace engine

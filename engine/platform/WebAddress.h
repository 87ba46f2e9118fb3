#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A web address as the transfer library itself reads it, so that what the game
// checks is what it connects to ("http://127.0.0.1:80@elsewhere" is the host
// "elsewhere" with user info, not the loopback).
struct WebAddress {
    std::string scheme;       // in lower case
    std::string host;         // in lower case, as the library normalises it: "127.0.0.1", "[::1]"
    std::string port;         // as written; empty when none is
    bool hasUserInfo = false; // a name or password before "@"
    bool hasQuery = false;    // "?..." or "#..." after the path
    std::string url;          // the whole address, normalised
};

// The address read by the library's URL parser; none, and why, when it does not read.
std::optional<WebAddress> ParseWebAddress(std::string_view url, std::string& why);

// True for "localhost" and the loopback addresses 127.x.y.z and [::1].
bool IsLoopbackHost(std::string_view host);

// Whether a redirect from one address may go to the next: to https anywhere,
// over http only from a loopback host to a loopback host; never with user info.
bool RedirectAllowed(const std::string& from, const std::string& to, std::string& why);

} // namespace engine

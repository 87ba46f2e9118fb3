#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

struct CannedResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Without a length the body ends where the server closes the connection.
    bool sendLength = true;
    // The connection goes quiet once this much of the body has been sent.
    std::size_t bodyBytesBeforeStall = std::string::npos;
};

// A tiny HTTP/1.1 server on 127.0.0.1 (port picked by the system), driven by Step()
// from the test's own loop so that no thread is needed. Paths not answered or
// stalled get a 404.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool IsListening() const { return listener >= 0; }
    std::string Url(std::string_view path) const;
    void Answer(const std::string& path, CannedResponse response) { routes[path] = std::move(response); }
    // Requests for path are read and never answered.
    void Stall(const std::string& path) { stalls.insert(path); }
    // Accepts, reads and writes whatever can be done without waiting.
    void Step();
    int RequestsSeen() const { return requestsSeen; }

private:
    struct Connection {
        int fd = -1;
        std::string received;
        std::string reply;
        std::size_t sent = 0;
        bool answered = false;
        // A stalled or cut-short answer leaves the connection open and quiet.
        bool keepOpen = false;
    };

    // False when the connection is finished and can be closed.
    bool Serve(Connection& connection);
    std::string Reply(const std::string& requestLine, bool& keepOpen) const;

    int listener = -1;
    int port = 0;
    int requestsSeen = 0;
    std::map<std::string, CannedResponse> routes;
    std::set<std::string> stalls;
    std::vector<Connection> connections;
};

} // namespace test

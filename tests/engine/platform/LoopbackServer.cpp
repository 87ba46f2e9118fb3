/*
 * Serves canned HTTP answers over non-blocking sockets. Step accepts the waiting clients and
 * passes each connection to Serve, which collects bytes up to the blank line after the headers,
 * has Reply build the answer once, and sends what the socket will take. Progress lives in the
 * Connection, so a half-read request or half-sent reply resumes at the next Step.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace test {

LoopbackServer::LoopbackServer() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // getsockname must follow bind, because it replaces the zero port with the one the system
    // chose. On failure the listener returns to -1, which makes Step do nothing.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 64) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        listener = -1;
        return;
    }
    port = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
    for (const Connection& connection : connections) ::close(connection.fd);
    if (listener >= 0) ::close(listener);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

void LoopbackServer::Step() {
    if (listener < 0) return;
    for (;;) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        connections.push_back(Connection{fd});
    }
    // Connection does not close its descriptor itself, so it is closed here just before its entry
    // is erased.
    std::erase_if(connections, [this](Connection& connection) {
        if (Serve(connection)) return false;
        ::close(connection.fd);
        return true;
    });
}

bool LoopbackServer::Serve(Connection& connection) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::recv(connection.fd, buffer, sizeof buffer, 0);
        // Zero means the client hung up, which is also how a connection kept open after a stall
        // finally leaves the list.
        if (count == 0) return false;
        if (count < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            return false;
        }
        if (!connection.answered) connection.received.append(buffer, static_cast<std::size_t>(count));
    }
    if (!connection.answered && connection.received.find("\r\n\r\n") != std::string::npos) {
        connection.answered = true;
        ++requestsSeen;
        const std::string requestLine = connection.received.substr(0, connection.received.find("\r\n"));
        connection.reply = Reply(requestLine, connection.keepOpen);
    }
    if (!connection.answered) return true;
    while (connection.sent < connection.reply.size()) {
        const ssize_t count = ::send(connection.fd, connection.reply.data() + connection.sent,
                                     connection.reply.size() - connection.sent, MSG_NOSIGNAL);
        if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        connection.sent += static_cast<std::size_t>(count);
    }
    return connection.keepOpen;
}

std::string LoopbackServer::Reply(const std::string& requestLine, bool& keepOpen) const {
    // "GET /path HTTP/1.1"
    const std::size_t start = requestLine.find(' ') + 1;
    // For "GET /hello HTTP/1.1" start is 4 and the next space is at 10, giving the six characters
    // "/hello".
    const std::string path = requestLine.substr(start, requestLine.find(' ', start) - start);
    keepOpen = stalls.count(path) != 0;
    if (keepOpen) return {};
    const auto route = routes.find(path);
    const CannedResponse notFound{404, {}, "not found"};
    const CannedResponse& response = route != routes.end() ? route->second : notFound;
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " Canned\r\nConnection: close\r\n";
    if (response.sendLength) reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers) reply += name + ": " + value + "\r\n";
    // A 1000-byte body with a limit of 500 announces 1000, sends 500 and stays open. The default
    // limit, npos, is never below the size, so the whole body goes out and the connection closes.
    keepOpen = response.bodyBytesBeforeStall < response.body.size();
    return reply + "\r\n" + response.body.substr(0, response.bodyBytesBeforeStall);
}

} // namespace test

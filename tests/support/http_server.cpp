/*
 * Runs a small HTTP server on the loopback interface that answers tests with prepared replies,
 * including broken and slow ones. One thread accepts connections and starts another for each,
 * which reads a single request, records it, looks up the reply by path and sends it. The mutex
 * guards the routes, the recorded requests and the list of threads; waiting loops watch _stop so
 * that destruction does not hang. stepUntil() runs the engine on the test's thread while the
 * server answers.
 */
#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "engine/runtime/runtime.h"

namespace testing_support {

namespace {

// send() may take only part of the data, so the rest is offered again until none is left.
// MSG_NOSIGNAL turns a connection closed by the client into a false result instead of a SIGPIPE
// that would end the test process.
bool sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

std::string lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Answers a bound socket that the caller owns, or -1 with port left unchanged.
int bindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, so tests running side by side do not collide;
    // getsockname then tells which it was.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

HttpServer::HttpServer() {
    _listen = bindLoopback(_port);
    if (_listen >= 0) ::listen(_listen, 64);
    // Started last, since the thread reads _listen at once. When the bind failed, its loop ends
    // immediately.
    _acceptor = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() {
    _stop = true;
    // The acceptor is joined first, so no connection can be added after the list is taken below.
    if (_acceptor.joinable()) _acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(_mutex);
        // The threads are moved out and joined without the lock, because serve() takes the same
        // mutex: joining while holding it could wait forever.
        connections.swap(_connections);
    }
    for (auto& t : connections) t.join();
    if (_listen >= 0) ::close(_listen);
}

std::string HttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void HttpServer::reply(std::string_view path, Reply reply) {
    std::lock_guard lock(_mutex);
    // A second reply for the same path replaces the first. Requests already past their lookup keep
    // the copy they took.
    _routes[std::string(path)] = std::move(reply);
}

std::vector<HttpServer::Received> HttpServer::requests() const {
    std::lock_guard lock(_mutex);
    return _received;
}

int HttpServer::closedPort() {
    int port = 0;
    const int fd = bindLoopback(port);
    // Bound but never listening: connecting is refused while it stays bound, and the port is not
    // handed to anyone else; the descriptor lives until the test process ends.
    (void)fd;
    return port;
}

// Sleeps in steps of 2 ms so a stop is noticed quickly. False means the server is stopping and the
// caller should give up.
bool HttpServer::sleepUnlessStopped(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (_stop) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !_stop;
}

void HttpServer::acceptLoop() {
    while (!_stop && _listen >= 0) {
        pollfd p{_listen, POLLIN, 0};
        // The 20 ms limit brings the loop back to its _stop test even when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(_listen, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(_mutex);
        // The descriptor is captured by value and closed here, so the early returns in serve()
        // need not close it.
        _connections.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void HttpServer::serve(int fd) {
    std::string data;
    char buf[4096];
    std::size_t headerEnd = std::string::npos;
    // Appends whatever has arrived to data, once per call. False means the server is stopping, the
    // client has closed or the read failed.
    auto readMore = [&]() {
        while (!_stop) {
            pollfd p{fd, POLLIN, 0};
            const int r = ::poll(&p, 1, 20);
            if (r < 0) return false;
            if (r == 0) continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            data.append(buf, static_cast<std::size_t>(n));
            return true;
        }
        return false;
    };
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readMore()) return;

    Received req;
    const std::string head = data.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    {
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives the target "/a?b=1",
        // the path "/a" and the query "b=1".
        const auto sp1 = requestLine.find(' ');
        const auto sp2 = requestLine.find(' ', sp1 + 1);
        req.method = requestLine.substr(0, sp1);
        req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        const auto q = req.target.find('?');
        req.path = req.target.substr(0, q);
        if (q != std::string::npos) req.query = req.target.substr(q + 1);
    }
    // lineEnd stays on the line break before the header to be read, hence the + 2. The last header
    // has no break after it in head, so next becomes npos and the loop ends after it.
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line =
            head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // Names are stored in lower case so that lookups ignore the client's spelling; a
            // repeated header keeps its last value.
            req.headers[lower(line.substr(0, colon))] = value;
        }
        lineEnd = next;
    }
    std::size_t length = 0;
    if (auto it = req.headers.find("content-length"); it != req.headers.end())
        length = std::stoul(it->second);
    // The body starts 4 bytes after headerEnd, past the blank line: with headerEnd 50 and length
    // 10, 64 bytes are needed. If the client stops early, the part received is kept as the body.
    while (data.size() < headerEnd + 4 + length)
        if (!readMore()) break;
    req.body = data.substr(headerEnd + 4, length);

    Reply reply = Reply().withStatus(404).withBody("not found");
    {
        std::lock_guard lock(_mutex);
        // Recorded before any delay or answer, so a test that has its response will find the
        // request in requests(), and a silent reply leaves a record too.
        _received.push_back(req);
        if (auto it = _routes.find(req.path); it != _routes.end()) reply = it->second;
    }
    if (reply.delayMs > 0 && !sleepUnlessStopped(reply.delayMs)) return;

    std::string headers = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    headers += "Content-Type: " + reply.contentType + "\r\nConnection: close\r\n";
    // Extra headers are given as whole lines without a line break. The blank line that ends the
    // block is added by each kind below, after its own length or encoding header.
    for (const auto& h : reply.headers) headers += h + "\r\n";

    switch (reply.kind) {
        case Kind::Normal:
            headers += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
            sendAll(fd, headers + reply.body);
            break;
        case Kind::Truncated:
            // Announces the full length but sends half: a body of 10 bytes is promised and 5
            // arrive before the connection ends.
            headers += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
            sendAll(fd, headers + reply.body.substr(0, reply.body.size() / 2));
            break;
        case Kind::Malformed:
            sendAll(fd, "HTCPCP/9 what\r\n\x01\x02 garbage\r\n\r\n");
            break;
        case Kind::Silent:
            // Holds the connection open without sending a byte until the server is destroyed,
            // which leaves the client to its own timeout.
            while (sleepUnlessStopped(20)) {
            }
            break;
        case Kind::Chunked: {
            headers += "Transfer-Encoding: chunked\r\n\r\n";
            if (!sendAll(fd, headers)) return;
            // A chunk size of 0 sends the body as one chunk. The minimum of 1 keeps the step from
            // being zero; an empty body sends only the closing chunk.
            const std::size_t step =
                reply.chunkSize ? reply.chunkSize : std::max<std::size_t>(reply.body.size(), 1);
            for (std::size_t at = 0; at < reply.body.size(); at += step) {
                const std::string piece = reply.body.substr(at, step);
                char size[32];
                // Chunk lengths are hexadecimal in HTTP, so a piece of 26 bytes is announced as
                // "1a".
                std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                if (!sendAll(fd, std::string(size) + piece + "\r\n")) return;
                if (reply.chunkDelayMs > 0 && !sleepUnlessStopped(reply.chunkDelayMs)) return;
            }
            // The zero-length chunk marks the end of the body; a stop or a failed send returns
            // before it, leaving the reply incomplete.
            sendAll(fd, "0\r\n\r\n");
            break;
        }
    }
    ::shutdown(fd, SHUT_WR);
}

bool stepUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0, and the last step's effect is still seen.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        engine::runtime().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support

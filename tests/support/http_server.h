#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// A small HTTP/1.1 server on 127.0.0.1 for tests. It listens on a free port from construction
// until destruction, answers every connection on its own thread and closes the connection after
// one reply.
//
//   HttpServer server;
//   server.reply("/pockle/error/log.php", HttpServer::Reply().withBody("1"));
//   Http::instance().postJson(server.url("/pockle/error/log.php"), record, ...);
//   ASSERT_TRUE(stepUntil([&] { return done; }));
//   EXPECT_EQ(server.requests().at(0).body, record.dump());
//
// Routes match the path without its query; a path with no route gets 404 "not found".
class HttpServer {
  public:
    enum class Kind {
        Normal,     // status line, headers with Content-Length, body
        Chunked,    // Transfer-Encoding: chunked, body sent in chunks of chunkSize
        Truncated,  // Content-Length promises the whole body, only half is sent, then close
        Malformed,  // a garbage status line, then close
        Silent,     // reads the request and never answers (until the server stops)
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        Kind kind = Kind::Normal;
        int delayMs = 0;            // pause after reading the request, before answering
        std::size_t chunkSize = 0;  // Chunked: bytes per chunk (0: the whole body in one chunk)
        int chunkDelayMs = 0;       // Chunked: pause between chunks
        // Extra header lines, each "Name: value".
        std::vector<std::string> headers;

        // Chainable setters: Reply().withStatus(404).withBody("gone").withDelay(100).
        Reply& withStatus(int s) {
            status = s;
            return *this;
        }
        Reply& withBody(std::string b) {
            body = std::move(b);
            return *this;
        }
        Reply& withContentType(std::string t) {
            contentType = std::move(t);
            return *this;
        }
        Reply& withKind(Kind k) {
            kind = k;
            return *this;
        }
        Reply& withDelay(int ms) {
            delayMs = ms;
            return *this;
        }
        Reply& withChunks(std::size_t size, int delayBetweenMs = 0) {
            kind = Kind::Chunked;
            chunkSize = size;
            chunkDelayMs = delayBetweenMs;
            return *this;
        }
        Reply& withHeader(std::string line) {
            headers.push_back(std::move(line));
            return *this;
        }
    };

    // One request as received.
    struct Received {
        std::string method;
        std::string target;                          // path with query, as sent
        std::string path;                            // without the query
        std::string query;                           // after "?", undecoded
        std::map<std::string, std::string> headers;  // names lower-cased
        std::string body;
    };

    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return _port; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(std::string_view path) const;

    void reply(std::string_view path, Reply reply);
    // Requests received so far, in arrival order (safe while requests are running).
    std::vector<Received> requests() const;

    // A port on 127.0.0.1 where nothing listens (connections are refused).
    static int closedPort();

  private:
    void acceptLoop();
    void serve(int fd);
    bool sleepUnlessStopped(int ms);

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::map<std::string, Reply> _routes;
    std::vector<Received> _received;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

// Steps engine::runtime() (with a short real sleep between frames, so worker threads progress)
// until done() is true or timeoutMs of real time have passed. Returns done().
bool stepUntil(const std::function<bool()>& done, int timeoutMs = 10000);

}  // namespace testing_support

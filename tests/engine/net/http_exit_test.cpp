// Leaving the game while a request still waits on its name lookup.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>

#include "engine/net/http.h"

namespace {

// The one host whose lookup never answers, like a name server that drops every query; every
// other name goes to the system's resolver.
constexpr const char* kSilentHost = "silent-name-server.invalid";

struct SilentLookups {
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    bool released = false;
};

SilentLookups& silent() {
    static SilentLookups s;
    return s;
}

}  // namespace

// Takes the place of the C library's lookup for this test binary; libcurl's resolver thread
// calls it.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** result) {
    if (node && std::strcmp(node, kSilentHost) == 0) {
        SilentLookups& s = silent();
        std::unique_lock lock(s.mutex);
        ++s.waiting;
        s.changed.notify_all();
        s.changed.wait(lock, [&] { return s.released; });
        --s.waiting;
        s.changed.notify_all();
        return EAI_AGAIN;
    }
    using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const auto real = reinterpret_cast<Lookup>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    return real ? real(node, service, hints, result) : EAI_FAIL;
}

namespace {

using namespace std::chrono_literals;

// Lets the silent lookups go on leaving, and waits until every one has returned, so nothing of
// the test runs on after it.
class SilentLookupGuard {
  public:
    SilentLookupGuard() {
        std::lock_guard lock(silent().mutex);
        silent().released = false;
    }
    ~SilentLookupGuard() {
        release();
        std::unique_lock lock(silent().mutex);
        silent().changed.wait(lock, [] { return silent().waiting == 0; });
    }
    bool waitUntilLookingUp() {
        std::unique_lock lock(silent().mutex);
        return silent().changed.wait_for(lock, 10s, [] { return silent().waiting > 0; });
    }
    void release() {
        std::lock_guard lock(silent().mutex);
        silent().released = true;
        silent().changed.notify_all();
    }
};

}  // namespace

// With error records pending and a name server that never answers, the exit used to wait for the
// lookup to time out (about ten seconds): the worker could not drop the transfer before it ended.
TEST(HttpExit, ShutdownDropsATransferStillWaitingOnItsNameLookup) {
    SilentLookupGuard lookups;
    auto http = std::make_unique<engine::net::Http>();
    int calls = 0;
    http->post(std::string("http://") + kSilentHost + "/pockle/error/log.php", "{}", "application/json",
               [&](const engine::net::Response&) { ++calls; });
    ASSERT_TRUE(lookups.waitUntilLookingUp());

    // The lookup never returns on its own, so a shutdown that waits for it would never end.
    auto stopped = std::async(std::launch::async, [&] { http->shutdown(); });
    const bool returned = stopped.wait_for(5s) == std::future_status::ready;
    lookups.release();
    stopped.wait();
    EXPECT_TRUE(returned) << "shutdown waited for the name lookup";
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http->inFlight(), 0u);
}

/*
 * Checks how events reach listeners and what happens when a listener or other callback throws. The
 * dispatcher tests use an EventDispatcher of their own: plain dispatch lets an exception out,
 * guarded dispatch turns it into an "unhandledError" event or a printed line. The loop tests use
 * the process-wide runtime instead, where a case sets up one callback that throws beside one that
 * counts, sets them off and expects the count and the frames to go on. Listeners added to that
 * shared runtime have to be removed again, or later tests would hear them.
 */
#include "engine/runtime/events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/net/http.h"
#include "engine/runtime/runtime.h"
#include "tests/support/http_server.h"
#include "tests/support/property_value.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

namespace {

// The dispatcher picks listeners by the event's "name" entry, so this one key is enough to reach
// them.
Json named(const char* name) {
    return Json{{"name", name}};
}

// ---- dispatcher ------------------------------------------------------------------------------

TEST(EventDispatcherTest, AThrowingListenerLeavesTheDispatcherWhole) {
    engine::EventDispatcher d;
    std::vector<std::string> heard;
    d.addEventListener("ping", [&](const Json&) -> bool { throw std::runtime_error("boom"); });
    // Once `kept` is reset below, the copy captured by the second listener is the last owner, so
    // `watch` expires exactly when the dispatcher destroys that listener's function.
    auto kept = std::make_shared<int>(1);
    std::weak_ptr<int> watch = kept;
    auto second = d.addEventListener("ping", [&heard, kept](const Json&) {
        heard.push_back("second");
        return false;
    });
    kept.reset();
    EXPECT_THROW(d.dispatchEvent(named("ping")), std::runtime_error);
    // Unguarded dispatch ends at the first throw, so the listener behind it is not reached.
    EXPECT_TRUE(heard.empty());

    // Out of any dispatch again: a removed listener is dropped at once, captures and all.
    EXPECT_TRUE(d.removeEventListener(second));
    EXPECT_TRUE(watch.expired());

    // A throw from a nested dispatch unwinds both levels.
    d.addEventListener("outer", [&](const Json&) {
        // The first "ping" listener is still registered and throws again, this time through the
        // dispatch of "outer" as well.
        d.dispatchEvent(named("ping"));
        return false;
    });
    EXPECT_THROW(d.dispatchEvent(named("outer")), std::runtime_error);
    auto other = std::make_shared<int>(2);
    watch = other;
    // The probe now sits under a name that is never dispatched, so its prompt release tells about
    // the dispatcher as a whole and not about one event's listeners.
    auto third = d.addEventListener("pong", [other](const Json&) { return false; });
    other.reset();
    d.removeEventListener(third);
    EXPECT_TRUE(watch.expired());
}

TEST(EventDispatcherTest, GuardedDispatchReportsAThrowAndTheOthersStillHear) {
    engine::EventDispatcher d;
    std::vector<Json> reports;
    // Answering true marks the error as handled, which is what keeps it from being printed.
    d.addEventListener("unhandledError", [&](const Json& e) {
        reports.push_back(e);
        return true;
    });
    d.addEventListener("tap", [](const Json&) -> bool { throw std::out_of_range("prop 7"); });
    int heard = 0;
    d.addEventListener("tap", [&](const Json&) {
        ++heard;
        return false;
    });
    testing_support::PrintCapture prints;
    // False because no listener answered true: one threw and the other declined. The throw counts
    // as not taking the event, so the second listener is still asked.
    EXPECT_FALSE(d.dispatchGuarded(named("tap")));
    EXPECT_EQ(heard, 1);
    ASSERT_EQ(reports.size(), 1u);
    // The message is the exception's type, a colon and its what() text.
    EXPECT_EQ(reports[0]["message"], "std::out_of_range: prop 7");
    EXPECT_FALSE(reports[0]["stackTrace"].get<std::string>().empty());
    EXPECT_TRUE(prints.lines().empty());  // handled: nothing printed
    // The dispatcher is not left mid-dispatch.
    EXPECT_EQ(d.listenerCount("tap"), 2u);
}

TEST(EventDispatcherTest, AnUnhandledErrorIsPrintedOnceAndTheCallerGoesOn) {
    // `line` is the exact text expected in print. A thrown int has no what(), so its line ends
    // after the type name.
    struct Case {
        const char* name;
        std::function<void()> work;
        const char* line;
    } cases[] = {
        {"exception", [] { throw std::runtime_error("boom"); }, "Error: std::runtime_error: boom"},
        {"anything", [] { throw 42; }, "Error: int"},
    };
    for (const auto& c : cases) {
        engine::EventDispatcher d;
        // A reporter that declines still counts as not handled.
        d.addEventListener("unhandledError", [](const Json&) { return false; });
        testing_support::PrintCapture prints;
        EXPECT_FALSE(d.runGuarded(c.work)) << c.name;
        ASSERT_EQ(prints.lines().size(), 1u) << c.name;
        EXPECT_EQ(prints.lines()[0], c.line);
        // The result tells whether the work finished without throwing, and an earlier failure does
        // not affect it.
        EXPECT_TRUE(d.runGuarded([] {}));
    }
}

TEST(EventDispatcherTest, AReporterThatThrowsIsNotReportedAgain) {
    engine::EventDispatcher d;
    int calls = 0;
    d.addEventListener("unhandledError", [&](const Json&) -> bool {
        ++calls;
        throw std::runtime_error("reporter");
    });
    testing_support::PrintCapture prints;
    // Two exceptions occur here, the work's and then the reporter's. Neither gets out, and the one
    // printed is the first; reporting the second through the same event would call the reporter
    // again without end.
    EXPECT_FALSE(d.runGuarded([] { throw std::runtime_error("first"); }));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(prints.lines().size(), 1u);
    EXPECT_EQ(prints.lines()[0], "Error: std::runtime_error: first");
}

// All three listeners are registered alike and only the first answers true, so the difference in
// who hears comes from the event's name alone.
TEST(EventDispatcherTest, TheFrameworkEventReachesEveryListenerOtherEventsStopAtATaker) {
    struct Case {
        const char* name;
        bool everyoneHears;
    } cases[] = {{"kivo", true}, {"button", false}, {"tap", false}};
    for (const auto& c : cases) {
        engine::EventDispatcher d;
        std::vector<int> heard;
        for (int i = 0; i < 3; ++i)
            d.addEventListener(c.name, [&heard, i](const Json&) {
                heard.push_back(i);
                return i == 0;  // the first answers true
            });
        // One true answer is enough: under "kivo" the two later listeners answer false and the
        // result is still true.
        EXPECT_TRUE(d.dispatchEvent(Json{{"name", c.name}, {"type", "camera"}, {"phase", "prePhoto"}}))
            << c.name;
        const std::vector<int> expected = c.everyoneHears ? std::vector<int>{0, 1, 2} : std::vector<int>{0};
        EXPECT_EQ(heard, expected) << c.name;
    }
    // Nobody answering true gives false, as for any event.
    engine::EventDispatcher d;
    d.addEventListener("kivo", [](const Json&) { return false; });
    EXPECT_FALSE(d.dispatchEvent(named("kivo")));
}

// ---- what the loop calls ---------------------------------------------------------------------

using testing_support::Value;

// Listeners added for one case, removed when it ends.
struct Listeners {
    std::vector<engine::ListenerId> ids;
    void add(const char* name, engine::EventDispatcher::Listener l) {
        ids.push_back(engine::runtime().events().addEventListener(name, std::move(l)));
    }
    // Also runs when a failed ASSERT leaves the test early. The listeners hold references to the
    // test's local variables, so they must not stay in the shared runtime after it.
    ~Listeners() {
        for (auto id : ids) engine::runtime().events().removeEventListener(id);
    }
};

// One source of callbacks in the loop. `arrange` only registers things; nothing should go off
// until the function it returns is called, by which time the test is capturing prints.
struct LoopCase {
    const char* name;
    // Arranges for something the loop calls to throw once, and for a sibling to count `after`
    // when it still runs. Returns the work that sets it off (a step, an injected event).
    std::function<std::function<void()>(Listeners&, int& after, std::vector<std::shared_ptr<Value>>&)>
        arrange;
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class LoopGuard : public ::testing::TestWithParam<LoopCase> {};

// Takes nothing and returns nothing, so it can be handed over directly as a completion or posted
// callback.
void boom() {
    throw std::runtime_error("boom");
}

TEST_P(LoopGuard, AThrowIsReportedAndTheGameGoesOn) {
    Listeners listeners;
    std::vector<std::shared_ptr<Value>> targets;
    int after = 0;
    std::uint64_t frames = 0;
    const std::uint64_t firstFrame = engine::runtime().frame();
    // Added before the case's own listeners and answering false, so it hears each frame first and
    // passes the event on.
    listeners.add("enterFrame", [&](const Json&) {
        ++frames;
        return false;
    });
    auto trigger = GetParam().arrange(listeners, after, targets);
    testing_support::PrintCapture prints;  // the report, when no error library listens
    trigger();
    // Gives later frames a chance to go wrong too: the count must be exactly 1, so a sibling that
    // runs again in one of them fails the test as surely as one that was skipped.
    stepFrames(2);
    EXPECT_EQ(after, 1) << GetParam().name;
    // Every frame ran to its end, the one that threw included.
    EXPECT_EQ(frames, engine::runtime().frame() - firstFrame);
}

std::function<void()> step() {
    return [] { engine::runtime().step(); };
}

INSTANTIATE_TEST_SUITE_P(
    Sources, LoopGuard,
    ::testing::Values(
        LoopCase{"timer",
                 [](Listeners&, int& after, auto&) {
                     // The thrower is registered first with the same delay, so the second timer is
                     // the one at risk of being lost.
                     engine::runtime().timers().performWithDelay(0, [](const Json&) { boom(); });
                     engine::runtime().timers().performWithDelay(0, [&after](const Json&) { ++after; });
                     return step();
                 }},
        LoopCase{"transition",
                 [](Listeners&, int& after, auto& targets) {
                     for (int i = 0; i < 2; ++i) {
                         // The vector belongs to the test body, so the targets are still alive
                         // when the trigger steps the runtime after `arrange` has returned.
                         targets.push_back(std::make_shared<Value>());
                         engine::TransitionParams p;
                         // No duration, so the transition need not wait for time to pass before
                         // completing.
                         p.time = 0;
                         p.values = {{"x", 5}};
                         if (i == 0)
                             p.onComplete = boom;
                         else
                             p.onComplete = [&after] { ++after; };
                         engine::runtime().transitions().to(targets.back(), p);
                     }
                     return step();
                 }},
        LoopCase{"posted",
                 [](Listeners&, int& after, auto&) {
                     // The throwing post is queued ahead of the counting one, so the rest of the
                     // queue has to survive it.
                     engine::runtime().post(boom);
                     engine::runtime().post([&after] { ++after; });
                     return step();
                 }},
        LoopCase{"enterFrame",
                 [](Listeners& l, int& after, auto&) {
                     // enterFrame comes every frame, so a flag limits the throw to the first call.
                     // It lives behind a shared_ptr because a lambda's captures are const inside
                     // it, and so that copies of the listener share one flag.
                     auto once = std::make_shared<bool>(true);
                     l.add("enterFrame", [once](const Json&) -> bool {
                         if (*once) {
                             *once = false;
                             boom();
                         }
                         return false;
                     });
                     // `seen` limits the count to the first call; without it each later frame
                     // would add one and `after` would pass 1.
                     l.add("enterFrame", [&after, seen = std::make_shared<bool>(false)](const Json&) {
                         if (!*seen) ++after;
                         *seen = true;
                         return false;
                     });
                     return step();
                 }},
        LoopCase{"tap",
                 [](Listeners& l, int& after, auto&) {
                     // Both listeners leave the tap untaken, so the second is owed the event even
                     // though the first throws. The same pattern serves touch and key below.
                     l.add("tap", [](const Json&) -> bool { throw std::logic_error("tap"); });
                     l.add("tap", [&after](const Json&) {
                         ++after;
                         return false;
                     });
                     return std::function<void()>([] { engine::input().injectTap(10, 10); });
                 }},
        LoopCase{"touch",
                 [](Listeners& l, int& after, auto&) {
                     l.add("touch", [](const Json&) -> bool { throw std::logic_error("touch"); });
                     l.add("touch", [&after](const Json&) {
                         ++after;
                         return false;
                     });
                     // A single phase is injected, since the sibling counts every touch event it
                     // hears and a began and ended pair would count twice.
                     return std::function<void()>([] { engine::input().injectTouch(77, "cancelled", 1, 1); });
                 }},
        LoopCase{"key",
                 [](Listeners& l, int& after, auto&) {
                     l.add("key", [](const Json&) -> bool { throw std::logic_error("key"); });
                     l.add("key", [&after](const Json&) {
                         ++after;
                         return false;
                     });
                     return std::function<void()>([] { engine::input().injectKey("f9", "down"); });
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoopGuardTest, ANetworkReplyThatThrowsIsReportedAndTheNextReplyArrives) {
    testing_support::HttpServer server;
    server.reply("/a", testing_support::HttpServer::Reply().withBody("a"));
    testing_support::PrintCapture prints;
    bool second = false;
    // Two requests to the same address: the first reply's callback throws, the second records
    // whether its reply was good.
    engine::net::Http::instance().get(server.url("/a"), [](const engine::net::Response&) { boom(); });
    engine::net::Http::instance().get(server.url("/a"),
                                      [&](const engine::net::Response& r) { second = r.ok; });
    // Replies come from another thread of work, so the loop steps the runtime until the second is
    // seen. 600 rounds with 5 ms pauses give it about three seconds before the test fails, and a
    // quick reply ends it early.
    for (int i = 0; i < 600 && !second; ++i) {
        engine::runtime().step();
        if (!second) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(second);
}

}  // namespace

namespace {

TEST(EventDispatcher, CallsInOrderAndStopsAtTheFirstListenerThatTakesTheEvent) {
    engine::EventDispatcher events;
    std::vector<std::string> calls;
    events.addEventListener("tap", [&](const Json&) {
        calls.push_back("a");
        return false;
    });
    events.addEventListener("tap", [&](const Json&) {
        calls.push_back("b");
        return true;
    });
    events.addEventListener("tap", [&](const Json&) {
        calls.push_back("c");
        return false;
    });
    events.addEventListener("key", [&](const Json&) {
        calls.push_back("key");
        return false;
    });
    // "a" declines and "b" takes the event, so "c" is not asked; the "key" listener is under
    // another name and is not considered.
    EXPECT_TRUE(events.dispatchEvent(named("tap")));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(events.dispatchEvent(Json{{"type", "tap"}}));  // no name, nobody called
    EXPECT_EQ(calls.size(), 2u);
}

TEST(EventDispatcher, AListenerRemovedDuringADispatchIsNotCalled) {
    engine::EventDispatcher events;
    std::vector<std::string> calls;
    // Declared ahead of the listener that captures it by reference: the id exists only after the
    // second addEventListener, and is read when the dispatch runs.
    engine::ListenerId later = 0;
    events.addEventListener("enterFrame", [&](const Json&) {
        calls.push_back("remover");
        events.removeEventListener(later);
        return false;
    });
    later = events.addEventListener("enterFrame", [&](const Json&) {
        calls.push_back("removed");
        return false;
    });
    events.dispatchEvent(named("enterFrame"));
    EXPECT_EQ(calls, (std::vector<std::string>{"remover"}));
    EXPECT_EQ(events.listenerCount("enterFrame"), 1u);
    // An id already removed answers false, even though the removal happened in mid-dispatch.
    EXPECT_FALSE(events.removeEventListener(later));
}

TEST(EventDispatcher, OneAddedDuringADispatchIsFirstCalledByTheNext) {
    engine::EventDispatcher events;
    int added = 0;
    events.addEventListener("enterFrame", [&](const Json&) {
        // Adds just once. In the second dispatch the count is already 2, so no further listener
        // joins and `added` ends at 1.
        if (events.listenerCount("enterFrame") == 1)
            events.addEventListener("enterFrame", [&](const Json&) {
                ++added;
                return false;
            });
        return false;
    });
    events.dispatchEvent(named("enterFrame"));
    EXPECT_EQ(added, 0);
    events.dispatchEvent(named("enterFrame"));
    EXPECT_EQ(added, 1);
}

TEST(EventDispatcher, AListenerMayRemoveItselfAndClearDuringADispatchStopsTheRest) {
    engine::EventDispatcher events;
    std::vector<std::string> calls;
    engine::ListenerId self = 0;
    // The listener needs its own id, which is known only once this call returns, so it captures
    // `self` by reference and reads it later.
    self = events.addEventListener("tap", [&](const Json&) {
        calls.push_back("once");
        events.removeEventListener(self);
        return false;
    });
    events.addEventListener("tap", [&](const Json&) {
        calls.push_back("clearer");
        events.clear();
        return false;
    });
    events.addEventListener("tap", [&](const Json&) {
        calls.push_back("after clear");
        return false;
    });
    events.dispatchEvent(named("tap"));
    // The second dispatch finds nobody, so `calls` still shows only the two entries of the first.
    events.dispatchEvent(named("tap"));
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "clearer"}));
    EXPECT_EQ(events.listenerCount(), 0u);
}

}  // namespace

namespace {

// A crowd of listeners, as a room of many props gives, changed while a dispatch runs: the order
// is the order of adding, whoever is removed is not called, whoever is added waits for the next.
TEST(EventDispatcher, AManyListenerDispatchKeepsItsOrderThroughRemovalsAndAdditions) {
    // Every third listener hears "tap", the others "kivo". After 40 to 59 are removed, 27 are left
    // on "kivo" and 13 on "tap", the latter being 2, 5 and so on up to 38.
    engine::EventDispatcher events;
    std::vector<int> calls;
    std::vector<engine::ListenerId> ids;
    bool changed = false;
    for (int i = 0; i < 60; ++i)
        ids.push_back(events.addEventListener(i % 3 == 2 ? "tap" : "kivo", [&, i](const Json&) {
            calls.push_back(i);
            // `changed` keeps the second dispatch from adding another listener that records 100.
            if (i == 10 && !changed) {
                changed = true;
                events.removeEventListener(ids[4]);   // already called
                events.removeEventListener(ids[30]);  // still to come
                events.addEventListener("kivo", [&](const Json&) {
                    calls.push_back(100);
                    return false;
                });
            }
            // Listener 19 is on "kivo", so the whole "tap" round runs inside the outer dispatch,
            // after the changes made by listener 10, and the outer one then has to carry on with
            // 21.
            if (i == 19) events.dispatchEvent(named("tap"));  // a nested dispatch of its own
            return false;
        }));
    // Removed outside any dispatch: enough of them for the list to be tidied.
    for (int i = 40; i < 60; ++i) EXPECT_TRUE(events.removeEventListener(ids[static_cast<std::size_t>(i)]));
    EXPECT_FALSE(events.removeEventListener(ids[45]));

    std::vector<int> expected;
    // Builds the order by the same rule: the "kivo" numbers in turn, with all "tap" numbers
    // slotted in right after 19.
    for (int i = 0; i < 40; ++i) {
        if (i % 3 != 2) expected.push_back(i);
        if (i == 19)
            for (int t = 2; t < 40; t += 3) expected.push_back(t);
    }
    // Listener 30 was removed before its turn. 4 stays in this first list because it had been
    // called before listener 10 removed it.
    std::erase(expected, 30);
    events.dispatchEvent(named("kivo"));
    EXPECT_EQ(calls, expected);

    calls.clear();
    // In the second round 4 is gone too, and the listener added during the first is called for the
    // first time, last in order.
    std::erase(expected, 4);
    expected.push_back(100);
    events.dispatchEvent(named("kivo"));
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(events.removeEventListener(ids[30]));
    // 27 "kivo" listeners, less 4 and 30, plus the one added, make 26.
    EXPECT_EQ(events.listenerCount("kivo"), 26u);
    EXPECT_EQ(events.listenerCount(), 26u + 13u);
}

}  // namespace

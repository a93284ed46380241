#include "engine/runtime/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Json named(const char* name) {
    return Json{{"name", name}};
}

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
    EXPECT_TRUE(events.dispatchEvent(named("tap")));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(events.dispatchEvent(Json{{"type", "tap"}}));  // no name, nobody called
    EXPECT_EQ(calls.size(), 2u);
}

TEST(EventDispatcher, AListenerRemovedDuringADispatchIsNotCalled) {
    engine::EventDispatcher events;
    std::vector<std::string> calls;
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
    EXPECT_FALSE(events.removeEventListener(later));
}

TEST(EventDispatcher, OneAddedDuringADispatchIsFirstCalledByTheNext) {
    engine::EventDispatcher events;
    int added = 0;
    events.addEventListener("enterFrame", [&](const Json&) {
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
    events.dispatchEvent(named("tap"));
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "clearer"}));
    EXPECT_EQ(events.listenerCount(), 0u);
}

}  // namespace

#include "engine/formats/indexed_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/json.h"

namespace {

using Ordered = nlohmann::ordered_json;

// Same operations on the indexed records and on nlohmann's own ordered records: every member,
// its order and every lookup must agree, on both sides of the size where the index starts.
TEST(IndexedMap, BehavesAsTheOrderedRecordItStandsFor) {
    for (int keys : {5, 12, 13, 40, 3000}) {
        std::mt19937 random(static_cast<unsigned>(keys));
        Json indexed = Json::object();
        Ordered ordered = Ordered::object();
        auto anyKey = [&] { return "k" + std::to_string(random() % static_cast<unsigned>(keys)); };
        for (int step = 0; step < keys * 8; ++step) {
            const std::string key = anyKey();
            switch (random() % 8) {
                case 0:
                case 1:
                case 2:
                    indexed[key] = step;
                    ordered[key] = step;
                    break;
                case 3:
                    ASSERT_EQ(indexed.erase(key), ordered.erase(key)) << key;
                    break;
                case 4: {
                    auto i = indexed.find(key);
                    auto o = ordered.find(key);
                    ASSERT_EQ(i == indexed.end(), o == ordered.end()) << key;
                    if (i != indexed.end()) {
                        ASSERT_EQ(i.value().dump(), o.value().dump());
                        indexed.erase(i);
                        ordered.erase(o);
                    }
                    break;
                }
                case 5:
                    ASSERT_EQ(indexed.contains(key), ordered.contains(key)) << key;
                    ASSERT_EQ(indexed.count(key), ordered.count(key)) << key;
                    break;
                case 6:
                    indexed.emplace(key, -step);
                    ordered.emplace(key, -step);
                    break;
                default:
                    if (ordered.contains(key)) {
                        ASSERT_EQ(indexed.at(key).dump(), ordered.at(key).dump()) << key;
                    } else {
                        EXPECT_THROW((void)indexed.at(key), Json::out_of_range);
                    }
            }
        }
        ASSERT_EQ(indexed.dump(), ordered.dump()) << keys;
        for (int k = 0; k < keys; ++k) {
            const std::string key = "k" + std::to_string(k);
            ASSERT_EQ(indexed.contains(key), ordered.contains(key)) << key;
        }

        // Copies, moves, parsing and a final wipe keep the same records.
        Json copy = indexed;
        Json moved = std::move(copy);
        EXPECT_EQ(moved, indexed);
        Json parsed = Json::parse(ordered.dump());
        EXPECT_EQ(parsed.dump(), ordered.dump());
        for (const auto& [key, value] : ordered.items()) ASSERT_EQ(parsed[key].dump(), value.dump()) << key;
        indexed.clear();
        indexed["again"] = 1;
        EXPECT_EQ(indexed.dump(), R"({"again":1})");
    }
}

TEST(IndexedMap, ErasedKeysLeaveTheOthersInOrderAndFindable) {
    Json record = Json::object();
    for (int i = 0; i < 100; ++i) record["k" + std::to_string(i)] = i;
    for (int i = 0; i < 100; i += 3) record.erase("k" + std::to_string(i));
    record["k0"] = "back";
    std::vector<std::string> order;
    for (const auto& [key, value] : record.items()) order.push_back(key);
    ASSERT_EQ(order.size(), 67u);
    EXPECT_EQ(order.front(), "k1");
    EXPECT_EQ(order[1], "k2");
    EXPECT_EQ(order[2], "k4");
    EXPECT_EQ(order.back(), "k0");
    for (int i = 0; i < 100; ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(record.contains(key), i == 0 || i % 3 != 0) << key;
        if (i % 3 != 0) {
            EXPECT_EQ(record[key], i) << key;
        }
    }
    // A range erase through the vector keeps order as well.
    auto& members = record.get_ref<Json::object_t&>();
    members.erase(members.begin() + 1, members.begin() + 60);
    EXPECT_EQ(record.size(), 8u);
    EXPECT_EQ(record.begin().key(), "k1");
    EXPECT_EQ(record["k0"], "back");
    EXPECT_FALSE(record.contains("k2"));
}

// A range given to the constructor may hold a key twice: the first one is found, as a search from
// the front finds it, and erasing either copy leaves a consistent record.
TEST(IndexedMap, RepeatedKeysFromARangeFindTheFirst) {
    std::multimap<std::string, int> repeated;
    for (int i = 0; i < 40; ++i) repeated.emplace("k" + std::to_string(i % 20), i);
    Json record = repeated;
    EXPECT_EQ(record.size(), 40u);
    EXPECT_EQ(record["k3"], 3);
    record.erase("k3");
    EXPECT_EQ(record["k3"], 23);
    record.erase("k3");
    EXPECT_FALSE(record.contains("k3"));
    EXPECT_EQ(record["k4"], 4);
}

// A prop holds its visual definition by reference while it moves top-level keys into it and
// erases them: the reference must still be the visual afterwards, at any record size.
TEST(IndexedMap, AMembersReferenceOutlivesErasingAndAddingOthers) {
    for (int extra : {0, 20, 5000}) {
        Json params = {{"x", 10}, {"y", 20}, {"z", 3}, {"id", "door"}, {"visual", {{"type", "shape"}}}};
        Json& visual = params["visual"];
        const Json* address = &visual;
        for (const char* key : {"x", "y", "z"}) {
            visual[key] = params[key];
            params.erase(key);
        }
        for (int i = 0; i < extra; ++i) params["k" + std::to_string(i)] = i;
        params.erase("id");
        ASSERT_EQ(&params["visual"], address) << extra;
        EXPECT_EQ(visual, Json::parse(R"({"type":"shape","x":10,"y":20,"z":3})")) << extra;
    }
}

// Growing a record moves its members: a member nested 200,000 levels deep is never copied
// (a copy recurses once a level and ran out of stack), and a large first member costs nothing
// per later member.
TEST(IndexedMap, GrowingMovesMembersInsteadOfCopyingThem) {
    Json deep = 1;
    for (int level = 0; level < 200000; ++level) {
        Json wrap = Json::object();
        wrap["a"] = std::move(deep);
        deep = std::move(wrap);
    }
    Json record = Json::object();
    record["deep"] = std::move(deep);
    for (int i = 0; i < 1000; ++i) record["k" + std::to_string(i)] = i;
    EXPECT_EQ(record.size(), 1001u);
    EXPECT_TRUE(record["deep"]["a"]["a"].is_object());
    record.erase("k0");
    EXPECT_EQ(record.begin().key(), "deep");
}

}  // namespace

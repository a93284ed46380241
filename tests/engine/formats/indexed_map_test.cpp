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

}  // namespace

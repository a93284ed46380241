// The chapter cards of the story: the prologue and every chapter carry an epigraph and its author.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kivo/presentation/chapters.h"

namespace {

TEST(ChapterCards, EveryCardOfTheStoryHasAnEpigraphAndItsAuthor) {
    // The shipped file: the tests' own resources put the test area's cards over it.
    std::ifstream in(std::filesystem::path(SKELMIRA_SOURCE_DIR) / "game/config/chapters.cfg");
    const Chapters chapters(Json::parse(in, nullptr, false));
    ASSERT_EQ(chapters.getCount(), 9);
    for (int chapter = 0; chapter <= 9; ++chapter) {
        const Json card = chapters.getQuote(chapter);
        ASSERT_TRUE(card.is_object()) << "chapter " << chapter;
        const std::string quote = card.value("quote", "");
        const std::string author = card.value("author", "");
        // Translation keys, so that every card reads in every language.
        EXPECT_TRUE(quote.size() > 12 && quote.front() == '|' && quote.back() == '|')
            << "chapter " << chapter;
        EXPECT_TRUE(author.size() > 5 && author.front() == '|' && author.back() == '|')
            << "chapter " << chapter;
        // Shown once per card: two cards with one epigraph would read as a slip.
        for (int other = 0; other < chapter; ++other)
            EXPECT_NE(chapters.getQuote(other).value("quote", ""), quote) << chapter << " and " << other;
    }
}

}  // namespace

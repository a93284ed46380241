/*
 * Turns a typed line into a command in three passes: cut it at white space, rejoin the words of
 * quoted runs, then convert the words after the first into arguments. Quotes are judged on whole
 * words, not on characters, so a rejoined run has single spaces whatever white space was typed
 * inside it. The state is local to one call.
 */
#include "kivo/libs/terminal/terminal_parser.h"

#include <cctype>

#include "engine/log.h"

namespace pockle {
namespace {

bool isQuote(char c) {
    return c == '\'' || c == '"';
}

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // word is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Ends with the quote, and the backslashes before it (if any) pair up.
bool closesRun(const std::string& word, char quote) {
    if (word.empty() || word.back() != quote) return false;
    std::size_t backslashes = 0;
    // Counts back from the quote: a\" has one backslash and stays open, a\\" has two and closes.
    for (std::size_t i = word.size() - 1; i > 0 && word[i - 1] == '\\'; --i) ++backslashes;
    return backslashes % 2 == 0;
}

std::string stripOuterQuotes(std::string word) {
    if (!word.empty() && isQuote(word.front())) word.erase(0, 1);
    if (!word.empty() && isQuote(word.back())) word.pop_back();
    return word;
}

std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

}  // namespace

std::optional<TerminalLine> parseTerminalLine(std::string_view line) {
    std::vector<std::string> words;
    std::vector<std::string> run;
    char quote = 0;
    for (auto& word : splitWords(line)) {
        if (quote == 0) {
            // A lone quote character both begins and ends with one, so it opens nothing.
            if (word.size() > 1 && isQuote(word.front()) && !isQuote(word.back())) {
                quote = word.front();
                run.push_back(std::move(word));
            } else {
                words.push_back(stripOuterQuotes(std::move(word)));
            }
            continue;
        }
        // Must be worked out before the move, which leaves word unfit to read.
        const bool closing = closesRun(word, quote);
        run.push_back(std::move(word));
        if (closing) {
            // The words "a, b and c" become the single word a b c, without its outer quotes.
            words.push_back(stripOuterQuotes(join(run)));
            run.clear();
            quote = 0;
        }
    }
    if (quote != 0) engine::print("Missing matching quote for " + join(run));
    // Also reached when the first word opened a quote that never closed.
    if (words.empty()) return std::nullopt;

    TerminalLine parsed;
    parsed.name = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Compared after the quotes were stripped, so a quoted "nil" ends the arguments too.
        if (w == "nil") break;
        if (w == "true")
            parsed.arguments.emplace_back(true);
        else if (w == "false")
            parsed.arguments.emplace_back(false);
        else
            parsed.arguments.emplace_back(w);
    }
    return parsed;
}

}  // namespace pockle

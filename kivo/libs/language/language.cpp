/*
 * Translates displayed texts by looking up an MD5 key in per-language tables, fills their slots,
 * formats printf-style patterns and, in the simulator, regenerates the tables from the resource
 * files. init reads the options, resets the loaded tables and picks the current language through
 * change, which loads a table on first use. Lookups and the rebuild meet in digest: both derive
 * the key from the text without its bars, so a text collected by build is found again by get.
 * decode and encode must agree on the configured format, since build reads old tables and writes
 * new ones.
 */
#include "kivo/libs/language/language.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/formats/digest.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/platform/profile.h"

namespace pockle {
namespace fs = std::filesystem;

namespace {

// Keep this to one suffix with its dot: it is appended to a language code to name a file, and
// build compares it with extension(), which yields just the last suffix.
constexpr std::string_view kExtension = ".pockleLanguage";

std::string withoutBars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '|') out += c;
    return out;
}

// A number by its decimal text: integral values without a fraction.
std::string numberText(const Json& n) {
    if (n.is_number_integer()) return n.dump();
    double d = n.get<double>();
    // 3.0 becomes "3", while 2.5 keeps its fraction through dump. The 1e15 bound keeps the cast
    // well inside the range of long long.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<long long>(d));
    return n.dump();
}

std::string argumentText(const Json& a) {
    if (a.is_string()) return a.get<std::string>();
    if (a.is_number()) return numberText(a);
    return a.dump();
}

// `fragment` found literally in `path`. A bare extension (".h", ".png", ".git") must also end a
// path component, so ".h" keeps "room.h" but not "page.html" or "shaders/".
bool containsFragment(std::string_view path, std::string_view fragment) {
    if (fragment.empty()) return true;
    const bool extension =
        fragment.front() == '.' && fragment.find_first_of("./\\", 1) == std::string_view::npos;
    // The search goes on after a rejected hit: for ".h" in "a.html/b.h" the first hit is followed
    // by "t", the second ends the path and matches.
    for (std::size_t at = path.find(fragment); at != std::string_view::npos;
         at = path.find(fragment, at + 1)) {
        const std::size_t end = at + fragment.size();
        if (!extension || end == path.size() || path[end] == '/' || path[end] == '\\') return true;
    }
    return false;
}

// Decodes one code point per round: the lead byte tells how many bytes follow and supplies the top
// bits, and each following byte adds six more. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, which
// is at least 0x80 and so accepted.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // At least more + 1 bytes must remain, which keeps text[i + k] within the text when a
        // sequence is cut off.
        if (text.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) return false;
            code = (code << 6) | (n & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

std::vector<std::string> stringList(const Json& v) {
    std::vector<std::string> out;
    if (!v.is_array()) return out;
    for (const auto& e : v)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

// The sources that always stay out of the rebuild: media, binaries, the library files, our build
// output and tests, and the sources whose "|" are operators rather than key marks.
const std::vector<std::string>& baseExcludes() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l = {
            ".git",        ".DS_Store", "build/", "tests/", "CMakeLists.txt", "README.md", ".png",
            ".jpg",        ".jpeg",     ".gif",   ".webp",  ".psd",           ".svg",      ".tiff",
            ".ico",        ".icns",     ".wav",   ".ogg",   ".mp3",           ".opus",     ".mp4",
            ".mpeg",       ".ttf",      ".otf",   ".nib",   ".storyboard",    ".plist",    ".pockleLanguage",
            ".pockleData", "LICENSE",   ".xml",   ".nmeta", ".src",
        };
        // containsFragment compares characters literally, so these source paths go in twice, once
        // with each kind of slash.
        for (const char* source :
             {"kivo/libs/language/language.cpp", "kivo/libs/random/random.cpp", "engine/pathfinding/"}) {
            std::string s = source;
            l.push_back(s);
            for (char& c : s)
                if (c == '/') c = '\\';
            l.push_back(s);
        }
        return l;
    }();
    return list;
}

const std::vector<std::string> kBaseIncludes = {".cpp", ".h", ".json", ".config", ".cfg"};

// Texts between bars, one line at a time: "|" is also an operator in our sources, so a key never
// spans lines and an empty span ("||") is no key.
void collectKeys(std::string_view content, std::set<std::string>& keys) {
    std::size_t lineStart = 0;
    while (lineStart <= content.size()) {
        std::size_t lineEnd = content.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = content.size();
        std::string_view line = content.substr(lineStart, lineEnd - lineStart);
        std::size_t at = 0;
        while (true) {
            std::size_t open = line.find('|', at);
            if (open == std::string_view::npos) break;
            std::size_t close = line.find('|', open + 1);
            if (close == std::string_view::npos) break;
            if (close > open + 1) keys.emplace(line.substr(open + 1, close - open - 1));
            // In a line holding |One|, |Two| the keys are One and Two. Stepping past the closing
            // bar keeps it from opening the next pair, which would turn the ", " between them into
            // a key.
            at = close + 1;
        }
        lineStart = lineEnd + 1;
    }
}

// A folder given in data, taken as a real subfolder of `base`: never the base itself, never out.
std::optional<fs::path> subfolder(const fs::path& base, std::string_view directory) {
    auto joined = engine::files::safeJoin(base, directory);
    if (!joined) return std::nullopt;
    // Normalising first catches spellings such as "a/.." that lead back to the base. build deletes
    // table files below the folder it gets from here, so the base itself must not pass.
    fs::path rel = fs::path(directory).lexically_normal();
    if (rel.empty() || rel == "." || rel == "./") {
        engine::print("File error: translation directory \"" + std::string(directory) +
                      "\" is not a subfolder");
        return std::nullopt;
    }
    return joined->lexically_normal();
}

}  // namespace

LanguageLibrary& LanguageLibrary::instance() {
    static LanguageLibrary library;
    return library;
}

// Makes the key that ties a source text to its translation. "|Save|" and "Save" give the same key,
// so callers may pass either. Changing the result orphans the entries of existing table files.
std::string LanguageLibrary::digest(std::string_view text) {
    return engine::md5Hex(withoutBars(text));
}

// Starts afresh: loaded tables and the current language are dropped. The fields must be set before
// change and build run, because finding and decoding a table depends on the directory, the format
// and the supported list.
void LanguageLibrary::init(const Json& options) {
    _options = options.is_object() ? options : Json::object();
    _tables.clear();
    _current.reset();
    _supported = stringList(_options.value("supported", Json::array()));
    if (_supported.empty()) engine::print("Language: no supported languages configured");
    _default = _options.contains("default") && _options["default"].is_string()
                   ? _options["default"].get<std::string>()
               : _supported.empty() ? std::string()
                                    : _supported.front();
    std::string initial = _options.contains("initial") && _options["initial"].is_string()
                              ? _options["initial"].get<std::string>()
                              : _default;
    std::string format = _options.contains("format") && _options["format"].is_string()
                             ? _options["format"].get<std::string>()
                             : "json";
    if (format != "json" && format != "csv")
        engine::print("Language: unknown table format \"" + format + "\", using json");
    _csv = format == "csv";
    _directory.reset();
    // An empty directory counts as none: tables are then read from the resource folder itself and
    // build refuses to run.
    if (_options.contains("directory") && _options["directory"].is_string() &&
        !_options["directory"].get<std::string>().empty())
        _directory = _options["directory"].get<std::string>();
    _excludes = stringList(_options.value("excludes", Json::array()));
    _includes = stringList(_options.value("includes", Json::array()));

    if (engine::platform().environment != "device" && _directory) {
        if (auto dir = buildFolder(); dir && !engine::files::isDirectory(*dir))
            engine::files::makeDirectories(*dir);
    }
    // An unsupported initial code is refused by change and leaves no current language, so get
    // returns texts unchanged.
    change(initial);
    auto rebuild = _options.find("rebuild");
    if (rebuild != _options.end() && rebuild->is_boolean() && rebuild->get<bool>() &&
        engine::platform().environment == "simulator")
        build();
}

std::optional<fs::path> LanguageLibrary::tableFolder() const {
    const fs::path& resource = engine::files::directory(engine::files::Base::Resource);
    if (!_directory) return resource;
    return subfolder(resource, *_directory);
}

// Where build writes. An absolute buildBaseDir is used as given, a relative one is taken from the
// resource folder. Without it this is the same place as tableFolder, where tables are read.
std::optional<fs::path> LanguageLibrary::buildFolder() const {
    fs::path base = engine::files::directory(engine::files::Base::Resource);
    if (_options.contains("buildBaseDir") && _options["buildBaseDir"].is_string()) {
        fs::path given = _options["buildBaseDir"].get<std::string>();
        base = given.is_absolute() ? given : base / given;
    }
    if (!_directory) return base;
    return subfolder(base, *_directory);
}

std::string LanguageLibrary::get(std::string_view text, const std::vector<Json>& args) const {
    if (!_current) return std::string(text);
    return getIn(*_current, text, args);
}

std::string LanguageLibrary::getIn(std::string_view language, std::string_view text,
                                   const std::vector<Json>& args) const {
    auto t = _tables.find(language);
    if (t == _tables.end()) return std::string(text);
    auto entry = t->second.find(digest(text));
    std::string result = entry == t->second.end() ? std::string(text) : entry->second;
    // Fill slots left to right; an argument's own text is never searched for slots.
    std::size_t from = 0;
    for (const Json& a : args) {
        // Null and false are passed over without using up a slot: null and then "x" turn "<> <>"
        // into "x <>".
        if (a.is_null() || (a.is_boolean() && !a.get<bool>())) continue;
        std::size_t at = result.find("<>", from);
        if (at == std::string::npos) break;
        std::string value = argumentText(a);
        result.replace(at, 2, value);
        from = at + value.size();
    }
    return withoutBars(result);
}

// Walks the pattern and, for each conversion, collects a small format of its own, checks the
// matching argument and lets snprintf print that one value. The first mismatch ends the call with
// the message from fail, and the output so far is dropped.
std::string LanguageLibrary::format(std::string_view pattern, const std::vector<Json>& args) const {
    std::string out;
    std::size_t next = 0;
    auto fail = [&](const std::string& why) {
        std::string line = "Format error: " + why + " in \"" + withoutBars(pattern) + "\"";
        engine::print(line);
        return line;
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        std::size_t j = i + 1;
        if (j < pattern.size() && pattern[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        // Built from accepted characters alone. "*" and "n" are not among them and end as unknown
        // conversions, so snprintf does not look for an argument that was not passed.
        std::string conversion = "%";
        while (j < pattern.size() && std::string_view("-+ #0").find(pattern[j]) != std::string_view::npos)
            conversion += pattern[j++];
        // Copies up to two digits and fails on a third, so "%08d" passes and "%100d" is refused.
        // No digits at all is fine, as in "%.f".
        auto digits = [&]() -> bool {
            std::size_t n = 0;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
                conversion += pattern[j++];
                if (++n > 2) return false;
            }
            return true;
        };
        if (!digits()) return fail("width too long");
        if (j < pattern.size() && pattern[j] == '.') {
            conversion += pattern[j++];
            if (!digits()) return fail("precision too long");
        }
        // Length modifiers mean nothing here: the argument's own type decides.
        while (j < pattern.size() && std::string_view("hlLqjzt").find(pattern[j]) != std::string_view::npos)
            ++j;
        if (j >= pattern.size()) return fail("incomplete conversion");
        const char conv = pattern[j];
        const std::string slot = std::to_string(next + 1);
        if (std::string_view("diouxXceEfFgGaAs").find(conv) == std::string_view::npos)
            return fail(std::string("unknown conversion %") + conv);
        if (next >= args.size()) return fail("missing argument " + slot);
        const Json& a = args[next++];
        std::vector<char> buf(64);
        // snprintf returns the full length even when the text did not fit, so a result of 64 or
        // more characters gets a buffer of n + 1, for the closing zero, and is printed again. The
        // type of value must match the specifier appended just before the call.
        auto emit = [&](auto value) {
            int n = std::snprintf(buf.data(), buf.size(), conversion.c_str(), value);
            if (n < 0) return false;
            if (static_cast<std::size_t>(n) >= buf.size()) {
                buf.resize(static_cast<std::size_t>(n) + 1);
                std::snprintf(buf.data(), buf.size(), conversion.c_str(), value);
            }
            out.append(buf.data(), static_cast<std::size_t>(n));
            return true;
        };
        bool ok = true;
        if (conv == 's') {
            conversion += 's';
            // A named string, because emit reads through the pointer from c_str and the text must
            // live that long.
            std::string text = argumentText(a);
            ok = emit(text.c_str());
        } else if (std::string_view("diouxXc").find(conv) != std::string_view::npos) {
            if (!a.is_number()) return fail("argument " + slot + " is not a number");
            long long v = 0;
            if (a.is_number_integer()) {
                // An unsigned value past the signed maximum keeps its bit pattern in v, and the
                // cast in the unsigned branch restores it.
                v = a.is_number_unsigned() ? static_cast<long long>(a.get<unsigned long long>())
                                           : a.get<long long>();
            } else {
                double d = a.get<double>();
                // 3.0 is accepted for "%d", 3.5 is not. The 9.2e18 bound stays under the largest
                // long long, as casting a double beyond that is undefined.
                if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.2e18)
                    return fail("argument " + slot + " is not a whole number");
                v = static_cast<long long>(d);
            }
            if (conv == 'c') {
                conversion += 'c';
                ok = emit(static_cast<int>(static_cast<unsigned char>(v)));
            } else if (conv == 'd' || conv == 'i') {
                conversion += "ll";
                conversion += conv;
                ok = emit(v);
            } else {
                conversion += "ll";
                conversion += conv;
                ok = emit(static_cast<unsigned long long>(v));
            }
        } else {
            if (!a.is_number()) return fail("argument " + slot + " is not a number");
            conversion += conv;
            ok = emit(a.get<double>());
        }
        if (!ok) return fail("cannot format argument " + slot);
        // Leaves i on the conversion character, which the loop's own step then passes.
        i = j;
    }
    if (next < args.size())
        return fail(std::to_string(args.size()) + " arguments for " + std::to_string(next) + " conversions");
    return withoutBars(out);
}

// The language becomes current before its table is loaded, and a failed load does not undo that.
// The source language can thus be current without a table; get then returns texts as they are.
bool LanguageLibrary::change(std::string_view code) {
    if (!isSupported(code)) return false;
    _current = std::string(code);
    if (!isLanguageLoaded(code)) loadLanguage(code);
    return true;
}

// Lists the languages with a table in memory, not the supported ones, in code order because the
// map is sorted.
std::vector<std::string> LanguageLibrary::list() const {
    std::vector<std::string> codes;
    for (const auto& [code, table] : _tables) codes.push_back(code);
    return codes;
}

bool LanguageLibrary::isSupported(std::string_view code) const {
    for (const auto& s : _supported)
        if (s == code) return true;
    return false;
}

bool LanguageLibrary::isLanguageLoaded(std::string_view code) const {
    return _tables.count(code) > 0;
}

// false also covers a table that is already loaded; isLanguageLoaded tells the cases apart. A
// table is stored only once decoded, so a failed load can be tried again.
bool LanguageLibrary::loadLanguage(std::string_view code) {
    if (isLanguageLoaded(code) || !isSupported(code)) return false;
    auto folder = tableFolder();
    if (!folder) return false;
    auto path = engine::files::safeJoin(*folder, std::string(code) + std::string(kExtension));
    if (!path) return false;
    if (!engine::files::exists(*path)) {
        // The source language needs no table.
        if (code != _default) engine::print("File error: no translation table " + path->string());
        return false;
    }
    auto text = engine::files::readText(*path);
    if (!text) return false;
    auto table = decode(*text);
    if (!table) {
        engine::print("File error: translation table " + path->string() + " cannot be decoded");
        return false;
    }
    _tables.emplace(std::string(code), std::move(*table));
    return true;
}

std::optional<LanguageLibrary::Table> LanguageLibrary::decode(std::string_view text) const {
    Table table;
    if (_csv) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            std::vector<std::string_view> pieces;
            std::size_t at = 0;
            while (at <= line.size()) {
                std::size_t colon = line.find(':', at);
                if (colon == std::string_view::npos) colon = line.size();
                if (colon > at) pieces.push_back(line.substr(at, colon - at));
                at = colon + 1;
            }
            // "Sauver:ab12," splits into "Sauver" and "ab12,", and the key then loses its comma. A
            // translation with a colon in its middle gives three pieces and is skipped, which is
            // why encode refuses to write one.
            if (pieces.size() == 2) {
                std::string key;
                for (char c : pieces[1])
                    if (c != ',') key += c;
                table[key] = std::string(pieces[0]);
            }
            start = end + 1;
        }
        return table;
    }
    auto json = engine::parseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    for (const auto& [key, value] : json->items())
        if (value.is_string()) table[key] = value.get<std::string>();
    return table;
}

std::string LanguageLibrary::encode(const Table& table) const {
    if (!_csv) {
        Json json = Json::object();
        for (const auto& [key, value] : table) json[key] = value;
        // The map's order keeps the output stable between runs. The replace handler swaps out
        // invalid UTF-8 from a loaded table, where the default one would throw.
        return json.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
    }
    std::string out;
    for (const auto& [key, value] : table) {
        // Such a line would read back as another entry, or as none.
        if (value.empty() || value.find_first_of(":\n\r") != std::string::npos) {
            engine::print("Language: \"" + value + "\" cannot be stored in a csv table");
            continue;
        }
        out += value + ":" + key + ",\n";
    }
    return out;
}

// Excludes are tested before includes, so a configured include cannot bring back an excluded path:
// "build/a.cpp" stays out although ".cpp" is included. A path matching nothing is left out.
bool LanguageLibrary::keepForRebuild(std::string_view path) const {
    for (const auto& f : baseExcludes())
        if (containsFragment(path, f)) return false;
    for (const auto& f : _excludes)
        if (containsFragment(path, f)) return false;
    for (const auto& f : kBaseIncludes)
        if (containsFragment(path, f)) return true;
    for (const auto& f : _includes)
        if (containsFragment(path, f)) return true;
    return false;
}

// Goes in stages: load the existing tables, collect texts from the resource files, merge them in,
// prune and write each table, then remove table files that were not just written. A failed write
// stops it before the removal, though the tables in memory have changed by then.
bool LanguageLibrary::build() {
    if (engine::platform().environment != "simulator") {
        engine::print("Language: tables are rebuilt only in the simulator");
        return false;
    }
    if (!_directory) {
        engine::print("Language: no translation directory configured, tables not rebuilt");
        return false;
    }
    auto tables = tableFolder();
    auto output = buildFolder();
    if (!tables || !output) {
        engine::print("Language: translation directory is unusable, tables not rebuilt");
        return false;
    }
    // Must come before the merge, which creates missing tables: a language not loaded by then
    // would lose its translations from the rewritten file.
    for (const auto& code : _supported)
        if (!isLanguageLoaded(code)) loadLanguage(code);

    const fs::path resource = engine::files::directory(engine::files::Base::Resource);
    std::error_code ec;
    std::set<std::string> texts;
    ec.clear();
    for (auto it =
             fs::recursive_directory_iterator(resource, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code e;
        std::string rel = it->path().lexically_relative(resource).generic_string();
        if (it->is_directory(e)) {
            // The folder is tested as if it held a file named ".cfg", which the base includes
            // accept, so the excludes alone decide. "build" becomes "build/.cfg", matches "build/"
            // and is not entered.
            if (!keepForRebuild(rel + "/.cfg")) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(e) || !keepForRebuild(rel)) continue;
        auto content = engine::files::readText(it->path());
        if (!content) continue;
        // A binary that slipped through the filter holds no keys, and its bytes would break the tables.
        if (!isValidUtf8(*content)) {
            engine::print("Language: " + rel + " is not UTF-8 text, skipped");
            continue;
        }
        collectKeys(*content, texts);
    }

    std::map<std::string, std::set<std::string>> seen;
    for (const auto& text : texts) {
        const std::string key = digest(text);
        for (const auto& code : _supported) {
            Table& table = _tables[code];
            // The default language is reset to the source wording. Others keep a translation they
            // have and get the source text for a new key.
            if (code == _default || !table.count(key)) table[key] = text;
            seen[code].insert(key);
        }
    }
    bool ok = true;
    engine::files::makeDirectories(*output);
    std::vector<fs::path> written;
    std::error_code ignored;
    for (const auto& code : _supported) {
        Table& table = _tables[code];
        for (auto it = table.begin(); it != table.end();)
            it = seen[code].count(it->first) ? std::next(it) : table.erase(it);
        auto path = engine::files::safeJoin(*output, code + std::string(kExtension));
        if (!path || !engine::files::writeAtomic(*path, encode(table)))
            ok = false;
        else
            written.push_back(fs::weakly_canonical(*path, ignored));
    }
    if (!ok) {
        engine::print("Language: not every table could be written, the old tables are kept");
        return false;
    }
    // Only now that the new tables are in place do the old ones go; anything else a translator
    // keeps in the folder stays.
    if (engine::files::isDirectory(*tables)) {
        std::vector<fs::path> old;
        ec.clear();
        for (auto it = fs::recursive_directory_iterator(*tables, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code e;
            if (!it->is_regular_file(e) || it->path().extension() != kExtension) continue;
            const fs::path canonical = fs::weakly_canonical(it->path(), e);
            // Compares canonical paths, since the output and table folders may spell the same file
            // differently; a plain comparison could delete a table just written.
            if (std::find(written.begin(), written.end(), canonical) == written.end())
                old.push_back(it->path());
        }
        // Deletes after the walk, so the folder does not change under the iterator.
        for (const auto& p : old) engine::files::remove(p);
    }
    return ok;
}

}  // namespace pockle

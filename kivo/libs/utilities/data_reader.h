#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/json.h"

// Reads the keys of one record of a data file (a stage definition, a prop, a visual, a window
// record, a configuration file) with each value's type checked. An absent or null key gives the
// fallback quietly; a value of another type gives the fallback and prints one line naming the
// file, the prop and the key, so one mistyped value costs that value and nothing else.
class DataReader {
  public:
    // The record is read in place and must outlive the reader. A prop id of "" names no prop.
    // A key is reported once per reader (and the readers `in` makes from it); with `reported`
    // given, once for as long as that set lives (readers that run every frame).
    // `within` names the record's place in the file ("visual"), for the line and the once rule.
    DataReader(const Json& record, std::string_view file, std::string_view prop = {},
               std::set<std::string>* reported = nullptr, std::string_view within = {});

    bool has(std::string_view key) const;
    std::string text(std::string_view key, std::string_view fallback = {}) const;
    double number(std::string_view key, double fallback = 0) const;
    // A number, rounded toward zero and held within the range of int.
    int integer(std::string_view key, int fallback = 0) const;
    bool flag(std::string_view key, bool fallback = false) const;
    std::optional<std::string> optionalText(std::string_view key) const;
    std::optional<double> optionalNumber(std::string_view key) const;
    // The member when it is a record or a list, else nullptr (with the line when it is there).
    const Json* record(std::string_view key) const;
    const Json* list(std::string_view key) const;
    // A reader of a nested record, reporting its keys as "outer.inner". An empty record when the
    // member is not one.
    DataReader in(std::string_view key) const;

    const Json& json() const { return *_record; }

    // The reader's line for a value that is there but not what the reader wanted ("a colour"),
    // under the same once rule.
    void reportMistyped(std::string_view key, std::string_view wanted) const;

  private:
    const Json* member(std::string_view key, bool (*ok)(const Json&), const char* wanted) const;

    const Json* _record;
    std::string _file;
    std::string _prop;
    std::string _prefix;
    std::shared_ptr<std::set<std::string>> _own;
    std::set<std::string>* _reported;
};

// The kind of a JSON value as a reader's line names it ("a text", "a number", "a list", ...).
const char* jsonKindName(const Json& value);

// Readers of a record of a configuration file with inline defaults. A value of another type
// gives the fallback with the reader's line, once per file and key; the file (and the record's
// place in it) is found among the configuration files read so far, "a configuration record" when
// the record comes from none.
bool configFlag(const Json& config, std::string_view key, bool fallback = false);
double configNumber(const Json& config, std::string_view key, double fallback);
// A number, rounded toward zero and held within the range of int.
int configInteger(const Json& config, std::string_view key, int fallback);
// A JSON number, or the fallback when the value is anything else.
double numberOr(const Json& value, double fallback);
std::string configText(const Json& config, std::string_view key, std::string_view fallback = {});
// The member when it is a record (or a list), else an empty one, with the line when it is there.
// The member is the config's own: it lives as long as the config does.
const Json& configRecord(const Json& config, std::string_view key);
const Json& configList(const Json& config, std::string_view key);
// Lets every mistyped configuration key be reported again (a test's fresh start).
void forgetReportedConfigKeys();

// Notes a configuration file as read, so that a mistyped value in a record taken from it is
// reported with the file's name.
void rememberConfigFile(std::string_view relative, const Json& value);

#pragma once

#include <string>
#include <string_view>

#include "engine/files/files.h"

namespace testing_support {

// The text of tests/fixtures/persistence/<name>, or "<no fixture>" when it cannot be read.
inline std::string persistenceFixture(std::string_view name) {
    return engine::files::readText(engine::files::Path(SKELMIRA_FIXTURES) / "persistence" / name)
        .value_or("<no fixture>");
}

}  // namespace testing_support

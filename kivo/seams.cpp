/*
 * Holds one replaceable Seams object for the whole program and gives the default behaviour of its
 * clipboard and cloud calls.
 */
#include "kivo/seams.h"

#include "engine/log.h"
#include "engine/system/clipboard.h"

namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
std::unique_ptr<Seams>& installed() {
    static std::unique_ptr<Seams> s = std::make_unique<Seams>();
    return s;
}

}  // namespace

Seams& seams() {
    return *installed();
}

void setSeams(std::unique_ptr<Seams> replacement) {
    // A null replacement is ignored, so seams() always has an object to return. The old object is
    // destroyed here, so references to it must not be kept across a swap.
    if (replacement) installed() = std::move(replacement);
}

bool Seams::setClipboardText(std::string_view text) {
    return engine::system::setClipboardText(text);
}

std::string Seams::clipboardText() const {
    return engine::system::clipboardText().value_or("");
}

void Seams::cloudUpload(const Json&, TextCallback callback) {
    engine::print("Network error: the cloud service is not available");
    // The callback runs before this returns, so a caller must be ready for the reply at once.
    if (callback) callback("");
}

void Seams::cloudDownload(std::string_view, RecordCallback callback) {
    engine::print("Network error: the cloud service is not available");
    if (callback) callback(Json());
}

/*
 * Keeps one Seams object in a function-local static and forwards its clipboard and cloud calls to
 * the Pockle libraries, turning their results into plain strings and Json. Callers reach it
 * through seams(); setSeams destroys the object it replaces, so no reference may be held across a
 * swap.
 */
#include "kivo/core/seams.h"

#include "kivo/libs/clipboard/clipboard.h"
#include "kivo/libs/cloud/cloud.h"
#include "kivo/libs/pockle.h"

namespace {

std::unique_ptr<Seams>& installed() {
    static std::unique_ptr<Seams> s = std::make_unique<Seams>();
    return s;
}

}  // namespace

Seams& seams() {
    return *installed();
}

void setSeams(std::unique_ptr<Seams> replacement) {
    // Null is ignored, so seams() has an object to dereference at any time.
    if (replacement) installed() = std::move(replacement);
}

bool Seams::setClipboardText(std::string_view text) {
    return Pockle.Clipboard.copy(text);
}

std::string Seams::clipboardText() const {
    std::string text;
    // The callback fills a local, so the text counts only if paste calls back before returning.
    Pockle.Clipboard.paste([&](const Json& pasted) { text = pasted.value("string", ""); });
    return text;
}

void Seams::cloudUpload(const Json& record, TextCallback callback) {
    Pockle.Cloud.upload(record, [callback](const pockle::CloudLibrary::UploadResult& result) {
        if (callback) callback(result.success ? result.id : std::string());
    });
}

void Seams::cloudDownload(std::string_view id, RecordCallback callback) {
    Pockle.Cloud.download(id, [callback](const Json& record) {
        if (callback) callback(record);
    });
}

/*
 * Answers questions about chapters from a flag and the chapters config; without a core no change
 * is under way.
 */
#include "kivo/chapters.h"

#include "kivo/config.h"
#include "kivo/core.h"
#include "kivo/flags.h"

bool Chapters::isChangingChapter() const {
    return kivo && truthy(kivo->flags->get("isChangingChapter"));
}

bool Chapters::hasPrologue() const {
    const Json config = readGameConfig("chapters");
    return config.contains("prologue") && config["prologue"].is_object();
}

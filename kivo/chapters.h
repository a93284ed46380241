#pragma once

#include "kivo/subsystem.h"

// Stand-in for the chapters until they are built: a chapter change is under way while the flag
// "isChangingChapter" is set.
class Chapters : public Subsystem {
  public:
    virtual bool isChangingChapter() const;
    // Whether chapters.cfg has a prologue record.
    virtual bool hasPrologue() const;
};

#pragma once

#include "engine/json.h"
#include "kivo/core_roles.h"

// Stand-in for the message captions until they are built.
class Messages : public MessagesRole {
  public:
    virtual void stop() { _playing = false; }
    // A text key or a list of message entries.
    virtual void show(const Json&) { _visible = true; }
    virtual void hide() { _visible = false; }
    virtual void toFront() {}
    void reset() override {
        stop();
        hide();
    }
    bool isVisible() const { return _visible; }

  private:
    bool _playing = false;
    bool _visible = false;
};

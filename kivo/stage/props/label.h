#pragma once

#include <string>

#include "kivo/stage/prop.h"

// A text, translated when made.
class Label : public Prop {
  public:
    Label(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory = "game");

    // Shown as given, without translation. Numbers are shown as their text.
    void setText(const Json& text);
    std::string getText() const;
    void clearText() { setText(""); }
    void appendText(const Json& text);
    void setSize(double size);
    double getSize() const;

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;
};

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/text.h"
#include "engine/system/text_input.h"
#include "kivo/stage/prop.h"

// A box with a label that shows what the player types into a hidden native text field.
class TextField : public Prop {
  public:
    // notice: {phase "began" | "editing" | "submitted" | "ended", text, newCharacters, oldText}.
    using Listener = std::function<void(const Json& notice)>;

    TextField(std::string_view id, Stage* stage, const Json& definition,
              std::string_view baseDirectory = "game");
    ~TextField() override;

    void setText(std::string_view text);
    std::string getText() const;
    void clearText() { setText(""); }
    void appendText(std::string_view text);
    void submit();
    // The native field's events: began, editing, ended, submitted.
    void userInput(const Json& event);
    void setFocus();
    void clearFocus();
    bool hasFocus() const { return _focused; }
    void addListener(Listener listener) {
        if (listener) _listeners.push_back(std::move(listener));
    }
    void setSize(double size);
    double getSize() const;
    void setTextColor(const std::vector<double>& colour);

    void destroy() override;

    // Filled in by the factory.
    std::shared_ptr<engine::display::Text> label;
    std::shared_ptr<engine::display::ShapeObject> box;
    std::unique_ptr<engine::system::TextInput> nativeField;

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;
    void onPress(const Point& p) override;
    void onRelease(const Point&) override {}

  private:
    void notify(const Json& notice);
    // Drops the first character once when the text has reached the limit.
    std::string limited(std::string text) const;

    std::vector<Listener> _listeners;
    std::string _text;
    bool _focused = false;
};

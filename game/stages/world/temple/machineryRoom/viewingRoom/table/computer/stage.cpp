/*
 * Shows a diary on a monitor that a press and release on the screen opens or closes. The back,
 * diary and selection pictures are gathered in one group, which is handed to the optional filter
 * that onUpdate refreshes each frame. Whether the diary is open is not stored separately:
 * isDiaryVisible asks the prop itself, and showDiary and hideDiary are the places that change it.
 */
#include "kivo/stage/stage.h"

#include <memory>
#include <string>

#include "engine/display/factory.h"
#include "engine/display/group.h"
#include "game/scripts/crt_filter.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace d = engine::display;

namespace {

// The computer on the table: a diary behind an old monitor's glass.
class Computer : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-machineryRoom-viewingRoom-table"));
        _content = d::newGroup(nullptr);
        _effect = d::newGroup(nullptr);
        stage->getVisual()->insert(_content);
        stage->getVisual()->insert(_effect);
        for (const char* id : {"back", "diary", "selection"})
            if (Prop* p = stage->getProp(id); p && p->getVisual()) _content->insert(p->getVisual());
        // The filter is made only with shaders switched on and on neither macOS nor the Switch;
        // without it _content is shown as it is.
        if (rooms::isSet(Pockle.Settings.get("graphicsShadersEnabled")) &&
            !Pockle.Device.architectureIsOSX() && !Pockle.Device.isNintendoSwitch())
            _filter = std::make_unique<CrtFilter>(_content, _effect);
        // Silent, so that setting up the closed state does not beep on arrival.
        hideDiary(true);
    }

    void onPostBuild() override { raise(); }

    void onUpdate(double) override {
        if (_filter) _filter->update();
    }

    // Drops the filter while both groups it was built on are still held.
    void onDestroy() override { _filter.reset(); }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "screen") return;
        rooms::holdFocus(*stage, prop);
        if (!isDiaryVisible()) setSelection(1);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "screen") return;
        rooms::releaseFocus(*stage);
        // The highlight belongs to the closed screen only, so it must be dimmed before the toggle
        // below changes what isDiaryVisible returns.
        if (!isDiaryVisible()) setSelection(0.01);
        if (isDiaryVisible())
            hideDiary(false);
        else
            showDiary(false);
    }

    void showDiary(bool silent) {
        stage->showProp("diary");
        if (Prop* s = stage->getProp("screen")) s->setVerb("close");
        if (!silent) rooms::play(rooms::sounds::beep);
    }
    void hideDiary(bool silent) {
        stage->hideProp("diary");
        if (Prop* s = stage->getProp("screen")) s->setVerb("open");
        if (!silent) rooms::play(rooms::sounds::beep);
    }
    bool isDiaryVisible() const {
        Prop* diary = stage->getProp("diary");
        return diary && diary->isVisible();
    }
    bool hasFilter() const { return _filter != nullptr; }

  private:
    // The stage sorts its props to the front after the build: the screen's groups go above the
    // room, the front picture and the touch area above them.
    void raise() {
        // Each moveToFront puts its target above the earlier ones, so the order of the calls is
        // the final stacking, from _content at the bottom to screen on top.
        auto& layer = *stage->getVisual();
        layer.moveToFront(_content.get());
        layer.moveToFront(_effect.get());
        for (const char* id : {"front", "screen"})
            if (Prop* p = stage->getProp(id); p && p->getVisual()) layer.moveToFront(p->getVisual().get());
    }
    void setSelection(double alpha) {
        if (Prop* s = stage->getProp("selection")) rooms::setAlpha(*s, alpha);
    }

    d::GroupPtr _content;
    d::GroupPtr _effect;
    std::unique_ptr<CrtFilter> _filter;
};

}  // namespace

KIVO_ROOM_SCRIPT(Computer, "game.stages.world.temple.machineryRoom.viewingRoom.table.computer.stage")

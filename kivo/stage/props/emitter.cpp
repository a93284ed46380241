/*
 * Drives a particle emitter display as a prop and keeps its state in two flags. start, stop and
 * pause set the flags before passing the order on, so the flags change even when the visual is no
 * emitter, and they are never both set. A mode-filter refresh is answered here by building the
 * visual again.
 */
#include "kivo/stage/props/emitter.h"

#include "engine/particles/emitter_display.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/props/visuals/factories.h"

Emitter::Emitter(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

Prop::DisplayObjectPtr Emitter::_initVisual(Json& v) {
    return prop_visuals::newEmitter(v, *this);
}

void Emitter::start() {
    _stopped = false;
    _paused = false;
    if (auto e = std::dynamic_pointer_cast<engine::particles::EmitterDisplay>(_visual)) e->start();
}

void Emitter::stop() {
    _stopped = true;
    _paused = false;
    if (auto e = std::dynamic_pointer_cast<engine::particles::EmitterDisplay>(_visual)) e->stop();
}

void Emitter::pause() {
    _paused = true;
    _stopped = false;
    if (auto e = std::dynamic_pointer_cast<engine::particles::EmitterDisplay>(_visual)) e->pause();
}

bool Emitter::kivo(const Json& event) {
    if (event.value("type", "") == "refreshModeFilter") {
        const Json snapshots = Pockle.Settings.get("graphicsUseSnapshots");
        // With snapshots on the emitter stays as it is; either way the base does not get this
        // event.
        if (!(snapshots.is_boolean() && snapshots.get<bool>())) createVisual(getVisualDefinition());
        return false;
    }
    return Prop::kivo(event);
}

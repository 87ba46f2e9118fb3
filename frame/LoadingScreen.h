#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class TransitionScene;

// The look of the loading screen: a soft background, a diamond that bounces,
// three dots that hop in turn, and a bar that fills with the load. It reads
// the progress from the TransitionScene on the same object; no words, so it
// speaks to a child in any language.
class LoadingScreen : public engine::Component {
public:
    // Where the bar heads for: the load's progress, but never ahead of the
    // screen's minimum time, so a quick load still glides over the whole wait.
    static float BarTarget(float loadProgress, double secondsShown);

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Ref<engine::SceneObject> fill;
    engine::Ref<TransitionScene> transition;
    float shownProgress = 0;
    float trackWidth = 560;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

// The intro of the launch scene: a smiling sun bounces in, diamonds pop up
// around it and sparkles twinkle. 0.5 s in it hides the advert banner, 3 s
// later it opens the game scene "start" directly, without the loading screen.
// The start page's packages load meanwhile, and its sheets are uploaded one a
// frame, so the page comes at once when the intro ends.
// Its pictures come from the common package, which loads while it plays:
// whatever has not arrived yet is simply not drawn.
class UI_startAnimation : public engine::Component {
public:
    static constexpr double kBannerDelay = 0.5;
    static constexpr double kStartDelay = 3;
    // The sounds the intro may play, stopped when it goes away.
    static constexpr const char* kSounds[] = {"pass_ball1", "pass_ball2", "loading", "girl_laugh", "boy_laugh"};

protected:
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine Run();
    engine::Routine LoadStartPage();
    engine::Routine Play();
    void PrepareOneSheet(); // uploads the next sheet of the start page that is not up yet
    void Build();
    bool DressPictures(); // true once every picture has its sprite

    bool dressed = false;
    bool started = false; // the start page was asked for
};

// What the launch scene adds for the intro: a camera, the screen canvas and the start animation.
void AddStartAnimation(engine::Scene& scene);

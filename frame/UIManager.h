#pragma once

#include "ads/GameManager.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "base/Singleton.h"

#include <memory>
#include <string>

namespace engine {
class ResourceStore;
} // namespace engine

// Opens the pages that float over a panel, the camera's shutter flash and the
// short-lived particle effects, and decides when the rating prompt is offered.
// Pages come from the common template package; particles from the built-in store.
class UIManager : public Singleton<UIManager> {
public:
    static constexpr const char* kParticleFolder = "Particle/Mockup/";
    static constexpr const char* kEvaluteKey = GameManager::kEvaluteKey;
    static constexpr const char* kEvaluteTimeKey = "EvaluteTime";
    // The small sparkle of a touch and of a landing diamond.
    static constexpr const char* kSparkle = "Particle/Mockup/BlinUI";
    static constexpr double kParticleLife = 2;
    // Seconds a page takes no press after it opens: the second tap of the
    // double tap that opened it must not press what lies under that finger.
    static constexpr double kPageSettleSeconds = 0.35;

    // The built-in store particles are loaded from; without one the platform's
    // resources folder is opened. The store must outlive the instance.
    static void Configure(engine::ResourceStore* store);

    UIManager();
    ~UIManager();

    int particleNum = 0; // position in the cycle of celebration particles
    int GameTime = 0;    // start-page visits counted towards the next rating prompt, this run only

    // Each page is cloned from the common package and placed under canvas, and
    // its root answered; none without canvas. It takes no press for
    // kPageSettleSeconds. The gate's RefreshText runs before
    // it is placed. The pages sit above this manager, so the callers that want a
    // page's component ask for it with OpenPage.
    engine::SceneObject* ShowParentalGate(engine::SceneObject* canvas);
    engine::SceneObject* ShowGameSetting(engine::SceneObject* canvas);
    engine::SceneObject* ShowEvalute(engine::SceneObject* canvas);
    engine::SceneObject* ShowDaily(engine::SceneObject* canvas);
    engine::SceneObject* ShowTipPage(engine::SceneObject* canvas);
    engine::SceneObject* ShowADPage(engine::SceneObject* canvas);
    // The question in pictures before a lock opens or a photo goes (template "ChoicePage").
    engine::SceneObject* ShowChoicePage(engine::SceneObject* canvas);
    // The album (template "PhotoPage").
    engine::SceneObject* ShowPhotoPage(engine::SceneObject* canvas);

    // The page a Show operation opened, as its component T; none when no page
    // opened or it has no T. OpenPage<ParentalGate>(&UIManager::ShowParentalGate, canvas).
    template <class T>
    T* OpenPage(engine::SceneObject* (UIManager::*show)(engine::SceneObject*), engine::SceneObject* canvas) {
        engine::SceneObject* page = (this->*show)(canvas);
        return page != nullptr ? page->GetComponent<T>() : nullptr;
    }
    // The shutter flash: fades out over 0.5 s and removes itself; none when the template is missing.
    engine::SceneObject* ShowShot(engine::SceneObject* canvas);

    // The next celebration particle of the cycle, at the top level; removed after 2 s.
    engine::SceneObject* ShowParticle3D(engine::Vec3 pos);
    // The built-in template at path under parent (none: top level); removed after 2 s.
    engine::SceneObject* ShowParticle3D(engine::SceneObject* parent, engine::Vec3 pos, const std::string& path);
    // The sparkle of a touch at a world point, at the top level; removed after 2 s.
    engine::SceneObject* ShowTapSparkle(engine::Vec3 pos) { return ShowParticle3D(nullptr, pos, kSparkle); }

    // Offers the rating prompt on the fourth start-page visit that finds a day since the last one.
    void isShowEvalute(engine::SceneObject* canvas);
    // True for an empty or unreadable time, else when a whole day has passed since it.
    bool CalculateTime(const std::string& time) const;

    // The celebration particles in cycle order.
    static const char* const kCelebrations[4];

private:
    engine::SceneObject* Place(const std::string& templateName, const std::string& cloneName,
                               engine::SceneObject* canvas, bool anchorToCentre, bool refreshText = false);
    engine::ResourceStore& Store();

};

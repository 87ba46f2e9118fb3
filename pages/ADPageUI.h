#pragma once

#include "engine/core/Component.h"
#include "pages/RewardListener.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

// The small page a diamond lock opens when the child has too few diamonds:
// it says so and offers 100 diamonds for a rewarded video. It grants only
// while it is open; the opener's onADPageClosed adds the diamonds.
class ADPageUI : public engine::Component {
public:
    static constexpr int kPrize = 100;

    std::string ADStr = "ADDiamond";              // this page's reward name
    std::function<void(int)> onADPageClosed;     // called with the diamonds granted

    // Asks for a rewarded video, with an interstitial in its place when none is ready.
    void ADBtnClick(engine::SceneObject* button);
    // Closes the page without a grant.
    void QuitBtnClick(engine::SceneObject* button);
    // The ad manager's reward: this page's name grants the prize and closes the page.
    void ADReward(const std::string& name);

protected:
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    void Close();

    RewardListener rewards; // while the page is open
};

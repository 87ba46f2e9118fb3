/*
 * Runs the change to the next game scene: event handlers set flags, and the routine Switch polls
 * them to decide when to go on. OnCreated subscribes and starts the load, OnFirstEnabled starts
 * the clock and the routine, and OnFrame keeps the time that the routine's last wait tests. A
 * failed load leads to the start page instead.
 */
#include "frame/TransitionScene.h"

#include "ads/PluginManagerAD.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "base/ResourcesManager.h"

using namespace engine;

namespace {

using Handler = Delegate<void()>;

} // namespace

void TransitionScene::OnCreated() {
    ResourcesManager* resources = ResourcesManager::Instance();
    if (resources == nullptr) {
        Log::Error("TransitionScene: there is no ResourcesManager; nothing to load");
        data = std::make_shared<LoadData>();
        data->failed = true;
        return;
    }
    // Subscribed before LoadNextScene, so an end or a failure raised during that call is heard
    // too.
    loadEndedToken = resources->OnLoadEnded.Add(Handler::Bind(this, &TransitionScene::LoadEnded));
    loadFailedToken = resources->OnLoadFailed.Add(Handler::Bind(this, &TransitionScene::LoadFailed));
    data = resources->LoadNextScene();
    if (withAds) {
        if (PluginManagerAD* ads = PluginManagerAD::Instance()) {
            adShowedToken = ads->OnInterstitialShowed.Add(Handler::Bind(this, &TransitionScene::InterstitialShowed));
            adClosedToken = ads->OnInterstitialClosed.Add(Handler::Bind(this, &TransitionScene::InterstitialClosed));
        }
    }
}

void TransitionScene::OnFirstEnabled() {
    InitScene();
    curTime = Time::Now();
    StartRoutine(Switch());
    // Catches a failure recorded without an event, as when OnCreated found no manager. If the
    // event came as well, goingBack makes this call do nothing.
    if (data && data->failed) LoadFailed();
}

void TransitionScene::OnFrame() {
    // Stands still while canJump is false, which holds back both the jump and the bar. It is
    // measured from curTime, not summed, so time behind an interstitial counts afterwards: one
    // closed at second 10 gives about 10 on the next update.
    if (canJump) deltaTime = static_cast<double>(Time::Now().ToMilliseconds() - curTime.ToMilliseconds()) / 1000.0;
}

Routine TransitionScene::Switch() {
    co_await Until([this] { return isLoadEnded; });
    auto load = Engine::Current().LoadSceneInBackground("GameScene");
    // Keeps the loaded scene from taking over until the last line of this routine allows it.
    load->allowActivation = false;
    if (withAds) {
        if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowInterstitial();
    }
    if (ResourcesManager* resources = ResourcesManager::Instance()) {
        for (const auto& [name, texture] : resources->textureMap.Entries()) sheetsToPrepare.push_back(texture);
    }
    // The condition does work as well as test: each check first prepares at most one sheet.
    co_await Until([this] {
        PrepareOneSheet();
        return deltaTime >= kMinimumSeconds;
    });
    load->allowActivation = true;
}

void TransitionScene::PrepareOneSheet() {
    RenderSystem* render = Engine::Current().Find<RenderSystem>();
    if (render == nullptr) return;
    // Sheets already prepared are passed over within the same call, so only a real upload ends it
    // early. Once the list is cleared, the index stays at or above its size of 0 and later calls
    // do nothing.
    while (sheetsPrepared < sheetsToPrepare.size()) {
        Texture& sheet = *sheetsToPrepare[sheetsPrepared++];
        if (render->IsPrepared(sheet)) continue;
        render->Prepare(sheet);
        return;
    }
    sheetsToPrepare.clear(); // the scene holds them; the screen need not
}

void TransitionScene::LoadFailed() {
    // The next game scene is unknown: rather than wait for ever, go back to the start page.
    if (goingBack) return;
    // Set before ChangeScene, so a failure raised from inside that call returns at once.
    goingBack = true;
    ResourcesManager* manager = ResourcesManager::Instance();
    if (manager != nullptr && manager->nextSceneName == "start") {
        return; // the start page itself is missing: ResourcesManager has stopped the program
    }
    Log::Error("TransitionScene: the next game scene cannot be loaded; going back to \"start\"");
    if (ResourcesManager* resources = ResourcesManager::Instance()) resources->ChangeScene("start", false, false);
}

void TransitionScene::OnDestroyed() {
    if (ResourcesManager* resources = ResourcesManager::Instance()) {
        resources->OnLoadEnded.Remove(loadEndedToken);
        resources->OnLoadFailed.Remove(loadFailedToken);
    }
    // Both ad handlers are added together, so one token tells whether there is anything to remove.
    if (!adShowedToken.IsNull()) {
        if (PluginManagerAD* ads = PluginManagerAD::Instance()) {
            ads->OnInterstitialShowed.Remove(adShowedToken);
            ads->OnInterstitialClosed.Remove(adClosedToken);
        }
    }
}

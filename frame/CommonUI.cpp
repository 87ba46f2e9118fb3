/*
 * Keeps the diamond counter's text in step with the stored count and plays the flight of a reward.
 * A gain is stored first; then three copies of the icon grow at random spots, shrink while they
 * move to the counter and are destroyed, each landing refreshing the text. The flight runs in
 * tween callbacks that outlast the call, so they hold Ref handles and check them before use.
 */
#include "frame/CommonUI.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/GameData.h"
#include "frame/UIManager.h"

#include <string>

using namespace engine;

void CommonUI::OnCreated() {
    UIContainer::OnCreated();
    diamondTrans = parts.Need("diamond");
    diamondTxt = parts.Need<ui::Text>("diamond/txt");
}

void CommonUI::OnFirstEnabled() {
    UIContainer::OnFirstEnabled();
    RefreshGold();
}

void CommonUI::RefreshGold() {
    if (ui::Text* text = diamondTxt.Get()) text->text = std::to_string(GameData::Instance().GetDiamondNum());
}

void CommonUI::GenerateDiamond(int tempNum) {
    // Since -1 means no change, a loss of exactly one diamond cannot be asked for here, while -2
    // does take two away.
    if (tempNum != -1) GameData::Instance().ChangeDiamondNum(tempNum);
    AudioPlayer::Instance().PlaySound("jem", 1, 0);
    SceneObject* counter = diamondTrans.Get();
    SceneObject* pos = counter != nullptr ? counter->Find("pos") : nullptr;
    SceneObject* icon = pos != nullptr ? pos->Find("diamond") : nullptr;
    // The new count is already stored at this point, so returning gives up only the flight and the
    // text refresh its landings bring.
    if (icon == nullptr) {
        Log::Warning("CommonUI: no \"diamond/pos/diamond\" to fly");
        return;
    }
    for (int i = 0; i < 3; ++i) FlyOne(*pos, *icon);
}

// The icon is a plain picture, so a copy of its rectangle and image is the whole clone.
void CommonUI::FlyOne(SceneObject& pos, SceneObject& icon) {
    SceneObject& flying = pos.CreateChild(icon.Name());
    ui::RectTransform& rect = ui::RectTransform::On(flying);
    const ui::RectTransform& from = ui::RectTransform::On(icon);
    rect.SetAnchors(from.AnchorMin(), from.AnchorMax());
    rect.SetPivot(from.Pivot());
    auto& image = flying.AddComponent<ui::Image>();
    if (const auto* source = icon.GetComponent<ui::Image>()) {
        image.sprite = source->sprite;
        image.material = source->material;
        image.color = source->color;
        image.preserveAspect = source->preserveAspect;
    }
    // The copies cross other controls on their way and must not catch the pointer there.
    image.raycastTarget = false;
    flying.SetActive(true);
    flying.SetLocalScale({1, 1, 1});
    image.SetNativeSize();
    // This is a world position, while the landing tween works on the anchored position, where {0,
    // 0} is the copy's anchor point within pos.
    flying.SetPosition({Random::Range(-1.5f, 1.5f), Random::Range(-2.5f, -1.5f), 0});

    Ref<SceneObject> self = &flying;
    Ref<SceneObject> target = &pos;
    Ref<CommonUI> panel = this;
    const float grown = Random::Range(0.8f, 1.0f);
    Tweens::Scale(flying, grown, Random::Range(0.5f, 1.0f)).OnComplete([self, target, panel] {
        SceneObject* diamond = self.Get();
        if (diamond == nullptr) return;
        // One duration serves both tweens, so the copy is at its smallest just as it arrives and
        // is destroyed.
        const double d = Random::Range(0.5f, 1.0f);
        Tweens::Scale(*diamond, 0.01f, d);
        Tweens::AnchorPos(ui::RectTransform::On(*diamond), {0, 0}, d).OnComplete([self, target, panel] {
            // The copy is removed even when the panel is gone; only the landing effects need the
            // panel and pos.
            if (SceneObject* landed = self.Get()) Destroy(landed);
            CommonUI* counterPanel = panel.Get();
            SceneObject* at = target.Get();
            if (counterPanel != nullptr && at != nullptr) counterPanel->Landed(*at);
        });
    });
}

void CommonUI::Landed(SceneObject& pos) {
    AudioPlayer::Instance().PlaySound("jemfly", 1, 0);
    RefreshGold();
    UIManager::Instance().ShowParticle3D(nullptr, pos.Position(), UIManager::kSparkle);
}

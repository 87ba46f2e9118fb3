#include "games/dressup/DressupGame.h"

#include "audio/AudioPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "base/ResourecesSearcher.h"
#include "model/ModelDress.h"
#include "photo/ShotFun.h"

using namespace engine;

namespace {

void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

// Keeps the children's order, which the panel relies on: pet or effect n is element n - 1. A null
// parent leaves the list empty.
void Children(SceneObject* parent, std::vector<Ref<SceneObject>>& out) {
    out.clear();
    if (parent == nullptr) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) out.emplace_back(parent->Child(i));
}

} // namespace

void DressupGame::OnCreated() {
    GameContainer::OnCreated();
    BGTrans = parts.Need("BG");
    BGSprite = parts.Need<SpriteRenderer>("BG");
    BGBackdrop = parts.Need("BG/bg");
    // The template wires the model; one that does not has her found by name.
    if (!model.IsAlive()) model = parts.Need<ModelDress>("model");
    petsTrans = parts.Need("allpet");
    effectsTrans = parts.Need("allparticle");
    shotCon = parts.Need("shotFun");
    if (ModelDress* dress = model.Get()) {
        normalHand = parts.Need(dress->Object(), "body/righthand/normalhand");
        dressHand = parts.Need(dress->Object(), "body/righthand/dresshand");
        dress->DressHairByData();
        dress->DressmakeupbyData();
    }
}

void DressupGame::OnFirstEnabled() {
    GameContainer::OnFirstEnabled();
    Children(effectsTrans.Get(), allParts);
    Children(petsTrans.Get(), allpets);
    AudioPlayer::Instance().PlayBgMusic("bgm_dressup");
}

// ChangeWing(3) looks up "wing_3" once and gives that sprite to both wings. Null targets are
// skipped.
void DressupGame::Put(int num, const char* pattern, std::initializer_list<SpriteRenderer*> targets) {
    // A number without a picture blanks the garment, as taking it off does.
    const std::shared_ptr<Sprite> sprite =
        num == -1 ? nullptr : ResourecesSearcher::Instance().GetSprite(pattern + std::to_string(num));
    for (SpriteRenderer* target : targets)
        if (target != nullptr) target->sprite = sprite;
}

// She is never without a skirt: -1 becomes 1 and shows "skirt_1". Shoes do the same with 0, while
// wings, crown and wand pass -1 on and are blanked.
void DressupGame::ChangeSkirt(int num) { Put(num == -1 ? 1 : num, "skirt_", {skirt.Get()}); }

void DressupGame::ChangeShoes(int num) { Put(num == -1 ? 0 : num, "shoes_", {shoesL.Get(), shoesR.Get()}); }

void DressupGame::ChangeWing(int num) { Put(num, "wing_", {wingL.Get(), wingR.Get()}); }

void DressupGame::ChangeCrown(int num) { Put(num, "crown_", {crown.Get()}); }

void DressupGame::ChangeStick(int num) {
    Put(num, "stick_", {stick.Get()});
    // An empty hand held as if it gripped something looks broken, so the pose follows the wand.
    const SpriteRenderer* wand = stick.Get();
    const bool holding = wand != nullptr && wand->sprite != nullptr;
    SetActive(normalHand.Get(), !holding);
    SetActive(dressHand.Get(), holding);
}

std::shared_ptr<Texture> DressupGame::GetTex() { return FullScreenPhoto(shotCon.Get(), "DressupGame"); }

// Only the sprites fade; the model's object stays switched on.
void DressupGame::SetShowModel(bool show) {
    SceneObject* figure = model.IsAlive() ? &model->Object() : nullptr;
    if (figure == nullptr) return;
    std::vector<SpriteRenderer*> sprites;
    figure->GetComponentsInChildren(sprites);
    for (SpriteRenderer* sprite : sprites) {
        // A fade in flight would fight the new one; the model's sprites have no other tweens.
        Tweens::Kill(sprite->Object());
        Tweens::Fade(*sprite, show ? 1.0f : 0.0f, show ? kShowTime : kHideTime);
    }
}

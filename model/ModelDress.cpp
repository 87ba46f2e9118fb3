#include "model/ModelDress.h"

#include "engine/core/SceneObject.h"
#include "frame/GameData.h"
#include "base/ResourecesSearcher.h"

namespace {

void SetTint(engine::SceneObject* object, engine::Color tint) {
    if (object == nullptr) return;
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->color = tint;
}

void SetActive(engine::SceneObject* object, bool value) {
    if (object != nullptr) object->SetActive(value);
}

} // namespace

std::shared_ptr<engine::Sprite> ModelDress::Find(const std::string& name) const {
    return spriteLookup ? spriteLookup(name) : ResourecesSearcher::Instance().GetSprite(name);
}

bool ModelDress::Put(int num, const char* pattern, std::initializer_list<engine::SpriteRenderer*> targets) {
    if (num == -1) return false;
    // A name no loaded sprite bears blanks the parts, as asked.
    const std::shared_ptr<engine::Sprite> sprite = Find(pattern + std::to_string(num));
    for (engine::SpriteRenderer* target : targets)
        if (target != nullptr) target->sprite = sprite;
    return true;
}

void ModelDress::ChangeEye(int num) {
    if (Put(num, "eye_", {eyeL.Get(), eyeR.Get()})) cMake->eyes = num;
}
void ModelDress::ChangeEyebrow(int num) {
    if (Put(num, "eyebrow_", {eyebrowL.Get(), eyebrowR.Get()})) cMake->eyebrow = num;
}
void ModelDress::ChangeEyeLash(int num) {
    if (Put(num, "eyelash_", {eyelashL.Get(), eyelashR.Get()})) cMake->eyelash = num;
}
void ModelDress::ChangeEyeShadow(int num) {
    if (Put(num, "eyeshadow_", {eyeshadowL.Get(), eyeshadowR.Get()})) cMake->eyeshadow = num;
}
void ModelDress::ChangeBlush(int num) {
    if (Put(num, "blusher_", {blushL.Get(), blushR.Get()})) cMake->blush = num;
}
void ModelDress::ChangeEyeLiner(int num) {
    if (Put(num, "eyeliner_", {eyelinerL.Get(), eyelinerR.Get()})) cMake->eyeliner = num;
}
void ModelDress::ChangeJembrush(int num) {
    if (Put(num, "jembrush_", {jembrushL.Get(), jembrushR.Get()})) cMake->jembrush = num;
}
void ModelDress::ChangeLipstick(int num) {
    if (!Put(num, "lipstick_", {mouth.Get()})) return;
    cMake->lipstick = num;
    cMake->blinglip = -1;
}
void ModelDress::Changeblinglip(int num) {
    if (!Put(num, "blinglip_", {mouth.Get()})) return;
    cMake->lipstick = -1;
    cMake->blinglip = num;
}
void ModelDress::ChangeEarrings(int num) {
    if (Put(num, "earring_", {earringL.Get(), earringR.Get()})) cMake->earrings = num;
}
void ModelDress::ChangeNecklace(int num) {
    if (Put(num, "neck_", {necklace.Get()})) cMake->necklace = num;
}

void ModelDress::DressmakeupbyData() {
    const std::shared_ptr<makeupdata>& stored = GameData::Instance().cMake;
    if (!stored) return;
    // A copy: the stored record may be this model's own, which the changes below write to.
    const makeupdata record = *stored;
    ChangeEye(record.eyes);
    ChangeEyebrow(record.eyebrow);
    ChangeEyeLash(record.eyelash);
    ChangeEyeShadow(record.eyeshadow);
    ChangeBlush(record.blush);
    ChangeEyeLiner(record.eyeliner);
    ChangeJembrush(record.jembrush);
    ChangeLipstick(record.lipstick);
    Changeblinglip(record.blinglip);
    ChangeEarrings(record.earrings);
    ChangeNecklace(record.necklace);
}

void ModelDress::DressHairByData() { DressHair(GameData::Instance().cHair); }

void ModelDress::DressHair(const hairData& r) {
    engine::SceneObject* left = hairLTrans.Get();
    engine::SceneObject* right = hairRTrans.Get();
    engine::SceneObject* single = hairTrans.Get();
    if (r.isMachineColor) {
        SetActive(left, false);
        SetActive(right, false);
        if (single != nullptr) {
            if (auto* renderer = single->GetComponent<engine::SpriteRenderer>()) renderer->sprite = Find(r.machineHair);
            if (engine::SceneObject* back = single->Find("hairbg"))
                if (auto* renderer = back->GetComponent<engine::SpriteRenderer>())
                    renderer->sprite = Find(r.machineHair + "_h");
            single->SetActive(true);
        }
        return;
    }
    SetActive(single, false);

    struct Segment {
        engine::SceneObject* half;
        const char* name;
        const std::string& sprite;
        float size;
        engine::Color tint;
    };
    const Segment segments[] = {
        {left, "q", r.hairLQ, r.hairLQSize, r.hairLQColor},   {left, "z", r.hairLZ, r.hairLZSize, r.hairLZColor},
        {left, "h", r.hairLH, r.hairLHSize, r.hairLHColor},   {right, "q", r.hairRQ, r.hairRQSize, r.hairRQColor},
        {right, "z", r.hairRZ, r.hairRZSize, r.hairRZColor}, {right, "h", r.hairRH, r.hairRHSize, r.hairRHColor},
    };
    for (const Segment& s : segments) {
        engine::SceneObject* segment = s.half != nullptr ? s.half->Find(s.name) : nullptr;
        if (segment == nullptr) {
            engine::Log::Warning(std::string("ModelDress: the hair has no segment \"") + s.name + "\"");
            continue;
        }
        segment->SetLocalScale({1, s.size, 1});
        if (engine::SceneObject* strand = segment->Find("hair")) {
            if (auto* renderer = strand->GetComponent<engine::SpriteRenderer>()) {
                renderer->sprite = Find(s.sprite);
                renderer->color = s.tint;
            }
        }
    }

    if (!r.hairtop.empty()) {
        for (engine::SceneObject* half : {left, right}) {
            engine::SceneObject* top = half != nullptr ? half->Find("hairtop") : nullptr;
            if (top == nullptr) continue;
            if (auto* renderer = top->GetComponent<engine::SpriteRenderer>()) renderer->sprite = Find(r.hairtop);
            SetTint(top, half == left ? r.hairLtopColor : r.hairRtopcolor);
        }
    }
    if (!r.hairbang.empty() && left != nullptr) {
        if (engine::SceneObject* bang = left->Find("hairbang")) {
            if (auto* renderer = bang->GetComponent<engine::SpriteRenderer>()) {
                renderer->sprite = Find(r.hairbang);
                renderer->color = r.hairbangColor;
            }
            bang->SetActive(true);
        }
        SetActive(left->Find("q"), false);
        if (right != nullptr) SetActive(right->Find("q"), false);
    }
    SetActive(left, true);
    SetActive(right, true);
}

void RegisterModelComponents(engine::ComponentRegistry& registry) {
    registry.Register<ModelDress>("ModelDress")
        .Field("hairLTrans", &ModelDress::hairLTrans)
        .Field("hairRTrans", &ModelDress::hairRTrans)
        .Field("hairTrans", &ModelDress::hairTrans)
        .Field("eyeL", &ModelDress::eyeL)
        .Field("eyeR", &ModelDress::eyeR)
        .Field("eyebrowL", &ModelDress::eyebrowL)
        .Field("eyebrowR", &ModelDress::eyebrowR)
        .Field("eyelashL", &ModelDress::eyelashL)
        .Field("eyelashR", &ModelDress::eyelashR)
        .Field("blushL", &ModelDress::blushL)
        .Field("blushR", &ModelDress::blushR)
        .Field("eyeshadowL", &ModelDress::eyeshadowL)
        .Field("eyeshadowR", &ModelDress::eyeshadowR)
        .Field("eyelinerL", &ModelDress::eyelinerL)
        .Field("eyelinerR", &ModelDress::eyelinerR)
        .Field("jembrushL", &ModelDress::jembrushL)
        .Field("jembrushR", &ModelDress::jembrushR)
        .Field("mouth", &ModelDress::mouth)
        .Field("earringL", &ModelDress::earringL)
        .Field("earringR", &ModelDress::earringR)
        .Field("necklace", &ModelDress::necklace);
}

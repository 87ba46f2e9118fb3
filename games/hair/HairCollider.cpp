/*
 * Tracks which tool areas lie over one strand and turns that into a red tint and two events, one
 * when a first area is recorded and one when none is left. The edits (cut, lengthen, restyle,
 * recolour) each put the strand's own tint back before doing their work. Length lives in three
 * places that must change together: cutNum, the parent segment's y scale and the sprite's "_d"
 * ending.
 */
#include "games/hair/HairCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameData.h"
#include "base/ResourecesSearcher.h"

#include <algorithm>

using namespace engine;

// A second run would put hairName back to the first style and could take the touch red for the
// strand's own tint.
void HairCollider::OnFirstEnabled() {
    if (started) return;
    started = true;
    if (const auto* renderer = Object().GetComponent<SpriteRenderer>()) startColor = renderer->color;
    if (const SceneObject* segment = Segment()) hairName = "hair_" + segment->Name();
}

void HairCollider::OnDisabled() {
    // A hidden strand is under no tool: it must not stay red or stay chosen.
    if (!tools.empty()) {
        // Emptied before Leave(), so onHairOut listeners already see IsTouched() as false.
        tools.clear();
        Leave();
    }
}

bool HairCollider::IsDecoration() const { return Object().Name() == "hairtop" || Object().Name() == "hairbang"; }

// Null for decorations, which is what makes cutting, lengthening and restyling skip them.
SceneObject* HairCollider::Segment() const { return IsDecoration() ? nullptr : Object().Parent(); }

void HairCollider::OnTriggerEnter(TriggerArea& other) {
    if (other.Tag() != kToolTag) return;
    // A hair top with no picture is not there for the child: no tool can choose it.
    const auto* renderer = Object().GetComponent<SpriteRenderer>();
    if (renderer == nullptr || !renderer->sprite) return;
    const bool first = tools.empty();
    // Dropping an earlier entry for the same area keeps it listed once.
    std::erase_if(tools, [&other](const Ref<TriggerArea>& t) { return !t.IsAlive() || t.Get() == &other; });
    tools.emplace_back(&other);
    ShowTouched();
    if (first) onHairIn.Invoke(&Object());
}

void HairCollider::OnTriggerExit(const TriggerExit& exit) {
    if (exit.otherTag != kToolTag) return;
    // An area that came while the sprite was empty was not recorded, so its exit must not send
    // onHairOut.
    const size_t before = tools.size();
    std::erase_if(tools, [&exit](const Ref<TriggerArea>& t) { return !t.IsAlive() || t == exit.other; });
    // Another tool area still over the strand keeps it chosen and red.
    if (before > 0 && tools.empty()) Leave();
}

void HairCollider::Leave() {
    ChangeStartColor();
    onHairOut.Invoke(&Object());
}

void HairCollider::ShowTouched() {
    if (auto* renderer = Object().GetComponent<SpriteRenderer>()) renderer->color = Color{1, 0, 0, 1};
}

void HairCollider::ChangeStartColor() {
    if (auto* renderer = Object().GetComponent<SpriteRenderer>()) renderer->color = startColor;
}

void HairCollider::ShowSprite(const std::string& name) {
    auto* renderer = Object().GetComponent<SpriteRenderer>();
    if (renderer == nullptr) return;
    auto sprite = ResourecesSearcher::Instance().GetSprite(name);
    if (!sprite) {
        Log::Warning("HairCollider: no strand sprite \"" + name + "\"");
        return;
    }
    renderer->sprite = std::move(sprite);
}

void HairCollider::SetOrder(int order) {
    const SceneObject* segment = Segment();
    if (segment == nullptr || segment->Name() != "q") return;
    if (auto* renderer = Object().GetComponent<SpriteRenderer>()) renderer->sortingOrder = order;
}

// From long, "hair_q" is squeezed to 0.8; the next cut restores scale 1 and shows "hair_q_d" at
// order 43. A third changes only the tint.
void HairCollider::CutHair() {
    ChangeStartColor();
    SceneObject* segment = Segment();
    if (segment == nullptr || cutNum >= 2) return;
    if (cutNum == 0) {
        cutNum = 1;
        segment->SetLocalScale({1, kMediumScale, 1});
        return;
    }
    cutNum = 2;
    segment->SetLocalScale({1, 1, 1});
    ShowSprite(hairName + "_d");
    SetOrder(kShortFrontOrder);
}

void HairCollider::AddHair() {
    ChangeStartColor();
    SceneObject* segment = Segment();
    if (segment == nullptr || cutNum <= 0) return;
    if (cutNum == 2) {
        cutNum = 1;
        segment->SetLocalScale({1, kMediumScale, 1});
        ShowSprite(hairName);
        SetOrder(kFrontOrder);
        return;
    }
    cutNum = 0;
    segment->SetLocalScale({1, 1, 1});
}

// Style 3 on a short "q" stores "hair3_q" but shows "hair3_q_d"; AddHair() needs the name without
// the ending.
void HairCollider::ChangeHair(int hairNum) {
    ChangeStartColor();
    const SceneObject* segment = Segment();
    if (segment == nullptr) return;
    hairName = "hair" + std::to_string(hairNum) + "_" + segment->Name();
    ShowSprite(cutNum == 2 ? hairName + "_d" : hairName);
}

// Has no segment check, so decorations take the colour too.
void HairCollider::ChangeHairColor(int colorNum) {
    ChangeStartColor();
    startColor = GameData::Instance().GetHairColor(colorNum);
    ChangeStartColor();
}

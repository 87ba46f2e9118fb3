#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/render/Sprite.h"

#include <memory>

// An invisible cleaning target on the model: it records whether the tool
// that belongs to it has treated it, and shows what that tool leaves. A tool
// is recognised by the name of the object that enters the target's area.
class SpacleanCollider : public engine::Component, public engine::TriggerListener {
public:
    enum class cleanType { comb = 0, bubble = 1, condi = 2, cream = 3, blush = 4, perfume = 5 };

    cleanType cType = cleanType::comb;
    bool isCol = false; // the target is currently treated
    std::shared_ptr<engine::Sprite> perfumeSprite;
    // What a bubble shows while it is treated: its child "main", found when it is created
    // (a bubble made at run time is given its own by its maker).
    engine::Ref<engine::SceneObject> foam;

    void OnTriggerEnter(engine::TriggerArea& other) override;
    // What a tool of that name does to this target (the trigger notice, by name).
    void TreatWith(const std::string& tool);

protected:
    void OnCreated() override;

private:
    void FadeTo(float alpha, bool hideAfter);
};

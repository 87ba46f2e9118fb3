/*
 * Reacts to a tool entering the target's area according to the target's kind: a tangle is lifted
 * away, foam is switched on and off, a sprite is faded or swapped. OnTriggerEnter passes only the
 * tool's name to TreatWith, so a direct call with the same name has the same effect. For the kinds
 * other than perfume, isCol is checked and set before the effect starts, so repeated contact does
 * not restart it.
 */
#include "games/spa/SpacleanCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

using namespace engine;

void SpacleanCollider::OnCreated() {
    if (cType == cleanType::bubble && !foam) foam = Object().Find("main");
}

void SpacleanCollider::OnTriggerEnter(TriggerArea& other) { TreatWith(other.Object().Name()); }

void SpacleanCollider::TreatWith(const std::string& tool) {
    switch (cType) {
    case cleanType::comb:
        if (tool == "comb" && !isCol) {
            isCol = true;
            const Vec3 at = Object().LocalPosition();
            Ref<SceneObject> self = &Object();
            // A tangle at local y 2 rises to 3 in half a second and is then switched off. No
            // branch clears isCol for a comb, so this happens once.
            Tweens::MoveLocal(Object(), {at.x, at.y + 1, at.z}, 0.5).OnComplete([self] {
                if (SceneObject* tangle = self.Get()) tangle->SetActive(false);
            });
        }
        break;
    case cleanType::bubble:
        // Without a foam object both tools are ignored and isCol keeps its value.
        if (SceneObject* shown = foam.Get()) {
            if (tool == "shampoo" && !isCol) {
                isCol = true;
                shown->SetActive(true);
            } else if (tool == "spray" && isCol) {
                isCol = false;
                shown->SetActive(false);
            }
        }
        break;
    case cleanType::condi:
    case cleanType::cream: {
        // Both kinds share one path and differ only in tool names: a condi target takes "condi"
        // and is rinsed by "spraycondi".
        const bool condi = cType == cleanType::condi;
        if (tool == (condi ? "condi" : "cream") && !isCol) {
            isCol = true;
            FadeTo(1, false);
        } else if (tool == (condi ? "spraycondi" : "spraycream") && isCol) {
            isCol = false;
            FadeTo(0, true);
        }
        break;
    }
    case cleanType::blush:
        if (tool == "blush" && !isCol) {
            isCol = true;
            FadeTo(1, false);
        }
        break;
    case cleanType::perfume:
        // Without a sprite of its own the target keeps what the content gave it.
        if (tool == "perfume" && perfumeSprite) {
            if (auto* renderer = Object().GetComponent<SpriteRenderer>()) renderer->sprite = perfumeSprite;
        }
        break;
    }
}

void SpacleanCollider::FadeTo(float alpha, bool hideAfter) {
    auto* renderer = Object().GetComponent<SpriteRenderer>();
    if (renderer == nullptr) return;
    // Must come before the new fade: a rinse within the one-second fade-in would otherwise compete
    // with it over the same alpha.
    Tweens::Kill(Object());
    TweenHandle fade = Tweens::Fade(*renderer, alpha, 1);
    if (!hideAfter) return;
    // The object may be gone when the fade ends, so the callback holds a Ref and looks it up
    // again.
    Ref<SceneObject> self = &Object();
    fade.OnComplete([self] {
        if (SceneObject* target = self.Get()) target->SetActive(false);
    });
}

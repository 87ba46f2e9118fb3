#pragma once

#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "base/GameContainer.h"

#include <memory>
#include <string>
#include <vector>

class ModelDress;

// The play root of the dressing room: the model in the look made so far, the
// garments put on her from the lists, and for the photo a background, a pet
// and a decorative effect.
class DressupGame : public GameContainer {
public:
    static constexpr double kShowTime = 1;   // seconds the model takes to fade in
    static constexpr double kHideTime = 0.5; // and to fade out

    engine::Ref<ModelDress> model;
    // Garment sprites on the model, wired in the scene content.
    engine::Ref<engine::SpriteRenderer> skirt, shoesL, shoesR, wingL, wingR, crown, stick;
    std::vector<engine::Ref<engine::SceneObject>> allParts; // the effects, in order
    std::vector<engine::Ref<engine::SceneObject>> allpets;  // pets 1 to 5
    engine::Ref<engine::SceneObject> BGTrans;              // the background
    engine::Ref<engine::SpriteRenderer> BGSprite;          // its picture
    engine::Ref<engine::SceneObject> BGBackdrop;           // its child "bg", hidden when the photo set is chosen
    engine::Ref<engine::SceneObject> shotCon;              // the photo taker

    // Each puts sprite <pattern><num> on its garment objects; -1 takes it off
    // (the skirt goes back to the first one, the shoes to her own).
    void ChangeSkirt(int num);
    void ChangeShoes(int num);
    void ChangeWing(int num);
    void ChangeCrown(int num);
    // A wand raises her right hand to hold it; without one the hand rests again.
    void ChangeStick(int num);

    // The photo: the whole screen as the child sees it, not saved.
    std::shared_ptr<engine::Texture> GetTex();
    // Fades every shown sprite of the model in (1 s) or out (0.5 s).
    void SetShowModel(bool show);

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;

private:
    void Put(int num, const char* pattern, std::initializer_list<engine::SpriteRenderer*> targets);
    engine::Ref<engine::SceneObject> petsTrans, effectsTrans; // "allpet", "allparticle"
    engine::Ref<engine::SceneObject> normalHand, dressHand;   // her right hand at rest and holding a wand
};

#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "records/hairData.h"
#include "records/makeupdata.h"

#include <functional>
#include <memory>
#include <string>

// Dresses the model it sits on: single makeup parts on request, and the whole
// look from the records in GameData when a scene starts.
class ModelDress : public engine::Component {
public:
    using SpriteLookup = std::function<std::shared_ptr<engine::Sprite>(const std::string&)>;

    engine::Ref<engine::SceneObject> hairLTrans, hairRTrans, hairTrans;
    engine::Ref<engine::SpriteRenderer> eyeL, eyeR, eyebrowL, eyebrowR, eyelashL, eyelashR, blushL, blushR;
    engine::Ref<engine::SpriteRenderer> eyeshadowL, eyeshadowR, eyelinerL, eyelinerR, jembrushL, jembrushR;
    engine::Ref<engine::SpriteRenderer> mouth, earringL, earringR, necklace;
    // Where sprites come from; the game's searcher unless a test puts its own here.
    SpriteLookup spriteLookup;

    // Each puts sprite <pattern><num> on its objects and notes num; -1 does nothing.
    void ChangeEye(int num);
    void ChangeEyebrow(int num);
    void ChangeEyeLash(int num);
    void ChangeEyeShadow(int num);
    void ChangeBlush(int num);
    void ChangeEyeLiner(int num);
    void ChangeJembrush(int num);
    void ChangeLipstick(int num);
    void Changeblinglip(int num);
    void ChangeEarrings(int num);
    void ChangeNecklace(int num);

    // Applies every chosen part of GameData's makeup record.
    void DressmakeupbyData();
    // Dresses the hair from GameData's hair record.
    void DressHairByData();
    // Dresses the hair from the given record.
    void DressHair(const hairData& record);
    // The record of what this model has applied (not a copy): whoever keeps it sees later changes too.
    const std::shared_ptr<makeupdata>& GetcMake() const { return cMake; }

private:
    std::shared_ptr<makeupdata> cMake = std::make_shared<makeupdata>();
    std::shared_ptr<engine::Sprite> Find(const std::string& name) const;
    bool Put(int num, const char* pattern, std::initializer_list<engine::SpriteRenderer*> targets);
};

// Registers ModelDress and its object fields for templates.
void RegisterModelComponents(engine::ComponentRegistry& registry);

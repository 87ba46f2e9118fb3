#include "games/makeup/MakeupGame.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/interaction/BrushPainter.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/render/Sprite.h"
#include "base/ResourecesSearcher.h"
#include "games/makeup/MakeupCollider.h"
#include "games/makeup/MakeupUI.h"
#include "games/makeup/ScribblePeopleTest.h"
#include "model/ModelDress.h"
#include "photo/ShotFun.h"

#include <cstring>

using namespace engine;

namespace {

constexpr const char* kSides[] = {"1", "2"};

// The paint of an item: its own texture when the content has one, else the
// finished part itself cut out of its atlas, so what the brush lays down is
// exactly what she gets at the release. The cut-out's centre sits off its
// pivot by centreY world units; its painter draws at the part's own scale.
std::shared_ptr<Texture> PaintSource(const std::string& name, float& pixelsPerUnit, float& centreY) {
    const ResourecesSearcher& searcher = ResourecesSearcher::Instance();
    pixelsPerUnit = 0;
    centreY = 0;
    if (std::shared_ptr<Texture> texture = searcher.GetTexture2D(name)) return texture;
    const std::shared_ptr<Sprite> sprite = searcher.GetSprite(name);
    if (!sprite || !sprite->GetTexture()) return nullptr;
    const PixelRect rect = sprite->Rect();
    const Image& atlas = sprite->GetTexture()->Pixels();
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.width > atlas.width ||
        rect.y + rect.height > atlas.height)
        return nullptr;
    Image cut;
    cut.width = rect.width;
    cut.height = rect.height;
    cut.pixels.resize(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) * 4);
    for (int y = 0; y < rect.height; ++y)
        std::memcpy(&cut.pixels[static_cast<size_t>(y) * static_cast<size_t>(rect.width) * 4],
                    &atlas.pixels[(static_cast<size_t>(rect.y + y) * static_cast<size_t>(atlas.width) +
                                   static_cast<size_t>(rect.x)) * 4],
                    static_cast<size_t>(rect.width) * 4);
    pixelsPerUnit = sprite->PixelsPerUnit();
    centreY = (0.5f - sprite->Pivot().y) * static_cast<float>(rect.height) / pixelsPerUnit;
    return Texture::FromImage(name, std::move(cut));
}

template <class T>
T* On(SceneObject* area, const std::string& path) {
    SceneObject* object = area != nullptr ? area->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

// The painted tools in the order a release is matched, with what each puts on the model.
struct PaintedTool {
    const char* name;
    Ref<SpriteDrag> MakeupGame::*drag;
    Ref<SceneObject> MakeupGame::*area;
    void (ModelDress::*change)(int);
    const char* part; // the word the panel celebrates
};

const PaintedTool kPainted[] = {
    {"eyebrow", &MakeupGame::eyebrowDrag, &MakeupGame::eyebrow, &ModelDress::ChangeEyebrow, "eye"},
    {"eyeliner", &MakeupGame::eyelinerDrag, &MakeupGame::eyeliner, &ModelDress::ChangeEyeLiner, "eyeliner"},
    {"eyeshadow", &MakeupGame::eyeshadowDrag, &MakeupGame::eyeshadow, &ModelDress::ChangeEyeShadow, "eyeshadow"},
    {"eyelash", &MakeupGame::eyelashDrag, &MakeupGame::eyelash, &ModelDress::ChangeEyeLash, "eyelash"},
    {"blusher", &MakeupGame::blusherDrag, &MakeupGame::blush, &ModelDress::ChangeBlush, "blusher"},
    {"jembrush", &MakeupGame::jembrushDrag, &MakeupGame::jembrush, &ModelDress::ChangeJembrush, "jembrush"},
};

} // namespace

void MakeupGame::OnCreated() {
    GameContainer::OnCreated();
    funTrans = Object().Find("allfun");
    blinTrans = Object().Find("BlinUI");
    SceneObject* fun = funTrans.Get();
    if (fun == nullptr) Log::Warning("MakeupGame: no \"allfun\", so no tools");
    auto dragOf = [fun](const char* name) -> SpriteDrag* {
        SceneObject* tool = fun != nullptr ? fun->Find(name) : nullptr;
        auto* drag = tool != nullptr ? tool->GetComponent<SpriteDrag>() : nullptr;
        if (drag == nullptr && fun != nullptr) Log::Warning(std::string("MakeupGame: no drag tool \"allfun/") + name + "\"");
        return drag;
    };
    for (const PaintedTool& tool : kPainted) this->*tool.drag = dragOf(tool.name);
    mouthDrag = dragOf("mouth");
    if (fun != nullptr) {
        const Ref<MakeupGame> self = this;
        for (size_t i = 0; i < fun->ChildCount(); ++i) {
            auto* drag = fun->Child(i)->GetComponent<SpriteDrag>();
            if (drag == nullptr) continue;
            drag->onBeginDrag.Add([self](SpriteDrag* d) { if (MakeupGame* g = self.Get()) g->BeginDrag(d); });
            drag->onDrag.Add([self](SpriteDrag* d) { if (MakeupGame* g = self.Get()) g->PartDrag(d); });
            drag->onEndDrag.Add([self](SpriteDrag* d) { if (MakeupGame* g = self.Get()) g->EndDrag(d); });
        }
    }
    SceneObject* figure = Object().Find("model");
    model = figure != nullptr ? figure->GetComponent<ModelDress>() : nullptr;
    if (!model) Log::Warning("MakeupGame: no ModelDress on \"model\", so nothing is put on her");
    for (const PaintedTool& tool : kPainted) this->*tool.area = Object().Find(std::string("alldraw/") + tool.name);
    mouth = Object().Find("alldraw/mouth");
    shotCon = Object().Find("shotFun");
}

void MakeupGame::OnFirstEnabled() {
    GameContainer::OnFirstEnabled();
    if (ModelDress* dress = model.Get()) dress->DressHairByData();
    gameUI = Engine::Current().FindComponent<MakeupUI>();
    if (!gameUI) Log::Warning("MakeupGame: no makeup panel, so no lists or celebrations");
    AudioPlayer::Instance().PlayBgMusic("bgm_makeup");
}

void MakeupGame::OnDisabled() { StopAllPainting(); }

void MakeupGame::OnDestroyed() { StopAllPainting(); }

SceneObject* MakeupGame::AreaOf(const std::string& tool) const {
    if (tool == "mouth") return mouth.Get();
    for (const PaintedTool& painted : kPainted)
        if (tool == painted.name) return (this->*painted.area).Get();
    return nullptr;
}

SpriteDrag* MakeupGame::HeldTool() const {
    SpriteDrag* tool = held.Get();
    return tool != nullptr && tool->IsDragging() ? tool : nullptr;
}

void MakeupGame::LoadSide(SceneObject* area, const std::string& side, const std::shared_ptr<Texture>& texture,
                          float pixelsPerUnit, float centreY) {
    auto* painter = On<BrushPainter>(area, side + "/canvas");
    if (painter == nullptr) return;
    painter->sourceTexture = texture;
    if (pixelsPerUnit > 0) {
        painter->pixelsPerUnit = pixelsPerUnit;
        SceneObject& paint = painter->Object();
        const Vec3 at = paint.LocalPosition();
        paint.SetLocalPosition({at.x, centreY, at.z});
    }
    if (auto* driver = On<ScribblePeopleTest>(area, side + "/draw")) driver->Init();
    painter->Reset();
}

void MakeupGame::SetDrawTex(int num, const std::string& drawName) {
    SceneObject* area = Object().Find("alldraw/" + drawName);
    const std::string name = drawName + "_" + std::to_string(num);
    float pixelsPerUnit = 0, centreY = 0;
    const std::shared_ptr<Texture> texture = PaintSource(name, pixelsPerUnit, centreY);
    if (area == nullptr || texture == nullptr) {
        Log::Warning("MakeupGame: no painting area \"alldraw/" + drawName + "\" or no paint \"" + name + "\"");
        return;
    }
    for (const char* side : kSides) LoadSide(area, side, texture, pixelsPerUnit, centreY);
    chooseNumber = num;
    loaded[drawName] = num;
}

int MakeupGame::LoadedItem(const std::string& area) const {
    const auto found = loaded.find(area);
    return found != loaded.end() ? found->second : 0;
}

void MakeupGame::SetMouthTex(int num, const std::string& lipType) {
    chooselipType = lipType;
    const std::string name = lipType + "_" + std::to_string(num);
    float pixelsPerUnit = 0, centreY = 0;
    const std::shared_ptr<Texture> texture = PaintSource(name, pixelsPerUnit, centreY);
    if (texture == nullptr) Log::Warning("MakeupGame: no paint \"" + name + "\"");
    else LoadSide(mouth.Get(), "1", texture, pixelsPerUnit, centreY);
    chooseNumber = num;
    loaded["mouth"] = num;
}

void MakeupGame::SetPainting(SceneObject* area, bool on) {
    if (area == nullptr) return;
    for (const char* side : kSides) {
        if (auto* driver = On<ScribblePeopleTest>(area, std::string(side) + "/draw")) driver->SetEnabled(on);
        if (!on)
            if (auto* painter = On<BrushPainter>(area, std::string(side) + "/canvas")) painter->Reset();
    }
}

bool MakeupGame::Touched(SceneObject* area) {
    // Every side is read, so no contact is left over to apply a later stroke that never touches her.
    bool touched = false;
    for (const char* side : kSides)
        if (auto* collider = On<MakeupCollider>(area, side)) touched = collider->GetisCol() || touched;
    return touched;
}

void MakeupGame::StopAllPainting() {
    for (const PaintedTool& tool : kPainted) SetPainting((this->*tool.area).Get(), false);
    SetPainting(mouth.Get(), false);
    held = nullptr;
    AudioPlayer::Instance().StopMusicByPath(kBrushLoop);
}

void MakeupGame::BeginDrag(SpriteDrag* drag) {
    if (drag == nullptr) return;
    held = drag;
    const std::string& tool = drag->Object().Name();
    if (tool != "mouth" && AreaOf(tool) != nullptr && LoadedItem(tool) == 0) SetDrawTex(1, tool);
    SetPainting(AreaOf(tool), true);
    AudioPlayer::Instance().PlayMusic(kBrushLoop, 0.6f, true);
}

void MakeupGame::PartDrag(SpriteDrag* drag) {
    SceneObject* blin = blinTrans.Get();
    if (drag == nullptr || blin == nullptr) return;
    blin->SetPosition(drag->Object().Position());
    blin->SetActive(true);
}

void MakeupGame::PlayMake() { AudioPlayer::Instance().PlaySound("make" + std::to_string(Random::Range(1, 6))); }

void MakeupGame::EndDrag(SpriteDrag* drag) {
    if (drag == nullptr) return;
    if (held.Get() == drag) held = nullptr;
    AudioPlayer::Instance().StopMusicByPath(kBrushLoop);
    drag->Object().SetActive(false);
    SetActive(blinTrans.Get(), false);
    for (const PaintedTool& tool : kPainted) {
        if ((this->*tool.drag).Get() != drag) continue;
        SceneObject* area = (this->*tool.area).Get();
        SetPainting(area, false);
        // What the brush painted goes on, even if another category was chosen since; no paint, no change.
        const int item = LoadedItem(tool.name);
        if (!Touched(area) || item <= 0) return;
        if (ModelDress* dress = model.Get()) (dress->*tool.change)(item);
        if (MakeupUI* panel = gameUI.Get()) panel->ShowTimesAD(tool.part);
        PlayMake();
        return;
    }
    if (mouthDrag.Get() != drag) return;
    SetPainting(mouth.Get(), false);
    if (!Touched(mouth.Get()) || LoadedItem("mouth") <= 0) return;
    PlayMake();
    ModelDress* dress = model.Get();
    if (dress == nullptr) return;
    if (chooselipType == "lipstick") dress->ChangeLipstick(LoadedItem("mouth"));
    else if (chooselipType == "blinglip") dress->Changeblinglip(LoadedItem("mouth"));
}

std::shared_ptr<Texture> MakeupGame::GetTex() { return FullScreenPhoto(shotCon.Get(), "MakeupGame"); }

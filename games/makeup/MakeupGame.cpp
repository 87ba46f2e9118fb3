/*
 * Runs the makeup strokes from one table of steps, so that the seven tools share the same drag
 * code. OnCreated resolves a step's objects and routes its drag events to BeginDrag, PartDrag and
 * EndDrag. SetDrawTex and SetMouthTex load paint and note the item in the loaded map, which
 * EndDrag reads to decide what goes on the model. A stroke counts only if a side's collider was
 * touched and an item is loaded; the step's done method then applies it. Disabling or destroying
 * the scene ends a running stroke through StopAllPainting.
 */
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


using namespace engine;

namespace {

// The paint of an item: its own texture when the content has one, else the
// finished part itself cut out of its atlas, so what the brush lays down is
// exactly what she gets at the release. The cut-out's centre sits off its
// pivot by centreY world units; its painter draws at the part's own scale.
std::shared_ptr<Texture> PaintSource(const std::string& name, float& pixelsPerUnit, float& centreY) {
    // Both outputs stay 0 when the item has its own texture, which tells LoadSide to leave the
    // painter's scale and position alone.
    const ResourecesSearcher& searcher = ResourecesSearcher::Instance();
    pixelsPerUnit = 0;
    centreY = 0;
    if (std::shared_ptr<Texture> texture = searcher.GetTexture2D(name)) return texture;
    const std::shared_ptr<Sprite> sprite = searcher.GetSprite(name);
    if (!sprite || !sprite->GetTexture()) return nullptr;
    const PixelRect rect = sprite->Rect();
    Image cut = sprite->GetTexture()->Region(rect);
    if (!cut.IsValid()) return nullptr;
    pixelsPerUnit = sprite->PixelsPerUnit();
    // The pivot is a fraction of the height, so its distance from the middle is turned into pixels
    // and then into units. With pivot y 0.25, height 200 and 100 pixels per unit: (0.5 - 0.25) *
    // 200 / 100 = 0.5, so the centre lies half a unit above the pivot.
    centreY = (0.5f - sprite->Pivot().y) * static_cast<float>(rect.height) / pixelsPerUnit;
    return Texture::FromImage(name, std::move(cut));
}

void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

} // namespace

// SidesOf finds a step's sides from the row's address within this array, so rows must be passed by
// reference; a copied Step would give a meaningless index. The part word is not always the tool's
// name: the eyebrow reports "eye". The mouth row has nullptr for change and part, so it must keep
// its own done method.
const std::array<MakeupGame::Step, MakeupGame::kStepCount> MakeupGame::kSteps = {{
    {"eyebrow", 2, &MakeupGame::eyebrowDrag, &MakeupGame::eyebrow, true, kBrushLoop, "make",
     &ModelDress::ChangeEyebrow, "eye", &MakeupGame::PutOn},
    {"eyeliner", 2, &MakeupGame::eyelinerDrag, &MakeupGame::eyeliner, true, kBrushLoop, "make",
     &ModelDress::ChangeEyeLiner, "eyeliner", &MakeupGame::PutOn},
    {"eyeshadow", 2, &MakeupGame::eyeshadowDrag, &MakeupGame::eyeshadow, true, kBrushLoop, "make",
     &ModelDress::ChangeEyeShadow, "eyeshadow", &MakeupGame::PutOn},
    {"eyelash", 2, &MakeupGame::eyelashDrag, &MakeupGame::eyelash, true, kBrushLoop, "make",
     &ModelDress::ChangeEyeLash, "eyelash", &MakeupGame::PutOn},
    {"blusher", 2, &MakeupGame::blusherDrag, &MakeupGame::blush, true, kBrushLoop, "make", &ModelDress::ChangeBlush,
     "blusher", &MakeupGame::PutOn},
    {"jembrush", 2, &MakeupGame::jembrushDrag, &MakeupGame::jembrush, true, kBrushLoop, "make",
     &ModelDress::ChangeJembrush, "jembrush", &MakeupGame::PutOn},
    // The lips are loaded from the two lip lists as they are pulled out, and not celebrated.
    {"mouth", 1, &MakeupGame::mouthDrag, &MakeupGame::mouth, false, kBrushLoop, "make", nullptr, nullptr,
     &MakeupGame::PutOnLips},
}};

void MakeupGame::OnCreated() {
    GameContainer::OnCreated();
    funTrans = parts.Need("allfun");
    blinTrans = parts.Need("BlinUI");
    model = parts.Need<ModelDress>("model");
    shotCon = parts.Need("shotFun");
    heart = parts.Need("heart");
    for (const Step& step : kSteps) Compose(step);
}

// Works through the member pointers of the row, so a new tool needs a row and its fields rather
// than new code here. Where the area is absent, its sides keep empty references, which the later
// methods test before use. The mouth fills only the first of its two Side slots.
void MakeupGame::Compose(const Step& step) {
    this->*step.drag = parts.Need<SpriteDrag>(std::string("allfun/") + step.tool);
    SceneObject* area = parts.Need(std::string("alldraw/") + step.tool);
    this->*step.area = area;
    for (int i = 0; i < step.sides && area != nullptr; ++i) {
        const std::string side = std::to_string(i + 1);
        Side& at = SidesOf(step)[static_cast<size_t>(i)];
        at.canvas = parts.Need<BrushPainter>(*area, side + "/canvas");
        at.draw = parts.Need<ScribblePeopleTest>(*area, side + "/draw");
        at.contact = parts.Need<MakeupCollider>(*area, side);
    }
    if (SpriteDrag* drag = (this->*step.drag).Get()) {
        // The callbacks hold a Ref instead of a bare this, so a drag event that arrives after the
        // game is gone does nothing.
        const Ref<MakeupGame> self = this;
        drag->onBeginDrag.Add([self](SpriteDrag* d) { if (MakeupGame* g = self.Get()) g->BeginDrag(d); });
        drag->onDrag.Add([self](SpriteDrag* d) { if (MakeupGame* g = self.Get()) g->PartDrag(d); });
        drag->onEndDrag.Add([self](SpriteDrag* d) { if (MakeupGame* g = self.Get()) g->EndDrag(d); });
    }
}

void MakeupGame::OnFirstEnabled() {
    GameContainer::OnFirstEnabled();
    if (ModelDress* dress = model.Get()) dress->DressHairByData();
    // The panel is optional: without it strokes still paint and go on the model, because PutOn
    // checks gameUI before reporting to it.
    gameUI = Engine::Current().FindComponent<MakeupUI>();
    if (!gameUI) Log::Warning("MakeupGame: no makeup panel, so no lists or celebrations");
    AudioPlayer::Instance().PlayBgMusic("bgm_makeup");
}

void MakeupGame::OnDisabled() { StopAllPainting(); }

void MakeupGame::OnDestroyed() { StopAllPainting(); }

const MakeupGame::Step* MakeupGame::StepNamed(const std::string& tool) {
    for (const Step& step : kSteps)
        if (tool == step.tool) return &step;
    return nullptr;
}

// The null test matters: a step whose tool was not found holds an empty reference, which would
// otherwise compare equal to a null drag and match.
const MakeupGame::Step* MakeupGame::StepOf(const SpriteDrag* drag) const {
    for (const Step& step : kSteps)
        if (drag != nullptr && (this->*step.drag).Get() == drag) return &step;
    return nullptr;
}

SceneObject* MakeupGame::AreaOf(const std::string& tool) const {
    const Step* step = StepNamed(tool);
    return step != nullptr ? (this->*step->area).Get() : nullptr;
}

SpriteDrag* MakeupGame::ToolNamed(const std::string& tool) const {
    const Step* step = StepNamed(tool);
    return step != nullptr ? (this->*step->drag).Get() : nullptr;
}

// held is set when a drag begins, but the drag's own state is asked as well, so a tool that has
// stopped dragging without reaching EndDrag does not block the next one.
SpriteDrag* MakeupGame::HeldTool() const {
    SpriteDrag* tool = held.Get();
    return tool != nullptr && tool->IsDragging() ? tool : nullptr;
}

void MakeupGame::LoadSide(Side& side, const std::shared_ptr<Texture>& texture, float pixelsPerUnit, float centreY) {
    BrushPainter* painter = side.canvas.Get();
    if (painter == nullptr) return;
    painter->sourceTexture = texture;
    if (pixelsPerUnit > 0) {
        painter->pixelsPerUnit = pixelsPerUnit;
        SceneObject& paint = painter->Object();
        const Vec3 at = paint.LocalPosition();
        // Only the height is moved, so that the cut-out lines up with the finished part; x and z
        // keep their places.
        paint.SetLocalPosition({at.x, centreY, at.z});
    }
    if (ScribblePeopleTest* driver = side.draw.Get()) driver->Init();
    painter->Reset();
}

// Everything is looked up before anything is written, so an unknown tool or a missing paint leaves
// the painters, chooseNumber and the loaded item as they were. Both sides share the one texture.
void MakeupGame::SetDrawTex(int num, const std::string& drawName) {
    const Step* step = StepNamed(drawName);
    const std::string name = drawName + "_" + std::to_string(num);
    float pixelsPerUnit = 0, centreY = 0;
    const std::shared_ptr<Texture> texture = PaintSource(name, pixelsPerUnit, centreY);
    if (step == nullptr || (this->*step->area).Get() == nullptr || texture == nullptr) {
        Log::Warning("MakeupGame: no painting area \"alldraw/" + drawName + "\" or no paint \"" + name + "\"");
        return;
    }
    for (int i = 0; i < step->sides; ++i)
        LoadSide(SidesOf(*step)[static_cast<size_t>(i)], texture, pixelsPerUnit, centreY);
    chooseNumber = num;
    loaded[drawName] = num;
}

// 0 can stand for "nothing loaded" because items are counted from 1; BeginDrag and EndDrag both
// rely on it.
int MakeupGame::LoadedItem(const std::string& area) const {
    const auto found = loaded.find(area);
    return found != loaded.end() ? found->second : 0;
}

// The paint is named after the lip list, so "lipstick" with 4 gives lipstick_4, but the item is
// noted under "mouth", the tool name that EndDrag looks up. chooselipType keeps the list, which
// the number alone cannot tell.
void MakeupGame::SetMouthTex(int num, const std::string& lipType) {
    chooselipType = lipType;
    const std::string name = lipType + "_" + std::to_string(num);
    float pixelsPerUnit = 0, centreY = 0;
    const std::shared_ptr<Texture> texture = PaintSource(name, pixelsPerUnit, centreY);
    if (texture == nullptr) Log::Warning("MakeupGame: no paint \"" + name + "\"");
    else LoadSide(SidesOf(*StepNamed("mouth"))[0], texture, pixelsPerUnit, centreY);
    chooseNumber = num;
    loaded["mouth"] = num;
}

void MakeupGame::SetPainting(const Step& step, bool on) {
    for (int i = 0; i < step.sides; ++i) {
        Side& side = SidesOf(step)[static_cast<size_t>(i)];
        if (ScribblePeopleTest* driver = side.draw.Get()) driver->SetEnabled(on);
        if (!on)
            if (BrushPainter* painter = side.canvas.Get()) painter->Reset();
    }
}

bool MakeupGame::Touched(const Step& step) {
    // Every side is read, so no contact is left over to apply a later stroke that never touches her.
    bool touched = false;
    for (int i = 0; i < step.sides; ++i)
        if (MakeupCollider* collider = SidesOf(step)[static_cast<size_t>(i)].contact.Get())
            touched = collider->GetisCol() || touched;
    return touched;
}

// Goes through all steps instead of just the held one, so it also works when no stroke is on and
// may be called twice, as when disabling is followed by destruction.
void MakeupGame::StopAllPainting() {
    for (const Step& step : kSteps) SetPainting(step, false);
    held = nullptr;
    AudioPlayer::Instance().StopMusicByPath(kBrushLoop);
}

void MakeupGame::BeginDrag(SpriteDrag* drag) {
    const Step* step = StepOf(drag);
    if (step == nullptr) return;
    held = drag;
    // A tool grabbed with an empty area gets item 1 before its drivers start, so there is paint
    // from the first movement. The mouth is left out because SetMouthTex has already loaded it
    // when the lip is pulled from its list.
    if (step->paintsBeforeChoice && LoadedItem(step->tool) == 0) SetDrawTex(1, step->tool);
    SetPainting(*step, true);
    AudioPlayer::Instance().PlayMusic(step->loop, 0.6f, true);
}

void MakeupGame::PartDrag(SpriteDrag* drag) {
    SceneObject* blin = blinTrans.Get();
    if (drag == nullptr || blin == nullptr) return;
    // The sparkle is moved before it is shown, so it does not appear for a moment where the last
    // stroke ended.
    blin->SetPosition(drag->Object().Position());
    blin->SetActive(true);
}

void MakeupGame::PlayMake(const Step& step) {
    AudioPlayer::Instance().PlaySound(step.dab + std::to_string(Random::Range(1, 6)));
}

// Closes the stroke: sound, tool, sparkle and paint go first, whether or not she was touched, and
// only then is it decided if the item goes on. The early returns below therefore leave nothing
// running.
void MakeupGame::EndDrag(SpriteDrag* drag) {
    const Step* step = StepOf(drag);
    if (step == nullptr) return;
    if (held.Get() == drag) held = nullptr;
    AudioPlayer::Instance().StopMusicByPath(step->loop);
    drag->Object().SetActive(false);
    SetActive(blinTrans.Get(), false);
    SetPainting(*step, false);
    // What the brush painted goes on, even if another category was chosen since; no paint, no change.
    const int item = LoadedItem(step->tool);
    // Touched is called before the item is tested, so the contacts are cleared even when nothing
    // is loaded.
    if (!Touched(*step) || item <= 0) return;
    (this->*step->done)(*step, item);
}

// Needs a row with both change and part set, since neither is tested here; the mouth row has
// neither and goes to PutOnLips.
void MakeupGame::PutOn(const Step& step, int item) {
    if (ModelDress* dress = model.Get()) (dress->*step.change)(item);
    if (MakeupUI* panel = gameUI.Get()) panel->ShowTimesAD(step.part);
    PlayMake(step);
}

// The two lip lists share one tool, so the list noted by SetMouthTex picks the model's method. A
// list name other than these two changes nothing on her.
void MakeupGame::PutOnLips(const Step& step, int item) {
    PlayMake(step);
    ModelDress* dress = model.Get();
    if (dress == nullptr) return;
    if (chooselipType == "lipstick") dress->ChangeLipstick(item);
    else if (chooselipType == "blinglip") dress->Changeblinglip(item);
}

std::shared_ptr<Texture> MakeupGame::GetTex() { return FullScreenPhoto(shotCon.Get(), "MakeupGame"); }

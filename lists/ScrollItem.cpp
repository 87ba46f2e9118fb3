/*
 * Builds the objects of one list entry from fields set beforehand, then changes their look on
 * request. SetUp runs once, on first enable, and WaitForImage then raises isInitDone, the flag
 * ScrollView::Measure waits for. With a background the nesting is content, "itembg", item, "lock";
 * without one the item sits directly in the content.
 */
#include "lists/ScrollItem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "base/ResourecesSearcher.h"

using namespace engine;

namespace {

constexpr const char* kGrayShader = "Customer/Gray";
constexpr const char* kGray = "_Gray";

ui::Image& AddImage(SceneObject& object, std::shared_ptr<Sprite> sprite) {
    auto& shown = object.AddComponent<ui::Image>();
    shown.sprite = std::move(sprite);
    if (shown.sprite) shown.SetNativeSize();
    return shown;
}

} // namespace

void ScrollItem::OnFirstEnabled() {
    SetUp();
    StartRoutine(WaitForImage());
}

// A list hidden while it builds stops its routines; the wait starts again when it shows.
void ScrollItem::OnEnabled() {
    if (setUp && !isInitDone) StartRoutine(WaitForImage());
}

void ScrollItem::SetUp() {
    if (setUp) return;
    setUp = true;
    // Without a content reference the item builds under the parent it already has.
    SceneObject* parent = content.Get() != nullptr ? &content->Object() : Object().Parent();
    if (defaultBackground && parent != nullptr) {
        SceneObject& bg = parent->CreateChild("itembg");
        ui::RectTransform::On(bg);
        bg.SetLocalScale({1, 1, 1});
        bg.SetLocalPosition({0, 0, 0});
        AddImage(bg, defaultBackground);
        background = &bg;
        // From here on the background is the parent, so the item moves under it and the list lays
        // out the pair as one.
        parent = &bg;
    }
    Object().SetName(itemName);
    if (parent != nullptr && Object().Parent() != parent) Object().SetParent(parent, false);
    Object().SetLocalScale({1, 1, 1});
    auto& rect = ui::RectTransform::On(Object());
    rect.SetAnchoredPosition(ItemOffset);

    auto& picture = Object().AddComponent<ItemImage>();
    picture.sprite = ResourecesSearcher::Instance().GetSprite(spritePath);
    if (picture.sprite) picture.SetNativeSize();
    // Each item creates its own material, so greying one leaves its neighbours in colour.
    material = Material::Create(kGrayShader);
    material->SetFloat(kGray, 1);
    picture.material = material;
    image = &picture;

    if (isLocked) {
        SceneObject& lock = Object().CreateChild("lock");
        ui::RectTransform::On(lock).SetAnchoredPosition(lockOffset);
        lock.SetLocalScale({1, 1, 1});
        // The icon takes no raycasts, so it does not catch a touch meant for the item under it.
        AddImage(lock, lockSprite).raycastTarget = false;
    }
}

Routine ScrollItem::WaitForImage() {
    co_await Until([this] { return image.Get() != nullptr && image->IsActiveAndEnabled(); });
    isInitDone = true;
}

void ScrollItem::ToGray() {
    // The material exists only after SetUp, which starts it in colour; a call before that changes
    // nothing.
    if (material) material->SetFloat(kGray, 0);
}

void ScrollItem::ToColor() {
    if (material) material->SetFloat(kGray, 1);
}

void ScrollItem::Unlock() {
    if (!isLocked) return;
    // With the flag cleared before SetUp, no lock object is ever made, so there is nothing to
    // destroy.
    if (!setUp) {
        isLocked = false;
        return;
    }
    SceneObject* lock = Object().Find("lock");
    if (lock == nullptr) return;
    isLocked = false;
    DestroyNow(lock);
}

void ScrollItem::ChangeBackground(const std::string& path) {
    SceneObject* bg = background.Get();
    if (bg == nullptr) return;
    auto* shown = bg->GetComponent<ui::Image>();
    if (shown == nullptr) return;
    auto sprite = path.empty() ? defaultBackground : ResourecesSearcher::Instance().GetSprite(path);
    // When no sprite is found the background keeps the one it has, rather than going blank.
    if (!sprite) return;
    shown->sprite = std::move(sprite);
    shown->SetNativeSize();
}

SceneObject& ScrollItem::LaidOut() const {
    if (SceneObject* bg = background.Get()) return *bg;
    return Object();
}

ScrollItem* ItemFactory::CreateItem(SceneObject* parent) const {
    SceneObject* object = nullptr;
    if (parent != nullptr) {
        object = &parent->CreateChild("Item");
    } else if (Engine* engine = Engine::CurrentOrNull()) {
        object = &engine->CreateObject("Item");
    } else {
        Log::Warning("ItemFactory: no engine, so no item");
        // Callers must expect nullptr here; ScrollView::Build stops when it gets one.
        return nullptr;
    }
    return &object->AddComponent<ScrollItem>();
}

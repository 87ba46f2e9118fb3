#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

// The image of an item object: drawn like any image, its own type so that the
// item's picture can be told apart from the background and the lock icon.
class ItemImage final : public engine::ui::Image {};

// One entry of a ScrollView: a picture, optionally on a background object
// "itembg", optionally carrying a lock icon "lock", with a grey and a colour
// look. The list fills the fields in the frame it creates the item; the item
// builds its objects when it first runs.
class ScrollItem final : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> defaultBackground;
    std::string itemName;
    std::string spritePath;
    engine::Ref<engine::ui::RectTransform> content;
    bool isLocked = false;
    bool controllEnabled = true;
    std::shared_ptr<engine::Sprite> lockSprite;
    engine::Vec2 ItemOffset;
    bool isInitDone = false;
    int lockType = 0;
    engine::Vec2 lockOffset;
    std::shared_ptr<engine::Material> material;

    // "_Gray" of the item's material: 0 grey, 1 colour. Neither touches controllEnabled.
    void ToGray();
    void ToColor();
    // Opens a locked item: its lock icon goes. An item not yet built is built open.
    void Unlock();
    // The background shows the sprite named path, or defaultBackground for an empty path.
    void ChangeBackground(const std::string& path);

    // Built: the item's objects exist.
    bool IsSetUp() const { return setUp; }
    ItemImage* Picture() const { return image.Get(); }
    // The "itembg" object, or nullptr without a background.
    engine::SceneObject* Background() const { return background.Get(); }
    // The object the list lays out: the background, or the item itself.
    engine::SceneObject& LaidOut() const;

protected:
    void OnEnabled() override;
    void OnFirstEnabled() override;

private:
    void SetUp();
    engine::Routine WaitForImage();

    bool setUp = false;
    engine::Ref<ItemImage> image;
    engine::Ref<engine::SceneObject> background;
};

// Makes the items of a list.
class ItemFactory {
public:
    // A new empty object under parent (none: a root of the active scene) carrying a ScrollItem.
    ScrollItem* CreateItem(engine::SceneObject* parent = nullptr) const;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Shapes.h"

#include <cstdint>
#include <string>

namespace engine {

class SceneObject;

// A box or circle that follows its object's world transform and reports
// when it begins or stops overlapping another area. Offset, size and radius
// are in the object's local units: a box turns and scales with its object
// (non-uniform scale under a turned parent makes it a parallelogram, which
// is still tested exactly); a circle's radius grows with the larger of the
// object's two world axis scales. Enabling and disabling the component is
// the area's switch; its tag is its object's tag.
class TriggerArea : public Component {
public:
    TriggerArea();

    AreaShape shape = AreaShape::Box;
    Vec2 offset;
    Vec2 size{1, 1};
    float radius = 0.5f;

    // The area in world units now.
    WorldShape GetWorldShape() const;
    // True when the world point lies in the area (edges included).
    bool OverlapPoint(Vec2 worldPoint) const;
    // True when the two areas overlap now (whether or not either is enabled).
    bool Overlaps(const TriggerArea& other) const;
    // The tag of this area's object, by which content tells tools apart.
    const std::string& Tag() const;
    // Order of creation, the tie-break of point queries (later is on top).
    uint64_t CreationIndex() const { return creationIndex; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Physics2D;
    uint64_t creationIndex = 0;
    int slot = -1; // index in the physics list while registered
};

// What an exit reports: the other area may already be destroyed, so it
// comes as handles plus what was known of it when the two met.
struct TriggerExit {
    Ref<TriggerArea> other;
    Ref<SceneObject> otherObject;
    std::string otherName;
    std::string otherTag;

    // The other area, or nullptr when it has been destroyed.
    TriggerArea* Other() const { return other.Get(); }
    // True when the other area or its object no longer exists.
    bool OtherGone() const { return !other.IsAlive() || !otherObject.IsAlive(); }
};

// Implemented by components that want the trigger notices of the areas on
// their object. Notices come at the fixed step and go only to live (active and enabled) components.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    // Another area began to overlap one of this object's areas.
    virtual void OnTriggerEnter(TriggerArea& other) { (void)other; }
    // An area that entered stopped overlapping, was disabled or was destroyed.
    virtual void OnTriggerExit(const TriggerExit& exit) { (void)exit; }
};

} // namespace engine

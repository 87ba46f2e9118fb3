#pragma once

namespace engine {

class Component;
class WorldDrawer;

// Keeps a component's WorldDrawer registered with the render system of the
// component's engine, at most once.
class WorldDrawerSlot {
public:
    void Attach(const Component& owner, WorldDrawer& drawer);
    void Detach(const Component& owner, WorldDrawer& drawer);
    bool IsAttached() const { return attached; }

private:
    bool attached = false;
};

} // namespace engine

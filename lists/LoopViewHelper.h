#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <vector>

class ScrollView;

// Keeps a looping list endless while it moves on its own (coasting after the
// finger let go): an end that comes into view takes an item from the other
// end. While the finger scrolls, the list wraps itself.
class LoopViewHelper final : public engine::Component {
public:
    engine::Ref<ScrollView> view;
    // The list's own loopItems, shared, not copied; set once the list has measured an item.
    std::vector<engine::Ref<engine::ui::RectTransform>>* loopItems = nullptr;
    engine::Ref<engine::ui::LayoutGroup> layout;
    engine::Ref<engine::ui::RectTransform> content;
    engine::Ref<engine::ui::RectTransform> viewport;

    // The list's value-changed handler: the normalized scroll position.
    void OnValueChanged(engine::Vec2 position);

protected:
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    engine::Routine Attach();
    engine::EventToken token;
};

#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "lists/ScrollItem.h"

#include <memory>
#include <string>
#include <vector>

struct LockBean;

// The list every play scene offers its items from. It builds its items from
// a sprite-name pattern, lays them out in a row, a column or a grid, and
// decides for each touch whether the child taps an item, drags it out of the
// list or scrolls. Locked items report touches through OnTriggerLock; the
// kind passed is the position (from 1) of the rule that locked the item.
// Item numbers count from 1; -1 is no item.
class ScrollView final : public engine::ui::ScrollRect {
public:
    enum class LockType { None = 0, OddNumber = 1, EvenNumber = 2, AfterNumber = 3, CustomerNumber = 4 };
    enum class StateType { None = 0, Click = 1, Drag = 2, Scroll = 3 };

    bool canDrag = false;
    bool canScroll = true;
    bool canClick = true;
    // "%" is replaced by the number; without one the number is appended.
    std::string texturesName;
    int startIndex = 0;
    int itemCount = 0;
    bool hasBackground = false;
    std::shared_ptr<engine::Sprite> defaultBackgrdound;
    engine::Vec2 offset;
    bool BackgroundDifferent = false;
    std::string BackgroundSpriteName;
    engine::Vec2 lockOffset;
    // 1: one row or column; more: a grid with this many rows (horizontal) or columns (vertical).
    int rankCount = 1;
    bool Loop = false;
    std::vector<LockBean> lockBeans;
    // Screen pixels a touch may move and still be a tap.
    int deltaPixel = 5;
    // Degrees from the cross axis beyond which a move drags the item out instead of scrolling.
    int dragAngle = 120;

    engine::Event<int, int> OnItemClicked;                     // item, the item tapped before
    engine::Event<int, engine::Vec3, int> OnItemBeginDrag;     // item, finger on the screen, the item before
    engine::Event<ScrollView*, int, int> OnTriggerLock;        // list, item, lock kind
    engine::Event<ScrollView*, int> OnViewReset;               // list, the item tapped before
    // A tap on an item that can only be dragged out: the item has hopped, and a listener shows
    // the drag to her.
    engine::Event<ScrollView*, int> OnItemTappedToDrag;        // list, item

    // Run-time state, read by panels and tests.
    std::vector<engine::Ref<ScrollItem>> itemList;
    // What the layout places, in display order; the loop wrap reorders it.
    std::vector<engine::Ref<engine::ui::RectTransform>> loopItems;
    engine::Ref<engine::ui::LayoutGroup> layout;
    float Length = 0;
    int loadCount = 0;
    ItemFactory factory;
    bool isInitDone = false;
    bool isDrag = false;
    bool isAutoScroll = false;
    float scrollSpeed = 0;
    StateType currentState = StateType::None;
    engine::Vec3 oldTouchPosition;
    int currentItem = -1;
    int lastItem = -1;

    ScrollView();
    ~ScrollView() override;

    // Builds the items; a list not yet live builds as soon as it is.
    void ManualInit();
    // Puts the far end in view and scrolls back to the start in `time` seconds; items ignore touches meanwhile.
    void ScrollFromEnd(float time);
    void SetItemEnabled(int index, bool isEnabled, bool withGrayChange);
    void SetAllItemsEnabled(bool isEnabled, bool withGrayChange);
    void SetScrollViewEnabled(bool isEnabled);
    // Opens one item: before the build by editing the rules, afterwards the item itself.
    void UnLock(int index);
    void UnlockAll();
    // The item with that number, or nullptr (logged).
    ScrollItem* GetItem(int index) const;
    void ResetView();

    // True once every item is measured and the content has its size.
    bool IsSized() const { return sized; }
    // The sprite name of item number n, by the pattern.
    std::string SpriteNameOf(int index) const;
    // The item number at a world point, by the hit test through the canvas scale; -1 for none.
    int ItemAt(engine::Vec3 world) const;

    // Loop steps: the last laid-out element to the front, or the first to the back,
    // with the content moved so that the list goes on from about where it was; false when it cannot wrap.
    bool WrapLastToFront();
    bool WrapFirstToBack();
    // Wraps when an end of a looping list shows; true when it did.
    bool ApplyLoopWrap();

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    bool IsHorizontal() const { return horizontal && !vertical; }
    bool SetUpLayout();
    void ApplyLocks(ScrollItem& item, int index) const;
    void Build();
    engine::Routine WaitAndBuild();
    engine::Routine Measure(int index);
    engine::Routine SizeContent();
    void StartMeasuring();
    void ClearContent();
    void ReleaseTouch();
    // True when the touched item is gone, or locked and its lock reported: nothing more to raise.
    bool ReportedAsLock();
    float DragAngleOf(engine::Vec2 screen) const;
    float HalfSpacing() const;
    float AxisSpacing() const;
    // Content position, content length and view length along the scroll axis.
    float ContentPosition() const;
    void SetContentPosition(float value);
    float ContentLength() const;
    float ViewLength() const;
    // Along the scroll axis, the sprite size of a laid-out element.
    float ElementLength(const engine::ui::RectTransform& element) const;

    bool layoutReady = false;
    bool initPending = false;
    bool building = false;  // items created; measuring or sizing still to finish
    bool sized = false;
    bool touchAnswered = false; // a tap or lock already reported for this touch
    bool pulledOut = false;     // a list of taps only: the finger pulled the item out, so letting go chooses it
    void Hop(int item);
    std::vector<bool> measured;
};

// One lock rule of a list.
struct LockBean {
    ScrollView::LockType lockType = ScrollView::LockType::None;
    std::shared_ptr<engine::Sprite> lockSprite;
    std::vector<int> lockNumbers;
    int lockIndex = 0;

    static void DescribeFields(engine::StructFields<LockBean>& f) {
        f.Field("lockType", &LockBean::lockType)
            .Field("lockSprite", &LockBean::lockSprite)
            .Field("lockNumbers", &LockBean::lockNumbers)
            .Field("lockIndex", &LockBean::lockIndex);
    }
};

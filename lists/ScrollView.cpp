/*
 * Builds a scrolling row, column or grid of items, measures them and sizes the content to fit.
 * ManualInit leads through Build to one Measure routine per item, and SizeContent waits until all
 * are counted. Touches then run through currentState: pointer down picks Click or Scroll, and
 * OnDrag may turn a Click into an item drag, a scroll or nothing. Item numbers count from 1 in the
 * public calls and events, while itemList is indexed from 0. Looping lists rotate loopItems, and
 * OnFrame carries the automatic scroll to the start.
 */
#include "lists/ScrollView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "base/ResourecesSearcher.h"
#include "lists/LoopViewHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

void ScrollView::OnCreated() { SetUpLayout(); }

void ScrollView::OnEnabled() {
    // ManualInit was called while the list was inactive, when it could only leave this flag; the
    // build starts now.
    if (initPending) {
        initPending = false;
        StartRoutine(WaitAndBuild());
    } else if (building) {
        // Hidden while it built: its routines stopped, so the unfinished ones start again.
        StartMeasuring();
    }
}

void ScrollView::OnDestroyed() {
    ClearContent();
    OnTriggerLock.Clear();
    OnItemClicked.Clear();
    OnItemBeginDrag.Clear();
}

bool ScrollView::SetUpLayout() {
    // Tested before layoutReady, so a list set to both axes is refused even after an earlier
    // success.
    if (horizontal && vertical) return false;
    // The layout is chosen once: a later change of rankCount, Loop or axis does not reach the
    // group already made.
    if (layoutReady) return true;
    if (!viewport.IsAlive()) {
        if (SceneObject* child = Object().Find("Viewport")) viewport = &ui::RectTransform::On(*child);
    }
    if (!content.IsAlive()) {
        if (ui::RectTransform* view = ViewRect()) {
            if (SceneObject* child = view->Object().Find("Content")) content = &ui::RectTransform::On(*child);
        }
    }
    if (ui::RectTransform* view = viewport.Get()) view->SetPivot({0.5f, 0.5f});
    ui::RectTransform* area = content.Get();
    if (area == nullptr) return false;
    const bool row = IsHorizontal();
    // The anchors and pivot fix the sign of every scroll position below. A row rests at 0 and goes
    // negative towards its last item; a column rests at 0 and goes positive. ApplyLoopWrap,
    // ScrollFromEnd and OnFrame depend on this.
    if (row) {
        area->SetAnchors({0, 0}, {0, 1});
        area->SetPivot({0, 0.5f});
    } else {
        area->SetAnchors({0, 1}, {1, 1});
        area->SetPivot({0.5f, 1});
    }
    SceneObject& box = area->Object();
    const ui::Alignment alignment = row ? ui::Alignment::MiddleLeft : ui::Alignment::UpperCenter;
    ui::LayoutGroup* group = nullptr;
    if (rankCount > 1) {
        auto* grid = box.GetComponent<ui::GridLayout>();
        if (grid == nullptr) grid = &box.AddComponent<ui::GridLayout>();
        grid->constraint = row ? ui::GridLayout::Constraint::FixedRowCount : ui::GridLayout::Constraint::FixedColumnCount;
        grid->constraintCount = rankCount;
        group = grid;
    } else if (row) {
        auto* line = box.GetComponent<ui::HorizontalLayout>();
        group = line != nullptr ? line : &box.AddComponent<ui::HorizontalLayout>();
    } else {
        auto* line = box.GetComponent<ui::VerticalLayout>();
        group = line != nullptr ? line : &box.AddComponent<ui::VerticalLayout>();
    }
    group->childAlignment = alignment;
    // The wrap steps count only item length and spacing, so padding would make the content jump by
    // the wrong amount.
    if (Loop) group->padding = {};
    layout = group;
    layoutReady = true;
    return true;
}

void ScrollView::ManualInit() {
    if (!SetUpLayout()) {
        Log::Warning("ScrollView \"" + Object().Name() + "\": " +
                     (horizontal && vertical ? "set to scroll both ways, so it builds nothing"
                                             : "has no content, so it builds nothing"));
        return;
    }
    if (Loop && GetComponent<LoopViewHelper>() == nullptr) Object().AddComponent<LoopViewHelper>();
    // Ends routines left from an earlier call, which would otherwise go on adding to loadCount and
    // Length for the new build.
    StopAllRoutines();
    if (!IsActiveAndEnabled()) {
        initPending = true;
        return;
    }
    StartRoutine(WaitAndBuild());
}

Routine ScrollView::WaitAndBuild() {
    // Build dereferences content without a test, so it must not run before the content is alive.
    co_await Until([this] { return content.IsAlive(); });
    Build();
}

namespace {

// "%" stands for the number; without one the number is appended.
std::string NameFromPattern(const std::string& pattern, int value) {
    // With value 12, "tile" gives "tile12" and "tile_%_s" gives "tile_12_s"; each % in the pattern
    // is replaced.
    const std::string number = std::to_string(value);
    if (pattern.find('%') == std::string::npos) return pattern + number;
    std::string name;
    for (char c : pattern) {
        if (c == '%') name += number;
        else name += c;
    }
    return name;
}

} // namespace

// The index counts from 1, so item 1 uses startIndex itself: with startIndex 5, item 3 uses number
// 7.
std::string ScrollView::SpriteNameOf(int index) const { return NameFromPattern(texturesName, startIndex + index - 1); }

void ScrollView::ApplyLocks(ScrollItem& item, int index) const {
    // The parity and number-list rules test n, counted from 1, while AfterNumber tests the index
    // from 0: lockIndex 3 leaves items 1 to 3 open and locks from item 4 on.
    const int n = index + 1;
    for (size_t k = 0; k < lockBeans.size(); ++k) {
        const LockBean& bean = lockBeans[k];
        bool locks = false;
        switch (bean.lockType) {
        case LockType::None: continue;
        case LockType::OddNumber: locks = n % 2 == 1; break;
        case LockType::EvenNumber: locks = n % 2 == 0; break;
        case LockType::AfterNumber: locks = index >= bean.lockIndex; break;
        case LockType::CustomerNumber:
            locks = std::find(bean.lockNumbers.begin(), bean.lockNumbers.end(), n) != bean.lockNumbers.end();
            break;
        }
        if (!locks) continue;
        // Every rule is tried, so the last one that locks decides the kind and the icon.
        item.isLocked = true;
        // The kind is the rule's place in lockBeans plus one, so the second rule gives 2, and 0
        // stays free for an item no rule locks.
        item.lockType = static_cast<int>(k) + 1;
        item.lockSprite = bean.lockSprite;
        item.lockOffset = lockOffset;
    }
}

void ScrollView::ClearContent() {
    ui::RectTransform* area = content.Get();
    if (area == nullptr) return;
    SceneObject& box = area->Object();
    // Goes from the last child to the first, so destroying one does not shift the indices still to
    // be visited.
    for (size_t i = box.ChildCount(); i-- > 0;) {
        SceneObject* child = box.Child(i);
        if (child != nullptr && !child->IsDestroyed()) DestroyNow(child);
    }
}

void ScrollView::Build() {
    // An empty count returns before ClearContent, so a list already built keeps its items.
    if (itemCount <= 0) return;
    ClearContent();
    itemList.clear();
    loopItems.clear();
    Length = 0;
    loadCount = 0;
    isInitDone = false;
    sized = false;
    // One flag per item, cleared together with loadCount and Length, since Measure updates all
    // three in step.
    measured.assign(static_cast<size_t>(itemCount), false);
    SceneObject& box = content->Object();
    for (int i = 0; i < itemCount; ++i) {
        const int n = i + 1;
        ScrollItem* item = factory.CreateItem(&box);
        if (item == nullptr) return;
        item->itemName = "Item_" + std::to_string(n);
        item->spritePath = SpriteNameOf(n);
        item->content = content;
        if (hasBackground) {
            if (BackgroundDifferent) {
                // startIndex + i is the same number SpriteNameOf(n) uses, so picture and
                // background of an item share it.
                const std::string name = NameFromPattern(BackgroundSpriteName, startIndex + i);
                item->defaultBackground = ResourecesSearcher::Instance().GetSprite(name);
            } else {
                item->defaultBackground = defaultBackgrdound;
            }
            item->ItemOffset = offset;
        }
        itemList.emplace_back(item);
        // The lock fields must be set before the item first runs, because ScrollItem::SetUp reads
        // isLocked once to decide whether to make the icon.
        ApplyLocks(*item, i);
    }
    // From now until SizeContent finishes, OnEnabled restarts the measuring if the list was hidden
    // in between.
    building = true;
    StartMeasuring();
}

void ScrollView::StartMeasuring() {
    for (size_t i = 0; i < measured.size(); ++i) {
        // Items already measured are skipped, so a restart does not add their length or count
        // twice.
        if (!measured[i]) StartRoutine(Measure(static_cast<int>(i)));
    }
    StartRoutine(SizeContent());
}

float ScrollView::AxisSpacing() const {
    const ui::LayoutGroup* group = layout.Get();
    if (const auto* grid = dynamic_cast<const ui::GridLayout*>(group)) return IsHorizontal() ? grid->spacing.x : grid->spacing.y;
    if (const auto* line = dynamic_cast<const ui::LineLayout*>(group)) return line->spacing;
    // Reached with no layout group or one of another kind; the list then counts no gaps.
    return 0;
}

float ScrollView::HalfSpacing() const { return AxisSpacing() / 2; }

namespace {

Vec2 SpriteSize(const SceneObject* object) {
    if (object == nullptr) return {};
    const auto* image = object->GetComponent<ui::Image>();
    return image != nullptr && image->sprite ? image->sprite->PixelSize() : Vec2{};
}

} // namespace

Routine ScrollView::Measure(int index) {
    // Kept as a Ref because the item may be destroyed during the waits; it is tested again after
    // each one.
    const Ref<ScrollItem> ref = itemList[static_cast<size_t>(index)];
    co_await Until([ref] { return ref.Get() == nullptr || ref->isInitDone; });
    if (!ref.IsAlive()) co_return;
    const int axis = IsHorizontal() ? 0 : 1;
    Vec2 size = SpriteSize(ref->Picture() != nullptr ? &ref->Picture()->Object() : nullptr);
    if (hasBackground) {
        co_await NextFrame();
        if (!ref.IsAlive()) co_return;
        const Vec2 back = SpriteSize(ref->Background());
        // The longer of picture and background along the scroll axis wins, and its whole size is
        // taken: in a row, a 100 by 100 picture on a 120 by 90 background measures 120 by 90.
        if (ui::Axis(back, axis) > ui::Axis(size, axis)) size = back;
    }
    // The flag, the count and the length change with no wait between them, so a routine stopped by
    // hiding has either done all of it or none.
    measured[static_cast<size_t>(index)] = true;
    ++loadCount;
    if (rankCount <= 1) {
        // Adds one gap per item, one more than lies between them: three items of 100 with spacing
        // 10 give 330, and SizeContent takes one gap off to reach 320.
        Length += AxisSpacing() + ui::Axis(size, axis);
    } else if (loadCount == 1) {
        // In a grid the first item to finish measuring sets the cell size for all; later ones only
        // add to loadCount.
        Length = ui::Axis(size, axis);
        if (auto* grid = dynamic_cast<ui::GridLayout*>(layout.Get())) grid->cellSize = size;
    }
    // Set as soon as one item is measured, not all of them. UnLock and UnlockAll use it to decide
    // whether to change the rules too; IsSized is tied to the whole list.
    isInitDone = true;
}

Routine ScrollView::SizeContent() {
    co_await Until([this] { return loadCount >= itemCount; });
    loadCount = 0;
    ui::RectTransform* area = content.Get();
    ui::LayoutGroup* group = layout.Get();
    if (area == nullptr || group == nullptr) co_return;
    const ui::Padding& margin = group->padding;
    const bool row = IsHorizontal();
    if (rankCount <= 1) {
        if (row) area->SetWidth(Length - AxisSpacing() + margin.left + margin.right);
        else area->SetHeight(Length - AxisSpacing() + margin.bottom + margin.top);
    } else if (auto* grid = dynamic_cast<ui::GridLayout*>(group)) {
        // Rounds up, so a part-filled line still gets room: 10 items with rankCount 3 make 3 full
        // lines and one more, 4 in all.
        const int lines = itemCount / rankCount + (itemCount % rankCount != 0 ? 1 : 0);
        const auto count = static_cast<float>(lines);
        if (row) {
            area->SetWidth(count * grid->cellSize.x + (count - 1) * grid->spacing.x + margin.left + margin.right);
        } else {
            area->SetHeight(count * grid->cellSize.y + count * grid->spacing.y + margin.bottom + margin.top);
        }
    }
    // loopItems starts in item order and is the list that wrapping rotates; itemList stays as it
    // is, so item numbers hold however far the list has looped. Until it is filled here, the wraps
    // refuse to run.
    loopItems.clear();
    for (const Ref<ScrollItem>& item : itemList) {
        if (ScrollItem* entry = item.Get()) loopItems.emplace_back(&ui::RectTransform::On(entry->LaidOut()));
    }
    sized = true;
    building = false;
}

ScrollItem* ScrollView::GetItem(int index) const {
    if (index < 1 || index > static_cast<int>(itemList.size())) {
        Log::Warning("ScrollView \"" + Object().Name() + "\": there is no item " + std::to_string(index));
        return nullptr;
    }
    // Can still be nullptr for a number in range, if that item has been destroyed.
    return itemList[static_cast<size_t>(index - 1)].Get();
}

void ScrollView::SetItemEnabled(int index, bool isEnabled, bool withGrayChange) {
    ScrollItem* item = GetItem(index);
    if (item == nullptr) return;
    // Read at pointer down: a touch that starts on a disabled item counts as a scroll, not a
    // click.
    item->controllEnabled = isEnabled;
    if (!withGrayChange) return;
    if (isEnabled) item->ToColor();
    else item->ToGray();
}

void ScrollView::SetAllItemsEnabled(bool isEnabled, bool withGrayChange) {
    for (size_t i = 0; i < itemList.size(); ++i) {
        if (itemList[i].IsAlive()) SetItemEnabled(static_cast<int>(i) + 1, isEnabled, withGrayChange);
    }
}

void ScrollView::SetScrollViewEnabled(bool isEnabled) { SetEnabled(isEnabled); }

void ScrollView::UnLock(int index) {
    // The larger of the two counts lets an item be opened before Build has made it.
    const int count = std::max(itemCount, static_cast<int>(itemList.size()));
    if (index < 1 || index > count) {
        Log::Warning("ScrollView \"" + Object().Name() + "\": there is no item " + std::to_string(index) + " to open");
        return;
    }
    // Build may still be to come, and ApplyLocks would read the number from the rule again, so it
    // is taken out of lockNumbers as well.
    if (!isInitDone) {
        for (LockBean& bean : lockBeans) {
            auto at = std::find(bean.lockNumbers.begin(), bean.lockNumbers.end(), index);
            if (at == bean.lockNumbers.end()) continue;
            bean.lockNumbers.erase(at);
            break;
        }
    }
    // Items made but not yet measured open too, so an opening is never lost to timing.
    if (index <= static_cast<int>(itemList.size())) {
        if (ScrollItem* item = itemList[static_cast<size_t>(index - 1)].Get()) item->Unlock();
    }
}

void ScrollView::UnlockAll() {
    if (!isInitDone) {
        // With its type set to None a rule is skipped by ApplyLocks, so items built after this
        // call start open.
        for (LockBean& bean : lockBeans) bean.lockType = LockType::None;
    }
    for (const Ref<ScrollItem>& item : itemList) {
        if (ScrollItem* entry = item.Get()) entry->Unlock();
    }
}

void ScrollView::ResetView() {
    // The handlers get the last chosen item before it is forgotten, so they can still take its
    // mark off.
    OnViewReset.Invoke(this, lastItem);
    lastItem = -1;
}

int ScrollView::ItemAt(Vec3 world) const {
    float scale = 1;
    const SceneObject* canvasObject = Engine::Current().FindObject("Canvas");
    if (canvasObject == nullptr) {
        if (const ui::Canvas* canvas = ui::Canvas::Of(Object())) canvasObject = &canvas->Object();
    }
    // Rect sizes are in canvas units and positions in world units; the canvas scale converts them.
    // At scale 0.5, a 100 by 60 item reaches 25 to each side and 15 up and down.
    if (canvasObject != nullptr) scale = canvasObject->LocalScale().x;
    for (size_t i = 0; i < itemList.size(); ++i) {
        const ScrollItem* item = itemList[i].Get();
        // An item not yet built is passed over, as its rect has not been given its picture's size.
        if (item == nullptr || !item->IsSetUp()) continue;
        const auto* rect = item->Object().GetComponent<ui::RectTransform>();
        if (rect == nullptr) continue;
        const Vec3 at = item->Object().Position();
        const Vec2 half = rect->Size() * (scale / 2);
        // The comparisons are strict, so a point exactly on an edge belongs to no item.
        if (world.x > at.x - half.x && world.x < at.x + half.x && world.y > at.y - half.y && world.y < at.y + half.y) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

namespace {

Vec3 ScreenToWorld(const SceneObject& from, Vec2 screen) {
    if (const Camera* camera = Camera::Main()) return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (const ui::Canvas* canvas = ui::Canvas::Of(from)) return canvas->ScreenToWorld(screen);
    return {screen.x, screen.y, 0};
}

} // namespace

float ScrollView::DragAngleOf(Vec2 screen) const {
    const Vec2 move = screen - Vec2{oldTouchPosition.x, oldTouchPosition.y};
    const float length = move.Length();
    // No movement has no direction; 90 stands for moving along the list. The negated test catches
    // NaN as well.
    if (!(length > 0)) return 90;
    // The angle is measured from the axis across the list. In a row, straight up is 0, sideways is
    // 90 and straight down is 180. A move of (30, 40) gives 40 / 50 = 0.8, about 37 degrees; with
    // dragAngle 120, anything below 60 or above 120 counts as pulled out.
    const float along = IsHorizontal() ? move.y : move.x;
    return std::acos(std::clamp(along / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

void ScrollView::OnPointerDown(ui::PointerEventData& data) {
    oldTouchPosition = {data.position.x, data.position.y, 0};
    // Both flags belong to one touch and must be cleared here, or the next touch would be taken as
    // already answered or pulled out.
    touchAnswered = false;
    pulledOut = false;
    currentItem = ItemAt(ScreenToWorld(Object(), data.position));
    const ScrollItem* hit = currentItem > 0 ? itemList[static_cast<size_t>(currentItem - 1)].Get() : nullptr;
    // Only an enabled item starts in Click; empty space and disabled items go straight to Scroll.
    currentState = hit == nullptr || !hit->controllEnabled ? StateType::Scroll : StateType::Click;
    ScrollRect::OnPointerDown(data);
}

bool ScrollView::ReportedAsLock() {
    // True tells the caller to stop. It covers a missing item as well as a locked one, but only a
    // locked one raises OnTriggerLock.
    if (currentItem < 1 || currentItem > static_cast<int>(itemList.size())) return true;
    const ScrollItem* item = itemList[static_cast<size_t>(currentItem - 1)].Get();
    if (item == nullptr) return true;
    if (!item->isLocked) return false;
    OnTriggerLock.Invoke(this, currentItem, item->lockType);
    return true;
}

// The pointer up and the end of a drag both end a touch in Click; the item hears of it once.
void ScrollView::ReleaseTouch() {
    if (currentState != StateType::Click || currentItem == -1 || touchAnswered) return;
    if (!canClick) {
        // A tap on what must be dragged is answered all the same: the item hops towards her.
        if (!canDrag) return;
        touchAnswered = true;
        if (ReportedAsLock()) return;
        Hop(currentItem);
        OnItemTappedToDrag.Invoke(this, currentItem);
        return;
    }
    // Set before the events go out, so when both pointer up and drag end arrive, the second one
    // returns early.
    touchAnswered = true;
    if (ReportedAsLock()) return;
    // lastItem changes only after the event, so handlers get the new and the previous item
    // together. A locked item returned above and never becomes lastItem.
    OnItemClicked.Invoke(currentItem, lastItem);
    lastItem = currentItem;
}

void ScrollView::Hop(int item) {
    ScrollItem* tapped = GetItem(item);
    if (tapped == nullptr) return;
    // A bounce in place: the list lays its items out every frame, so it is their scale that moves.
    engine::SceneObject& shown = tapped->LaidOut();
    // Back to normal size first, so a second tap in the middle of a hop starts from 1 and not from
    // an enlarged scale.
    shown.SetLocalScale({1, 1, 1});
    // Two yoyo loops make one trip up to 1.25 and one back to 1, 0.12 seconds each.
    Tweens::Scale(shown, 1.25f, 0.12).SetLoops(2, LoopType::Yoyo);
}

void ScrollView::OnPointerUp(ui::PointerEventData& data) {
    ReleaseTouch();
    ScrollRect::OnPointerUp(data);
}

void ScrollView::OnBeginDrag(ui::PointerEventData& data) {
    // A touch in Click is held back from the base here; OnDrag decides later whether it becomes a
    // scroll.
    if (currentState != StateType::Scroll || !canScroll) return;
    isDrag = true;
    ScrollRect::OnBeginDrag(data);
}

void ScrollView::OnDrag(ui::PointerEventData& data) {
    if (currentState == StateType::Click) {
        const Vec2 old{oldTouchPosition.x, oldTouchPosition.y};
        // Movement up to deltaPixel still counts as a tap, so a slightly unsteady finger neither
        // scrolls nor drags.
        if ((data.position - old).Length() <= static_cast<float>(deltaPixel)) return;
        if (pulledOut) return;
        const float angle = DragAngleOf(data.position);
        const bool out = angle > static_cast<float>(dragAngle) || angle < 180.0f - static_cast<float>(dragAngle);
        if (!canDrag && canClick && out) {
            // Pulled out of a list of taps, towards her: the item is chosen when the finger lets go.
            pulledOut = true;
            return;
        }
        // A list that can drag but not scroll takes any direction as an item drag; one that can do
        // both needs the pull to leave the list's axis.
        if (canDrag && (!canScroll || out)) {
            currentState = StateType::Drag;
            // Marked before the lock report, so a locked item is reported once. The state stays
            // Drag in that case, and the rest of the movement does nothing.
            touchAnswered = true;
            if (ReportedAsLock()) return;
            OnItemBeginDrag.Invoke(currentItem, Vec3{data.position.x, data.position.y, 0}, lastItem);
            lastItem = currentItem;
        } else if (!canDrag && !canScroll) {
            // Neither dragging nor scrolling is allowed, so the rest of this touch is ignored and
            // letting go clicks nothing.
            currentState = StateType::None;
        } else {
            // The base drag begins at the current point, not where the finger went down, so the
            // content does not leap by the distance already moved.
            isDrag = true;
            currentState = StateType::Scroll;
            ScrollRect::OnBeginDrag(data);
        }
        return;
    }
    if (currentState != StateType::Scroll || !canScroll) return;
    ScrollRect::OnDrag(data);
    // The content jumped under the finger, so the drag goes on from here.
    if (Loop && ApplyLoopWrap()) ScrollRect::OnBeginDrag(data);
}

void ScrollView::OnEndDrag(ui::PointerEventData& data) {
    // Still in Click means the finger stayed within deltaPixel or pulled out of a tap-only list;
    // either way the item is answered on release.
    if (currentState == StateType::Click) {
        ReleaseTouch();
        return;
    }
    // Also when an auto scroll switched scrolling off mid-drag, so the base never stays dragging.
    if (currentState == StateType::Scroll && (canScroll || IsDragging())) {
        isDrag = false;
        ScrollRect::OnEndDrag(data);
    }
}

float ScrollView::ContentPosition() const {
    const ui::RectTransform* area = content.Get();
    if (area == nullptr) return 0;
    return IsHorizontal() ? area->GetAnchoredPosition().x : area->GetAnchoredPosition().y;
}

void ScrollView::SetContentPosition(float value) {
    ui::RectTransform* area = content.Get();
    if (area == nullptr) return;
    Vec2 position = area->GetAnchoredPosition();
    if (IsHorizontal()) position.x = value;
    else position.y = value;
    area->SetAnchoredPosition(position);
}

float ScrollView::ContentLength() const {
    const ui::RectTransform* area = content.Get();
    if (area == nullptr) return 0;
    return IsHorizontal() ? area->Size().x : area->Size().y;
}

float ScrollView::ViewLength() const {
    const ui::RectTransform* view = ViewRect();
    if (view == nullptr) return 0;
    return IsHorizontal() ? view->Size().x : view->Size().y;
}

float ScrollView::ElementLength(const ui::RectTransform& element) const {
    // The sprite's pixel size is preferred, as in Measure; the rect's size serves only when there
    // is no sprite or its size is zero.
    Vec2 size = SpriteSize(&element.Object());
    if (size == Vec2{}) size = element.Size();
    return IsHorizontal() ? size.x : size.y;
}

// A list that fits in its view never wraps: both of its ends always show.
bool ScrollView::WrapLastToFront() {
    if (loopItems.size() < 2 || ContentLength() <= ViewLength()) return false;
    const Ref<ui::RectTransform> last = loopItems.back();
    ui::RectTransform* rect = last.Get();
    if (rect == nullptr) return false;
    loopItems.pop_back();
    // The order in loopItems and the sibling order must change together: the layout follows the
    // siblings, and the next wrap picks its item from loopItems.
    loopItems.insert(loopItems.begin(), last);
    rect->Object().SetAsFirstSibling();
    // With an item of 100 and spacing 10 the step is 105: a row moves to -105 and a column to 105,
    // which puts the moved item just outside the view, before its start.
    const float step = HalfSpacing() + ElementLength(*rect);
    SetContentPosition(IsHorizontal() ? -step : step);
    return true;
}

bool ScrollView::WrapFirstToBack() {
    if (loopItems.size() < 2 || ContentLength() <= ViewLength()) return false;
    const Ref<ui::RectTransform> first = loopItems.front();
    ui::RectTransform* rect = first.Get();
    if (rect == nullptr) return false;
    loopItems.erase(loopItems.begin());
    loopItems.push_back(first);
    rect->Object().SetAsLastSibling();
    const float step = HalfSpacing() + ElementLength(*rect);
    const float c = ContentLength(), v = ViewLength();
    // Stops one step short of the far end. With content 1000, view 400 and step 105, a row goes to
    // -495 where its end is -600, and a column to 495 where its end is 600.
    SetContentPosition(IsHorizontal() ? step + v - c : c - v - step);
    return true;
}

bool ScrollView::ApplyLoopWrap() {
    const float p = ContentPosition();
    // The farthest scroll distance: content 1000 in a view of 400 gives 600, so a row moves
    // between -600 and 0 and a column between 0 and 600. Reaching either limit wraps one item.
    const float end = ContentLength() - ViewLength();
    if (IsHorizontal()) {
        if (p >= 0) return WrapLastToFront();
        if (p <= -end) return WrapFirstToBack();
        return false;
    }
    if (p <= 0) return WrapLastToFront();
    if (p >= end) return WrapFirstToBack();
    return false;
}

void ScrollView::ScrollFromEnd(float time) {
    if (!canScroll) return;
    // Leftover speed from an earlier scroll would otherwise work against the positions set here
    // and in OnFrame.
    StopMovement();
    const float hidden = ContentLength() - ViewLength();
    // No time to show it in: the list simply rests at its start.
    if (!(time > 0)) {
        SetContentPosition(0);
        return;
    }
    SetContentPosition(IsHorizontal() ? -hidden : hidden);
    // Speed in content units per second: 600 hidden units over 2 seconds give 300. If the content
    // is shorter than the view, hidden is negative and OnFrame finishes at once, at 0.
    scrollSpeed = hidden / time;
    isAutoScroll = true;
    // With scrolling off and the items disabled, a new touch starts in Scroll and is then refused,
    // so the finger cannot disturb the run. The second false leaves the items' colours alone.
    canScroll = false;
    SetAllItemsEnabled(false, false);
}

void ScrollView::OnFrame() {
    if (!isAutoScroll) return;
    const auto step = static_cast<float>(Time::DeltaTime()) * scrollSpeed;
    float p = ContentPosition();
    bool done = false;
    if (IsHorizontal()) {
        // A row climbs from a negative position to 0 and a column falls from a positive one to 0,
        // hence the opposite signs and tests.
        p += step;
        done = p >= 0;
    } else {
        p -= step;
        done = p <= 0;
    }
    if (!done) {
        SetContentPosition(p);
        return;
    }
    // Sets exactly 0, dropping any overshoot: a row at -3 with a step of 5 would otherwise land on
    // 2.
    SetContentPosition(0);
    SetAllItemsEnabled(true, false);
    isAutoScroll = false;
    canScroll = true;
}

/*
 * Measures and places the children of lines and grids, and fits a rectangle to its content.
 * Arrange and PreferredSize both begin with Children, and placing goes through SetRectInParent in
 * the group's own local units, where y points up and rows are therefore counted down from a top
 * edge. A line reads its children's present sizes, so nested content has to be sized before the
 * line around it; a grid overwrites sizes with its cell.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

const std::vector<RectTransform*>& LayoutGroup::Children() const {
    // The list is shared by all calls on this group, so a returned reference shows new contents
    // after the next call. Don't call this again while looping over the result.
    children.clear();
    const SceneObject& self = Object();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject* child = self.Child(i);
        // Only the child's own switch is asked, so a group under an inactive parent still measures
        // its children.
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

UiRect LayoutGroup::Inner() const {
    // Local coordinates have the pivot as origin: a width of 100 with pivot 0.5 starts at -50, and
    // a left padding of 10 moves that to -40. Padding larger than the rectangle gives a negative
    // size.
    const UiRect r = RectTransform::On(Object()).Rect();
    return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
            r.height - padding.bottom - padding.top};
}

void LineLayout::Arrange() {
    const auto& items = Children();
    if (items.empty()) return;
    const int along = row ? 0 : 1, across = 1 - along;
    const UiRect inner = Inner();
    const Vec2 start = inner.Min(), room = inner.Size();
    const Vec2 align = AlignmentFractions(childAlignment);
    // Items of 20 and 30 with spacing 10 make a total of 60. In a room of 100 that leaves 40, and
    // a fraction of 0.5 starts a row 20 from the left. A column adds the total, because it starts
    // from its top edge.
    float total = spacing * static_cast<float>(items.size() - 1);
    for (const RectTransform* item : items) total += Axis(item->Size(), along);
    // The edge the line starts from: the left of a row, the top of a column.
    float edge = Axis(start, along) + (Axis(room, along) - total) * Axis(align, along) + (row ? 0 : total);
    for (RectTransform* item : items) {
        const Vec2 size = item->Size();
        Vec2 min;
        // In a column the edge is the item's top, so its lower side lies one item height below.
        Axis(min, along) = row ? edge : edge - Axis(size, along);
        Axis(min, across) = Axis(start, across) + (Axis(room, across) - Axis(size, across)) * Axis(align, across);
        item->SetRectInParent({min.x, min.y, size.x, size.y});
        edge += (row ? 1.0f : -1.0f) * (Axis(size, along) + spacing);
    }
}

Vec2 LineLayout::PreferredSize() const {
    const auto& items = Children();
    const int along = row ? 0 : 1, across = 1 - along;
    Vec2 size;
    // Guarded because size() - 1 is unsigned and would wrap round for an empty list.
    if (!items.empty()) Axis(size, along) = spacing * static_cast<float>(items.size() - 1);
    for (const RectTransform* item : items) {
        Axis(size, along) += Axis(item->Size(), along);
        Axis(size, across) = std::max(Axis(size, across), Axis(item->Size(), across));
    }
    return size + Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

int GridLayout::ColumnCount(int childCount) const {
    if (childCount <= 0) return 0;
    const int count = std::max(1, constraintCount);
    // The start axis decides which count is chosen and which follows from it. ColumnCount and
    // RowCount call each other only on opposite axes, so the calls cannot go round in circles.
    if (startAxis == Axis::Horizontal) {
        int columns = count;
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        if (constraint == Constraint::FixedRowCount) columns = (childCount + count - 1) / count;
        else if (constraint == Constraint::Flexible) {
            const float step = cellSize.x + spacing.x;
            // One extra spacing makes every column a whole step: width 320, cells of 100 and
            // spacing 10 give 330 / 110 = 3. The 0.001 keeps a rounding error from losing the last
            // column.
            columns = step > 0 ? static_cast<int>((Inner().width + spacing.x + 0.001f) / step) : 1;
        }
        // Never more columns than children, so alignment works on the cells in use, and at least
        // 1, since RowCount divides by it.
        return std::clamp(columns, 1, childCount);
    }
    const int rows = RowCount(childCount);
    return (childCount + rows - 1) / rows;
}

int GridLayout::RowCount(int childCount) const {
    if (childCount <= 0) return 0;
    if (startAxis == Axis::Horizontal) {
        const int columns = ColumnCount(childCount);
        return (childCount + columns - 1) / columns;
    }
    const int count = std::max(1, constraintCount);
    int rows = count;
    if (constraint == Constraint::FixedColumnCount) rows = (childCount + count - 1) / count;
    else if (constraint == Constraint::Flexible) {
        // Flexible goes by the width here as well: 7 children where 3 columns fit give 3 rows.
        const float step = cellSize.x + spacing.x;
        const int columns = step > 0 ? std::max(1, static_cast<int>((Inner().width + spacing.x + 0.001f) / step)) : 1;
        rows = (childCount + columns - 1) / columns;
    }
    return std::clamp(rows, 1, childCount);
}

void GridLayout::Arrange() {
    const auto& items = Children();
    const int n = static_cast<int>(items.size());
    if (n == 0) return;
    const int columns = ColumnCount(n);
    const int rows = RowCount(n);
    const UiRect inner = Inner();
    const Vec2 align = AlignmentFractions(childAlignment);
    const float width = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float height = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const float left = inner.x + (inner.width - width) * align.x;
    // A vertical fraction of 1 puts the block's top at the top of the inner area; 0 rests its
    // bottom on the lower edge.
    const float top = inner.y + height + (inner.height - height) * align.y;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // Child 3 lands in column 0, row 1 when filling rows of 3 columns, and in column 1, row 1
        // when filling columns of 2 rows.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        const float x = left + static_cast<float>(column) * (cellSize.x + spacing.x);
        // Row 0 is the top one, and the cell height comes off because a rectangle is given by its
        // lower edge.
        const float y = top - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y;
        items[static_cast<size_t>(i)]->SetRectInParent({x, y, cellSize.x, cellSize.y});
    }
}

// With a flexible constraint the counts depend on the present width, so the preferred size does
// too. An empty grid prefers just its padding.
Vec2 GridLayout::PreferredSize() const {
    const int n = static_cast<int>(Children().size());
    const int columns = ColumnCount(n);
    const int rows = RowCount(n);
    Vec2 size{padding.left + padding.right, padding.top + padding.bottom};
    if (columns > 0) size.x += static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    if (rows > 0) size.y += static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    return size;
}

void ContentSizeFitter::Apply() {
    if (horizontalFit == Fit::Unconstrained && verticalFit == Fit::Unconstrained) return;
    Vec2 preferred;
    const auto* layout = GetComponent<LayoutGroup>();
    if (layout != nullptr && layout->IsActiveAndEnabled()) {
        preferred = layout->PreferredSize();
    } else if (auto* text = GetComponent<Text>()) {
        preferred = text->PreferredSize();
    } else if (const auto* image = GetComponent<Image>(); image != nullptr && image->sprite) {
        preferred = image->sprite->PixelSize();
    } else {
        return;
    }
    RectTransform& rect = RectTransform::On(Object());
    const Vec2 current = rect.Size();
    const Vec2 size{horizontalFit == Fit::PreferredSize ? preferred.x : current.x,
                    verticalFit == Fit::PreferredSize ? preferred.y : current.y};
    // An unchanged size is not written, which saves applying the rectangle again.
    if (size != current) rect.SetSize(size);
}

} // namespace engine::ui

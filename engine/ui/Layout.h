#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

#include <vector>

namespace engine::ui {

// Places the active children of its object that have rectangles, inside its
// own rectangle less the padding. The canvas arranges every layout each
// frame, before hit tests and before drawing.
class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // Places the children now.
    virtual void Arrange() = 0;
    // The size that holds the children and the padding, in canvas units.
    virtual Vec2 PreferredSize() const = 0;

protected:
    // The active children with rectangles, in order (reused storage).
    const std::vector<RectTransform*>& Children() const;
    UiRect Inner() const;

private:
    mutable std::vector<RectTransform*> children;
};

// Children in one line, keeping their sizes: a row runs left to right, a column top to bottom.
class LineLayout : public LayoutGroup {
public:
    float spacing = 0;
    void Arrange() override;
    Vec2 PreferredSize() const override;

protected:
    explicit LineLayout(bool isRow) : row(isRow) {}

private:
    bool row;
};

class HorizontalLayout final : public LineLayout {
public:
    HorizontalLayout() : LineLayout(true) {}
};

class VerticalLayout final : public LineLayout {
public:
    VerticalLayout() : LineLayout(false) {}
};

// Cells of one size in rows and columns; children are sized to the cell.
class GridLayout final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    // Flexible fits as many columns as the width holds.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Where the first child goes, and whether children fill rows (horizontal) or columns first.
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;

    void Arrange() override;
    Vec2 PreferredSize() const override;
    // Columns and rows in use for this many children.
    int ColumnCount(int childCount) const;
    int RowCount(int childCount) const;
};

// Sizes its object's rectangle to what its layout (or else its text, or its
// image's sprite) prefers, axis by axis; lists use it to fit their content.
class ContentSizeFitter final : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };

    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    // Sizes the rectangle now.
    void Apply();
};

} // namespace engine::ui

/*
 * Builds a parent with sized children, adds a layout component and compares where the children end
 * up with positions worked out by hand. Rows, columns and grids are laid out by a direct
 * canvas.UpdateLayout(), while the fitter test runs whole frames with Step(). Positions are the
 * children's lower-left corners measured in the parent with y going up, so the first item of a
 * column has the largest y. The parent is destroyed after each case, which takes its children and
 * layout with it.
 */
#include "UiFixture.h"

#include "engine/ui/Layout.h"

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {


class LayoutTest : public salon_test::UiTest {
protected:
    SceneObject& MakeParent(Vec2 size) { return Box(canvasObject, "parent", {0, 0}, size); }

    // The children are all created at the same spot, so any spacing found later comes from the
    // layout.
    static std::vector<SceneObject*> AddChildren(SceneObject& parent, const std::vector<Vec2>& sizes) {
        std::vector<SceneObject*> out;
        for (size_t i = 0; i < sizes.size(); ++i) out.push_back(&Box(parent, "item" + std::to_string(i), {0, 0}, sizes[i]));
        return out;
    }

    static void ExpectPlaced(const std::vector<SceneObject*>& items, SceneObject& parent,
                             const std::vector<Vec2>& expected, const char* name) {
        // Guards the indexing into the expected list. As an ASSERT it leaves just this helper, and
        // the calling test goes on.
        ASSERT_EQ(items.size(), expected.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const Vec2 at = LowerLeftIn(*items[i], parent);
            EXPECT_NEAR(at.x, expected[i].x, 1e-3) << name << " item " << i;
            EXPECT_NEAR(at.y, expected[i].y, 1e-3) << name << " item " << i;
        }
    }
};

struct LineCase {
    const char* name;
    bool row; // a row, else a column
    Alignment alignment;
    std::vector<Vec2> expected; // lower-left corners in the parent
};

TEST_F(LayoutTest, RowsAndColumnsPlaceChildrenInOrder) {
    // In the upper-left row x runs 10, 10 + 50 + 10 = 70, 70 + 60 + 10 = 140, and y is the top
    // inside the padding, 95, less the item's height: 75, 55, 65. Centred, the 200 wide line has
    // 180 of the inner 380 to spare, so it starts at 10 + 90 = 100.
    const LineCase cases[] = {
        {"row, upper-left", true, Alignment::UpperLeft, {{10, 75}, {70, 55}, {140, 65}}},
        {"row, middle-centre", true, Alignment::MiddleCenter, {{100, 40}, {160, 30}, {230, 35}}},
        {"row, lower-right", true, Alignment::LowerRight, {{190, 5}, {250, 5}, {320, 5}}},
        {"column, upper-left", false, Alignment::UpperLeft, {{10, 275}, {10, 225}, {10, 185}}},
        {"column, middle-centre", false, Alignment::MiddleCenter, {{75, 185}, {70, 135}, {65, 95}}},
        {"column, lower-right", false, Alignment::LowerRight, {{140, 95}, {130, 45}, {120, 5}}},
    };
    for (const LineCase& c : cases) {
        auto& parent = MakeParent(c.row ? Vec2{400, 100} : Vec2{200, 300});
        auto items = AddChildren(parent, {{50, 20}, {60, 40}, {70, 30}});
        LayoutGroup* line = nullptr;
        if (c.row) {
            auto& row = parent.AddComponent<HorizontalLayout>();
            row.spacing = 10;
            line = &row;
        } else {
            auto& column = parent.AddComponent<VerticalLayout>();
            column.spacing = 10;
            line = &column;
        }
        line->padding = {10, 10, 5, 5};
        line->childAlignment = c.alignment;
        canvas.UpdateLayout();
        ExpectPlaced(items, parent, c.expected, c.name);
        // Along the line this adds the paddings, the item sizes and two gaps of 10; across it, the
        // paddings and the largest item. The parent's size plays no part.
        const Vec2 preferred = c.row ? Vec2{10 + 180 + 20 + 10, 5 + 40 + 5} : Vec2{10 + 70 + 10, 5 + 90 + 20 + 5};
        EXPECT_EQ(line->PreferredSize(), preferred) << c.name;
        DestroyNow(&parent);
    }
}

struct GridCase {
    const char* name;
    GridLayout::Constraint constraint;
    int count;
    GridLayout::Axis axis;
    GridLayout::Corner corner;
    Alignment alignment;
    std::vector<Vec2> expected;
};

TEST_F(LayoutTest, GridPlacesCellsByColumnsOrRows) {
    using C = GridLayout::Constraint;
    using A = GridLayout::Axis;
    using K = GridLayout::Corner;
    // Cells are 50 by 40 with gaps of 10 and 5, so columns are 60 apart and rows 45; the top row
    // lies at 300 - 5 - 40 = 255. Two rows are 85 high, which centred on 150 gives 152.5 and
    // 107.5. A start corner at the lower right changes the filling order alone: the block of cells
    // stays at the upper left, and the fifth item ends at its upper right.
    const GridCase cases[] = {
        {"two columns", C::FixedColumnCount, 2, A::Horizontal, K::UpperLeft, Alignment::UpperLeft,
         {{10, 255}, {70, 255}, {10, 210}, {70, 210}, {10, 165}}},
        {"two rows, rows first", C::FixedRowCount, 2, A::Horizontal, K::UpperLeft, Alignment::UpperLeft,
         {{10, 255}, {70, 255}, {130, 255}, {10, 210}, {70, 210}}},
        {"two rows, columns first, middle-left", C::FixedRowCount, 2, A::Vertical, K::UpperLeft, Alignment::MiddleLeft,
         {{10, 152.5f}, {10, 107.5f}, {70, 152.5f}, {70, 107.5f}, {130, 152.5f}}},
        {"three columns, upper-centre", C::FixedColumnCount, 3, A::Horizontal, K::UpperLeft, Alignment::UpperCenter,
         {{115, 255}, {175, 255}, {235, 255}, {115, 210}, {175, 210}}},
        {"two columns from the lower right", C::FixedColumnCount, 2, A::Horizontal, K::LowerRight,
         Alignment::UpperLeft, {{70, 165}, {10, 165}, {70, 210}, {10, 210}, {70, 255}}},
    };
    for (const GridCase& c : cases) {
        auto& parent = MakeParent({400, 300});
        auto items = AddChildren(parent, std::vector<Vec2>(5, Vec2{10, 10}));
        auto& grid = parent.AddComponent<GridLayout>();
        grid.padding = {10, 10, 5, 5};
        grid.cellSize = {50, 40};
        grid.spacing = {10, 5};
        grid.constraint = c.constraint;
        grid.constraintCount = c.count;
        grid.startAxis = c.axis;
        grid.startCorner = c.corner;
        grid.childAlignment = c.alignment;
        canvas.UpdateLayout();
        ExpectPlaced(items, parent, c.expected, c.name);
        EXPECT_EQ(RectTransform::On(*items[0]).Size(), (Vec2{50, 40})) << "cells size their children";
        DestroyNow(&parent);
    }
}

TEST_F(LayoutTest, FitterSizesContentToItsLayoutAndSkipsInactiveChildren) {
    auto& content = MakeParent({10, 10});
    auto& rect = RectTransform::On(content);
    rect.SetAnchors({0, 1}, {1, 1}); // a vertical list's content: full width, height fitted
    rect.SetPivot({0.5f, 1});
    // With anchors at both sides the size delta is added to the parent's width, so zero means the
    // full 1280.
    rect.SetSizeDelta({0, 0});
    auto items = AddChildren(content, std::vector<Vec2>(7, Vec2{10, 10}));
    // Leaves six active items. Two rows of four would hold seven as well, so it is the later count
    // of nine that shows the inactive one was skipped or counted without harm to the height.
    items[6]->SetActive(false);
    auto& grid = content.AddComponent<GridLayout>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 20};
    grid.constraint = GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.padding = {0, 0, 15, 25};
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    // Just the height is fitted; the width keeps following the anchors.
    fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    Step();
    EXPECT_EQ(rect.Size(), (Vec2{1280, 15 + 80 * 2 + 20 + 25})) << "two rows of six active items; the width stays";
    // With the pivot at the top edge, a change of height moves the bottom edge alone.
    EXPECT_EQ(rect.GetWorldCorners()[1].y, 720) << "the top stays at the pivot";

    items[6]->SetActive(true);
    for (int i = 0; i < 2; ++i) Box(content, "more", {0, 0}, {1, 1});
    Step();
    // Seven items and two more make nine, which in four columns need three rows: 15 + 240 + 40 +
    // 25 = 320.
    EXPECT_EQ(rect.Size().y, 15 + 80 * 3 + 20 * 2 + 25) << "nine items need a third row";
}

} // namespace

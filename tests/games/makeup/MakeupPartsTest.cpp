// Every object the makeup table reaches is found once, when the scene is
// composed: the shipped templates lack none, and a template without one of the
// steps' objects names it, so the scene gives way instead of offering a tool
// that does nothing.
#include "MakeupFixture.h"

using namespace engine;

namespace {

using salon_test::MakeupTest;
using salon_test::PartCase;

TEST_F(MakeupTest, TheShippedTableHasEveryPartOfItsStepsAndCategories) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Game()->Parts().Missing(), std::vector<std::string>{});
    EXPECT_EQ(Panel()->Parts().Missing(), std::vector<std::string>{});
    for (const MakeupGame::Step& step : MakeupGame::kSteps) {
        EXPECT_NE(Game()->ToolNamed(step.tool), nullptr) << step.tool;
        EXPECT_NE(Game()->AreaOf(step.tool), nullptr) << step.tool;
    }
    for (const MakeupUI::Category& category : MakeupUI::kCategories)
        EXPECT_NE(Panel()->ListOf(category.name), nullptr) << category.name;
}

class MakeupPartTest : public MakeupTest, public testing::WithParamInterface<PartCase> {};

TEST_P(MakeupPartTest, ATemplateWithoutIsNamedWhenTheTableIsComposed) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const std::string root = GetParam().root;
    EXPECT_EQ(MissingWithout(root, GetParam().path), std::vector<std::string>{root + "/" + GetParam().path});
}

INSTANTIATE_TEST_SUITE_P(Parts, MakeupPartTest,
                         testing::Values(PartCase{"Game", "allfun/eyeliner"}, PartCase{"Game", "alldraw/mouth/1/draw"},
                                         PartCase{"Game", "alldraw/blusher/2/canvas"}, PartCase{"Game", "BlinUI"},
                                         PartCase{"UI", "allscroll/eyelash"}, PartCase{"UI", "allfun/Content/lipstick"},
                                         PartCase{"UI", "allfun/Content/funpointerdown/jembrush"},
                                         PartCase{"UI", "steps/3"}));

} // namespace

// Every object the dressing room reaches is found once, when the scene is
// composed: the shipped templates lack none, and a template without one of the
// categories' objects names it, so the scene gives way.
#include "DressupFixture.h"

using namespace engine;

namespace {

using salon_test::DressupTest;
using salon_test::PartCase;

TEST_F(DressupTest, TheShippedRoomHasEveryPartOfItsCategories) {
    OpenDressup();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Game()->Parts().Missing(), std::vector<std::string>{});
    EXPECT_EQ(Panel()->Parts().Missing(), std::vector<std::string>{});
}

class DressupPartTest : public DressupTest, public testing::WithParamInterface<PartCase> {};

TEST_P(DressupPartTest, ATemplateWithoutIsNamedWhenTheRoomIsComposed) {
    OpenDressup();
    ASSERT_FALSE(HasFatalFailure());
    const std::string root = GetParam().root;
    EXPECT_EQ(MissingWithout(root, GetParam().path), std::vector<std::string>{root + "/" + GetParam().path});
}

INSTANTIATE_TEST_SUITE_P(Parts, DressupPartTest,
                         testing::Values(PartCase{"Game", "BG/bg"}, PartCase{"Game", "model/body/righthand/dresshand"},
                                         PartCase{"UI", "allscroll/crown"}, PartCase{"UI", "choose/wing"},
                                         PartCase{"UI", "BgBtn"}));

} // namespace

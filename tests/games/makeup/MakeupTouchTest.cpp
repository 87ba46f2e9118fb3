/*
 * Runs the fixture's shared pull check on the makeup table's lists, one test for each PullCase,
 * with the scene opened afresh each time.
 */
#include "MakeupFixture.h"

namespace {

using namespace salon_test;

class MakeupPullTest : public MakeupTest, public testing::WithParamInterface<PullCase> {};

TEST_P(MakeupPullTest, APullTowardsHerAt45Or30DegreesTakesTheItemOut) {
    Open();
    PullsTakeItOut(GetParam().upTo, GetParam().list, GetParam().item);
}

// The target and the list are looked up separately: the lips use the short "lipstick#2" as target
// but the full path "allfun/Content/lipstick" as list.
INSTANTIATE_TEST_SUITE_P(Lists, MakeupPullTest, testing::Values(
    PullCase{"allscroll/eye#3", "allscroll/eye", 3},
    PullCase{"allscroll/eyebrow#3", "allscroll/eyebrow", 3},
    PullCase{"allscroll/eyeliner#3", "allscroll/eyeliner", 3},
    PullCase{"allscroll/eyelash#3", "allscroll/eyelash", 3},
    PullCase{"allscroll/eyeshadow#2", "allscroll/eyeshadow", 2},
    PullCase{"allscroll/blusher#2", "allscroll/blusher", 2},
    PullCase{"allscroll/jembrush#3", "allscroll/jembrush", 3},
    PullCase{"lipstick#2", "allfun/Content/lipstick", 2},
    PullCase{"blinglip#2", "allfun/Content/blinglip", 2},
    PullCase{"allscroll/earrings#2", "allscroll/earrings", 2},
    PullCase{"allscroll/necklace#3", "allscroll/necklace", 3}));

} // namespace

/*
 * Hands each case's target, list and item number to the fixture's shared pull check, once for each
 * of four salon lists; a further list needs only another PullCase.
 */
#include "HairFixture.h"

namespace {

using namespace salon_test;

class HairPullTest : public HairTest, public testing::WithParamInterface<PullCase> {};

TEST_P(HairPullTest, APullTowardsHerAt45Or30DegreesTakesTheItemOut) {
    Open();
    PullsTakeItOut(GetParam().upTo, GetParam().list, GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Lists, HairPullTest, testing::Values(
    PullCase{"allScroll/colorScroll#3", "allScroll/colorScroll", 3},
    PullCase{"allScroll/machine#1", "allScroll/machine", 1},
    PullCase{"allScroll/hairtop#1", "allScroll/hairtop", 1},
    PullCase{"allScroll/hairbang#1", "allScroll/hairbang", 1}));

} // namespace

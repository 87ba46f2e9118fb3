/*
 * Checks that an item can be pulled out of a dressing room list by a slanted drag. One
 * parameterised test covers the five lists, and PullsTakeItOut does the work from each case's
 * path, list and item number.
 */
#include "DressupFixture.h"

namespace {

using namespace salon_test;

class DressupPullTest : public DressupTest, public testing::WithParamInterface<PullCase> {};

TEST_P(DressupPullTest, APullTowardsHerAt45Or30DegreesTakesTheItemOut) {
    Open();
    PullsTakeItOut(GetParam().upTo, GetParam().list, GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Lists, DressupPullTest, testing::Values(
    PullCase{"allscroll/skirt#2", "allscroll/skirt", 2},
    PullCase{"allscroll/shoes#2", "allscroll/shoes", 2},
    PullCase{"allscroll/wing#1", "allscroll/wing", 1},
    PullCase{"allscroll/crown#2", "allscroll/crown", 2},
    PullCase{"allscroll/stick#1", "allscroll/stick", 1}));

} // namespace

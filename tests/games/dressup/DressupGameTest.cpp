// The dressing room's play root: garments on the model, her hand, the fades,
// and how she comes in dressed from the records.
#include "DressupFixture.h"

#include "engine/platform/Platform.h"
#include "model/ModelDress.h"

#include <functional>
#include <vector>

using namespace engine;

namespace salon_test {
namespace {

// One step of the table test: change is called with num, then each listed object has to show
// sprite. The std::function takes a pointer to a member function with the game as its first
// argument, so rows can name the Change methods directly.
struct GarmentCase {
    const char* name;
    std::function<void(DressupGame&, int)> change;
    std::vector<const char*> objects;
    int num;
    const char* sprite; // "" for none
};

// The rows share one game and run in order, so each reset row takes off what the row before it put
// on. Number -1 is the reset: the skirt falls back to skirt_1, while the other garments leave no
// sprite at all.
TEST_F(DressupTest, EachGarmentGoesOnItsPlacesAndTheResetNumberTakesItOff) {
    OpenDressup();
    DressupGame& game = *Game();
    const GarmentCase cases[] = {
        {"skirt", &DressupGame::ChangeSkirt, {"model/skirt"}, 4, "skirt_4"},
        {"skirt reset", &DressupGame::ChangeSkirt, {"model/skirt"}, -1, "skirt_1"},
        {"shoes", &DressupGame::ChangeShoes, {"model/shoesL", "model/shoesR"}, 10, "shoes_10"},
        {"shoes reset", &DressupGame::ChangeShoes, {"model/shoesL", "model/shoesR"}, -1, ""},
        {"wings", &DressupGame::ChangeWing, {"model/wingL", "model/wingR"}, 8, "wing_8"},
        {"wings reset", &DressupGame::ChangeWing, {"model/wingL", "model/wingR"}, -1, ""},
        {"crown", &DressupGame::ChangeCrown, {"model/crown"}, 3, "crown_3"},
        {"crown reset", &DressupGame::ChangeCrown, {"model/crown"}, -1, ""},
        {"wand", &DressupGame::ChangeStick, {"model/stick"}, 8, "stick_8"},
        {"wand reset", &DressupGame::ChangeStick, {"model/stick"}, -1, ""},
        {"a number without a picture", &DressupGame::ChangeCrown, {"model/crown"}, 99, ""},
    };
    for (const GarmentCase& c : cases) {
        c.change(game, c.num);
        for (const char* object : c.objects) EXPECT_EQ(SpriteOf(object), c.sprite) << c.name << " on " << object;
    }
}

TEST_F(DressupTest, HerRightHandHoldsAWandOnlyWhileThereIsOne) {
    OpenDressup();
    DressupGame& game = *Game();
    const auto holding = [&] { return Shown("model/body/righthand/dresshand"); };
    const auto resting = [&] { return Shown("model/body/righthand/normalhand"); };
    EXPECT_TRUE(resting());
    EXPECT_FALSE(holding());
    game.ChangeStick(2);
    EXPECT_TRUE(holding());
    EXPECT_FALSE(resting());
    // Swapping one wand for another has to keep the holding pose; only -1 brings the resting hand
    // back.
    game.ChangeStick(5);
    EXPECT_TRUE(holding());
    game.ChangeStick(-1);
    EXPECT_FALSE(holding()) << "an empty hand in the holding pose";
    EXPECT_TRUE(resting());
}

// The sprites are collected once, after the wings are on, and the same pointers are read after
// each fade. The extra 0.05 s lets a fade land on its last value, because the checks want exactly
// 0 or 1 and not a value close to it.
TEST_F(DressupTest, FadesTakeEveryShownSpriteOfTheModelAlong) {
    OpenDressup();
    DressupGame& game = *Game();
    game.ChangeWing(2);
    std::vector<SpriteRenderer*> sprites;
    Find("model")->GetComponentsInChildren(sprites);
    ASSERT_FALSE(sprites.empty());
    game.SetShowModel(false);
    Wait(DressupGame::kHideTime + 0.05);
    for (const SpriteRenderer* sprite : sprites) EXPECT_FLOAT_EQ(sprite->color.a, 0) << sprite->Object().Path();
    game.SetShowModel(true);
    // Halfway through, the alpha has to lie strictly between the ends, which an instant switch
    // would fail.
    Wait(DressupGame::kShowTime / 2);
    EXPECT_GT(ModelAlpha(), 0);
    EXPECT_LT(ModelAlpha(), 1);
    // A fade out in the middle of the fade in wins: the two do not fight.
    game.SetShowModel(false);
    Wait(DressupGame::kHideTime + 0.05);
    EXPECT_FLOAT_EQ(ModelAlpha(), 0);
    game.SetShowModel(true);
    Wait(DressupGame::kShowTime + 0.05);
    for (const SpriteRenderer* sprite : sprites) EXPECT_FLOAT_EQ(sprite->color.a, 1) << sprite->Object().Path();
}

TEST_F(DressupTest, SheComesInWithTheMakeupAndHairMadeSoFar) {
    OpenDressup();
    EXPECT_EQ(SpriteOf("model/mouth"), "mouth1") << "no makeup visit yet: her own face";
    EXPECT_EQ(SpriteOf("model/hairL/q/hair"), "hair_q");

    // The records are written while a dressing room is already open, so they show only after a new
    // one is composed; hence the way out through choosegame and back. Lipstick 3 then gives the
    // mouth lipstick_3, and one earrings number dresses both ears.
    GameData::Instance().cMake->lipstick = 3;
    GameData::Instance().cMake->earrings = 2;
    GameData::Instance().cHair.hairLQ = "hair2_q";
    Enter("choosegame");
    Enter("dressup");
    EXPECT_EQ(SpriteOf("model/mouth"), "lipstick_3");
    EXPECT_EQ(SpriteOf("model/earringL"), "earring_2");
    EXPECT_EQ(SpriteOf("model/earringR"), "earring_2");
    EXPECT_EQ(SpriteOf("model/hairL/q/hair"), "hair2_q");
    // GameData is reached through a shared instance that outlasts the scene, so fresh records
    // replace the ones changed above.
    GameData::Instance().cMake = std::make_shared<makeupdata>();
    GameData::Instance().cHair = hairData{};
}

} // namespace
} // namespace salon_test

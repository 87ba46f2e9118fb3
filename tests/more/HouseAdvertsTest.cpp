/*
 * Drives an interstitial of the engine's ad network whose content comes from the game's own
 * catalogue of games. SetUp points HouseAdverts at the shipped resources and hands its Next
 * function to the network; ShowAdvert then creates, loads and shows one advert, stepping frames
 * between the calls. The tests read the scene objects that result: texts, picture, close button
 * and the gate that a tap opens. The source is global state, so TearDown clears it again.
 */
#include "SettingsPagesFixture.h"

#include "engine/adnetwork/AdNetwork.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/adnetwork/AdUnit.h"
#include "engine/content/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "more/HouseAdverts.h"

#include <memory>

namespace {

using engine::SceneObject;

// The stand-in network's adverts over the game's own built-in catalogue.
class HouseAdvertsTest : public salon_test::SettingsPagesTest {
protected:
    engine::ResourceStore shipped{SALON_RESOURCES_DIR};
    std::shared_ptr<engine::InterstitialAd> advert;

    void SetUp() override {
        SettingsPagesTest::SetUp();
        HouseAdverts::Configure(&shipped);
        engine::AdNetwork::SetHouseAdverts(&HouseAdverts::Next);
        engine::AdNetworkSettings settings;
        // With no delay, the two frames that ShowAdvert steps after Load are enough for IsLoaded
        // to hold.
        settings.loadDelay = 0;
        engine->Get<engine::AdNetwork>().Configure(settings);
        engine->Get<engine::AdNetwork>().Initialize("test");
    }
    void TearDown() override {
        // The advert goes first, while the network that made it still exists. HouseAdverts then
        // lets go of its pointer to shipped, a member that dies with the fixture.
        advert.reset();
        engine::AdNetwork::SetHouseAdverts({});
        HouseAdverts::Configure(nullptr);
        SettingsPagesTest::TearDown();
    }
    SceneObject* Shown(const char* name) const { return engine->FindObject(name); }
    // An interstitial of the network, on the screen.
    void ShowAdvert() {
        advert = engine->Get<engine::AdNetwork>().CreateInterstitial("unit");
        advert->Load(engine::AdRequest{});
        Step(2);
        ASSERT_TRUE(advert->IsLoaded());
        advert->Show();
        Step(2);
        ASSERT_NE(Shown(engine::AdObjects::kPage), nullptr);
    }
    std::string Texts() const {
        std::vector<engine::ui::Text*> texts;
        Shown(engine::AdObjects::kPage)->GetComponentsInChildren(texts);
        std::string all;
        // The newline after each text lets a search for "Ad\n" match a label that ends there, and
        // not "Ad" inside a longer word.
        for (const auto* text : texts) all += text->text + "\n";
        return all;
    }
};

TEST_F(HouseAdvertsTest, AnAdvertShowsOneOfTheMakersGamesMarkedAdAndNeverASample) {
    ShowAdvert();
    const std::string texts = Texts();
    EXPECT_NE(texts.find("Sunny Pet Bubbles"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Ad\n"), std::string::npos) << "the advert is marked as one";
    EXPECT_EQ(texts.find("Sample"), std::string::npos) << texts;
    const auto* picture = Shown(engine::AdObjects::kPicture)->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(picture->sprite) << "the game's own picture";
    EXPECT_EQ(picture->sprite, shipped.LoadSprite("MoreImage/bg/petbubbles"));

    // The close button comes within 5 s.
    StepSeconds(engine::AdNetwork::kMaxCloseButtonDelay);
    ASSERT_NE(Shown(engine::AdObjects::kCloseButton), nullptr);
    Shown(engine::AdObjects::kCloseButton)->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Step();
    // The source is not reset between the two adverts, so the second one has to move on from
    // petbubbles to the next entry.
    ShowAdvert();
    EXPECT_NE(Texts().find("Sunny Cupcake Party"), std::string::npos) << "the next advert shows the next game";
}

TEST_F(HouseAdvertsTest, ATapOnTheAdvertLeadsThroughTheGrownUpGateToTheGamesStorePage) {
    SetChild(true);
    ShowAdvert();
    Shown(engine::AdObjects::kPicture)->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Step();
    EXPECT_TRUE(opened.empty()) << "no link out before a grown-up answers";
    SceneObject* gate = Shown("ParentalGate");
    ASSERT_NE(gate, nullptr) << "the gate opens";
    // Climbs from the gate through its parents until it meets the advert's page. Reaching null
    // means the gate hangs elsewhere in the scene.
    const SceneObject* above = gate;
    while (above != nullptr && above != Shown(engine::AdObjects::kPage)) above = above->Parent();
    EXPECT_NE(above, nullptr) << "the gate opens over the advert, where it can be answered";
    StepSeconds(UIManager::kPageSettleSeconds);
    gate->GetComponent<ParentalGate>()->date = "1990";
    gate->GetComponent<ParentalGate>()->CheckBtnClick(nullptr);
    Step();
    // The vector comparison checks the count as well: one confirmed gate opens one link.
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.sunnysalon.petbubbles"});
    EXPECT_EQ(Shown("ParentalGate"), nullptr);
}

} // namespace

/*
 * Dresses a model cloned from the template file and compares what its renderers show with the
 * makeup record it keeps. The fixture registers the component types, parses the template and
 * clones it through a resolver that makes up sprites, so no picture packages are needed and
 * sprites are told apart by name. The tests then change single parts, apply the makeup held by
 * GameData or pass in a hair record, and read the result by object path. In the makeup record -1
 * stands for nothing chosen.
 */
#include "EngineFixture.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/physics2d/PhysicsComponents.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "frame/GameData.h"
#include "model/ModelDress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

using namespace engine;

namespace {

// Every name is a sprite except those holding "99", which no package has.
class AnySprite final : public AssetResolver {
public:
    // Each sprite is made on first request and kept by name, so asking twice gives the same
    // pointer; a test that compares sprite pointers relies on this. The check for "99" comes
    // first, so such names leave no entry behind.
    std::shared_ptr<Sprite> FindSprite(const std::string& name) override {
        if (name.find("99") != std::string::npos) return nullptr;
        auto& sprite = made[name];
        // The entry is a reference into the map, so assigning to it also stores the sprite for the
        // next request.
        if (!sprite) sprite = Sprite::Create(name, texture, {0, 0, 4, 4});
        return sprite;
    }
    std::shared_ptr<Texture> FindTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<Material> FindMaterial(const std::string&) override { return nullptr; }
    const ObjectTemplate* FindTemplate(const std::string&) override { return nullptr; }

private:
    // One small texture serves all sprites, and their rectangle covers the whole of it.
    std::shared_ptr<Texture> texture = Texture::Create("sheet", 4, 4);
    std::map<std::string, std::shared_ptr<Sprite>> made;
};

class ModelDressTest : public salon_test::EngineTest {
protected:
    // Declared before the model, so it is destroyed after it: the model's sprite lookup calls into
    // this object.
    AnySprite sprites;
    std::unique_ptr<SceneObject> model;
    // Points into the model, which owns the component.
    ModelDress* dress = nullptr;

    void SetUp() override {
        // The types are registered before the template is parsed and cloned, so that its
        // components can be created, ModelDress among them.
        ComponentRegistry& registry = ComponentRegistry::Instance();
        RegisterRenderComponents(registry);
        RegisterPhysicsComponents(registry);
        RegisterModelComponents(registry);
        std::ifstream file(SALON_MODEL_TEMPLATE);
        std::stringstream text;
        text << file.rdbuf();
        const auto modelTemplate = ObjectTemplate::Parse("Model", text.str());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // model and its component without checking them.
        ASSERT_NE(modelTemplate, nullptr);
        model = modelTemplate->Clone(sprites);
        dress = model->GetComponent<ModelDress>();
        ASSERT_NE(dress, nullptr);
        // Later changes find their sprites through the same resolver as the clone did. Capturing
        // this is fine because the component lives no longer than the fixture.
        dress->spriteLookup = [this](const std::string& name) { return sprites.FindSprite(name); };
    }

    // A wrong path is reported by name but does not stop the test; the caller gets null.
    SceneObject* At(const std::string& path) const {
        SceneObject* object = model->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    SpriteRenderer* Renderer(const std::string& path) const {
        SceneObject* object = At(path);
        return object != nullptr ? object->GetComponent<SpriteRenderer>() : nullptr;
    }
    // Keeps two cases apart: a renderer without a sprite gives an empty name, while a missing
    // renderer gives a text that no sprite has. Expecting "" therefore cannot pass by accident on
    // a wrong path.
    std::string SpriteOf(const std::string& path) const {
        SpriteRenderer* renderer = Renderer(path);
        if (renderer == nullptr) return "<no renderer>";
        return renderer->sprite ? renderer->sprite->Name() : "";
    }
};

// One way of changing the model: the call, the start of the sprite name, the objects that must
// show it and the record field that must hold the number. The pointer to member lets one loop read
// a different field for each row.
struct PartChange {
    const char* what;
    void (*change)(ModelDress&, int);
    const char* pattern;
    std::vector<const char*> objects;
    int32_t makeupdata::*field;
};

// The sprite name does not always follow the part: blush uses "blusher_", earrings "earring_" and
// the necklace "neck_". Lipstick and blinglip share the object "mouth", so a row has to be checked
// before the next one is applied.
const std::vector<PartChange> PartChanges = {
    {"eye", [](ModelDress& d, int n) { d.ChangeEye(n); }, "eye_", {"eyeL", "eyeR"}, &makeupdata::eyes},
    {"eyebrow", [](ModelDress& d, int n) { d.ChangeEyebrow(n); }, "eyebrow_", {"eyebrowL", "eyebrowR"}, &makeupdata::eyebrow},
    {"eyelash", [](ModelDress& d, int n) { d.ChangeEyeLash(n); }, "eyelash_", {"eyelashL", "eyelashR"}, &makeupdata::eyelash},
    {"eyeshadow", [](ModelDress& d, int n) { d.ChangeEyeShadow(n); }, "eyeshadow_", {"eyeshadowL", "eyeshadowR"}, &makeupdata::eyeshadow},
    {"blush", [](ModelDress& d, int n) { d.ChangeBlush(n); }, "blusher_", {"blushL", "blushR"}, &makeupdata::blush},
    {"eyeliner", [](ModelDress& d, int n) { d.ChangeEyeLiner(n); }, "eyeliner_", {"eyelinerL", "eyelinerR"}, &makeupdata::eyeliner},
    {"jembrush", [](ModelDress& d, int n) { d.ChangeJembrush(n); }, "jembrush_", {"jembrushL", "jembrushR"}, &makeupdata::jembrush},
    {"lipstick", [](ModelDress& d, int n) { d.ChangeLipstick(n); }, "lipstick_", {"mouth"}, &makeupdata::lipstick},
    {"blinglip", [](ModelDress& d, int n) { d.Changeblinglip(n); }, "blinglip_", {"mouth"}, &makeupdata::blinglip},
    {"earrings", [](ModelDress& d, int n) { d.ChangeEarrings(n); }, "earring_", {"earringL", "earringR"}, &makeupdata::earrings},
    {"necklace", [](ModelDress& d, int n) { d.ChangeNecklace(n); }, "neck_", {"necklace"}, &makeupdata::necklace},
};

TEST_F(ModelDressTest, EachPartChangePutsItsSpriteOnBothSidesAndNotesIt) {
    for (const PartChange& part : PartChanges) {
        SCOPED_TRACE(part.what);
        part.change(*dress, 3);
        // Twice with the same number is the same as once.
        part.change(*dress, 3);
        // For the eye row and number 3, both eyeL and eyeR must show "eye_3".
        for (const char* object : part.objects) EXPECT_EQ(SpriteOf(object), std::string(part.pattern) + "3");
        EXPECT_EQ((*dress->GetcMake()).*part.field, 3);
    }
}

TEST_F(ModelDressTest, MinusOneLeavesSpritesAndRecordAlone) {
    std::map<std::string, std::string> before;
    for (const PartChange& part : PartChanges)
        for (const char* object : part.objects) before[object] = SpriteOf(object);
    // All changes run before anything is compared, so one that disturbed the object of another
    // part would show as well.
    for (const PartChange& part : PartChanges) part.change(*dress, -1);
    for (const auto& [object, sprite] : before) EXPECT_EQ(SpriteOf(object), sprite) << object;
    for (const PartChange& part : PartChanges) EXPECT_EQ((*dress->GetcMake()).*part.field, -1) << part.what;
    // The model's own defaults from the template survive.
    EXPECT_EQ(SpriteOf("eyeL"), "eye_1");
    // Fixed names are needed besides the comparison, which would also pass if the model had
    // started with no sprites at all.
    EXPECT_EQ(SpriteOf("mouth"), "mouth1");
}

TEST_F(ModelDressTest, LipstickAndBlinglipReplaceEachOther) {
    dress->ChangeLipstick(2);
    dress->Changeblinglip(5);
    // There is one mouth sprite for both, so choosing one sets the other back to -1. The record
    // then never holds two choices for the same object.
    EXPECT_EQ(dress->GetcMake()->lipstick, -1);
    EXPECT_EQ(dress->GetcMake()->blinglip, 5);
    EXPECT_EQ(SpriteOf("mouth"), "blinglip_5");

    // The same in the other direction: 4 goes to lipstick, and the 5 noted for blinglip is
    // dropped.
    dress->ChangeLipstick(4);
    EXPECT_EQ(dress->GetcMake()->lipstick, 4);
    EXPECT_EQ(dress->GetcMake()->blinglip, -1);
    EXPECT_EQ(SpriteOf("mouth"), "lipstick_4");
}

TEST_F(ModelDressTest, APartChangedTwiceWithTheSameNumberIsAsChangedOnce) {
    for (const PartChange& part : PartChanges) {
        SCOPED_TRACE(part.what);
        part.change(*dress, 2);
        // A copy, because GetcMake gives access to the live record, which would otherwise be
        // compared with itself.
        const makeupdata once = *dress->GetcMake();
        std::vector<std::shared_ptr<Sprite>> shown;
        for (const char* object : part.objects) shown.push_back(Renderer(object)->sprite);
        part.change(*dress, 2);
        for (std::size_t i = 0; i < part.objects.size(); ++i) EXPECT_EQ(Renderer(part.objects[i])->sprite, shown[i]);
        // Compares the whole record, so a repeated change may not touch the fields of other parts
        // either.
        EXPECT_EQ(std::memcmp(&once, dress->GetcMake().get(), sizeof once), 0);
        EXPECT_EQ((*dress->GetcMake()).*part.field, 2);
    }
}

TEST_F(ModelDressTest, AnUnknownItemBlanksThePartsButIsNoted) {
    dress->ChangeEye(99);
    // The resolver has no "eye_99", so the renderers are left without a sprite instead of keeping
    // the old one, while the record still takes the number.
    EXPECT_EQ(SpriteOf("eyeL"), "");
    EXPECT_EQ(SpriteOf("eyeR"), "");
    EXPECT_EQ(dress->GetcMake()->eyes, 99);
}

TEST_F(ModelDressTest, MakeupFromGameDataAppliesOnlyChosenFields) {
    // Only three fields are set; the others must be passed over when the model is dressed.
    makeupdata& stored = *GameData::Instance().cMake;
    stored.eyes = 2;
    stored.blinglip = 6;
    stored.necklace = 1;
    dress->DressmakeupbyData();
    EXPECT_EQ(SpriteOf("eyeR"), "eye_2");
    // The lipstick field is -1 and must be skipped: applied as a choice, it would compete for the
    // same mouth.
    EXPECT_EQ(SpriteOf("mouth"), "blinglip_6");
    EXPECT_EQ(SpriteOf("necklace"), "neck_1");
    // The template's own sprite has no underscore; a change would have put on a name starting with
    // "eyebrow_".
    EXPECT_EQ(SpriteOf("eyebrowL"), "eyebrow1");
    const makeupdata& own = *dress->GetcMake();
    EXPECT_EQ(own.eyes, 2);
    EXPECT_EQ(own.blinglip, 6);
    EXPECT_EQ(own.lipstick, -1);
    EXPECT_EQ(own.eyebrow, -1);
    EXPECT_EQ(own.necklace, 1);
}

// The makeup table hands its model's own record over: what the model puts on
// afterwards still reaches the stored look, and a model dressed from that very
// record ends up with it unchanged.
TEST_F(ModelDressTest, AHandedOverRecordIsTheModelsOwn) {
    // From here GameData and the model share one record, so each change is visible through both.
    GameData::Instance().cMake = dress->GetcMake();
    dress->ChangeEyeShadow(4);
    dress->ChangeLipstick(2);
    dress->Changeblinglip(3);
    const makeupdata& stored = *GameData::Instance().cMake;
    EXPECT_EQ(stored.eyeshadow, 4);
    EXPECT_EQ(stored.lipstick, -1);
    EXPECT_EQ(stored.blinglip, 3);

    // Source and target are now the same record. Eyeshadow writes back its 4, lipstick is skipped
    // at -1, and blinglip writes back its 3 and resets a lipstick that is already -1, so nothing
    // changes.
    dress->DressmakeupbyData();
    EXPECT_EQ(SpriteOf("eyeshadowL"), "eyeshadow_4");
    EXPECT_EQ(SpriteOf("mouth"), "blinglip_3");
    EXPECT_EQ(stored.eyeshadow, 4);
    EXPECT_EQ(stored.blinglip, 3);
    EXPECT_EQ(stored.lipstick, -1);
    // GameData gets a record of its own again, so it does not go on sharing this model's.
    GameData::Instance().cMake = std::make_shared<makeupdata>();
}

TEST_F(ModelDressTest, DefaultHairShowsPlainStrandsInBlond) {
    // Switched on first, so that finding it off at the end proves the dressing did it.
    At("hair")->SetActive(true);
    dress->DressHairByData();
    const Color blond = Color::FromBytes(255, 219, 114);
    for (const char* half : {"hairL", "hairR"}) {
        EXPECT_TRUE(At(half)->ActiveSelf());
        for (const char* segment : {"q", "z", "h"}) {
            const std::string path = std::string(half) + "/" + segment;
            SCOPED_TRACE(path);
            EXPECT_TRUE(At(path)->ActiveSelf());
            // The strand's renderer sits one level below its segment: "hairL/q/hair" shows
            // "hair_q".
            EXPECT_EQ(SpriteOf(path + "/hair"), std::string("hair_") + segment);
            const Color tint = Renderer(path + "/hair")->color;
            EXPECT_FLOAT_EQ(tint.r, blond.r);
            EXPECT_FLOAT_EQ(tint.g, blond.g);
            EXPECT_FLOAT_EQ(tint.b, blond.b);
            EXPECT_FLOAT_EQ(tint.a, blond.a);
            // A height scale of 1 is the uncut length.
            EXPECT_FLOAT_EQ(At(path)->LocalScale().y, 1);
        }
        EXPECT_EQ(SpriteOf(std::string(half) + "/hairtop"), "");
    }
    EXPECT_FALSE(At("hairL/hairbang")->ActiveSelf());
    EXPECT_FALSE(At("hair")->ActiveSelf());
}

TEST_F(ModelDressTest, CutLengthsTopAndFringeFromTheRecord) {
    hairData record;
    // Only one segment of the right half is named; the rest keeps the record's defaults.
    record.hairRZ = "hair2_z_d";
    record.hairRZSize = 0.8f;
    record.hairRZColor = Color{0.2f, 0.4f, 1, 1};
    record.hairtop = "hairtop_3";
    record.hairLtopColor = Color{1, 0, 0, 1};
    record.hairRtopcolor = Color{0, 1, 0, 1};
    record.hairbang = "hairbang_2";
    record.hairbangColor = Color{0, 0, 1, 1};
    dress->DressHair(record);

    EXPECT_EQ(SpriteOf("hairR/z/hair"), "hair2_z_d");
    // Cutting scales the segment object in height only: y becomes 0.8, while x stays 1.
    EXPECT_FLOAT_EQ(At("hairR/z")->LocalScale().y, 0.8f);
    EXPECT_FLOAT_EQ(At("hairR/z")->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Renderer("hairR/z/hair")->color.b, 1);
    // The same segment on the left keeps its full length, so the halves are cut independently.
    EXPECT_FLOAT_EQ(At("hairL/z")->LocalScale().y, 1);
    // One name sets the top on both halves, but each half has its own colour: red on the left,
    // green on the right.
    EXPECT_EQ(SpriteOf("hairL/hairtop"), "hairtop_3");
    EXPECT_EQ(SpriteOf("hairR/hairtop"), "hairtop_3");
    EXPECT_FLOAT_EQ(Renderer("hairL/hairtop")->color.r, 1);
    EXPECT_FLOAT_EQ(Renderer("hairR/hairtop")->color.g, 1);
    // Without this, a right top that mixed both colours would pass the check for green.
    EXPECT_FLOAT_EQ(Renderer("hairR/hairtop")->color.r, 0);
    // The fringe hides both front strands, though they were dressed first.
    EXPECT_TRUE(At("hairL/hairbang")->ActiveSelf());
    EXPECT_EQ(SpriteOf("hairL/hairbang"), "hairbang_2");
    EXPECT_FALSE(At("hairL/q")->ActiveSelf());
    EXPECT_FALSE(At("hairR/q")->ActiveSelf());
    // The strand is hidden by switching its segment off; its sprite stays in place.
    EXPECT_EQ(SpriteOf("hairL/q/hair"), "hair_q");
}

TEST_F(ModelDressTest, MachineColouredHairIgnoresEveryOtherField) {
    // The fringe, top and strand fields are filled as well, so that using any of them would show
    // below.
    hairData record;
    record.isMachineColor = true;
    record.machineHair = "haircolor_7";
    record.hairbang = "hairbang_2";
    record.hairtop = "hairtop_1";
    record.hairLQ = "hair5_q";
    dress->DressHair(record);

    EXPECT_FALSE(At("hairL")->ActiveSelf());
    EXPECT_FALSE(At("hairR")->ActiveSelf());
    EXPECT_TRUE(At("hair")->ActiveSelf());
    EXPECT_EQ(SpriteOf("hair"), "haircolor_7");
    // The second sprite's name is derived from the first by adding "_h": "haircolor_7" becomes
    // "haircolor_7_h".
    EXPECT_EQ(SpriteOf("hair/hairbg"), "haircolor_7_h");
    EXPECT_FALSE(At("hairL/hairbang")->ActiveSelf());
    EXPECT_EQ(SpriteOf("hairL/hairtop"), "");
    // Still the template's strand, not the "hair5_q" from the record.
    EXPECT_EQ(SpriteOf("hairL/q/hair"), "hair_q");
}

TEST(ModelTemplate, HairSegmentsLayerAndReactToTools) {
    // This test runs without the fixture, so it registers the component types itself.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    RegisterRenderComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterModelComponents(registry);
    std::ifstream file(SALON_MODEL_TEMPLATE);
    std::stringstream text;
    text << file.rdbuf();
    AnySprite sprites;
    // The parsed template is a temporary that is gone after this statement, while the clone lives
    // on.
    const auto model = ObjectTemplate::Parse("Model", text.str())->Clone(sprites);
    int faceOrder = model->Find("head")->GetComponent<SpriteRenderer>()->sortingOrder;
    for (const char* half : {"hairL", "hairR"})
        for (const char* segment : {"q", "z", "h"}) {
            SceneObject* strand = model->Find(std::string(half) + "/" + segment + "/hair");
            ASSERT_NE(strand, nullptr);
            EXPECT_EQ(strand->GetComponent<SpriteRenderer>()->sortingOrder, 40);
            // The strands must sort above the head, whatever order the template gives the head.
            EXPECT_GT(40, faceOrder);
            // Every strand needs its own trigger area for the tools to act on.
            EXPECT_NE(strand->GetComponent<TriggerArea>(), nullptr);
        }
    // Only the existence of these paths is checked: objects are found by name, so renaming one in
    // the template would break its lookup.
    for (const char* path : {"body/righthand/normalhand", "body/righthand/dresshand", "hair/hairbg", "hairpoint/hair",
                             "hairpoint/hair_back", "hairpoint/water", "skirt", "shoesL", "shoesR", "wingL", "wingR",
                             "crown", "stick"})
        EXPECT_NE(model->Find(path), nullptr) << path;
}

} // namespace

#include "app/Autoplay.h"

#include "ads/PluginManagerAD.h"
#include "app/LayoutCheck.h"
#include "audio/AudioManager.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/content/ContentReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"
#include "frame/EngineScenes.h"
#include "frame/IdleHint.h"
#include "base/ResourcesManager.h"
#include "lists/ScrollView.h"
#include "photo/PhotoPageUI.h"
#include "localization/LanguageManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace salon {

using engine::SceneObject;
using engine::Vec2;

namespace {

// The interstitials the game opened on its own, against the game time: "2 interstitials (at 190 s, 402 s; gap 180 s)".
std::string InterstitialsSeen() {
    const PluginManagerAD* ads = PluginManagerAD::Instance();
    if (ads == nullptr) return "no advert manager";
    const std::vector<double>& times = ads->InterstitialTimes();
    std::string at;
    for (double time : times) at += (at.empty() ? "at " : ", ") + std::to_string(static_cast<long>(time)) + " s";
    return std::to_string(times.size()) + (times.size() == 1 ? " interstitial" : " interstitials") + " (" +
           (at.empty() ? "" : at + "; ") + "at least " + std::to_string(static_cast<long>(ads->interstitialGap)) +
           " s of play apart)";
}

// A hand tool brought straight up from below her hair onto a strand's own lower part ("hairL/q"),
// so it passes over no other strand: the last strand a tool enters is the one it works on.
AutoplayStep ToStrand(const std::string& icon, const std::string& strand, int dx, int dy) {
    const std::string at = "model/" + strand + "/hair@" + std::to_string(dx) + ",";
    return AutoplayStep::Drag(icon, {at + std::to_string(dy - 240), at + std::to_string(dy)});
}

// Steps done only on visits first to last of their scene (last 0: no end).
std::vector<AutoplayStep> OnVisits(int first, int last, std::vector<AutoplayStep> steps) {
    for (AutoplayStep& step : steps) {
        step.firstVisit = first;
        step.lastVisit = last;
    }
    return steps;
}

// A stroke across both sides of her face over a painting area, the finger where it holds
// the tool: 65 px right of and below the tip, which passes `up` px above each side's place.
std::vector<std::string> Across(const std::string& area, int up) {
    std::vector<std::string> over;
    for (const char* side : {"1", "2"})
        for (int dx : {-30, 30})
            over.push_back("alldraw/" + area + "/" + side + "@" + std::to_string(65 + dx) + "," + std::to_string(up - 65));
    return over;
}

// One scene's steps from runs of steps, in order.
std::vector<AutoplayStep> Join(std::initializer_list<std::vector<AutoplayStep>> runs) {
    std::vector<AutoplayStep> steps;
    for (const auto& run : runs) steps.insert(steps.end(), run.begin(), run.end());
    return steps;
}

// The end of a play scene: on its first visit (the first game's round through
// the salon) the next button goes on to the next scene; on a later visit, from
// its own tile, the back button goes back to the game choice.
std::vector<AutoplayStep> OnOrBack() {
    return Join({OnVisits(1, 1, {AutoplayStep::Tap("SaveBtn")}), OnVisits(2, 0, {AutoplayStep::Tap("QuitBtn")})});
}

// The start page opens four times in a launch (back from the game choice
// three times), so the rating page shows on the fourth; she says No.
std::vector<AutoplayStep> StartSteps() {
    using S = AutoplayStep;
    return Join({OnVisits(4, 4, {S::TapIfShown("bg_no", 5, "start-rating")}),
               {S::WaitFor("PlayBtn"), S::Wait(0.8)},
               OnVisits(1, 1,
                        {S::Shot("start-page"), S::Tap("ParentBtn"), S::WaitFor("btn_chooselanguage"), S::Wait(0.5),
                         S::Shot("start-settings"), S::OtherLanguage("btn_chooselanguage"), S::Wait(0.5),
                         S::Shot("start-settings-language"), S::FirstLanguage("btn_chooselanguage"), S::Wait(0.3),
                         S::Tap("QuitBtn"), S::Wait(0.5),
                         // The more-games corner: a child's guess at the gate first (it says "uh-oh"),
                         // then the year a grown-up born in 1990 gives.
                         S::Tap("btn_more"), S::WaitFor("btn_check"), S::Wait(0.4), S::Tap("btn_2"), S::Tap("btn_0"),
                         S::Tap("btn_2"), S::Tap("btn_0"), S::Tap("btn_check"), S::Wait(0.5), S::Shot("start-gate-refused"),
                         S::Tap("btn_1"), S::Tap("btn_9"), S::Tap("btn_9"),
                         S::Tap("btn_0"), S::Tap("btn_check"), S::Wait(0.8), S::Shot("start-moregames"),
                         S::Tap("btn_quit"), S::Wait(0.3)}),
               {S::Tap("PlayBtn")}});
}

// The spa, step by step as a child plays it: each tool from the shelf over its places on the model.
std::vector<AutoplayStep> SpaSteps() {
    using S = AutoplayStep;
    return Join({{S::WaitFor("QuitBtn"), S::Wait(1), S::Shot("spa-start"),
          // The comb before its time: the apron hops and says "not yet"; then she waits, and the hand shows her.
          // ("@0,0" keeps it apart from the comb's own step, which tests play up to by name.)
          S::Drag("allchoose/comb@0,0", {}), S::Wait(0.2), S::Shot("spa-not-yet"), S::HintShot("spa-hint"),
          S::Drag("allchoose/apron", {"model/body"}), S::Wait(1), S::Shot("spa-apron"),
          S::Drag("allchoose/comb", {"clean/comb/1", "clean/comb/5", "clean/comb/2", "clean/comb/4", "clean/comb/3"}),
          S::Wait(1), S::Shot("spa-combed"), S::Wait(1),
          S::Drag("allchoose/shampoo/shampoo", {"clean/bubble/4", "clean/bubble/1", "clean/bubble/6", "clean/bubble/3",
                                               "clean/bubble/7", "clean/bubble/2", "clean/bubble/5"}),
          S::Wait(0.5), S::Shot("spa-foam"),
          S::Drag("allchoose/spray", {"clean/bubble/4@15,100", "clean/bubble/1@15,100", "clean/bubble/6@15,100",
                                     "clean/bubble/3@15,100", "clean/bubble/7@15,100", "clean/bubble/2@15,100",
                                     "clean/bubble/5@15,100"}),
          S::Wait(1), S::Shot("spa-rinsed"), S::Wait(1),
          S::Drag("allchoose/condi/condi", {"clean/condi@-90,40", "clean/condi@90,40"}), S::Wait(1.2),
          S::Shot("spa-conditioner"),
          S::Drag("allchoose/spraycondi", {"clean/condi@-60,120", "clean/condi@60,120"}), S::Wait(2.2),
          S::Drag("allchoose/dryer", {"model/head@150,60"}, 3.4), S::Wait(0.8), S::Shot("spa-dried"),
          // The advert after brushing comes first, so the brushed hair is shot once it is closed.
          S::Drag("allchoose/haircomb", {"model/head@-60,100", "model/head@60,100"}), S::Wait(2.2),
          S::TapIfShown(engine::AdObjects::kCloseButton, 4, "spa-advert"), S::Wait(1), S::Shot("spa-brushed"),
          S::Drag("choose/hood#2", {"choose/hood#2@0,-170", "model/head@0,130"}), S::Wait(1.5), S::Shot("spa-hood"),
          S::Drag("allchoose/cream/cream", {"model/head@-60,-20", "model/head@60,-20", "model/head@0,-40"}),
          S::Wait(1.2), S::Shot("spa-cream"),
          S::Drag("allchoose/spraycream", {"model/head@-10,80", "model/head@110,80"}), S::Wait(1.5),
          S::Drag("allchoose/blush/blush", {"model/blushL@0,-80", "model/blushR@0,-80"}), S::Wait(1), S::Shot("spa-blush"),
          S::Drag("clean/apron", {}), S::Wait(0.8), S::Shot("spa-apron-off"), S::Drag("clean/hair/hood", {}),
          S::Wait(2.8), S::Shot("spa-hood-off"),
          S::Drag("choose/perfume#1", {"choose/perfume#1@0,-170", "model/head@-40,60"}), S::Wait(1),
          S::Shot("spa-perfume"), S::Tap("SaveBtn"), S::Wait(0.6), S::Shot("spa-celebration-start"), S::Wait(2),
          S::Shot("spa-celebration"),
          // The photo: the camera, the page, save (the storage tip comes the first time), close, next.
          S::Tap("CamBtn"), S::Wait(1), S::Shot("spa-photo"), S::Tap("SaveBtn"),
          S::TapIfShown("NextBtn", 3, "spa-storage-tip"), S::Wait(1), S::Shot("spa-photo-saved"), S::Tap("QuitBtn"),
          S::Wait(0.5)}, OnOrBack()});
}

// The hair salon by pointer: each hand tool from the strip onto a strand, the perm machine,
// a top and a fringe, the pages to the last, then the look saved and a photo.
std::vector<AutoplayStep> CutgameSteps() {
    using S = AutoplayStep;
    return Join({{S::WaitFor("QuitBtn"), S::Wait(1), S::Shot("cutgame-start"), S::HintShot("cutgame-hint"),
          // Both front strands to medium, then to short, so each shot shows the cut on both sides.
          ToStrand("Content/shear/main", "hairL/q", -34, -88), S::Wait(1.4),
          ToStrand("Content/shear/main", "hairR/q", 34, -88), S::Wait(1.4), S::Shot("cutgame-cut"),
          ToStrand("Content/shear/main", "hairL/q", -34, -88), S::Wait(1.4),
          ToStrand("Content/shear/main", "hairR/q", 34, -88), S::Wait(1.4), S::Shot("cutgame-cut-short"),
          ToStrand("Content/shear/main", "hairR/h", 66, -94), S::Wait(1.4),
          ToStrand("Content/pilatory/main", "hairL/q", -34, -88), S::Wait(1.4),
          ToStrand("Content/pilatory/main", "hairL/q", -34, -88), S::Wait(1.4), S::Shot("cutgame-grown"),
          S::Tap("rightBtn"), S::Wait(1.3), S::Shot("cutgame-page-styles"),
          ToStrand("Content/hair2/main", "hairR/z", 55, -91), S::Wait(2.4),
          ToStrand("Content/hair2/main", "hairR/q", 34, -88), S::Wait(2.4), S::Shot("cutgame-restyled"),
          S::Tap("rightBtn"), S::Wait(1.3), ToStrand("Content/hair5/main", "hairL/h", -66, -94), S::Wait(2.4),
          S::Tap("rightBtn"), S::Wait(1.3), S::Shot("cutgame-page-colours"),
          // A colour first; then the comb takes it to a strand.
          S::Tap("comb"), S::Wait(0.6), S::Drag("allScroll/colorScroll#3", {}), S::Wait(0.8), S::Shot("cutgame-colour-chosen"),
          ToStrand("Content/comb/comb/main", "hairR/q", 34, -88), S::Wait(2.4),
          ToStrand("Content/comb/comb/main", "hairL/q", -34, -88), S::Wait(2.4), S::Shot("cutgame-combed"),
          // The perm machine with two bottles: it comes down, shakes and leaves one colour.
          S::Tap("machine"), S::Wait(0.8), S::Drag("allScroll/machine#1", {}), S::Wait(0.4), S::Shot("cutgame-bottle"),
          S::Drag("allScroll/machine#3", {}), S::Wait(2.5), S::Shot("cutgame-machine-working"), S::Wait(3.2),
          S::Shot("cutgame-machine-done"),
          // Back to the comb: the strands return as they were left.
          S::Tap("comb"), S::Wait(0.8), S::Shot("cutgame-strands-back"),
          S::Tap("hairtop"), S::Wait(1.4), S::Drag("allScroll/hairtop#1", {}), S::Wait(0.6), S::Shot("cutgame-top"),
          S::Tap("hairbang"), S::Wait(1.4), S::Drag("allScroll/hairbang#1", {}), S::Wait(0.6), S::Shot("cutgame-fringe"),
          S::Tap("ResetBtn"), S::Wait(0.6), S::Shot("cutgame-fringe-off"),
          S::Drag("allScroll/hairbang#1", {}), S::Wait(0.6),
          // The last page pays three diamonds (and may bring an advert); the save button follows.
          S::Tap("rightBtn"), S::TapIfShown(engine::AdObjects::kCloseButton, 4, "cutgame-advert"), S::Wait(1.5),
          S::Shot("cutgame-last-page"), S::Wait(9), S::Tap("SaveBtn"), S::Wait(0.6), S::Shot("cutgame-saved"),
          S::Wait(2), S::Shot("cutgame-celebration"),
          S::Tap("CamBtn"), S::Wait(1), S::Shot("cutgame-photo"), S::Tap("SaveBtn"),
          S::TapIfShown("NextBtn", 3, "cutgame-storage-tip"), S::Wait(1), S::Shot("cutgame-photo-saved"),
          S::Tap("QuitBtn"), S::Wait(0.5)}, OnOrBack()});
}

// The makeup table as a child plays it: every category, a stroke across both sides of her face with
// each tool (the finger holds a tool by its middle, 65 px right of and below the tip that paints),
// a lipstick and a glitter lip dragged to her mouth, eyes, earrings and a necklace, every page,
// the save, a photo, then on.
std::vector<AutoplayStep> MakeupSteps() {
    using S = AutoplayStep;
    return Join({{S::WaitFor("QuitBtn"), S::Wait(1), S::Shot("makeup-start"), S::HintShot("makeup-hint"),
          S::Drag("page0/eye", {}), S::Wait(1.3), S::Drag("allscroll/eye#3", {}), S::Wait(0.6), S::Shot("makeup-eyes"),
          S::Drag("page0/eyebrow", {}), S::Wait(1.3), S::Drag("allscroll/eyebrow#3", {}), S::Wait(0.3),
          S::Drag("page0/tools/eyebrow", Across("eyebrow", 0)), S::Wait(0.8),
          S::Shot("makeup-eyebrows"), S::Drag("rightBtn", {}), S::Wait(1.2),
          S::Drag("page1/eyeliner", {}), S::Wait(1.3), S::Drag("allscroll/eyeliner#3", {}), S::Wait(0.3),
          S::Drag("page1/tools/eyeliner", Across("eyeliner", 29)), S::Wait(0.6),
          S::Drag("page1/eyelash", {}), S::Wait(1.3), S::Drag("allscroll/eyelash#3", {}), S::Wait(0.3),
          S::Drag("page1/tools/eyelash", Across("eyelash", 32)), S::Wait(0.8), S::Shot("makeup-lined"),
          S::Drag("rightBtn", {}), S::Wait(1.2),
          S::Drag("page2/eyeshadow", {}), S::Wait(1.3), S::Drag("allscroll/eyeshadow#2", {}), S::Wait(0.3),
          S::DragShot("page2/tools/eyeshadow", Across("eyeshadow", 43), "makeup-mid-stroke"), S::Wait(0.8), S::Shot("makeup-eyeshadow"),
          // The interstitial after the third page is closed as a grown-up would.
          S::Drag("rightBtn", {}), S::TapIfShown(engine::AdObjects::kCloseButton, 3, "makeup-advert"), S::Wait(1.2),
          S::Drag("page3/blusher", {}), S::Wait(1.3), S::Drag("allscroll/blusher#2", {}), S::Wait(0.3),
          S::Drag("page3/tools/blusher", Across("blusher", 0)), S::Wait(0.6),
          S::Drag("page3/jembrush", {}), S::Wait(1.3), S::Drag("allscroll/jembrush#3", {}), S::Wait(0.3),
          S::Drag("page3/tools/jembrush", Across("jembrush", 0)), S::Wait(0.8), S::Shot("makeup-cheeks"),
          S::Drag("rightBtn", {}), S::Wait(1.2),
          // Lips are pulled out of their list upwards and brushed over her mouth.
          S::Drag("lipstick#2", {"lipstick#2@0,130", "alldraw/mouth/1@-30,-84", "alldraw/mouth/1@30,-84"}),
          S::Wait(0.8), S::Shot("makeup-lipstick"),
          S::Drag("blinglip#2", {"blinglip#2@0,-130", "alldraw/mouth/1@-30,-84", "alldraw/mouth/1@30,-84"}),
          S::Wait(0.8), S::Shot("makeup-blinglip"), S::Drag("rightBtn", {}), S::Wait(1.2),
          S::Drag("page5/earrings", {}), S::Wait(1.3), S::Drag("allscroll/earrings#2", {}), S::Wait(0.3),
          S::Drag("page5/necklace", {}), S::Wait(1.3), S::Drag("allscroll/necklace#3", {}), S::Wait(0.6),
          S::Shot("makeup-jewels"), S::Drag("leftBtn", {}), S::Wait(1.2), S::Drag("rightBtn", {}), S::Wait(1.2),
          // Save: the celebration, then the camera; the photo saved, the page closed, on to the dressing room.
          S::Tap("SaveBtn"), S::TapIfShown(engine::AdObjects::kCloseButton, 4, "makeup-save-advert"), S::Wait(2.5),
          S::Shot("makeup-saved"),
          S::Tap("CamBtn"), S::Wait(1), S::Shot("makeup-photo"), S::Tap("SaveBtn"),
          S::TapIfShown("NextBtn", 3, "makeup-storage-tip"), S::Wait(1), S::Shot("makeup-photo-saved"),
          S::Tap("QuitBtn"), S::Wait(0.5)}, OnOrBack()});
}

// The game choice: on the first visit the page, the day's bonus and the album; then back to the
// start page three times, each game once more from its own tile, and a last look at the album.
std::vector<AutoplayStep> ChoosegameSteps() {
    using S = AutoplayStep;
    return Join({{S::WaitFor("spa"), S::Wait(0.5)},
               OnVisits(1, 1,
                        {S::Shot("choosegame-page"), S::TapIfShown("getBtn", 3, "choosegame-dailybonus"), S::Wait(2.5),
                         S::Shot("choosegame-diamonds"), S::Tap("AlbumBtn"), S::WaitFor("Rect"),
                         S::WaitForPhotos(), S::Wait(0.5), S::Shot("choosegame-album"), S::Tap("QuitBtn"), S::WaitFor("spa")}),
               OnVisits(1, 3, {S::Tap("QuitBtn")}),
               // Then each game once more from its own tile, and a last look at the album.
               OnVisits(4, 4, {S::Tap("spa")}), OnVisits(5, 5, {S::Tap("cutgame")}),
               OnVisits(6, 6, {S::Tap("makeup")}), OnVisits(7, 7, {S::Tap("dressup")}),
               OnVisits(8, 8,
                        {S::Shot("choosegame-end"), S::Tap("AlbumBtn"), S::WaitFor("Rect"), S::WaitForPhotos(),
                         // The newest photo in the big view; an album left empty (a full disk) has none to open.
                         S::Wait(0.5), S::Shot("choosegame-album-end"), S::TapIfShownThen("0", 3, 5), S::WaitFor("DeleteBtn"),
                         S::WaitForPhotos(), S::Wait(0.5), S::Shot("choosegame-album-photo"), S::Tap("BackBtn"),
                         S::Tap("QuitBtn"), S::WaitFor("spa"), S::Finish()})});
}

// The dressing room: a few items of every list and one reset, the photo set with a background
// opened by video, a pet and an effect, the photo, and back to the game choice.
std::vector<AutoplayStep> DressupSteps() {
    using S = AutoplayStep;
    return {S::WaitFor("QuitBtn"), S::Wait(1), S::Shot("dressup-start"), S::HintShot("dressup-hint"),
                S::Drag("allscroll/skirt#2", {}), S::Wait(0.4), S::Drag("allscroll/skirt#3", {}), S::Wait(0.4),
                S::Shot("dressup-skirt"),
                S::Tap("shoes"), S::Wait(0.7), S::Drag("allscroll/shoes#2", {}), S::Wait(0.4),
                S::Drag("allscroll/shoes#1", {}), S::Wait(0.4),
                S::Tap("wing"), S::Wait(0.7), S::Drag("allscroll/wing#1", {}), S::Wait(0.4),
                S::Drag("allscroll/wing#2", {}), S::Wait(0.4), S::Shot("dressup-wings"),
                S::Tap("crown"), S::Wait(0.7), S::Drag("allscroll/crown#2", {}), S::Wait(0.4),
                S::Tap("stick"), S::Wait(0.7), S::Drag("allscroll/stick#1", {}), S::Wait(0.4), S::Shot("dressup-wand"),
                S::Tap("ResetBtn"), S::Wait(0.4), S::Shot("dressup-wand-off"),
                S::Drag("allscroll/stick#2", {}), S::Wait(0.4),
                // The save button comes once she has had time to dress.
                S::WaitFor("SaveBtn"), S::Shot("dressup-dressed"), S::Tap("SaveBtn"), S::Wait(0.5),
                S::Shot("dressup-saved"), S::WaitFor("bgBtn"), S::Wait(0.5), S::Shot("dressup-photoset"),
                S::Tap("bgBtn"), S::Wait(0.8), S::Shot("dressup-background-locked"), S::Tap("BGLock"),
                // The lock asks first; its ▶ plays the video, which is watched to its end, or it opens nothing.
                S::WaitFor("WatchBtn"), S::Shot("dressup-lock-page"), S::Tap("WatchBtn"),
                S{S::Kind::Wait, engine::AdObjects::kCloseButton, 9}, S::Shot("dressup-video"),
                S::Tap(engine::AdObjects::kCloseButton), S::Wait(1.5),
                S::Shot("dressup-background-opened"),
                S::Tap("petBtn"), S::Wait(0.5), S::Shot("dressup-pet-locked"), S::Tap("petBtn"), S::Tap("petBtn"),
                S::Tap("petBtn"), S::Tap("petBtn"), S::Wait(0.3), S::Tap("partBtn"), S::Tap("partBtn"), S::Wait(0.5),
                S::Shot("dressup-effect"), S::Tap("SaveBtn"), S::Wait(0.5), S::Shot("dressup-fixed"),
                S::WaitFor("SaveBtn"), S::Tap("CamBtn"), S::Wait(1), S::Shot("dressup-photo"), S::Tap("SaveBtn"),
                S::TapIfShown("NextBtn", 3, "dressup-storage-tip"), S::Wait(1), S::Shot("dressup-photo-saved"),
                S::Tap("QuitBtn"), S::Wait(0.5), S::Shot("dressup-done"), S::Tap("SaveBtn")};
}

} // namespace

std::vector<std::vector<std::string>> SoundsAWholeRunStarts() {
    std::vector<std::vector<std::string>> sounds;
    for (const char* effect :
         {"button", "wrong", "notyet", "jem", "jemfly", "photo", "heart", "put", "shu", "shampoo", "water", "dry", "mo",
          "shua", "model_hum", "model_wow", "model_great", "haircut", "hairlong", "pinzi", "pinzistart", "hairfinish",
          "hairchoose", "makeup_brush", "cat", "dog", "fox", "snowman", "horse", "coin2", "pass_ball1", "pass_ball2",
          "loading", "girl_laugh", "boy_laugh"})
        sounds.push_back({std::string("Sound/Effect/") + effect});
    for (const char* track : {"bgm_ui", "bgm_spa", "bgm_cut", "bgm_makeup", "bgm_dressup"})
        sounds.push_back({std::string("Sound/BgMusic/") + track});
    // A sound the game picks at random from a few: any one of them will do.
    for (const char* pick : {"hair", "make"}) {
        std::vector<std::string> any;
        for (int n = 1; n <= 5; ++n) any.push_back("Sound/Effect/" + std::string(pick) + std::to_string(n));
        sounds.push_back(any);
    }
    return sounds;
}

std::vector<std::string> UnheardSounds(const std::set<std::string>& started) {
    std::vector<std::string> unheard;
    for (const auto& any : SoundsAWholeRunStarts()) {
        if (std::none_of(any.begin(), any.end(), [&started](const std::string& s) { return started.count(s) > 0; })) {
            std::string names;
            for (const std::string& name : any) names += (names.empty() ? "" : " or ") + name;
            unheard.push_back(names);
        }
    }
    return unheard;
}

AutoplayTable GameAutoplayTable() {
    return {
        {kLaunchScene, {AutoplayStep::Wait(1.2), AutoplayStep::Shot("launch-intro")}},
        {"start", StartSteps()},
        {"spa", SpaSteps()},
        {"cutgame", CutgameSteps()},
        {"makeup", MakeupSteps()},
        {"choosegame", ChoosegameSteps()},
        {"dressup", DressupSteps()},
    };
}

std::string AutoplayStep::Describe() const {
    switch (kind) {
    case Kind::Tap: return "tap \"" + target + "\"";
    case Kind::TapIfShown: return "tap \"" + target + "\" if it shows up";
    case Kind::Shot: return "screenshot \"" + target + ".png\"";
    case Kind::Wait: {
        char text[32];
        std::snprintf(text, sizeof text, "wait %g s", seconds);
        return text;
    }
    case Kind::WaitFor: return "wait for \"" + target + "\"";
    case Kind::Finish: return "finish: the whole game is played";
    case Kind::WaitForPhotos: return "wait for the album's photos";
    case Kind::HintShot: return "wait for the hand's hint, screenshot \"" + target + ".png\"";
    case Kind::OtherLanguage: return "switch the language with \"" + target + "\"";
    case Kind::FirstLanguage: return "switch the language back with \"" + target + "\"";
    case Kind::Drag: {
        std::string over;
        for (const std::string& name : path) over += (over.empty() ? "" : ", ") + name;
        return "drag \"" + target + "\" over " + over;
    }
    }
    return "?";
}

AutoplayPlayer::AutoplayPlayer(engine::Engine& owner, AutoplayTable steps, std::filesystem::path screenshotFolder,
                               bool afterRelaunch)
    : engine(owner), table(std::move(steps)), screenshots(std::move(screenshotFolder)), relaunched(afterRelaunch),
      input(std::make_shared<engine::ScriptedInput>()) {
    engine::Input::Get().SetSource(input);
    startLanguage = LanguageManager::Instance().GetLanguageName();
}

AutoplayPlayer::~AutoplayPlayer() {
    if (engine::Engine::CurrentOrNull() == &engine) engine::Input::Get().SetSource(nullptr);
}

std::string AutoplayPlayer::SceneOnScreen() const {
    const std::string& active = engine.ActiveScene().Name();
    if (active == kLaunchScene) return active;
    if (active != "GameScene") return {};
    const ResourcesManager* manager = ResourcesManager::Instance();
    return manager != nullptr ? manager->composedSceneName : std::string();
}

namespace {

void CollectNamed(SceneObject& object, const std::string& name, std::vector<SceneObject*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (object.Name() == name) out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectNamed(*object.Child(i), name, out);
}

// Screen pixels per pixel of the 1280x720 screen: the main camera's pixels per play-plane
// unit over 100, which is also the canvas's scale.
float PixelsPerReferencePixel() {
    const engine::Camera* camera = engine::Camera::Main();
    const float unitsPerPixel = camera != nullptr ? camera->UnitsPerPixel() : 0;
    return unitsPerPixel > 0 ? 0.01f / unitsPerPixel : 1;
}

bool IsSelfOrInside(const SceneObject* hit, const SceneObject& target) {
    for (const SceneObject* at = hit; at != nullptr; at = at->Parent()) {
        if (at == &target) return true;
    }
    return false;
}

// The middle of a panel rectangle, if a finger there would touch it (or
// something inside it) and not a page lying over it.
std::optional<Vec2> TouchableCentre(SceneObject& object, engine::ui::EventSystem* events) {
    engine::ui::Canvas* canvas = engine::ui::Canvas::Of(object);
    if (canvas == nullptr || events == nullptr || object.GetComponent<engine::ui::RectTransform>() == nullptr)
        return std::nullopt;
    const auto corners = engine::ui::RectTransform::On(object).GetWorldCorners();
    const Vec2 a = canvas->WorldToScreen(corners[0]);
    const Vec2 b = canvas->WorldToScreen(corners[2]);
    const Vec2 centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    engine::ui::Widget* hit = events->Raycast(centre);
    if (hit == nullptr || !IsSelfOrInside(&hit->Object(), object)) return std::nullopt;
    // A page that has just opened takes no press yet: a finger there now would press nothing.
    if (engine::ui::PressesHeld(hit->Object())) return std::nullopt;
    return centre;
}

} // namespace

ScreenTarget FindButtonOnTop(engine::Engine& engine, const std::string& name) {
    std::vector<SceneObject*> named;
    for (engine::Scene* searched : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        for (size_t i = 0; i < searched->RootCount(); ++i) CollectNamed(*searched->Root(i), name, named);
    }
    engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    if (events == nullptr) return {};
    // A child presses what she sees: the centre must hit this button (or
    // something inside it), not a page lying over it.
    for (auto it = named.rbegin(); it != named.rend(); ++it)
        if (const auto centre = TouchableCentre(**it, events)) return {*it, *centre};
    return {};
}

ScreenTarget FindInPlay(engine::Engine& engine, const std::string& place) {
    // "name@dx,dy": that far from it, for a tool whose working end is off its middle, in pixels
    // of the 1280x720 screen the tables were written on (a hundredth of a play-plane unit),
    // so that the same places are reached on every screen.
    Vec2 offset;
    const size_t at = place.find('@');
    const std::string path = place.substr(0, at);
    if (at != std::string::npos) {
        const size_t comma = place.find(',', at);
        const float scale = PixelsPerReferencePixel();
        offset = {std::stof(place.substr(at + 1, comma - at - 1)) * scale, std::stof(place.substr(comma + 1)) * scale};
    }
    const size_t hash = path.find('#');
    const std::string objectPath = path.substr(0, hash);
    const size_t slash = objectPath.rfind('/');
    const std::string last = slash == std::string::npos ? objectPath : objectPath.substr(slash + 1);
    std::vector<SceneObject*> named;
    for (size_t i = 0; i < engine.ActiveScene().RootCount(); ++i) CollectNamed(*engine.ActiveScene().Root(i), last, named);
    const engine::Camera* camera = engine::Camera::Main();
    engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    for (SceneObject* object : named) {
        const std::string full = object->Path();
        if (full.size() < objectPath.size() || full.compare(full.size() - objectPath.size(), objectPath.size(), objectPath) != 0)
            continue;
        // A list's item where its tile is laid out: if a finger at its middle would touch it.
        if (hash != std::string::npos) {
            const auto* list = object->GetComponent<ScrollView>();
            ScrollItem* item = list != nullptr ? list->GetItem(std::stoi(path.substr(hash + 1))) : nullptr;
            const auto centre = item != nullptr ? TouchableCentre(item->LaidOut(), events) : std::nullopt;
            if (centre) return {object, {centre->x + offset.x, centre->y + offset.y}};
            continue;
        }
        // A panel's control: the middle of its rectangle, if a finger there would touch it.
        if (object->GetComponent<engine::ui::RectTransform>() != nullptr) {
            if (const auto centre = TouchableCentre(*object, events))
                return {object, {centre->x + offset.x, centre->y + offset.y}};
            continue;
        }
        if (hash != std::string::npos) continue;
        if (camera == nullptr) continue;
        // The middle of what it shows: its picture, or its own place when it has none.
        engine::Vec3 world = object->Position();
        if (const auto* renderer = object->GetComponent<engine::SpriteRenderer>(); renderer != nullptr && renderer->sprite)
            world = renderer->GetBounds().center;
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        const engine::RenderSystem& render = engine::RenderSystem::Get();
        const Vec2 point{screen.x + offset.x, screen.y + offset.y};
        if (point.x < 0 || point.y < 0 || point.x > render.ScreenWidth() || point.y > render.ScreenHeight()) continue;
        return {object, point};
    }
    return {};
}

bool AutoplayPlayer::DoDrag(const AutoplayStep& step) {
    if (subStep == 1) {
        // The finger rests at the end of the stroke: the shot, then letting go.
        if (!TakeShot(step.shotBefore)) return false;
        input->Release();
        return true;
    }
    Target from = FindInPlay(step.target);
    if (from.object == nullptr) from = Noticed(step.target);
    if (from.object == nullptr) return false;
    std::vector<Vec2> points;
    for (const std::string& name : step.path) {
        const Target over = FindInPlay(name);
        if (over.object == nullptr) {
            Fail("nothing called \"" + name + "\" to drag over");
            return false;
        }
        points.push_back(over.centre);
    }
    // A child's stroke: pick up, go over each place at a steady pace, rest, let go.
    input->Press(from.centre).Hold(6);
    Vec2 at = from.centre;
    for (const Vec2& point : points) {
        const float distance = Vec2{point.x - at.x, point.y - at.y}.Length();
        input->MoveTo(point, std::max(6, static_cast<int>(distance / PixelsPerReferencePixel() / 14)));
        input->Hold(4);
        at = point;
    }
    input->Hold(std::max(1, static_cast<int>(step.seconds * 60)));
    if (!step.shotBefore.empty()) {
        subStep = 1;
        return false;
    }
    input->Release();
    return true;
}

AutoplayPlayer::Target AutoplayPlayer::Noticed(const std::string& name) {
    if (name != watched) {
        watched = name;
        seenFrames = 0;
    }
    Target found = FindOnTop(name);
    seenFrames = found.object != nullptr ? seenFrames + 1 : 0;
    if (seenFrames < kReactionFrames) return {};
    seenFrames = 0;
    return found;
}

bool WriteScreenshot(const std::filesystem::path& path) {
    auto shot = engine::RenderSystem::Get().CaptureScreen();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!shot || !engine::SaveTexturePng(*shot, path)) {
        engine::Log::Warning("Screenshot: could not write " + path.string());
        return false;
    }
    engine::Log::Info("Screenshot: " + path.string());
    return true;
}

bool AutoplayPlayer::TakeShot(const std::string& shot) {
    CheckLayout(shot);
    if (screenshots.empty()) return true;
    // A scene played again keeps the first visit's pictures: the later ones are named by their visit.
    std::string name = shot;
    if (std::find(written.begin(), written.end(), name + ".png") != written.end())
        name += "-visit" + std::to_string(visits[scene]);
    const std::filesystem::path path = screenshots / (name + ".png");
    if (!WriteScreenshot(path)) {
        Fail("could not write the screenshot " + path.string());
        return false;
    }
    written.push_back(name + ".png");
    shotThisFrame = true;
    return true;
}

void AutoplayPlayer::CheckLayout(const std::string& shot) {
    // Mid-stroke a tool rests on her by design: the screen is judged with the finger up.
    if (engine.Get<engine::Input>().PointerHeld()) return;
    layoutShot = shot;
    layoutSeen = LayoutFaults(engine);
}

void AutoplayPlayer::ConfirmLayout() {
    if (layoutShot.empty()) return;
    // A fault seen again a frame later, at the same place, is the layout's: a shelf still
    // sliding in or a page still opening has moved on.
    const std::vector<std::string> now = LayoutFaults(engine);
    for (const std::string& fault : layoutSeen) {
        if (std::find(now.begin(), now.end(), fault) == now.end() || !layoutFaults.insert(fault).second) continue;
        engine::Log::Warning("autoplay: layout at " + layoutShot + ": " + fault);
    }
    layoutShot.clear();
    layoutSeen.clear();
}

AutoplayPlayer::State AutoplayPlayer::Fail(std::string why) {
    state = State::Stuck;
    message = "autoplay stuck in \"" + (scene.empty() ? std::string("loading") : scene) + "\"";
    const auto steps = table.find(scene);
    if (steps != table.end() && stepIndex < steps->second.size()) {
        message += " at step " + std::to_string(stepIndex + 1) + " (" + steps->second[stepIndex].Describe() + ")";
    }
    message += ": " + why;
    // What the screen showed when the player gave up.
    if (!screenshots.empty()) WriteScreenshot(screenshots / ((scene.empty() ? "loading" : scene) + "-stuck.png"));
    return state;
}

bool AutoplayPlayer::TapLanguage(const std::string& chooser, const std::string& language, double elapsed) {
    // Open the chooser, then tap the language's button once the chooser shows it.
    if (subStep == 0) {
        Target button = Noticed(chooser);
        if (button.object == nullptr) return false;
        input->Tap(button.centre);
        subStep = 1;
        return false;
    }
    Target choice = Noticed(language);
    if (choice.object == nullptr) {
        if (elapsed > kStepTimeout) Fail("no button \"" + language + "\" on screen");
        return false;
    }
    input->Tap(choice.centre);
    return true;
}

bool AutoplayPlayer::DoStep(const AutoplayStep& step, double elapsed) {
    using Kind = AutoplayStep::Kind;
    switch (step.kind) {
    case Kind::Wait: return elapsed >= step.seconds;
    case Kind::Finish: return true; // ends the run before it is stepped
    case Kind::Shot: return TakeShot(step.target);
    case Kind::WaitFor: return Noticed(step.target).object != nullptr;
    case Kind::WaitForPhotos: {
        // The photos are decoded off the frame, in real time: with --fast many frames pass for each.
        const auto wallNow = std::chrono::steady_clock::now();
        if (subStep == 0) {
            subStep = 1;
            wallStart = wallNow;
        }
        const PhotoPageUI* album = engine.FindComponent<PhotoPageUI>();
        if (album != nullptr && !album->IsFilling() && !album->IsBigPhotoComing()) return true;
        if (std::chrono::duration<double>(wallNow - wallStart).count() > kStepTimeout) {
            Fail(album == nullptr ? "no album on screen" : "the album's photos did not come in");
        }
        return false;
    }
    case Kind::Tap:
    case Kind::TapIfShown: {
        Target button = Noticed(step.target);
        if (button.object == nullptr) {
            if (step.kind != Kind::TapIfShown || elapsed < step.seconds) return false;
            passOver = step.needTheTap;
            return true;
        }
        if (!step.shotBefore.empty() && !TakeShot(step.shotBefore)) return false;
        input->Tap(button.centre);
        return true;
    }
    case Kind::OtherLanguage: {
        const std::string current = LanguageManager::Instance().GetLanguageName();
        // A script far from Latin shows best that every text followed.
        const std::string other = current != "Japanese" ? "Japanese" : "Russian";
        return TapLanguage(step.target, other, elapsed);
    }
    case Kind::Drag: return DoDrag(step);
    case Kind::HintShot: {
        // She touches nothing: the hand must come within its idle time and one showing.
        const IdleHint* hint = engine.FindComponent<IdleHint>();
        if (hint != nullptr && hint->AtItsClearest()) return TakeShot(step.target);
        if (elapsed > IdleHint::kIdleSeconds + 2 * IdleHint::kCycleSeconds)
            Fail("no hand showed the next move after " + std::to_string(static_cast<int>(elapsed)) + " s without a touch");
        return false;
    }
    case Kind::FirstLanguage: {
        const std::string back = LanguageManager::IsKnownLanguage(startLanguage) ? startLanguage : "English";
        return TapLanguage(step.target, back, elapsed);
    }
    }
    return true;
}

bool AutoplayPlayer::StepsDone() const {
    const auto steps = table.find(scene);
    return steps != table.end() && stepIndex >= steps->second.size() && input->IsIdle();
}

AutoplayPlayer::State AutoplayPlayer::Update() {
    shotThisFrame = false;
    if (state != State::Playing) return state;
    ConfirmLayout();
    if (Play() != State::Playing && state != State::Relaunch) JudgeContent();
    return state;
}

std::string AutoplayPlayer::WhatItDoes() const {
    const auto steps = table.find(scene);
    if (steps == table.end()) return scene.empty() ? "waiting for a scene" : "in a scene without steps";
    return stepIndex < steps->second.size() ? steps->second[stepIndex].Describe() : std::string("after its steps");
}

void AutoplayPlayer::JudgeContent() {
    // A whole game played without a sound it should have made: some touch went unheard.
    if (state == State::Done) {
        const std::vector<std::string> unheard = UnheardSounds(AudioManager::StartedSounds());
        if (!unheard.empty()) {
            std::string names;
            for (const std::string& name : unheard) names += (names.empty() ? "" : ", ") + name;
            state = State::Unheard;
            message = "the whole game was played, but it never started " + std::to_string(unheard.size()) + " sound" +
                      (unheard.size() == 1 ? "" : "s") + ": " + names;
        }
    }
    const size_t missing = engine::ContentReport::MissingCount();
    if (missing == 0) return;
    std::string names;
    for (const std::string& name : engine::ContentReport::FirstMissing(kMissingNamed)) {
        names += (names.empty() ? "" : ", ") + name;
    }
    if (missing > kMissingNamed) names += " and " + std::to_string(missing - kMissingNamed) + " more";
    const std::string lacked = "the content lacked " + std::to_string(missing) + " thing" + (missing == 1 ? "" : "s") +
                               " it asked for: " + names;
    if (state == State::Done) {
        state = State::ContentMissing;
        message = "the whole game was played, but " + lacked;
    } else {
        message += "; and " + lacked;
    }
}

AutoplayPlayer::State AutoplayPlayer::WatchTheAnswer(const std::string& onScreen, double now) {
    const std::string damage = "the content is damaged: " + engine::ContentReport::FirstDamaged();
    if (onScreen.empty() || onScreen != answer) {
        answer = onScreen;
        answerFrames = 0;
    } else if (++answerFrames >= kSettleFrames) {
        // What a child would be looking at now.
        if (!TakeShot(answer + "-after-damage")) return state;
        state = State::ContentDamaged;
        message = damage + "; the game went on to \"" + answer + "\"";
        return state;
    }
    if (now - damageSince > kStepTimeout) return Fail(damage + "; and the game settled on no scene");
    return state;
}

AutoplayPlayer::State AutoplayPlayer::Play() {
    const double now = engine.Time().unscaledTime;
    const std::string onScreen = SceneOnScreen();

    if (damageSeen) return WatchTheAnswer(onScreen, now);
    if (!onScreen.empty() && onScreen != scene) {
        // Damaged content ends the run once the next scene shows and the game has
        // answered it: what follows would only test the damage.
        if (engine::ContentReport::DamagedCount() > 0) {
            damageSeen = true;
            damageSince = now;
            return WatchTheAnswer(onScreen, now);
        }
        if (!EnterScene(onScreen, now)) return state;
    }
    if (CloseAdvertInTheWay(now)) return state;
    if (scene.empty()) {
        if (now - stepStart > kStepTimeout) return Fail("no game scene came on screen");
        return state;
    }
    if (Settling(now)) return state;
    return PlayStep(now);
}

bool AutoplayPlayer::EnterScene(const std::string& onScreen, double now) {
    scene = onScreen;
    stepIndex = 0;
    subStep = 0;
    stepStart = now;
    if (table.count(scene) == 0) {
        // Like a child reopening the app: the second start goes on from the game choice.
        if (!relaunched) {
            state = State::Relaunch;
            message = "the game goes on to \"" + scene +
                      "\", which the player cannot play yet; starting the game again";
        } else {
            state = State::Unplayable;
            message = "autoplay: the game went on to the scene \"" + scene +
                      "\", which the player cannot play yet";
        }
        return false;
    }
    played.push_back(scene);
    ++visits[scene];
    engine::Log::Info("autoplay: playing \"" + scene + "\"");
    return true;
}

bool AutoplayPlayer::CloseAdvertInTheWay(double now) {
    // An advert in front of the game (between scenes or during one) is closed as
    // a grown-up would, as soon as it can be, unless the step is about that advert.
    const auto stepsHere = table.find(scene);
    const bool stepWantsAdvert = stepsHere != table.end() && stepIndex < stepsHere->second.size() &&
                                 stepsHere->second[stepIndex].target == engine::AdObjects::kCloseButton;
    if (!input->IsIdle() || stepWantsAdvert) return false;
    const Target close = FindOnTop(engine::AdObjects::kCloseButton);
    advertFrames = close.object != nullptr ? advertFrames + 1 : 0;
    if (advertFrames < kReactionFrames) return false;
    advertFrames = 0;
    input->Tap(close.centre);
    stepStart = now; // the advert's time is not the step's
    return true;
}

bool AutoplayPlayer::Settling(double now) {
    // Let a tap finish (press, hold, release) and its answer settle before looking again.
    if (!input->IsIdle()) {
        settleFrames = 2;
        // A wait after a drag counts from the finger's release, not from the press.
        stepStart = now;
        return true;
    }
    if (settleFrames > 0) {
        --settleFrames;
        return true;
    }
    return false;
}

AutoplayPlayer::State AutoplayPlayer::PlayStep(double now) {
    const std::vector<AutoplayStep>& steps = table.at(scene);
    while (stepIndex < steps.size() && !steps[stepIndex].DoneOnVisit(visits[scene])) ++stepIndex;
    if (stepIndex >= steps.size()) {
        if (now - stepStart > kStepTimeout) return Fail("the steps are done but the game stays in this scene");
        return state;
    }
    if (steps[stepIndex].kind == AutoplayStep::Kind::Finish) {
        state = State::Done;
        message = "the whole game was played: " + std::to_string(played.size()) + " scene visits, " +
                  std::to_string(written.size()) + " screenshots, " +
                  std::to_string(static_cast<long>(engine.Time().unscaledTime)) + " s of game time, " +
                  InterstitialsSeen();
        return state;
    }
    const double elapsed = now - stepStart;
    if (DoStep(steps[stepIndex], elapsed)) {
        stepIndex += 1 + static_cast<std::size_t>(std::exchange(passOver, 0));
        subStep = 0;
        watched.clear();
        stepStart = now;
    } else if (state == State::Playing && elapsed > kStepTimeout &&
               steps[stepIndex].kind != AutoplayStep::Kind::WaitForPhotos) {
        return Fail("nothing to do it with on screen after " + std::to_string(static_cast<int>(kStepTimeout)) + " s");
    }
    return state;
}

} // namespace salon

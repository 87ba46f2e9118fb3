/*
 * Keeps the diamond count, turns hair colour numbers into colours and decides whether an
 * interstitial may be shown. The count has no copy in memory: each read and each change goes to
 * the key-value store.
 */
#include "frame/GameData.h"

#include "ads/GameManager.h"
#include "ads/PluginManagerAD.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <cctype>
#include <climits>
#include <cstdio>

using namespace engine;

// Writes out only on success. The digits are checked first because sscanf would stop at a bad one
// and leave the remaining channels at their defaults. "#FF8B00" gives 255, 139, 0 with alpha 255.
bool ParseHtmlColor(const std::string& text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (text.size() == 7) std::sscanf(text.c_str(), "#%02x%02x%02x", &r, &g, &b);
    else std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a);
    out = Color::FromBytes(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a));
    return true;
}

int GameData::GetDiamondNum() const { return Platform::Get().Store().GetInt(kDiamondKey, 0); }

void GameData::ChangeDiamondNum(int cnum) {
    KeyValueStore& store = Platform::Get().Store();
    // Adds in long long, since overflow of an int is undefined; INT_MAX plus 5 is stored as
    // INT_MAX.
    const long long sum = static_cast<long long>(store.GetInt(kDiamondKey, 0)) + cnum;
    // A count past the int range would wrap into a negative one and lose the child's diamonds.
    const int clamped = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    store.SetInt(kDiamondKey, clamped);
}

Color GameData::GetHairColor(int colornum) const {
    Color color = Color::White();
    auto it = HairColor.find(colornum);
    if (it != HairColor.end() && !ParseHtmlColor(it->second, color)) color = Color::White();
    return color;
}

bool GameData::isshowADs(bool isshow) const {
    const GameManager* manager = GameManager::Instance();
    // Without a manager the switch counts as on.
    const bool interstitialsOn = manager == nullptr || manager->GetisShwoCSJ();
    return isshow && interstitialsOn;
}

void GameData::ShowfullScreenAD() const {
    if (!isshowADs(true)) return;
    if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowInterstitial();
}

#pragma once

#include "engine/core/Math.h"
#include "base/Singleton.h"
#include "records/dressdata.h"
#include "records/hairData.h"
#include "records/makeupdata.h"

#include <map>
#include <memory>
#include <string>

// What the game scenes share for the run: the diamond count (kept in the
// key-value store, written at every change), the model's look as three
// records, the twenty hair colours, and two questions about interstitials.
class GameData : public Singleton<GameData> {
public:
    static constexpr const char* kDiamondKey = "diamondNum";

    hairData cHair;
    // Shared with the makeup model that made it: the makeup table hands over its model's own record.
    std::shared_ptr<makeupdata> cMake = std::make_shared<makeupdata>();
    dressdata cDress;
    std::map<int, std::string> HairColor = {
        {1, "#FFF000"},  {2, "#FF8B00"},  {3, "#FF582F"},  {4, "#FF312D"},  {5, "#FF2F70"},
        {6, "#FF45C7"},  {7, "#FFBAC1"},  {8, "#FFBAE2"},  {9, "#E547FF"},  {10, "#9F70FF"},
        {11, "#676CFF"}, {12, "#379DFF"}, {13, "#1FEBFF"}, {14, "#07FDB1"}, {15, "#08FD62"},
        {16, "#35CB42"}, {17, "#BDFD5A"}, {18, "#D1FFF3"}, {19, "#028E88"}, {20, "#827B7A"},
    };

    int GetDiamondNum() const;
    // Adds cnum (which may be negative) to the stored count, at once and durably.
    void ChangeDiamondNum(int cnum);
    // The table colour of colornum, or white when there is none or it does not parse.
    engine::Color GetHairColor(int colornum) const;
    // isshow, and interstitials are switched on.
    bool isshowADs(bool isshow = true) const;
    // Shows an interstitial when they are switched on.
    void ShowfullScreenAD() const;
};

// Reads "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHtmlColor(const std::string& text, engine::Color& out);

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The packages a game scene needs, per the scene-information file.
struct SceneInfor {
    std::vector<std::string> mockupsName; // template packages, file order, no duplicates
    std::vector<std::string> resName;     // atlas packages, file order, no duplicates
};

// What the scene-information file says: the packages of each game scene and
// the common ones, with every entry deciphered.
struct SceneTable {
    std::map<std::string, SceneInfor> scenes;
    std::vector<std::string> commonAtlases;
    std::vector<std::string> commonTemplates;
};

// A package path naming template packages ("mockups") or atlas packages ("atlas").
bool IsTemplatePackage(const std::string& path);
bool IsAtlasPackage(const std::string& path);
// Appends the path unless the list already has it.
void AddUnique(std::vector<std::string>& list, const std::string& item);

// Lines at line feeds (a carriage return before one is dropped), fields at
// single spaces; the first field names the scene ("Common" for the common
// packages), the others are enciphered package paths. A path with "mockups"
// is a template package and one with "atlas" an atlas package (on the
// "Common" line the atlas test comes first); any other path is ignored.
SceneTable ParseSceneInfor(const std::string& text, const std::function<std::string(const std::string&)>& decipher);

#pragma once

#include "engine/platform/Png.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One of the maker's other games, as the catalogue lists it.
struct MoreEntry {
    std::string mainID;       // names the entry's picture files and its cell
    std::string ChineseInfo;  // description in the Chinese languages
    std::string EnglishInfo;  // description in every other language
    std::string DownLoadPath; // the game's id in the store
};

// The cross-promotion catalogue: a JSON array of entry objects whose members
// are read as text. The server's text becomes file names and a store address,
// so entries whose id could name anything but one plain file are dropped.
struct MoreCatalogue {
    // More would not fit a page anyone scrolls through, and each one costs two downloads.
    static constexpr std::size_t kMaxEntries = 24;
    static constexpr std::size_t kMaxIdLength = 64;
    // A real catalogue is a few kilobytes; a larger one is refused, downloaded or stored.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
    // A cell shows three lines of a description; longer texts are cut, so no text is drawn huge.
    static constexpr std::size_t kMaxInfoBytes = 512;

    std::string Version; // "Version" of the first entry
    std::vector<MoreEntry> entries;

    // The catalogue in text; none (logged) unless it starts with "{" or "[" and
    // parses as a JSON array. Unusable entries are skipped with one line each.
    static std::optional<MoreCatalogue> Read(std::string_view text);
    // True for 1 to kMaxIdLength letters, digits, "_" and "-".
    static bool IsSafeId(std::string_view id);
    // What a picture from the server may be: no larger than the page ever shows
    // it (a logo 512x512, a background 1920x1080 either way up), in a file no
    // larger than such a picture needs. Checked before it is stored and again
    // whenever it is read.
    static engine::PngLimits PictureLimits(bool logo);
    // folder + kind ("/MoreImage/logo" or "/MoreImage/bg") + "/" + id + ".png".
    static std::filesystem::path PicturePath(const std::filesystem::path& folder, std::string_view kind,
                                             std::string_view mainID);
};

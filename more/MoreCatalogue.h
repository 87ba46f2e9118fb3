#pragma once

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

    std::string Version; // "Version" of the first entry
    std::vector<MoreEntry> entries;

    // The catalogue in text; none (logged) unless it starts with "{" or "[" and
    // parses as a JSON array. Unusable entries are skipped with one line each.
    static std::optional<MoreCatalogue> Read(std::string_view text);
    // True for 1 to kMaxIdLength letters, digits, "_" and "-".
    static bool IsSafeId(std::string_view id);
    // folder + kind ("/MoreImage/logo" or "/MoreImage/bg") + "/" + id + ".png".
    static std::filesystem::path PicturePath(const std::filesystem::path& folder, std::string_view kind,
                                             std::string_view mainID);
};

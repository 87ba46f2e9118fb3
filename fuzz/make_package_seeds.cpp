/*
 * Fills four package writers in memory and writes them out in one loop at the end, so a wrong
 * argument count leaves the folder untouched. Between them the packages hold no entries at all, a
 * texture with sprites, templates beside raw bytes, and non-ASCII names.
 */
#include "engine/content/PackageWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Writes a few small valid packages to the folder given, as the fuzzer's seeds.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

    engine::PackageWriter empty("empty");

    engine::PackageWriter atlas("sheetatlas.ab");
    atlas.AddTexture("sheet", png);
    atlas.AddSprite("star", {"sheet", 0, 0, 16, 16, 0.5f, 0.5f, 100.0f});
    atlas.AddSprite("moon", {"sheet", 16, 0, 8, 12, 0.0f, 1.0f, 32.0f});
    atlas.AddSprite("sheet", {"sheet", 0, 0, 0, 0, 0.5f, 0.5f, 1.0f});

    engine::PackageWriter templates("pagesmockups.ab");
    templates.AddTemplate("UI", R"({"name":"UI","components":[{"type":"Canvas"}],"children":[]})");
    templates.AddTemplate("Game", R"({"name":"Game"})");
    templates.AddBytes("notes", std::vector<std::uint8_t>{1, 2, 3});

    // One name serves a texture, a sprite, a template and a byte entry. Entries are looked up by
    // kind and name together, so the four must stay apart.
    engine::PackageWriter mixed("\xE6\xB7\xB7\xE5\x90\x88");
    mixed.AddTexture("\xE5\x9B\xBE", png);
    mixed.AddSprite("\xE5\x9B\xBE", {"\xE5\x9B\xBE", 1, 2, 3, 4, 0.25f, 0.75f, 64.0f});
    mixed.AddTemplate("\xE5\x9B\xBE", "{}");
    mixed.AddBytes("\xE5\x9B\xBE", {});

    const std::pair<const char*, const engine::PackageWriter*> seeds[] = {
        {"seed-empty", &empty}, {"seed-atlas", &atlas}, {"seed-templates", &templates}, {"seed-mixed", &mixed}};
    // The first failed write ends the run with 1; seeds written before it stay in the folder.
    for (const auto& [name, writer] : seeds) {
        if (!writer->WriteFile(folder / name, 0)) return 1;
    }
    return 0;
}

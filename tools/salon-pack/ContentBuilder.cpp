/*
 * Turns a content folder into the packages a game loads, plus a text file that tells it which
 * packages each scene needs. The scene list in packages.json is read and checked first; the names
 * in it decide which atlas, backdrop and template folders are read, and each becomes one package
 * held in memory. Nothing is written until all of them have been built, and old packages are
 * removed last, so bad input leaves the output folder as it was. The steps share the scene list,
 * which keeps "Common" at its front, and the maps of which package holds which name, filled while
 * building and read for the warnings afterwards. Errors are logged where they are found, and
 * callers only pass the failure on.
 */
#include "tools/salon-pack/ContentBuilder.h"

#include "tools/salon-pack/ChangedFiles.h"

#include "engine/content/Cipher.h"
#include "engine/content/PackageWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <system_error>

namespace salonpack {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::string_view CommonLine = "Common";
// Package files are named by joining: atlas "dressup" becomes "dressupatlas.ab", and a template
// package of that name "dressupmockups.ab".
constexpr std::string_view AtlasEnding = "atlas.ab";
constexpr std::string_view TemplateEnding = "mockups.ab";
constexpr std::string_view SidecarEnding = ".sprite.json";

// Holds back the engine's warnings while a call of ours turns a failure into
// one line of its own; the level is put back, so an outer capture still works.
class QuietWarnings {
public:
    // The level is only ever raised: if the log is already at Error or stricter it stays so.
    // Errors still get through while the guard lives.
    QuietWarnings() : saved(engine::Log::Level()) {
        if (saved < engine::LogLevel::Error) engine::Log::SetLevel(engine::LogLevel::Error);
    }
    ~QuietWarnings() { engine::Log::SetLevel(saved); }
    QuietWarnings(const QuietWarnings&) = delete;
    QuietWarnings& operator=(const QuietWarnings&) = delete;

private:
    engine::LogLevel saved;
};

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    // Without this the iterator below would start before the text.
    if (text.size() < ending.size()) return false;
    return std::equal(
        ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()), [](char a, char b) {
            // The cast matters for bytes above 127, as in UTF-8 names: tolower is undefined for a
            // negative char.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
}

// Package names become file names and lookup prefixes, which the game lowers before use.
bool IsPackageName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Scene names are the first field of a line split at spaces.
bool IsSceneName(std::string_view name) {
    // An empty name is refused as well, since the line would then begin with a space and its
    // fields would shift by one.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// The parsed form serves the checks; the text is kept because a template is stored exactly as it
// was written, not printed again from the parsed form.
struct JsonFile {
    Json root;
    std::string text;
};

// The file's JSON object and its text; none, with one log line naming the
// file, when it cannot be read, does not parse or is not an object.
std::optional<JsonFile> ReadJsonObject(const fs::path& file, const std::string& whenMissing = {}) {
    // ReadWholeFile does not log, so the message is made here; whenMissing adds a hint to this one
    // message only.
    const auto bytes = ReadWholeFile(file);
    if (!bytes) {
        engine::Log::Error(file.string() + ": cannot be read" + whenMissing);
        return std::nullopt;
    }
    JsonFile json{{}, std::string(bytes->begin(), bytes->end())};
    try {
        json.root = Json::parse(json.text);
    } catch (const Json::exception& error) {
        std::string why = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (const auto end = why.find("] "); why.starts_with('[') && end != std::string::npos) why.erase(0, end + 2);
        engine::Log::Error(file.string() + ": " + why);
        return std::nullopt;
    }
    if (!json.root.is_object()) {
        engine::Log::Error(file.string() + ": is not a JSON object");
        return std::nullopt;
    }
    return json;
}

// Regular files of the folder, sorted by name so that builds are repeatable.
std::optional<std::vector<fs::path>> ListFiles(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // A folder that cannot be opened gives none, not an empty list. Callers treat it as a source
    // that is not there, since either the hand-made or the generated folder may be absent.
    if (error) return std::nullopt;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : it) {
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// One entry of packages.json. The names are bare, without folder or ending, and stay in the order
// of the file, which is also the order SceneInformation writes them in.
struct SceneLine {
    std::string name;
    std::vector<std::string> atlases;
    // Atlases of one big picture each that the scene loads alone while it plays, one at a
    // time (the dressing room's photo backgrounds): built, but not among its packages.
    std::vector<std::string> backdrops;
    std::vector<std::string> templates;
};

// A finished file waiting in memory until the whole build has succeeded.
struct OutputFile {
    fs::path path;
    std::vector<std::uint8_t> bytes;
};

// Does one build and is then spent: the lists it fills are not cleared, so a second Run would add
// to them.
class Builder {
public:
    explicit Builder(const BuildOptions& buildOptions) : options(buildOptions) {}

    std::optional<BuildSummary> Run() {
        // Checked before anything is read, because the key is needed for the prefix of each
        // package and for the entries of the scene file.
        if (!IsUsableKey(options.key)) {
            Fail("the key \"" + options.key + "\" is not 4 characters long");
            return std::nullopt;
        }
        if (!ReadPackageList()) return std::nullopt;
        std::vector<OutputFile> files;
        // AllNames gives each name once, so an atlas shared by several scenes is built a single
        // time.
        for (const std::string& atlas : AllNames(&SceneLine::atlases)) {
            auto file = BuildAtlasPackage(atlas);
            if (!file) return std::nullopt;
            files.push_back(std::move(*file));
        }
        for (const std::string& backdrop : AllNames(&SceneLine::backdrops)) {
            // The flag makes a folder with more than one picture an error.
            auto file = BuildAtlasPackage(backdrop, true);
            if (!file) return std::nullopt;
            files.push_back(std::move(*file));
        }
        for (const std::string& templates : AllNames(&SceneLine::templates)) {
            auto file = BuildTemplatePackage(templates);
            if (!file) return std::nullopt;
            files.push_back(std::move(*file));
        }
        // Both warnings need the builds to be over: the second reads the owner maps they fill.
        // Neither stops the run.
        WarnAboutUnusedFolders();
        WarnAboutSharedNames();
        BuildSummary summary;
        // Counted before the scene file is added, so written and unchanged together come to one
        // more than the packages.
        summary.packages = static_cast<int>(files.size());
        // Added last, so it is written after the packages it names.
        files.push_back(SceneInformation());
        for (const OutputFile& file : files) {
            switch (WriteIfChanged(file.path, file.bytes)) {
            case WriteResult::Written: ++summary.written; break;
            case WriteResult::Unchanged: ++summary.unchanged; break;
            // Stops at the first failed write. Files before it are already in place, and no old
            // package has been removed yet.
            case WriteResult::Failed: return std::nullopt;
            }
        }
        // Runs only after all writes succeeded, so old packages are not deleted when their
        // replacements could not be written.
        if (!RemoveLeftovers(files, summary)) return std::nullopt;
        engine::Log::Info("salon-pack: " + std::to_string(summary.packages) + " packages in " + ContentPack().string() +
                          ", " + std::to_string(summary.written) + " files written, " +
                          std::to_string(summary.unchanged) + " unchanged, " + std::to_string(summary.removed) +
                          " removed");
        return summary;
    }

private:
    // Returns false so that a bool method can log and give up in one statement; methods that
    // return an optional call it and then return none.
    static bool Fail(const std::string& message) {
        engine::Log::Error(message);
        return false;
    }

    fs::path ContentPack() const { return options.output / "ContentPack"; }

    // Checks one list of a scene and appends its names to `names`, keeping their order. It stops
    // at the first bad name, which is enough because the whole build then fails.
    bool ReadNameList(const fs::path& file, const std::string& scene, const Json& value, const char* field,
                      std::vector<std::string>& names) {
        auto it = value.find(field);
        // A missing field means an empty list; whether a scene may go without templates is decided
        // by ReadPackageList.
        if (it == value.end()) return true;
        if (!it->is_array()) return Fail(file.string() + ": \"" + scene + "\"." + field + " is not a list of names");
        for (const Json& item : *it) {
            if (!item.is_string()) return Fail(file.string() + ": \"" + scene + "\"." + field + " holds a non-name");
            std::string name = item.get<std::string>();
            if (!IsPackageName(name)) {
                return Fail(file.string() + ": \"" + scene + "\"." + field + ": package name \"" + name +
                            "\" may only hold a-z, 0-9 and _");
            }
            // The game tells the two kinds apart by these words in the path.
            if (std::string_view(field) != "templates" && name.find("mockups") != std::string::npos) {
                return Fail(file.string() + ": atlas \"" + name + "\" must not contain \"mockups\"");
            }
            if (std::string_view(field) == "templates" && name.find("atlas") != std::string::npos) {
                return Fail(file.string() + ": template package \"" + name + "\" must not contain \"atlas\"");
            }
            // Only repeats within this list are refused; another scene may name the same package.
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                return Fail(file.string() + ": \"" + scene + "\"." + field + " lists \"" + name + "\" twice");
            }
            names.push_back(std::move(name));
        }
        return true;
    }

    // Fills `lines` from packages.json and enforces the rules the later steps rely on: known
    // fields, plain names, one "Common" entry at the front and a template package for each other
    // scene.
    bool ReadPackageList() {
        const fs::path file = options.source / "packages.json";
        const auto json = ReadJsonObject(file, " (is " + options.source.string() + " a content folder?)");
        if (!json) return false;
        for (const auto& [scene, value] : json->root.items()) {
            if (!IsSceneName(scene)) {
                return Fail(file.string() + ": scene name \"" + scene + "\" may only hold letters, digits, _ and -");
            }
            if (!value.is_object()) return Fail(file.string() + ": \"" + scene + "\" is not an object");
            // A misspelt field such as "atlas" would otherwise be passed over, and the scene would
            // lack its packages without a word.
            for (const auto& [key, unused] : value.items()) {
                if (key != "atlases" && key != "backdrops" && key != "templates") {
                    return Fail(file.string() + ": \"" + scene + "\" has an unknown field \"" + key +
                                "\" (only \"atlases\", \"backdrops\" and \"templates\")");
                }
            }
            SceneLine line{scene, {}, {}, {}};
            if (!ReadNameList(file, scene, value, "atlases", line.atlases) ||
                !ReadNameList(file, scene, value, "backdrops", line.backdrops) ||
                !ReadNameList(file, scene, value, "templates", line.templates)) {
                return false;
            }
            // The two kinds are built from the same folder into the same file name, so a scene
            // must settle on one of them.
            for (const std::string& backdrop : line.backdrops)
                if (std::find(line.atlases.begin(), line.atlases.end(), backdrop) != line.atlases.end())
                    return Fail(file.string() + ": \"" + scene + "\" lists \"" + backdrop +
                                "\" both as an atlas and as a backdrop");
            if (scene == CommonLine) {
                // The game keeps a single common template package.
                if (line.templates.size() > 1)
                    return Fail(file.string() + ": \"Common\" names more than one template package");
                // "Common" goes to the front wherever the file has it; the shared-name check takes
                // lines.front() to be it.
                lines.insert(lines.begin(), std::move(line));
            } else {
                // The game notices the end of a scene's loading at a template package.
                if (line.templates.empty())
                    return Fail(file.string() + ": scene \"" + scene + "\" names no template package");
                lines.push_back(std::move(line));
            }
        }
        // Tests for an empty list first, since front() needs an element.
        if (lines.empty() || lines.front().name != CommonLine) return Fail(file.string() + ": has no \"Common\" entry");
        return true;
    }

    // Gathers one kind of name over all scenes, chosen by a pointer to the member. The set drops
    // repeats and sorts, so packages are built in the same order each run.
    std::set<std::string> AllNames(std::vector<std::string> SceneLine::*field) const {
        std::set<std::string> names;
        for (const SceneLine& line : lines) names.insert((line.*field).begin(), (line.*field).end());
        return names;
    }

    void WarnAboutUnusedFolders() const {
        // One check for both kinds of folder. It looks only in the content folder, so unused
        // generated folders are not reported.
        const auto check = [](const fs::path& folder, const std::set<std::string>& used, const char* what) {
            std::error_code error;
            fs::directory_iterator it(folder, error);
            if (error) return;
            // Collected in a set first because folders are listed in no fixed order; the warnings
            // come out sorted.
            std::set<std::string> unused;
            for (const fs::directory_entry& entry : it) {
                if (entry.is_directory(error) && !used.contains(entry.path().filename().string())) {
                    unused.insert(entry.path().filename().string());
                }
            }
            for (const std::string& name : unused) {
                engine::Log::Warning(what + name + " is in no scene of packages.json; not built");
            }
        };
        std::set<std::string> atlases = AllNames(&SceneLine::atlases);
        // Backdrops lie among the atlas folders, so without merging them each would be reported as
        // unused.
        atlases.merge(AllNames(&SceneLine::backdrops));
        check(options.source / "atlas", atlases, "atlas ");
        check(options.source / "templates", AllNames(&SceneLine::templates), "template package ");
    }

    // One atlas's or template package's folders: the hand-made one in the content folder, then the generated one.
    std::vector<fs::path> SourceFolders(std::string_view kind, const fs::path& generated, const std::string& name) const {
        std::vector<fs::path> folders{options.source / kind / name};
        // No generated folder was given when the path is empty, and then the hand-made one is the
        // only source.
        if (!generated.empty()) folders.push_back(generated / name);
        return folders;
    }

    // For messages about where something was looked for; it handles the one or two folders that
    // SourceFolders returns.
    static std::string Joined(const std::vector<fs::path>& folders) {
        std::string text = folders.front().string();
        if (folders.size() > 1) text += " or " + folders.back().string();
        return text;
    }

    // A hand-made and a generated file may not give one entry the same name: one would hide the other.
    bool AddByName(std::map<std::string, fs::path>& byName, const std::string& name, const fs::path& file,
                   const std::string& what) {
        // emplace leaves an existing entry alone, so `it` still points to the first file and the
        // message can name both.
        if (auto [it, added] = byName.emplace(name, file); !added) {
            return Fail(what + " \"" + name + "\" is used twice (" + it->second.string() + " and " + file.string() +
                        ")");
        }
        return true;
    }

    // Sets only the fields the sidecar has; the others keep the defaults of SpriteSource. Any
    // unknown field or bad value fails the build, so a typing mistake does not pass as a default.
    bool ReadSidecar(const fs::path& file, SpriteSource& sprite) {
        const auto json = ReadJsonObject(file);
        if (!json) return false;
        for (const auto& [key, value] : json->root.items()) {
            if (key == "pivot") {
                const bool good =
                    value.is_array() && value.size() == 2 && std::all_of(value.begin(), value.end(), [](const Json& v) {
                        // Both ends are allowed: 0 and 1 put the pivot on an edge of the picture.
                        // The type is tested first, because get would throw on a string.
                        return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
                    });
                if (!good) return Fail(file.string() + ": \"pivot\" must be [x, y] with both in 0..1");
                sprite.pivotX = value[0].get<float>();
                sprite.pivotY = value[1].get<float>();
            } else if (key == "pixelsPerUnit") {
                if (!value.is_number() || !(value.get<double>() > 0) || !std::isfinite(value.get<double>())) {
                    return Fail(file.string() + ": \"pixelsPerUnit\" must be a number above 0");
                }
                sprite.pixelsPerUnit = value.get<float>();
            } else {
                return Fail(file.string() + ": unknown field \"" + key + "\" (only \"pivot\" and \"pixelsPerUnit\")");
            }
        }
        return true;
    }

    bool ReadPicture(const fs::path& file, SpriteSource& sprite) {
        const auto bytes = ReadWholeFile(file);
        if (!bytes) return Fail(file.string() + ": cannot be read");
        std::optional<engine::Image> image;
        {
            // The decoder's own warnings are held back so that a bad picture gives just the one
            // line below, which names the file.
            QuietWarnings quiet;
            image = engine::DecodePng(*bytes);
        }
        if (!image) {
            static constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            // Tells a damaged PNG from another kind of file by the eight bytes each PNG starts
            // with. The size test comes first, so a shorter file is not read past its end.
            const bool looksLikePng = bytes->size() >= sizeof Signature &&
                                      std::equal(std::begin(Signature), std::end(Signature), bytes->begin());
            return Fail(file.string() +
                        (looksLikePng ? ": the PNG is damaged or too large to decode" : ": is not a PNG file"));
        }
        sprite.image = std::move(*image);
        return true;
    }

    // Pictures of one atlas from the content folder and the art folder, in name order.
    std::optional<std::vector<SpriteSource>> ReadAtlasSources(const std::string& atlas) {
        const std::vector<fs::path> folders = SourceFolders("atlas", options.art, atlas);
        // Pictures and sidecars are matched by name and not by folder, so a hand-made sidecar can
        // set the pivot of a generated picture.
        std::map<std::string, fs::path> pictures;
        std::map<std::string, fs::path> sidecars;
        for (const fs::path& folder : folders) {
            const auto files = ListFiles(folder);
            if (!files) continue;
            for (const fs::path& file : *files) {
                const std::string fileName = file.filename().string();
                std::map<std::string, fs::path>* into = nullptr;
                std::string stem;
                // "crown_2.sprite.json" and "crown_2.PNG" both give the name "crown_2"; the case
                // of an ending does not matter, while that of the name is kept. Files with other
                // endings are skipped.
                if (EndsWithNoCase(fileName, SidecarEnding)) {
                    into = &sidecars;
                    stem = fileName.substr(0, fileName.size() - SidecarEnding.size());
                } else if (EndsWithNoCase(fileName, ".png")) {
                    into = &pictures;
                    stem = fileName.substr(0, fileName.size() - 4);
                } else {
                    continue;
                }
                // A file called just ".png" leaves an empty name, which is refused along with
                // names the package format does not accept.
                if (stem.empty() || !engine::IsValidEntryName(stem)) {
                    Fail(file.string() + ": \"" + stem + "\" cannot be a sprite name");
                    return std::nullopt;
                }
                if (!AddByName(*into, stem, file, "atlas " + atlas + ": sprite name")) return std::nullopt;
            }
        }
        // A sidecar without its picture is an error, because its settings would otherwise be lost
        // unnoticed after a picture is renamed.
        for (const auto& [stem, file] : sidecars) {
            if (!pictures.contains(stem)) {
                Fail(file.string() + ": atlas " + atlas + " has no picture " + stem + ".png");
                return std::nullopt;
            }
        }
        if (pictures.empty()) {
            Fail("atlas " + atlas + " has no pictures (looked in " + Joined(folders) + ")");
            return std::nullopt;
        }
        std::vector<SpriteSource> sprites;
        // The map runs in name order, so the packer gets the sprites in the same order whichever
        // folder each came from.
        for (const auto& [stem, file] : pictures) {
            SpriteSource sprite;
            sprite.name = stem;
            if (!ReadPicture(file, sprite)) return std::nullopt;
            if (auto it = sidecars.find(stem); it != sidecars.end() && !ReadSidecar(it->second, sprite)) {
                return std::nullopt;
            }
            sprites.push_back(std::move(sprite));
        }
        return sprites;
    }

    // Turns a filled writer into the bytes of the file, for both kinds of package. `path` is where
    // it will go, but nothing is written here.
    std::optional<OutputFile> Finish(const engine::PackageWriter& writer, fs::path path) {
        std::optional<std::vector<std::uint8_t>> data;
        {
            QuietWarnings quiet;
            data = writer.Build();
        }
        if (!data) {
            Fail(path.string() + ": the package could not be built");
            return std::nullopt;
        }
        // `path` has been moved from after this line, so the code below asks file.path for the
        // name.
        OutputFile file{std::move(path), {}};
        // The file starts with a run of zero bytes whose length is worked out from the file name
        // and the key; the package data follows it. Pass the bare file name here, not the whole
        // path.
        file.bytes.assign(engine::PackagePrefixLength(file.path.filename().string(), options.key), 0);
        file.bytes.insert(file.bytes.end(), data->begin(), data->end());
        return file;
    }

    // `alone`: a backdrop, one picture on a texture of its own.
    std::optional<OutputFile> BuildAtlasPackage(const std::string& atlas, bool alone = false) {
        auto sources = ReadAtlasSources(atlas);
        if (!sources) return std::nullopt;
        // Checked on the pictures before packing, so that the message can give their number.
        if (alone && sources->size() != 1) {
            Fail("backdrop " + atlas + " holds " + std::to_string(sources->size()) + " pictures, not one");
            return std::nullopt;
        }
        // Noted for WarnAboutSharedNames. Backdrops are noted too but cause no warning, because
        // the check there looks only at the scenes' atlases.
        for (const SpriteSource& sprite : *sources) spriteOwners[sprite.name].push_back(atlas);
        const auto packed = PackAtlas(atlas, *sources, options.atlasLimits);
        // PackAtlas has logged its own reason, so no second line is added.
        if (!packed) return std::nullopt;
        const std::string fileName = atlas + std::string(AtlasEnding);
        engine::PackageWriter writer(fileName);
        for (const AtlasTexture& texture : packed->textures) {
            const auto png = engine::EncodePng(texture.image);
            // An empty result means the encoding failed; it is tested first so that no empty
            // texture is offered to the writer.
            if (png.empty() || !writer.AddTexture(texture.name, png)) {
                Fail("atlas " + atlas + ": texture " + texture.name + " could not be stored");
                return std::nullopt;
            }
        }
        for (const auto& [name, info] : packed->sprites) {
            if (!writer.AddSprite(name, info)) {
                Fail("atlas " + atlas + ": sprite " + name + " could not be stored");
                return std::nullopt;
            }
        }
        return Finish(writer, ContentPack() / "Atlas" / fileName);
    }

    // Templates of one package from the content folder and the generated one, in name order.
    std::optional<std::map<std::string, fs::path>> ReadTemplateSources(const std::string& package) {
        const std::vector<fs::path> folders = SourceFolders("templates", options.templates, package);
        std::map<std::string, fs::path> templates;
        for (const fs::path& folder : folders) {
            const auto files = ListFiles(folder);
            if (!files) continue;
            for (const fs::path& file : *files) {
                if (!EndsWithNoCase(file.filename().string(), ".json")) continue;
                // The template's name is the file name without ".json", and it must be unique
                // across the hand-made and the generated folder.
                if (!AddByName(templates, file.stem().string(), file, "template package " + package + ": template"))
                    return std::nullopt;
            }
        }
        if (templates.empty()) {
            Fail("template package " + package + " has no .json templates (looked in " + Joined(folders) + ")");
            return std::nullopt;
        }
        return templates;
    }

    std::optional<OutputFile> BuildTemplatePackage(const std::string& package) {
        const auto sources = ReadTemplateSources(package);
        if (!sources) return std::nullopt;
        const std::string fileName = package + std::string(TemplateEnding);
        engine::PackageWriter writer(fileName);
        for (const auto& [name, file] : *sources) {
            // Parsing is only a check that the file holds a JSON object; the package gets the
            // untouched text.
            const auto json = ReadJsonObject(file);
            if (!json) return std::nullopt;
            bool added = false;
            {
                QuietWarnings quiet;
                // The name is tested first, so the writer is not called with one that is not
                // valid.
                added = engine::IsValidEntryName(name) && writer.AddTemplate(name, json->text);
            }
            if (!added) {
                Fail(file.string() + ": \"" + name + "\" cannot be a template name (or is used twice)");
                return std::nullopt;
            }
            templateOwners[name].push_back(package);
        }
        return Finish(writer, ContentPack() / fileName);
    }

    // The game finds content by plain name over the common packages and one
    // scene's, so a name in two of them would hide one silently.
    void WarnAboutSharedNames() const {
        const auto check = [this](const std::map<std::string, std::vector<std::string>>& owners,
                                  std::vector<std::string> SceneLine::*field, const char* what) {
            for (const SceneLine& line : lines) {
                // Works out what a scene can see: its own packages and the common ones. Two scenes
                // may use the same name in packages of their own without a warning, since neither
                // sees the other's.
                std::vector<std::string> inScope = line.*field;
                if (line.name != CommonLine)
                    inScope.insert(inScope.end(), (lines.front().*field).begin(), (lines.front().*field).end());
                for (const auto& [name, packages] : owners) {
                    std::vector<std::string> clash;
                    for (const std::string& package : packages) {
                        if (std::find(inScope.begin(), inScope.end(), package) != inScope.end())
                            clash.push_back(package);
                    }
                    // Names the first two packages that clash, even if there are more. A clash
                    // inside "Common" is reported for "Common" and again for each scene, as each
                    // of them sees it.
                    if (clash.size() > 1) {
                        engine::Log::Warning(std::string("scene ") + line.name + ": " + what + " \"" + name +
                                             "\" is in both " + clash[0] + " and " + clash[1] +
                                             "; the game finds only one");
                    }
                }
            }
        };
        check(spriteOwners, &SceneLine::atlases, "sprite");
        check(templateOwners, &SceneLine::templates, "template");
    }

    // Makes one line a scene: its name, then its atlases and its templates, each encrypted on its
    // own and set off by a space. "Common" is the first line, as it is in `lines`.
    OutputFile SceneInformation() const {
        std::string text;
        for (const SceneLine& line : lines) {
            text += line.name;
            for (const std::string& atlas : line.atlases) {
                // Paths are relative to ContentPack, so atlases carry their folder and templates
                // do not. They must match the places given to Finish, or the scene would name
                // files that are not there.
                text += ' ' + engine::EncryptEntry("Atlas/" + atlas + std::string(AtlasEnding), options.key);
            }
            for (const std::string& templates : line.templates) {
                text += ' ' + engine::EncryptEntry(templates + std::string(TemplateEnding), options.key);
            }
            text += '\n';
        }
        return {ContentPack() / "SceneInfor" / "SceneInfor.txt", {text.begin(), text.end()}};
    }

    bool RemoveLeftovers(const std::vector<OutputFile>& files, BuildSummary& summary) const {
        std::set<fs::path> kept;
        // Paths are compared as text, which works because both sides are built from the same
        // ContentPack() path.
        for (const OutputFile& file : files) kept.insert(file.path);
        for (const fs::path& folder : {ContentPack(), ContentPack() / "Atlas"}) {
            const auto present = ListFiles(folder);
            if (!present) continue;
            for (const fs::path& file : *present) {
                // Only .ab files directly in these two folders are candidates, so the scene file
                // and anything else kept there stay.
                if (file.extension() != ".ab" || kept.contains(file)) continue;
                std::error_code error;
                // remove also returns false when the file is already gone; only a real error stops
                // the build.
                if (!fs::remove(file, error) && error)
                    return Fail("cannot remove the old package " + file.string() + ": " + error.message());
                ++summary.removed;
            }
        }
        return true;
    }

    // Held by reference, so the options must outlive the builder.
    const BuildOptions& options;
    std::vector<SceneLine> lines; // "Common" first, then the scenes in file order
    // For each sprite name, the packages that hold it, in the order they were built.
    std::map<std::string, std::vector<std::string>> spriteOwners;
    std::map<std::string, std::vector<std::string>> templateOwners;
};

} // namespace

// The length is measured in UTF-16, two bytes a unit, so 8 bytes are four units: "abcd" passes and
// "abc" does not. A character outside the basic plane takes two units and so counts twice.
bool IsUsableKey(std::string_view key) { return engine::Utf8ToUtf16Le(key).size() == 8; }

// A fresh Builder for each call keeps the lists of one build out of the next.
std::optional<BuildSummary> BuildContent(const BuildOptions& options) { return Builder(options).Run(); }

} // namespace salonpack

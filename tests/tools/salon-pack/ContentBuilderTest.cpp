/*
 * Runs BuildContent on a small made-up content folder and reads the result back with the engine's
 * own package, PNG and cipher code. SampleContent writes the sources into a temporary folder and
 * holds the options that point at them. The ContentBuild fixture builds once before each test, so
 * a test starts from finished output, and one that edits the sources must build again to see the
 * effect. The failure test uses no fixture: it makes a new sample for each case, builds it, spoils
 * one thing and compares the output before and after.
 */
#include "tools/salon-pack/ContentBuilder.h"

#include "engine/content/Cipher.h"
#include "engine/content/PackageFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace salonpack {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so the text compares byte for byte. A file that cannot be opened gives an empty
// string and no error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders, so a test can start a new atlas or template folder just by
// writing into it. An existing file is replaced whole. The temporary stream closes at the end of
// its statement, so the bytes are written out before a build that follows reads them.
void WriteText(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Makes four bytes a pixel that depend on both position and seed, so a shifted or swapped picture
// shows up in a comparison. With seed 3, pixel 2 is 9, 120, 2, 131. Larger values wrap at 256:
// seed 7 gives 280, stored as 24.
engine::Image Picture(int width, int height, int seed) {
    engine::Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(),
                            {static_cast<std::uint8_t>(i * 3 + seed), static_cast<std::uint8_t>(seed * 40),
                             static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(128 + seed)});
    }
    return image;
}

// Every file under the folder with its bytes.
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    // The directory iterator throws on a folder that does not exist, so that case is answered with
    // an empty map first.
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Keys are relative to the folder, which lets snapshots of two different output folders be
        // compared directly. Directories themselves are not recorded.
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder)] = ReadText(entry.path());
    }
    return files;
}

// A tiny content folder: "Common" and two scenes, hand-made and generated
// pictures, a sprite settings file and a few templates, one of them generated.
class SampleContent {
public:
    SampleContent() {
        options.source = folder / "content";
        options.art = folder / "art";
        options.templates = folder / "made-templates";
        options.output = folder / "out";
        // "start" stands before "spa" although it sorts after it, so the scene information test
        // can tell file order from name order. "spa" has two atlases to show that a scene may name
        // more than one.
        WritePackages(R"({
  "Common": {"atlases": ["common"], "templates": ["common"]},
  "start": {"atlases": ["start"], "templates": ["start"]},
  "spa": {"atlases": ["spa", "hair"], "templates": ["spa"]}
})");
        // The common atlas gets one picture from the source folder and one from the art folder,
        // and spa does the same below; the sprite test expects both kinds in one package. Only
        // star has a settings file, so the others show the defaults.
        AddPicture(options.source / "atlas/common", "star", Picture(12, 10, 1));
        WriteText(options.source / "atlas/common/star.sprite.json", R"({"pivot": [0.5, 0], "pixelsPerUnit": 50})");
        AddPicture(options.art / "common", "dot", Picture(6, 6, 2));
        AddPicture(options.art / "start", "bg_start", Picture(40, 24, 3));
        AddPicture(options.art / "spa", "bg_spa", Picture(40, 24, 4));
        AddPicture(options.source / "atlas/spa", "towel", Picture(8, 16, 5));
        AddPicture(options.art / "hair", "comb", Picture(20, 5, 6));
        WriteText(Template("common", "txt"), R"({"name": "txt"})");
        // Model goes into the generated templates folder while txt is in the hand-made one, yet
        // both belong to the package "common".
        WriteText(options.templates / "common/Model.json", R"({"name": "Model", "children": []})");
        WriteText(Template("start", "UI"), R"({"name": "UI", "components": [{"type": "UIContainer"}]})");
        WriteText(Template("start", "Game"), R"({"name": "Game", "components": [{"type": "StartGame"}]})");
        WriteText(Template("spa", "UI"), R"({"name": "UI"})");
    }

    void WritePackages(std::string_view json) const { WriteText(options.source / "packages.json", json); }
    // Gives the path of a hand-made template only; generated ones lie under options.templates.
    fs::path Template(const std::string& package, const std::string& name) const {
        return options.source / "templates" / package / (name + ".json");
    }
    // Writes the picture as a PNG and keeps the original pixels for the sprite test to compare
    // with. The map is keyed by sprite name without its atlas, so a second picture of the same
    // name replaces the first, even in another atlas.
    void AddPicture(const fs::path& atlasFolder, const std::string& name, const engine::Image& image) {
        const auto png = engine::EncodePng(image);
        WriteText(atlasFolder / (name + ".png"), std::string(png.begin(), png.end()));
        pictures[name] = image;
    }
    fs::path ContentPack() const { return options.output / "ContentPack"; }

    // Holds the sources and the output alike, so both disappear from disk with this object.
    test::TempFolder folder;
    // The key is left as BuildOptions sets it. The tests open packages with DefaultKey, so they
    // count on the two being the same.
    BuildOptions options;
    std::map<std::string, engine::Image> pictures;
};

// GoogleTest makes a new fixture object for each test, so edits to the sources in one test do not
// reach the next. A failed assertion in SetUp keeps the test body from running on output that was
// not built.
class ContentBuild : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BuildContent(content.options)); }
    SampleContent content;
};

TEST_F(ContentBuild, WritesEachPackageUnderItsOwnNameBehindItsPrefix) {
    struct Expected {
        std::string path;
        std::size_t prefix;
    };
    // The first two prefix lengths are plain numbers, so a change to the rule in
    // PackagePrefixLength is noticed here; the other rows take whatever that function returns.
    const Expected expected[] = {
        {"Atlas/spaatlas.ab", 43},  // 11 characters
        {"Atlas/hairatlas.ab", 56}, // 12 characters
        {"Atlas/commonatlas.ab", engine::PackagePrefixLength("commonatlas.ab", DefaultKey)},
        {"Atlas/startatlas.ab", engine::PackagePrefixLength("startatlas.ab", DefaultKey)},
        {"commonmockups.ab", engine::PackagePrefixLength("commonmockups.ab", DefaultKey)},
        {"startmockups.ab", engine::PackagePrefixLength("startmockups.ab", DefaultKey)},
        {"spamockups.ab", engine::PackagePrefixLength("spamockups.ab", DefaultKey)},
    };
    std::set<fs::path> packages;
    for (const auto& [path, text] : Snapshot(content.ContentPack())) {
        if (path.extension() == ".ab") packages.insert(path);
    }
    // Four atlases and three template packages make seven. With the count equal and each listed
    // file opened below, no unexpected package can be left over.
    EXPECT_EQ(packages.size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.path);
        const fs::path file = content.ContentPack() / e.path;
        const auto package = engine::PackageFile::OpenFile(file, e.prefix);
        ASSERT_TRUE(package);
        EXPECT_EQ(package->Name(), file.filename().string());
        engine::LogCapture quiet;
        // One byte to either side must fail, which shows that the prefix length has to be exact
        // and that OpenFile does not search for the start of the package.
        EXPECT_FALSE(engine::PackageFile::OpenFile(file, e.prefix - 1));
        EXPECT_FALSE(engine::PackageFile::OpenFile(file, e.prefix + 1));
    }
}

TEST_F(ContentBuild, SceneInformationNamesCommonFirstThenTheScenesInFileOrder) {
    const std::string text = ReadText(content.ContentPack() / "SceneInfor/SceneInfor.txt");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // back() on an empty string is undefined, and ReadText returns one when the file cannot be
    // opened, so the test has to stop here in that case.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The paths of a line follow its scene name in the order atlases, then templates, relative to
    // the ContentPack folder.
    const std::vector<std::vector<std::string>> expected = {
        {"Common", "Atlas/commonatlas.ab", "commonmockups.ab"},
        {"start", "Atlas/startatlas.ab", "startmockups.ab"},
        {"spa", "Atlas/spaatlas.ab", "Atlas/hairatlas.ab", "spamockups.ab"},
    };
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Splits at each single space; the loop takes the fields that end in a space and the line
        // after it takes the rest. Two spaces in a row would give an extra field and fail the
        // comparison, where reading with >> would hide them.
        for (std::size_t space; (space = line.find(' ', start)) != std::string::npos; start = space + 1) {
            fields.push_back(line.substr(start, space - start));
        }
        fields.push_back(line.substr(start));
        // Starts at 1 because the scene name in field 0 is stored in plain text; only the paths
        // after it are enciphered.
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const std::string plain = engine::DecryptEntry(fields[i], DefaultKey);
            EXPECT_NE(plain, fields[i]) << "not enciphered: " << fields[i];
            fields[i] = plain;
        }
        lines.push_back(fields);
    }
    EXPECT_EQ(lines, expected);
}

TEST_F(ContentBuild, SpritesCarryTheirPixelsAndSettings) {
    std::set<std::string> seen;
    for (const std::string atlas : {"common", "start", "spa", "hair"}) {
        const fs::path file = content.ContentPack() / "Atlas" / (atlas + "atlas.ab");
        const auto package =
            engine::PackageFile::OpenFile(file, engine::PackagePrefixLength(file.filename().string(), DefaultKey));
        ASSERT_TRUE(package);
        std::map<std::string, engine::Image> textures;
        // Textures are decoded in a pass of their own, because a sprite refers to its texture by
        // name and nothing here relies on the order of the entries.
        for (const engine::PackageEntry& entry : package->Entries()) {
            if (entry.kind != engine::EntryKind::Texture) continue;
            auto image = engine::DecodePng(package->ReadBytes(entry));
            ASSERT_TRUE(image);
            textures.emplace(entry.name, std::move(*image));
        }
        for (const engine::PackageEntry& entry : package->Entries()) {
            if (entry.kind != engine::EntryKind::Sprite) continue;
            const std::string name(entry.name);
            SCOPED_TRACE(name);
            seen.insert(name);
            const auto sprite = package->ReadSprite(entry);
            ASSERT_TRUE(sprite);
            ASSERT_TRUE(textures.contains(sprite->textureName));
            const engine::Image& texture = textures.at(sprite->textureName);
            const engine::Image& picture = content.pictures.at(name);
            ASSERT_EQ(sprite->width, picture.width);
            ASSERT_EQ(sprite->height, picture.height);
            // These two checks have to come before the pixel loop, which would otherwise read past
            // the end of the texture when a sprite's rectangle sticks out of it.
            ASSERT_LE(sprite->x + sprite->width, texture.width);
            ASSERT_LE(sprite->y + sprite->height, texture.height);
            for (int y = 0; y < picture.height; ++y) {
                // Finds the start of the sprite's row inside the larger texture, at four bytes a
                // pixel. For a sprite at x 2, y 3 in a texture 64 wide, row 1 begins at (4 * 64 +
                // 2) * 4 = 1032, while in the picture itself it begins at its width times 4.
                const auto* row =
                    &texture.pixels[(static_cast<std::size_t>(sprite->y + y) * texture.width + sprite->x) * 4];
                ASSERT_TRUE(std::equal(row, row + picture.width * 4,
                                       &picture.pixels[static_cast<std::size_t>(y) * picture.width * 4]));
            }
            // The star settings written by SampleContent set the pivot to 0.5, 0 and 50 pixels per
            // unit. A sprite without settings gets a centred pivot and 100.
            const bool star = name == "star";
            EXPECT_EQ(sprite->pivotX, 0.5f);
            EXPECT_EQ(sprite->pivotY, star ? 0.0f : 0.5f);
            EXPECT_EQ(sprite->pixelsPerUnit, star ? 50.0f : 100.0f);
        }
    }
    // The loops check only sprites that are present, so this comparison is what catches one that
    // was left out.
    EXPECT_EQ(seen, (std::set<std::string>{"star", "dot", "bg_start", "bg_spa", "towel", "comb"}));
}

// Uses the start package because its templates are all hand-made, so Template() gives the source
// file for each entry. The comparison is of raw text, so reformatted JSON would fail even if it
// meant the same.
TEST_F(ContentBuild, StoresTemplatesAsWritten) {
    const fs::path file = content.ContentPack() / "startmockups.ab";
    const auto package =
        engine::PackageFile::OpenFile(file, engine::PackagePrefixLength("startmockups.ab", DefaultKey));
    ASSERT_TRUE(package);
    std::set<std::string> names;
    for (const engine::PackageEntry& entry : package->Entries()) {
        EXPECT_EQ(entry.kind, engine::EntryKind::Template);
        names.insert(std::string(entry.name));
        EXPECT_EQ(package->ReadText(entry), ReadText(content.Template("start", std::string(entry.name))));
    }
    EXPECT_EQ(names, (std::set<std::string>{"Game", "UI"}));
}

TEST_F(ContentBuild, GeneratedTemplatesJoinTheHandMadeOnesInNameOrder) {
    // Card sorts before the generated Model and txt after it, so the expected order can come only
    // from sorting both folders together, not from listing one after the other.
    WriteText(content.Template("common", "Card"), R"({"name": "Card"})");
    ASSERT_TRUE(BuildContent(content.options));
    const auto package = engine::PackageFile::OpenFile(content.ContentPack() / "commonmockups.ab",
                                                       engine::PackagePrefixLength("commonmockups.ab", DefaultKey));
    ASSERT_TRUE(package);
    // A vector keeps the order of the entries in the package, which a set would lose.
    std::vector<std::string> names;
    for (const engine::PackageEntry& entry : package->Entries()) names.emplace_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Card", "Model", "txt"}));
    const engine::PackageEntry* model = package->Find(engine::EntryKind::Template, "Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(package->ReadText(*model), ReadText(content.options.templates / "common/Model.json"));
}

TEST_F(ContentBuild, RewritesOnlyWhatChanged) {
    // Old times on every file show whether a build touched it, without waiting for the clock.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& [path, text] : Snapshot(content.ContentPack()))
        fs::last_write_time(content.ContentPack() / path, old);

    auto again = BuildContent(content.options);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->written, 0);
    // The eight files are the four atlases, the three template packages and the scene information.
    EXPECT_EQ(again->unchanged, 8);
    for (const auto& [path, text] : Snapshot(content.ContentPack())) {
        EXPECT_EQ(fs::last_write_time(content.ContentPack() / path), old) << path;
    }

    WriteText(content.Template("start", "UI"), R"({"name": "UI", "active": false})");
    again = BuildContent(content.options);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->written, 1);
    for (const auto& [path, text] : Snapshot(content.ContentPack())) {
        // Compares two yes-or-no answers: the time must have changed for startmockups.ab and must
        // not have changed for any other file, the scene information included.
        EXPECT_EQ(fs::last_write_time(content.ContentPack() / path) != old, path == "startmockups.ab") << path;
    }
}

TEST_F(ContentBuild, RemovesPackagesThatNoSceneNames) {
    content.WritePackages(R"({"Common": {"atlases": ["common"], "templates": ["common"]},
                              "spa": {"atlases": ["spa"], "templates": ["spa"]}})");
    const auto again = BuildContent(content.options);
    ASSERT_TRUE(again);
    // Dropping the start scene and the hair atlas leaves startatlas.ab, hairatlas.ab and
    // startmockups.ab without a user. The scene information is still needed, so five of the eight
    // files remain.
    EXPECT_EQ(again->removed, 3);
    std::set<fs::path> left;
    for (const auto& [path, text] : Snapshot(content.ContentPack())) left.insert(path);
    EXPECT_EQ(left, (std::set<fs::path>{"Atlas/commonatlas.ab", "Atlas/spaatlas.ab", "commonmockups.ab",
                                        "spamockups.ab", "SceneInfor/SceneInfor.txt"}));
}

// A backdrop the scene loads itself, one at a time, is a package of its own picture and no
// line of the scene information names it.
TEST_F(ContentBuild, ABackdropIsBuiltAloneAndNoSceneLineNamesIt) {
    // The folder holds a single picture; a backdrop folder with two is refused, as the failure
    // cases show.
    content.AddPicture(content.options.art / "photo_1", "photo_1", Picture(30, 20, 10));
    content.WritePackages(R"({"Common": {"atlases": ["common"], "templates": ["common"]},
                              "spa": {"atlases": ["spa"], "backdrops": ["photo_1"], "templates": ["spa"]}})");
    ASSERT_TRUE(BuildContent(content.options));
    const fs::path file = content.ContentPack() / "Atlas/photo_1atlas.ab";
    const auto package = engine::PackageFile::OpenFile(file, engine::PackagePrefixLength("photo_1atlas.ab", DefaultKey));
    ASSERT_TRUE(package);
    const engine::PackageEntry* sprite = package->Find(engine::EntryKind::Sprite, "photo_1");
    ASSERT_NE(sprite, nullptr);
    const auto info = package->ReadSprite(*sprite);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 30);
    EXPECT_EQ(info->height, 20);
    const std::string lines = ReadText(content.ContentPack() / "SceneInfor/SceneInfor.txt");
    // Paths are stored enciphered, so the search is for the enciphered form; looking for the plain
    // path would find nothing even if a line did name the backdrop.
    EXPECT_EQ(lines.find(engine::EncryptEntry("Atlas/photo_1atlas.ab", DefaultKey)), std::string::npos) << lines;
}

TEST_F(ContentBuild, SameSourceGivesTheSameBytes) {
    // Only the output folder differs, so a difference in the bytes would have to come from the
    // output path, the time or some unstable order in the builder.
    BuildOptions elsewhere = content.options;
    elsewhere.output = content.folder / "out2";
    ASSERT_TRUE(BuildContent(elsewhere));
    const auto first = Snapshot(content.ContentPack());
    // Snapshot returns an empty map for a missing folder, so the count makes sure that the
    // comparison below is not between two empty results.
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(Snapshot(elsewhere.output / "ContentPack"), first);
}

TEST(ContentBuildFailure, BadSourceFailsWithOneLineAndLeavesTheOutputAsItWas) {
    using Change = std::function<void(SampleContent&)>;
    // One way to spoil the sources: what labels the case in a failure, change is applied after a
    // good build, and each part of message must appear in the log.
    struct Case {
        const char* what;
        Change change;
        std::vector<std::string> message;
    };
    // Makes a change that replaces packages.json. The inner lambda copies json, because the
    // parameter is gone by the time the change runs.
    const auto packages = [](std::string json) { return [json](SampleContent& c) { c.WritePackages(json); }; };
    // Each case breaks one thing and leaves the rest of the sample valid, so several depend on
    // what SampleContent writes: spa fails as a backdrop because it holds bg_spa and towel, and a
    // hand-made Model clashes with the generated one. The wide picture is one pixel over the 4094
    // limit.
    const Case cases[] = {
        {"no scenes file",
         [](SampleContent& c) { fs::remove(c.options.source / "packages.json"); },
         {"packages.json", "cannot be read"}},
        {"scenes file not JSON", packages(R"({"Common": )"), {"packages.json", "parse error"}},
        {"no Common", packages(R"({"start": {"atlases": ["start"], "templates": ["start"]}})"), {"\"Common\""}},
        {"scene without templates",
         packages(R"({"Common": {"atlases": ["common"], "templates": ["common"]},
                                                "spa": {"atlases": ["spa"]}})"),
         {"spa", "no template package"}},
        {"misspelt field",
         packages(R"({"Common": {"atlas": ["common"], "templates": ["common"]}})"),
         {"unknown field", "atlas"}},
        {"capital package name",
         packages(R"({"Common": {"atlases": ["Common"], "templates": ["common"]}})"),
         {"Common", "a-z"}},
        {"template package named like an atlas",
         packages(R"({"Common": {"atlases": ["common"], "templates": ["myatlas"]}})"),
         {"myatlas"}},
        {"package listed twice",
         packages(R"({"Common": {"atlases": ["common", "common"], "templates": ["common"]}})"),
         {"twice"}},
        {"missing template folder",
         packages(R"({"Common": {"atlases": ["common"], "templates": ["common"]},
                      "spa": {"atlases": ["spa"], "templates": ["nowhere"]}})"),
         {"nowhere"}},
        {"backdrop of two pictures",
         packages(R"({"Common": {"atlases": ["common"], "templates": ["common"]},
                      "spa": {"atlases": ["hair"], "backdrops": ["spa"], "templates": ["spa"]}})"),
         {"backdrop spa", "2 pictures"}},
        {"backdrop that is an atlas too",
         packages(R"({"Common": {"atlases": ["common"], "templates": ["common"]},
                      "spa": {"atlases": ["spa"], "backdrops": ["spa"], "templates": ["spa"]}})"),
         {"spa", "both as an atlas and as a backdrop"}},
        {"atlas without pictures",
         packages(R"({"Common": {"atlases": ["empty"], "templates": ["common"]}})"),
         {"empty", "no pictures"}},
        {"template both hand-made and generated",
         [](SampleContent& c) { WriteText(c.Template("common", "Model"), R"({"name": "Model"})"); },
         {"Model", "used twice"}},
        {"template not JSON",
         [](SampleContent& c) { WriteText(c.Template("spa", "UI"), R"({"name": })"); },
         {"UI.json", "parse error"}},
        {"template not an object",
         [](SampleContent& c) { WriteText(c.Template("spa", "Game"), "[1, 2]"); },
         {"Game.json", "not a JSON object"}},
        {"not a PNG",
         [](SampleContent& c) { WriteText(c.options.art / "start/broken.png", "hello"); },
         {"broken.png", "not a PNG"}},
        {"damaged PNG",
         [](SampleContent& c) {
             const auto png = engine::EncodePng(Picture(8, 8, 9));
             // Forty bytes keep the 8-byte signature and the whole 25-byte header chunk, then
             // break off 7 bytes into the next chunk. The file is therefore recognised as a PNG
             // and fails as damaged, unlike broken.png above.
             WriteText(c.options.source / "atlas/start/cut.png", std::string(png.begin(), png.begin() + 40));
         },
         {"cut.png", "damaged"}},
        {"sprite name twice",
         [](SampleContent& c) { c.AddPicture(c.options.source / "atlas/start", "bg_start", Picture(4, 4, 7)); },
         {"bg_start", "used twice"}},
        {"sprite name twice by case",
         [](SampleContent& c) {
             // Puts a copy beside comb.png whose name differs only in the case of its extension.
             // This needs a file system that keeps the two names apart; elsewhere the copy would
             // land on the original and nothing would be used twice.
             WriteText(c.options.art / "hair/comb.PNG", ReadText(c.options.art / "hair/comb.png"));
         },
         {"comb", "used twice"}},
        {"sprite too big",
         [](SampleContent& c) { c.AddPicture(c.options.art / "start", "wide", Picture(4095, 1, 8)); },
         {"wide", "4095x1", "4094x4094"}},
        {"settings without a picture",
         [](SampleContent& c) { WriteText(c.options.source / "atlas/spa/ghost.sprite.json", "{}"); },
         {"ghost.png"}},
        {"pivot out of range",
         [](SampleContent& c) {
             WriteText(c.options.source / "atlas/common/star.sprite.json", R"({"pivot": [6, 0]})");
         },
         {"star.sprite.json", "pivot"}},
        {"bad key", [](SampleContent& c) { c.options.key = "toolong"; }, {"toolong"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleContent content;
        // The unspoiled sample has to build first: it shows that the later failure comes from the
        // change, and it leaves output that the failed build could damage.
        ASSERT_TRUE(BuildContent(content.options));
        // Takes the whole output folder, not just ContentPack, so a stray file left beside the
        // packages would count as a difference too.
        const auto before = Snapshot(content.options.output);
        c.change(content);
        // Starts capturing after the good build, so the single line expected below belongs to the
        // failing one.
        engine::LogCapture log;
        EXPECT_FALSE(BuildContent(content.options));
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        for (const std::string& part : c.message) EXPECT_TRUE(log.Contains(part)) << part << " not in: " << log.Text();
        // Compared with == inside EXPECT_TRUE, so a mismatch does not print the bytes of whole
        // packages as EXPECT_EQ would.
        EXPECT_TRUE(Snapshot(content.options.output) == before);
    }
}

} // namespace
} // namespace salonpack

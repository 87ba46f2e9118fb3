/*
 * Drives the salon-pack commands through RunPackTool and checks exit code, output and messages.
 * Tool runs a command inside the test with string streams in place of the standard ones; one test
 * starts the built program itself. Bad command lines are reported on the error stream with code 2,
 * while work that fails gives code 1 and a log line, so those tests watch a LogCapture instead of
 * Result.err.
 */
#include "tools/salon-pack/PackTool.h"

#include "engine/content/Cipher.h"
#include "engine/content/PackageWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace salonpack {
namespace {

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

Result Tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunPackTool(args, out, err);
    return {code, out.str(), err.str()};
}

// Worked out apart from our code: openssl des-cbc over the UTF-16LE text, with
// the UTF-16LE bytes of "Rwmt" as key and vector.
constexpr const char* StartAtlasCipher = "FYl0FISvJoQI7egMMfcrs/ZjWZ6rayxtirVZvLWoE2d7tgtQqsIPDw==";

TEST(PackTool, EncryptGivesTheStandardDesCbcText) {
    EXPECT_EQ(Tool({"encrypt", "Atlas/startatlas.ab"}).out, std::string(StartAtlasCipher) + "\n");
    EXPECT_EQ(Tool({"encrypt", "Atlas/startatlas.ab", "--key", "Rwmt"}).out, std::string(StartAtlasCipher) + "\n");
    // The letters t (0x74) and u (0x75) differ only in the lowest bit, which DES drops from each
    // key byte as parity. The text still changes because the same bytes also serve as the vector.
    EXPECT_NE(Tool({"encrypt", "Atlas/startatlas.ab", "--key", "Rwmu"}).out, std::string(StartAtlasCipher) + "\n");
}

TEST(PackTool, TheProgramPrintsTheSameText) {
    // SALON_PACK_PROGRAM must be a string literal, since the compiler joins it to the text after
    // it. This run covers the program's entry point and real output, which Tool does not reach.
    std::FILE* pipe = ::popen(SALON_PACK_PROGRAM " encrypt Atlas/startatlas.ab", "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // pclose waits for the program to end and returns its status, so this checks the exit code
    // too.
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(out, std::string(StartAtlasCipher) + "\n");
}

TEST(PackTool, DecryptUndoesEncryptAndPassesPlainTextThrough) {
    // Kéy1 is four characters but five bytes in UTF-8, so the key length must be counted in
    // characters. The text -x begins with a dash and must still be taken as an argument.
    const std::pair<std::string, std::string> cases[] = {
        {"Atlas/startatlas.ab", "Rwmt"}, {"spamockups.ab", "Abcd"}, {"Ünïcødé/日本.ab", "Kéy1"}, {"-x", "Rwmt"}};
    for (const auto& [text, key] : cases) {
        SCOPED_TRACE(text);
        const Result sealed = Tool({"encrypt", text, "--key", key});
        ASSERT_EQ(sealed.code, 0);
        // Drops the newline the tool adds, which is not part of the cipher text.
        const std::string cipher = sealed.out.substr(0, sealed.out.size() - 1);
        EXPECT_NE(cipher, text);
        EXPECT_EQ(Tool({"decrypt", cipher, "--key", key}).out, text + "\n");
    }
    const Result plain = Tool({"decrypt", "not base64!"});
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(plain.out, "not base64!\n");
}

TEST(PackTool, ListShowsTheOwnNameAndEveryEntry) {
    test::TempFolder folder;
    const auto png = engine::EncodePng(engine::Image{4, 4, std::vector<std::uint8_t>(64, 200)});
    const std::string panel = R"({"name": "Panel"})";
    engine::PackageWriter writer("uiatlas.ab");
    ASSERT_TRUE(writer.AddTexture("ui", png));
    ASSERT_TRUE(writer.AddSprite("btn", {"ui", 1, 2, 3, 4, 0.5f, 0.0f, 100.0f}));
    ASSERT_TRUE(writer.AddTemplate("Panel", panel));
    // The texture's size is taken from the data because the length of a PNG depends on its
    // encoder.
    const std::string expected = "uiatlas.ab\n"
                                 "texture\tui\t" +
                                 std::to_string(png.size()) +
                                 " bytes\n"
                                 "sprite\tbtn\t34 bytes\tui\t1,2 3x4\tpivot 0.5,0\tppu 100\n"
                                 "template\tPanel\t" +
                                 std::to_string(panel.size()) + " bytes\n";

    const auto named = folder / "uiatlas.ab";
    ASSERT_TRUE(writer.WriteFile(named, engine::PackagePrefixLength("uiatlas.ab", "Rwmt")));
    const Result byName = Tool({"list", named.string()});
    EXPECT_EQ(byName.code, 0);
    EXPECT_EQ(byName.out, expected);

    // A file whose name does not give its prefix needs the offset.
    const auto renamed = folder / "copy.bin";
    ASSERT_TRUE(writer.WriteFile(renamed, 7));
    EXPECT_EQ(Tool({"list", renamed.string(), "--offset", "7"}).out, expected);
    engine::LogCapture log;
    // Without the offset the prefix is worked out from copy.bin and does not match the 7 bytes
    // written. A bad offset also ends with 1, not the usage code 2.
    EXPECT_EQ(Tool({"list", renamed.string()}).code, 1);
    EXPECT_EQ(Tool({"list", renamed.string(), "--offset", "seven"}).code, 1);
    EXPECT_EQ(log.Lines(), 2) << log.Text();
}

TEST(PackTool, BadCommandLinesShowTheUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    const Case cases[] = {
        {{}, "no command"},
        {{"pack"}, "unknown command \"pack\""},
        {{"encrypt"}, "takes 1 argument"},
        {{"decrypt", "a", "b"}, "takes 1 argument"},
        {{"build", "src"}, "takes 2 arguments"},
        {{"encrypt", "x", "--art", "dir"}, "does not take --art"},
        {{"list", "p.ab", "--offset"}, "needs a value"},
        {{"encrypt", "x", "--key", "abc"}, "not 4 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Result result = Tool(c.args);
        EXPECT_EQ(result.code, 2);
        EXPECT_TRUE(result.out.empty());
        EXPECT_NE(result.err.find(c.why), std::string::npos) << result.err;
    }
    EXPECT_NE(Tool({"pack"}).err.find(Usage()), std::string::npos);
    // Help wins over the argument count: build normally wants two arguments, yet with --help it
    // succeeds, and the usage goes to out rather than err.
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"build", "--help"}}) {
        const Result help = Tool(args);
        EXPECT_EQ(help.code, 0);
        EXPECT_EQ(help.out, Usage());
        EXPECT_TRUE(help.err.empty());
    }
}

TEST(PackTool, BuildOfAFolderWithoutContentFailsWithOneLine) {
    test::TempFolder folder;
    engine::LogCapture log;
    EXPECT_EQ(Tool({"build", (folder / "nothing").string(), (folder / "out").string()}).code, 1);
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("packages.json")) << log.Text();
    // The failure must come before the output folder is made.
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
}

} // namespace
} // namespace salonpack

/*
 * Runs the salon-pack command line: checks the arguments against a table of commands, then
 * enciphers or deciphers one entry, lists a package or builds a content folder. RunPackTool is the
 * way in and returns the exit code. Parse must succeed before a command runs, because the commands
 * index their operands without checking. Results go to out and usage mistakes to err, while
 * failures of the work itself go to the engine's log.
 */
#include "tools/salon-pack/PackTool.h"

#include "tools/salon-pack/ContentBuilder.h"

#include "engine/content/Cipher.h"
#include "engine/content/PackageFile.h"
#include "engine/core/Log.h"

#include <charconv>
#include <map>
#include <optional>
#include <ostream>

namespace salonpack {

namespace {

constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int BadUsage = 2;

// Options are keyed by their full name, dashes included, and hold the raw text of the value.
struct CommandLine {
    std::string command;
    std::vector<std::string> operands;
    std::map<std::string, std::string> options;
};

// The exact number of operands a command needs, and the options it accepts.
struct CommandRule {
    std::size_t operands;
    std::vector<std::string> options;
};

// Each command here needs its own branch in RunPackTool, where anything not handled earlier is run
// as build, and its own lines in Usage.
const std::map<std::string, CommandRule>& Rules() {
    static const std::map<std::string, CommandRule> rules{
        {"build", {2, {"--key", "--art", "--templates"}}},
        {"encrypt", {1, {"--key"}}},
        {"decrypt", {1, {"--key"}}},
        {"list", {1, {"--key", "--offset"}}},
    };
    return rules;
}

// Empty when the line is good, else why not.
std::string Parse(const std::vector<std::string>& args, CommandLine& line) {
    if (args.empty()) return "no command given";
    line.command = args.front();
    const auto rule = Rules().find(line.command);
    if (rule == Rules().end()) return "unknown command \"" + line.command + "\"";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" or text such as "-x" may be a value to encipher, not an option.
        if (arg.starts_with("--")) {
            if (std::find(rule->second.options.begin(), rule->second.options.end(), arg) ==
                rule->second.options.end()) {
                return line.command + " does not take " + arg;
            }
            // The next argument is the value whatever it looks like, so "--key --art" sets the key
            // to "--art". An option given twice keeps its last value.
            if (i + 1 == args.size()) return arg + " needs a value";
            line.options[arg] = args[++i];
        } else {
            line.operands.push_back(arg);
        }
    }
    // This exact count is what lets later code read operands.front() or operands[1] directly:
    // "build SRC" alone stops here with "build takes 2 arguments".
    if (line.operands.size() != rule->second.operands) {
        return line.command + " takes " + std::to_string(rule->second.operands) + " argument" +
               (rule->second.operands == 1 ? "" : "s");
    }
    return {};
}

// The fallback stands in only for an option that was not given. An explicit empty value is kept,
// so an empty --key is refused later and not replaced by the default.
std::string OptionOr(const CommandLine& line, const std::string& name, std::string_view fallback) {
    const auto it = line.options.find(name);
    return it != line.options.end() ? it->second : std::string(fallback);
}

const char* KindName(engine::EntryKind kind) {
    switch (kind) {
    case engine::EntryKind::Texture: return "texture";
    case engine::EntryKind::Sprite: return "sprite";
    case engine::EntryKind::Template: return "template";
    case engine::EntryKind::Bytes: return "bytes";
    }
    // Reached for a value outside the named kinds, so that List still prints a line for such an
    // entry.
    return "unknown";
}

// Prints the package's own name, then one tab-separated line per entry.
int List(const CommandLine& line, const std::string& key, std::ostream& out) {
    const std::filesystem::path path = line.operands.front();
    std::uint64_t offset = 0;
    if (const auto it = line.options.find("--offset"); it != line.options.end()) {
        const std::string& text = it->second;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
        // from_chars stops at the first character it cannot use, so the end must be checked too:
        // "12x" yields 12 but leaves the "x", and is refused.
        if (error != std::errc() || end != text.data() + text.size()) {
            engine::Log::Error("--offset " + text + " is not a byte count");
            return Failed;
        }
    } else {
        // Only the file name and the key decide the prefix, not the folder. A package that was
        // renamed or built with another key needs --offset.
        offset = engine::PackagePrefixLength(path.filename().string(), key);
    }
    const auto package = engine::PackageFile::OpenFile(path, offset);
    if (!package) return Failed;
    out << package->Name() << '\n';
    for (const engine::PackageEntry& entry : package->Entries()) {
        out << KindName(entry.kind) << '\t' << entry.name << '\t' << entry.size << " bytes";
        if (entry.kind == engine::EntryKind::Sprite) {
            // A sprite whose record cannot be read still gets its line, just without the details.
            if (const auto sprite = package->ReadSprite(entry)) {
                out << '\t' << sprite->textureName << '\t' << sprite->x << ',' << sprite->y << ' ' << sprite->width
                    << 'x' << sprite->height << "\tpivot " << sprite->pivotX << ',' << sprite->pivotY << "\tppu "
                    << sprite->pixelsPerUnit;
            }
        }
        out << '\n';
    }
    return Done;
}

} // namespace

std::string Usage() {
    return "usage: salon-pack COMMAND ...\n"
           "  build SRC OUT [--key K] [--art DIR] [--templates DIR]\n"
           "                                       build OUT/ContentPack from the content folder SRC; --art\n"
           "                                       holds generated pictures laid out like SRC/atlas,\n"
           "                                       --templates generated templates laid out like SRC/templates\n"
           "  encrypt TEXT [--key K]               encipher a scene-information entry\n"
           "  decrypt TEXT [--key K]               decipher one (text that is not enciphered comes back as is)\n"
           "  list PACKAGE [--key K] [--offset N]  the package's own name and its entries; the data starts\n"
           "                                       after the prefix worked out from the file name, or at N\n"
           "The key is 4 characters, \"" +
           std::string(DefaultKey) + "\" unless given.\n";
}

int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Looked for before parsing, so --help wins anywhere on the line, even beside mistakes or in
    // the place of an option's value.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << Usage();
        return Done;
    }
    CommandLine line;
    if (const std::string why = Parse(args, line); !why.empty()) {
        err << "salon-pack: " << why << '\n' << Usage();
        return BadUsage;
    }
    const std::string key = OptionOr(line, "--key", DefaultKey);
    // Checked for every command, even for list with --offset, which does not use the key. The
    // cipher calls below therefore always get a key of the right length.
    if (!IsUsableKey(key)) {
        err << "salon-pack: the key \"" << key << "\" is not 4 characters long\n";
        return BadUsage;
    }
    if (line.command == "encrypt") {
        out << engine::EncryptEntry(line.operands.front(), key) << '\n';
        return Done;
    }
    if (line.command == "decrypt") {
        out << engine::DecryptEntry(line.operands.front(), key) << '\n';
        return Done;
    }
    if (line.command == "list") return List(line, key, out);

    // Only build is left here, because Parse lets through no command outside the table.
    BuildOptions options;
    options.source = line.operands[0];
    options.output = line.operands[1];
    // An option left out becomes an empty path, which the builder reads as no generated folder.
    options.art = OptionOr(line, "--art", "");
    options.templates = OptionOr(line, "--templates", "");
    options.key = key;
    return BuildContent(options) ? Done : Failed;
}

} // namespace salonpack

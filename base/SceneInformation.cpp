/*
 * Turns the scene-information text into a table of package paths. ParseSceneInfor cuts the text
 * into lines and the lines into fields, deciphers each field after the first, and files the path
 * by the words found in it. The caller supplies the decipher function, which must be callable.
 */
#include "base/SceneInformation.h"

#include <algorithm>

namespace {

// Empty pieces are kept: "a  b" cut at spaces gives "a", "" and "b", and empty text gives one
// empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

} // namespace

bool IsTemplatePackage(const std::string& path) { return path.find("mockups") != std::string::npos; }
bool IsAtlasPackage(const std::string& path) { return path.find("atlas") != std::string::npos; }

void AddUnique(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

SceneTable ParseSceneInfor(const std::string& text, const std::function<std::string(const std::string&)>& decipher) {
    SceneTable table;
    for (std::string line : Split(text, '\n')) {
        // A file saved with CR LF line ends must still load.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> fields = Split(line, ' ');
        // Skips blank lines, and also lines that begin with a space, since their first field is
        // empty.
        if (fields.empty() || fields[0].empty()) continue;
        if (fields[0] == "Common") {
            for (size_t i = 1; i < fields.size(); ++i) {
                const std::string path = decipher(fields[i]);
                // Common paths are appended as they come, so repeats stay and several "Common"
                // lines add up.
                if (IsAtlasPackage(path)) table.commonAtlases.push_back(path);
                else if (IsTemplatePackage(path)) table.commonTemplates.push_back(path);
            }
            continue;
        }
        SceneInfor info;
        for (size_t i = 1; i < fields.size(); ++i) {
            const std::string path = decipher(fields[i]);
            if (IsTemplatePackage(path)) AddUnique(info.mockupsName, path);
            else if (IsAtlasPackage(path)) AddUnique(info.resName, path);
        }
        // A later line with the same name is dropped whole, not merged; a name without packages
        // still gets an entry.
        table.scenes.emplace(fields[0], std::move(info)); // scene names are unique: the first line wins
    }
    return table;
}

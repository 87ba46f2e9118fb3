#pragma once

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

// Sets the text found at path under page, in the current language's font.
// A missing text logs one line naming `pageName` and returns false.
bool SetPageText(engine::SceneObject& page, std::string_view path, const std::string& text, const char* pageName);
// The same with the current language's text for key.
bool SetPageTextByKey(engine::SceneObject& page, std::string_view path, const std::string& key, const char* pageName);

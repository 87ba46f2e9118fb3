/*
 * Finds a text by its path under a page and writes to it. The key form only looks the string up
 * and hands it on, so both forms fail and report alike.
 */
#include "pages/PageText.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"

using namespace engine;

bool SetPageText(SceneObject& page, std::string_view path, const std::string& value, const char* pageName) {
    SceneObject* object = page.Find(path);
    auto* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
    if (text == nullptr) {
        Log::Warning(std::string(pageName) + ": the page has no text \"" + std::string(path) + "\"");
        return false;
    }
    text->text = value;
    // With no font for the language, the text keeps the one it has.
    if (auto font = LanguageManager::Instance().GetFont()) text->font = font->Pattern();
    return true;
}

bool SetPageTextByKey(SceneObject& page, std::string_view path, const std::string& key, const char* pageName) {
    return SetPageText(page, path, LanguageManager::Instance().GetTargetStr(key), pageName);
}

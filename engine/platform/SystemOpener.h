#pragma once

// What UrlOpener asks of the system it runs on; each target has its own.
#include <filesystem>
#include <string>

namespace engine {

// Opens a checked http or https URL where the user browses; false when it could not.
bool OpenInSystemBrowser(const std::string& url);
// True when ShowFolderInSystem can work at all.
bool SystemShowsFolders();
// Shows an existing folder, named in full, in the file manager (logged).
bool ShowFolderInSystem(const std::filesystem::path& folder);

} // namespace engine

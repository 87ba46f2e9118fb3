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
// True when HandPictureToSystem can work at all.
bool SystemTakesPictures();
// Hands an existing picture file, named in full, to the system's own way of
// keeping or sending it on (a browser's share sheet or download; logged).
bool HandPictureToSystem(const std::filesystem::path& picture);

} // namespace engine

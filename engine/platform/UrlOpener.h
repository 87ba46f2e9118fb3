#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Hands a URL to the system; returns whether it was handed over.
using UrlOpener = std::function<bool(const std::string& url)>;

// Opens an http or https URL in the system browser; anything else is refused (logged).
bool OpenUrl(std::string_view url);
// Replaces the browser launcher (tests use this); an empty one restores xdg-open.
void SetUrlOpener(UrlOpener opener);

// Hands a folder to the system; returns whether it was handed over.
using FolderOpener = std::function<bool(const std::filesystem::path& folder)>;

// Shows an existing folder in the desktop's file manager (xdg-open, no shell);
// a relative path or anything but a folder is refused (logged).
bool OpenFolder(const std::filesystem::path& folder);
// True when OpenFolder can hand a folder to someone: a replaced opener, or xdg-open on PATH.
bool CanOpenFolders();
// Replaces the folder opener (tests use this); an empty one restores xdg-open.
void SetFolderOpener(FolderOpener opener);

// Hands a picture file to the system; returns whether it was handed over.
using PictureTaker = std::function<bool(const std::filesystem::path& picture)>;

// Hands a PNG file to the system's own sharing, where it has one: a browser's
// share sheet, or a download. A relative path or anything but a file is refused (logged).
bool HandOverPicture(const std::filesystem::path& picture);
// True when HandOverPicture can hand a picture to someone: a replaced taker, or a system that takes them.
bool CanHandOverPictures();
// Replaces the picture taker (tests use this); an empty one restores the system's.
void SetPictureTaker(PictureTaker taker);

// Starts a program by name (searched on PATH) with these arguments, without a
// shell, and returns at once; the program is never waited on and never left a
// zombie. False (logged) when it could not be started.
bool LaunchDetached(const std::vector<std::string>& arguments);

} // namespace engine

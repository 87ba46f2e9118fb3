#pragma once

#include <filesystem>

// Sharing a photo, always behind the grown-up gate (it leaves the game). Where
// the system takes a picture itself (a browser: its share sheet or a
// download), the photo goes there; on the desktop the gallery folder opens in
// the file manager, where a grown-up can send the picture on. The share
// buttons of the album and of the shot page come here.
namespace PhotoShare {

// True when a share button does something here: a system that takes pictures,
// or a gallery and a way to show it.
bool CanShare();
// Opens the gate when the grown-up flag is set, then shares the photo (its
// file; empty while it is not saved); at once without the flag.
void Share(const std::filesystem::path& photo);
// Shows the gallery folder (made when missing); false (logged) when it cannot.
bool OpenGallery();

} // namespace PhotoShare

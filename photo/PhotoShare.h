#pragma once

// Sharing a photo on the desktop: behind the grown-up gate (it leaves the
// game), the gallery folder opens in the desktop's file manager, where a
// grown-up can send the picture on. The share buttons of the album and of the
// shot page come here.
namespace PhotoShare {

// True when a share button does something here: there is a gallery and a way to show it.
bool CanShare();
// Opens the gate when the grown-up flag is set, then the gallery; at once without the flag.
void Share();
// Shows the gallery folder (made when missing); false (logged) when it cannot.
bool OpenGallery();

} // namespace PhotoShare

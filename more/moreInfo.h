#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "more/MoreCatalogue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Keeps the local copy of the maker's catalogue of other games current: at the
// start of a run it fetches the catalogue from the settings' catalogue host
// (none when the host is empty); when the version differs from the stored one,
// or the stored copy has lost a file, it downloads every logo and background at
// once, and stores the catalogue and its version only once all have arrived.
class moreInfo : public engine::Component {
public:
    static constexpr const char* kVersionKey = "MoreVersion";
    static constexpr const char* kPlatform = "googleplay";

    bool isFinishUpdate = false;               // the local copy is current
    std::string logopath = "/MoreImage/logo";  // server folder of the logos, + "_googleplay" once started
    std::string bgpath = "/MoreImage/bg";      // server folder of the backgrounds, likewise
    std::string txtUrl;                        // the catalogue's address, + "googleplay" once started
    int totalTexNum = 0;                       // entries of the catalogue being downloaded
    int bgTexNum = 0;                          // backgrounds stored in this run
    int logoTexNum = 0;                        // logos stored in this run
    std::string jsonStr;                       // the catalogue body as received
    std::string VersionStr;                    // its version

    static inline engine::Ref<moreInfo> instance;        // the one downloader
    static inline std::string localTxTpath = "/more.txt"; // the local catalogue, "/more_googleplay.txt" once started
    static constexpr const char* savelogoPath = "/MoreImage/logo";
    static constexpr const char* savebgPath = "/MoreImage/bg";
    static inline std::string TexUrl;                     // the server + "/more/MoreGame"

    // The stored catalogue under folder (its text into text, when given), only
    // when it reads and every one of its pictures is on disk, within the limits
    // of its kind; otherwise none (logged).
    static std::optional<MoreCatalogue> ReadStored(const std::filesystem::path& folder, std::string* text = nullptr);
    // Removes from folder what an earlier run must not have left: a stored
    // catalogue over the size allowed, and pictures whose file or declared size
    // is beyond what the page shows. One line says what went; the stored copy
    // then no longer counts, so the next catalogue downloads it again.
    static void CleanStored(const std::filesystem::path& folder);
    // A stored picture that did not decode when the page read it: it is removed,
    // and the running downloader, if any, fetches the catalogue's pictures again.
    static void StoredPictureUnreadable(const std::filesystem::path& picture, const std::string& why);

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    engine::Routine GetTxt();
    engine::Routine DownloadPicture(std::string mainID, bool logo);
    void PictureStored(bool logo);
    std::filesystem::path folder;
    // The checks of downloaded pictures off the frame are reported while this lives.
    std::shared_ptr<const void> checksOwner = std::make_shared<int>(0);
};

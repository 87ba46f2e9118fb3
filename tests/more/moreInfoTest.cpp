/*
 * Runs the moreInfo downloader against a real HTTP server on this machine and checks what ends up
 * in the data folder. Serve fills the server with a catalogue and two pictures for each id; Run
 * starts a new engine over the same folder, and Settle steps it until requests and coroutines are
 * finished. The tests then compare the files, the stored version, the log and the requests the
 * server recorded. The folder, the server and its request list last through a whole test, so a
 * second Run acts like a later launch. Helper functions build compressed bodies and PNGs that are
 * small as files but huge once decoded.
 */
#include "EngineFixture.h"
#include "PngFixtures.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "base/SalonConfig.h"
#include "more/moreInfo.h"

#include <httplib.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Two by two pixels of four bytes make 16. The shade sets the bytes, so logos (40) and backgrounds
// (200) differ.
std::string Png(std::uint8_t shade) {
    engine::Image image{2, 2, std::vector<std::uint8_t>(16, shade)};
    const auto bytes = engine::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// What a server that compresses its answers sends for a body.
std::string Gzipped(const std::string& body) {
    z_stream stream{};
    // The 15 is zlib's largest window; adding 16 makes it write a gzip header and trailer instead
    // of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the most the body can take once compressed, so one deflate call with
    // Z_FINISH has room to complete. The string is then cut to what was really written.
    std::string out(deflateBound(&stream, body.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A real picture bomb: a PNG of width x height clear pixels that decodes whole,
// in a file of about a thousandth of its pixels (5792x5792: 130 KB for 134 MB).
std::string PictureBomb(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Appends one PNG chunk: the length of the data alone, the four-letter type, the data, and a
    // checksum over type and data together. Leaving the type out of the checksum would make a
    // decoder reject the file.
    const auto chunk = [&png](const char* type, const std::string& data) {
        const auto put = [&png](std::uint32_t value) {
            // PNG numbers are stored with the highest byte first, so the shift runs from 24 down
            // to 0.
            for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(value >> shift));
        };
        put(static_cast<std::uint32_t>(data.size()));
        const std::string typed = type + data;
        png += typed;
        const auto* start = reinterpret_cast<const Bytef*>(typed.data());
        put(static_cast<std::uint32_t>(crc32(0, start, static_cast<uInt>(typed.size()))));
    };
    // Four bytes of width, four of height, then depth and colour type. The last three bytes stay
    // zero: the standard compression and filter methods, and no interlacing.
    std::string header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        header[static_cast<std::size_t>(i)] = static_cast<char>(width >> (24 - 8 * i));
        header[static_cast<std::size_t>(4 + i)] = static_cast<char>(height >> (24 - 8 * i));
    }
    header[8] = 8; // bits a channel
    header[9] = 6; // RGBA
    chunk("IHDR", header);
    // Row after row of a filter byte and clear pixels, compressed as they go.
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // For a width of 5792 a row is 1 + 23168 = 23169 bytes, and one zeroed row is reused for the
    // whole height, so the picture is never held in memory here.
    std::string row(1 + std::size_t{width} * 4, '\0'), data, buffer(1 << 16, '\0');
    // The loop runs once more than there are rows. That last pass has no input and calls deflate
    // with Z_FINISH, which writes out what zlib still holds and ends the stream.
    for (std::uint32_t y = 0; y <= height; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        // A completely filled buffer may mean that more output is waiting, so deflate is called
        // again until it leaves some room.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, y < height ? Z_NO_FLUSH : Z_FINISH);
            data.append(buffer.data(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    chunk("IDAT", data);
    chunk("IEND", "");
    return png;
}

// Writes a catalogue in which each entry carries the same version. The id "alpha" gives the text
// "Game alpha" and the path "com.maker.alpha".
std::string Catalogue(const std::string& version, const std::vector<std::string>& ids) {
    std::string text = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += (i ? "," : "") + std::string("{\"Version\": \"") + version + "\", \"mainID\": \"" + ids[i] +
                "\", \"EnglishInfo\": \"Game " + ids[i] + "\", \"DownLoadPath\": \"com.maker." + ids[i] + "\"}";
    }
    return text + "]";
}

// The maker's server on 127.0.0.1, run by cpp-httplib on threads of its own.
class CatalogueServer {
public:
    // Guards the catalogue, its type, both picture collections and seen, which the test's thread
    // and the server's threads share. The three switches below are atomic and may be set without
    // it.
    std::mutex lock;
    std::string catalogue;
    std::string catalogueType = "application/json";
    std::map<std::string, std::string> pictures; // "logo/<id>" or "bg/<id>" -> body
    std::set<std::string> shortPictures;         // sent with their whole length announced, then cut
    std::atomic<std::chrono::milliseconds> logoDelay{std::chrono::milliseconds(0)}; // read on the server's threads
    std::atomic<bool> silent = false;            // reads requests and never answers (read on the server's threads)
    std::atomic<bool> compressPictures = false;  // sent gzip-compressed, with the compressed body's length
    // Requests in the order they were recorded, kept over several runs of the downloader.
    std::vector<std::string> seen;

    CatalogueServer() {
        server.set_keep_alive_max_count(1);
        // Handlers that sleep or stay silent occupy a thread each; with 24 of them the other
        // requests still get answered.
        server.new_task_queue = [] { return new httplib::ThreadPool(24); };
        server.Get("/more/MoreGame/test2.php", [this](const httplib::Request& request, httplib::Response& response) {
            // Waits before taking the lock. A silent handler that held it would block the test's
            // own calls to Serve and PictureRequests.
            Quiet();
            std::lock_guard guard(lock);
            seen.push_back("catalogue?" + request.get_param_value("platform"));
            response.set_content(catalogue, catalogueType.c_str());
        });
        server.Get(R"(/more/MoreGame/MoreImage/(logo|bg)_googleplay/([^/]+)\.png)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       // The pattern captures the kind and the id, so a request for
                       // logo_googleplay/alpha.png becomes the key "logo/alpha".
                       const std::string key = std::string(request.matches[1]) + "/" + std::string(request.matches[2]);
                       // The delay also comes before the lock, so slow logos do not hold back the
                       // backgrounds that are meant to overtake them.
                       if (request.matches[1] == "logo") std::this_thread::sleep_for(logoDelay.load());
                       std::lock_guard guard(lock);
                       // Noted before the lookup, so a picture that is answered with 404 counts as
                       // requested too.
                       seen.push_back(key);
                       auto it = pictures.find(key);
                       if (it == pictures.end()) {
                           response.status = 404;
                           return;
                       }
                       if (shortPictures.contains(key)) {
                           const std::string half = it->second.substr(0, it->second.size() / 2);
                           response.set_content_provider(it->second.size(), "image/png",
                                                         [half](std::size_t, std::size_t, httplib::DataSink& sink) {
                                                             sink.write(half.data(), half.size());
                                                             return false;
                                                         });
                           return;
                       }
                       if (compressPictures) {
                           response.set_header("Content-Encoding", "gzip");
                           response.set_content(Gzipped(it->second), "image/png");
                           return;
                       }
                       response.set_content(it->second, "image/png");
                   });
        // The system picks a free port, so test programs running side by side do not collide; Host
        // puts it into the address.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~CatalogueServer() {
        // Has to be set before the server stops: a handler waiting in Quiet leaves its loop on
        // this flag, and the join below would otherwise wait for it without end.
        stopping = true;
        server.stop();
        thread.join();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Replaces the catalogue but only adds or overwrites pictures. Those of earlier ids, the marks
    // in shortPictures and the recorded requests stay as they are.
    void Serve(const std::string& version, const std::vector<std::string>& ids) {
        std::lock_guard guard(lock);
        catalogue = Catalogue(version, ids);
        for (const std::string& id : ids) {
            pictures["logo/" + id] = Png(40);
            pictures["bg/" + id] = Png(200);
        }
    }
    std::size_t PictureRequests() {
        std::lock_guard guard(lock);
        std::size_t count = 0;
        // Counts entries that do not begin with "catalogue". The total grows over the runs of a
        // test, which is why the tests compare with sums such as 4 + 6.
        for (const std::string& request : seen) count += request.rfind("catalogue", 0) != 0;
        return count;
    }

private:
    void Quiet() {
        while (silent && !stopping) std::this_thread::sleep_for(5ms);
    }
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<bool> stopping = false;
};

// One run of the game's downloader over a data folder kept between runs.
class MoreInfoTest : public salon_test::EngineTest {
protected:
    // Outlives the engines that Run replaces, which is how one run finds what an earlier one
    // stored.
    test::TempFolder data;
    CatalogueServer server;
    std::vector<std::string> logged;

    void SetUp() override {
        SalonConfig::Current() = SalonConfig{};
        // The configuration is global: it is reset first, then pointed at the local server, and
        // reset again in TearDown so that no later test uses a dead address.
        SalonConfig::Current().catalogueHost = server.Host();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The engine is taken down while the sink still works; afterwards the sink is removed,
        // since it writes into logged, a member of this fixture.
        EngineTest::TearDown();
        engine::Log::SetSink({});
        SalonConfig::Current() = SalonConfig{};
    }

    // Starts a fresh run (as a new launch of the game would) and lets it work until it is done or time is up.
    moreInfo& Run(engine::WebSettings web = {}, std::chrono::milliseconds limit = 5000ms) {
        // The old engine is destroyed before the new one is made, so two engines do not exist at
        // the same time.
        engine.reset();
        engine = std::make_unique<engine::Engine>(clock);
        engine::PlatformPaths paths;
        paths.persistent = data.Path();
        // Folder and web limits are set before the component is added, so its first request
        // already runs under them.
        engine->Get<engine::Platform>().Configure(paths, web);
        moreInfo& info = SceneNow().CreateObject("moreInfo").AddComponent<moreInfo>();
        // The component needs a frame to begin. Settle returns at once when no request and no
        // coroutine is active, and would otherwise take a downloader that has not started for one
        // that is done.
        Step();
        Settle(info, limit);
        return info;
    }
    // Steps this run until the downloader is done or time is up.
    void Settle(moreInfo& info, std::chrono::milliseconds limit = 5000ms) {
        // Measured in real time, because the server answers on real threads while the engine's
        // clock moves only with the steps. The short sleep in the loop gives those threads room to
        // work.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end &&
               (engine->Get<engine::Platform>().Web().ActiveCount() > 0 || info.RoutineCount() > 0)) {
            Step();
            std::this_thread::sleep_for(1ms);
        }
    }
    std::filesystem::path PicturePath(const std::string& kind, const std::string& id) const {
        return data.Path() / "MoreImage" / kind / (id + ".png");
    }
    bool Logged(const std::string& part) const {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    bool Stored(const std::string& kind, const std::string& id) const {
        return std::filesystem::is_regular_file(PicturePath(kind, id));
    }
    // Reads from the engine of the latest run; the text is empty as long as no set has been
    // completed.
    std::string StoredVersion() { return engine->Get<engine::Platform>().Store().GetString(moreInfo::kVersionKey); }
    bool CatalogueStored() const { return std::filesystem::is_regular_file(data.Path() / "more_googleplay.txt"); }
};

TEST_F(MoreInfoTest, AFreshRunStoresEveryPictureThenTheCatalogueAndASecondRunDownloadsNothing) {
    server.Serve("3", {"alpha", "beta", "gamma"});
    moreInfo& first = Run();
    EXPECT_TRUE(first.isFinishUpdate);
    for (const char* id : {"alpha", "beta", "gamma"}) EXPECT_TRUE(Stored("logo", id) && Stored("bg", id)) << id;
    EXPECT_TRUE(CatalogueStored());
    EXPECT_EQ(StoredVersion(), "3");
    // Three games with a logo and a background each. The count is the same after the second run,
    // which fetches no picture.
    EXPECT_EQ(server.PictureRequests(), 6u);
    EXPECT_EQ(server.seen.front(), "catalogue?googleplay");

    moreInfo& second = Run();
    EXPECT_TRUE(second.isFinishUpdate);
    EXPECT_EQ(server.PictureRequests(), 6u);
}

TEST_F(MoreInfoTest, AChangedVersionOrAMissingStoredFileDownloadsAgain) {
    server.Serve("1", {"alpha", "beta"});
    Run();
    ASSERT_EQ(server.PictureRequests(), 4u);
    server.Serve("2", {"alpha", "beta", "delta"});
    EXPECT_TRUE(Run().isFinishUpdate);
    // A new version fetches the whole set: the three games cost 3 x 2 = 6 requests, although alpha
    // and beta were stored already.
    EXPECT_EQ(server.PictureRequests(), 4u + 6u);
    EXPECT_EQ(StoredVersion(), "2");

    // One missing file makes the stored copy invalid, and with the version unchanged it is again
    // the whole set of six that is fetched, not just the lost picture.
    std::filesystem::remove(data.Path() / "MoreImage" / "bg" / "delta.png");
    EXPECT_FALSE(moreInfo::ReadStored(data.Path()));
    EXPECT_TRUE(Run().isFinishUpdate);
    EXPECT_EQ(server.PictureRequests(), 4u + 6u + 6u);
    EXPECT_TRUE(moreInfo::ReadStored(data.Path()));
}

TEST_F(MoreInfoTest, LogosArrivingAfterTheBackgroundsStillCompleteTheSet) {
    server.Serve("5", {"alpha", "beta"});
    // The backgrounds are all in well before the first logo, so a downloader that counted itself
    // done after either kind would fail here.
    server.logoDelay = 300ms;
    moreInfo& info = Run();
    EXPECT_TRUE(info.isFinishUpdate);
    EXPECT_EQ(StoredVersion(), "5");
    EXPECT_TRUE(CatalogueStored());
}

TEST_F(MoreInfoTest, PicturesThatAreNoPngOrArriveShortAreNotWrittenAndTheCatalogueWaits) {
    server.Serve("4", {"alpha", "beta", "gamma"});
    {
        std::lock_guard guard(server.lock);
        // Three different failures, each on another game: a body that is no picture, one cut in
        // half, and a 404. The other pictures are still stored, but neither catalogue nor version
        // is, so the next run tries again.
        server.pictures["logo/alpha"] = "<html><body>Not found</body></html>"; // sent with its own right length
        server.shortPictures.insert("bg/beta");
        server.pictures.erase("logo/gamma");
    }
    moreInfo& info = Run();
    EXPECT_FALSE(info.isFinishUpdate);
    EXPECT_FALSE(Stored("logo", "alpha"));
    EXPECT_FALSE(Stored("bg", "beta"));
    EXPECT_FALSE(Stored("logo", "gamma"));
    EXPECT_TRUE(Stored("bg", "alpha"));
    EXPECT_FALSE(CatalogueStored());
    EXPECT_EQ(StoredVersion(), "");

    // Serve puts back the spoiled and the missing logo; the mark on bg/beta is cleared separately,
    // as Serve does not touch it.
    server.Serve("4", {"alpha", "beta", "gamma"});
    {
        std::lock_guard guard(server.lock);
        server.shortPictures.clear();
    }
    EXPECT_TRUE(Run().isFinishUpdate);
}

TEST_F(MoreInfoTest, AnHtmlPageAServerThatNeverAnswersOrABodyOverTheCapChangeNothing) {
    server.Serve("1", {"alpha"});
    {
        std::lock_guard guard(server.lock);
        server.catalogue = "<html><body>502 Bad Gateway</body></html>";
        server.catalogueType = "text/html";
    }
    EXPECT_FALSE(Run().isFinishUpdate);
    EXPECT_EQ(server.PictureRequests(), 0u);

    server.Serve("1", {"alpha"});
    engine::WebSettings small;
    // Sixteen bytes are fewer than the catalogue has, so the run ends before a picture is asked
    // for.
    small.maxBodyBytes = 16;
    EXPECT_FALSE(Run(small).isFinishUpdate);
    EXPECT_EQ(server.PictureRequests(), 0u);

    server.silent = true;
    engine::WebSettings quick;
    // The time-out of 300 ms lies far below the 3000 ms given to Settle. Finishing earlier than
    // that shows the request ended by itself and was not merely left behind.
    quick.timeout = 300ms;
    const auto started = std::chrono::steady_clock::now();
    moreInfo& info = Run(quick, 3000ms);
    EXPECT_FALSE(info.isFinishUpdate);
    EXPECT_EQ(engine->Get<engine::Platform>().Web().ActiveCount(), 0) << "the request ended at its time-out";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3000ms);
    // Lets the handler that is still waiting go on, so it does not keep a server thread busy.
    server.silent = false;
    EXPECT_FALSE(CatalogueStored());
    EXPECT_EQ(StoredVersion(), "");
}

TEST_F(MoreInfoTest, HostileIdsAreNeverRequestedNorWrittenAndHugeListsAreCut) {
    {
        std::lock_guard guard(server.lock);
        // Four ids contain path separators and are dropped, which leaves ok_1 and its two
        // pictures. The version "9" sits on a dropped entry, and the run still completes.
        server.catalogue = R"([{"Version": "9", "mainID": "../../escape"}, {"mainID": "/tmp/abs"}, {"mainID": "ok_1"},
                               {"mainID": "..\\up"}, {"mainID": "a/../../b"}])";
        server.pictures["logo/ok_1"] = Png(1);
        server.pictures["bg/ok_1"] = Png(2);
    }
    EXPECT_TRUE(Run().isFinishUpdate);
    EXPECT_EQ(server.PictureRequests(), 2u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
        files += entry.path().extension() == ".png";
    }
    EXPECT_EQ(files, 2u);
    // The two steps up from MoreImage lead out of the data folder, to where the first id would
    // have put its file.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "MoreImage" / ".." / ".." / "escape.png"));

    std::vector<std::string> many;
    for (int i = 0; i < 10000; ++i) many.push_back("g" + std::to_string(i));
    server.Serve("10", many);
    EXPECT_TRUE(Run({}, 20000ms).isFinishUpdate);
    // Two requests from the first part, then two for each entry kept from a list of 10000.
    EXPECT_EQ(server.PictureRequests(), 2u + 2 * MoreCatalogue::kMaxEntries);
}

// A picture bomb (a few hundred bytes declaring 5792x5792) or a picture larger
// than the page shows is refused before it is stored, saying why.
TEST_F(MoreInfoTest, PicturesBeyondWhatThePageShowsAreNeverStored) {
    std::string why;
    const std::string bomb = PictureBomb(5792, 5792);
    ASSERT_LT(bomb.size(), 200'000u);
    // Makes sure the bomb is a picture the decoder would accept under its default limits.
    // Otherwise the cases below could pass because of that check instead of the page's stricter
    // one.
    ASSERT_TRUE(engine::PngHeaderWithin(std::span(reinterpret_cast<const std::uint8_t*>(bomb.data()), bomb.size()), {}, why))
        << "the bomb passes the decoder's own limits: " << why;
    // Sizes sit just past a limit where they can: 513 against 512 a side, 1921 against 1920. The
    // noisy picture is within 512 a side, so there the size of the file is what refuses it.
    const struct {
        const char* what;
        const char* picture; // "logo/<id>" or "bg/<id>"
        std::string body;
        const char* says;
    } cases[] = {
        {"a logo bomb", "logo/beta", PictureBomb(5792, 5792), "the picture is 5792x5792, too large"},
        {"a background bomb", "bg/beta", PictureBomb(5792, 5792), "the picture is 5792x5792, too large"},
        {"a logo larger than it shows", "logo/beta", Text(test::PngClaimingSize(513, 513)), "too large (at most 512 a side"},
        {"a background wider than a screen", "bg/beta", Text(test::PngClaimingSize(1921, 1080)), "too large (at most 1920"},
        {"a logo file larger than a logo needs", "logo/beta", Text(test::NoisyPng(400, 400)), "body larger than 524288 bytes"},
    };
    for (const auto& [what, picture, body, says] : cases) {
        SCOPED_TRACE(what);
        // Each case starts without pictures and uses its own description as the catalogue's
        // version, so nothing from the case before counts as already downloaded.
        std::filesystem::remove_all(data.Path() / "MoreImage");
        logged.clear();
        server.Serve(what, {"alpha", "beta"});
        {
            std::lock_guard guard(server.lock);
            server.pictures[picture] = body;
        }
        EXPECT_FALSE(Run().isFinishUpdate);
        // Takes the part before the slash: "logo/beta" gives "logo". The good picture of the same
        // kind, alpha's, is then expected to be stored.
        const std::string kind(picture, std::string_view(picture).find('/'));
        EXPECT_FALSE(Stored(kind, "beta"));
        EXPECT_TRUE(Stored(kind, "alpha"));
        EXPECT_FALSE(CatalogueStored());
        EXPECT_TRUE(Logged(says)) << testing::PrintToString(logged);
        EXPECT_FALSE(Logged("not a PNG picture")) << "too large is not \"not a PNG\"";
    }
}

TEST_F(MoreInfoTest, ACatalogueLargerThanAnyRealOneIsRefusedBeforeItIsRead) {
    server.Serve("1", {"alpha"});
    {
        std::lock_guard guard(server.lock);
        // Inserted just before the closing bracket, so the text remains valid JSON and length is
        // the only thing against it.
        server.catalogue.insert(server.catalogue.size() - 1, ", " + std::string(MoreCatalogue::kMaxTextBytes, ' ') + "{}");
    }
    EXPECT_FALSE(Run().isFinishUpdate);
    EXPECT_EQ(server.PictureRequests(), 0u);
    EXPECT_TRUE(Logged("body larger than 1048576 bytes")) << testing::PrintToString(logged);
}

// A server that compresses what it sends announces the compressed length: the
// length is compared only where no compression applies.
TEST_F(MoreInfoTest, AServerThatCompressesItsPicturesIsServedToo) {
    server.Serve("7", {"alpha", "beta"});
    server.compressPictures = true;
    EXPECT_TRUE(Run().isFinishUpdate) << testing::PrintToString(logged);
    EXPECT_TRUE(Stored("logo", "alpha") && Stored("bg", "beta"));
    // Comparing the announced, compressed length with the unpacked body would report such a
    // picture as cut.
    EXPECT_FALSE(Logged("arrived short"));
}

// What an older game left in the data folder (pictures it stored before they
// were checked, a huge catalogue) is removed at the next start, with or
// without a server; the pictures then come again.
TEST_F(MoreInfoTest, ADataFolderThatHoldsABombIsCleanedAtTheNextStart) {
    server.Serve("3", {"alpha", "beta"});
    ASSERT_TRUE(Run().isFinishUpdate);
    const auto write = [](const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    // Three files to remove for three reasons: a listed picture that is too large once decoded,
    // one that no catalogue entry names, and a logo whose file is too big. They make up the 3 in
    // the log line below.
    write(PicturePath("bg", "beta"), PictureBomb(5792, 5792));
    write(PicturePath("logo", "orphan"), Text(test::PngClaimingSize(5792, 5792)));
    write(PicturePath("logo", "alpha"), Text(test::NoisyPng(400, 400)));

    // Without a host nothing can be downloaded, so whatever changes in the folder is the work of
    // the cleaning alone.
    SalonConfig::Current().catalogueHost.clear();
    logged.clear();
    Run();
    EXPECT_FALSE(Stored("bg", "beta"));
    EXPECT_FALSE(Stored("logo", "orphan"));
    EXPECT_FALSE(Stored("logo", "alpha"));
    EXPECT_TRUE(Stored("bg", "alpha"));
    EXPECT_TRUE(Logged("moreInfo: removed 3 stored file(s) the more-games page must not read"))
        << testing::PrintToString(logged);
    EXPECT_FALSE(moreInfo::ReadStored(data.Path())) << "the copy no longer counts";

    // One byte over the limit. The pictures left from before are in order, so this is the one file
    // removed.
    write(data.Path() / "more_googleplay.txt", std::string(MoreCatalogue::kMaxTextBytes + 1, '['));
    logged.clear();
    Run();
    EXPECT_FALSE(CatalogueStored());
    EXPECT_TRUE(Logged("removed 1 stored file(s)")) << testing::PrintToString(logged);

    // With the server back, the unchanged version does not stop the download, because the stored
    // copy is incomplete.
    SalonConfig::Current().catalogueHost = server.Host();
    EXPECT_TRUE(Run().isFinishUpdate);
    EXPECT_TRUE(Stored("bg", "beta") && Stored("logo", "alpha"));
    EXPECT_TRUE(moreInfo::ReadStored(data.Path()));
}

// The page found a stored picture that does not decode (cut short): while the
// version stays the same, the downloader of the run fetches the pictures again.
TEST_F(MoreInfoTest, AStoredPictureThatDoesNotDecodeIsFetchedAgain) {
    server.Serve("5", {"alpha", "beta"});
    moreInfo& info = Run();
    ASSERT_TRUE(info.isFinishUpdate);
    const std::size_t requests = server.PictureRequests();
    // The signature and header chunk survive in 40 bytes, so the file still looks like a small PNG
    // until its pixels are decoded.
    std::filesystem::resize_file(PicturePath("logo", "beta"), 40);
    // Called as the page would call it, while the downloader of this run still exists. It deletes
    // the file at once, and the same component then fetches again as Settle steps it; no new Run
    // is needed.
    moreInfo::StoredPictureUnreadable(PicturePath("logo", "beta"), "cut short");
    EXPECT_FALSE(Stored("logo", "beta"));
    Settle(info);
    EXPECT_TRUE(info.isFinishUpdate);
    // Both games' logos and backgrounds come again, 2 x 2 = 4 requests, not just the broken one.
    EXPECT_EQ(server.PictureRequests(), requests + 4);
    std::string why;
    // Decodes the whole file, which a check for its presence or its header would not do.
    EXPECT_TRUE(engine::ReadPngFile(PicturePath("logo", "beta"), why)) << why;
}

// Uses no fixture, since MoreInfoTest would start a server and set its address as the host.
TEST(MoreInfoNoHost, AnEmptyHostDownloadsNothingAndLogsNoError) {
    SalonConfig::Current() = SalonConfig{};
    std::vector<std::string> problems;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        // Keeps warnings and anything more severe; plain information about the skipped download is
        // allowed.
        if (level >= engine::LogLevel::Warning) problems.emplace_back(line);
    });
    engine::ManualClock clock;
    engine::Engine engine(clock);
    test::TempFolder data;
    engine::PlatformPaths paths;
    paths.persistent = data.Path();
    engine.Get<engine::Platform>().Configure(paths);
    moreInfo& info = engine.ActiveScene().CreateObject("moreInfo").AddComponent<moreInfo>();
    for (int i = 0; i < 5; ++i) engine.RunFrame(1.0 / 60);
    EXPECT_EQ(engine.Get<engine::Platform>().Web().ActiveCount(), 0);
    EXPECT_EQ(info.RoutineCount(), 0);
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The sink refers to problems, a local of this test, and has to be gone before the function
    // returns.
    engine::Log::SetSink({});
}

} // namespace

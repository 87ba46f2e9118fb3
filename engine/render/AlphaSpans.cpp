/*
 * Sorts a picture by its alpha into opaque and mixed rectangles, leaving the clear parts out.
 * SpansFor keeps a short list of entries on the texture, one per drawn picture, and counts the
 * asks over unchanged pixels; once they are steady it posts a job to one shared worker. The job
 * resizes and mirrors a copy where needed, and SpansOf scans the result band by band. Later asks
 * learn of the answer through the job's done flag, so the ask that starts the work still returns
 * nullptr.
 */
#include "engine/render/AlphaSpans.h"

#include "engine/platform/Worker.h"
#include "engine/render/SdlAccess.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

enum class Column : uint8_t { Clear, Solid, Edge };

// Runs of one kind along a band, the short ones joined to their neighbours as edges.
struct Run {
    int x0 = 0, x1 = 0;
    Column kind = Column::Clear;
};

void AddBand(std::vector<Run>& runs, int y, int height, AlphaSpans& out) {
    // A short clear or opaque run is cheaper blended with what is beside it than drawn apart.
    for (size_t i = 0; i < runs.size(); ++i) {
        Run& run = runs[i];
        const bool inside = i > 0 && i + 1 < runs.size();
        // A short clear run at either end of the band stays clear, since leaving it out costs no
        // extra draw. For example clear 0-40, solid 40-60, clear 60-70, edge 70-100: the solid run
        // and the inner clear one turn into edges, and the merge below leaves a single edge span
        // at x 40, 60 wide.
        if (run.kind != Column::Edge && run.x1 - run.x0 < kMinSpan && (inside || run.kind == Column::Solid)) {
            run.kind = Column::Edge;
        }
    }
    std::vector<Run> merged;
    for (const Run& run : runs) {
        if (!merged.empty() && merged.back().kind == run.kind) {
            // The runs touch end to end, so moving the end is enough to take in the next one.
            merged.back().x1 = run.x1;
            continue;
        }
        merged.push_back(run);
    }
    for (const Run& run : merged) {
        if (run.kind == Column::Clear) continue;
        out.spans.push_back({run.x0, y, run.x1 - run.x0, height,
                             run.kind == Column::Solid ? AlphaSpans::Kind::Solid : AlphaSpans::Kind::Edge});
    }
}

// Shared by the texture's entry and the posted job, so dropping or replacing the entry's job never
// frees it under the worker. The spans may be read only after done is seen true.
struct SpansJob {
    std::atomic<bool> done{false};
    AlphaSpans spans;
};

// Working out the spans of a big picture resamples it, a few milliseconds: off the frame.
Worker& Spanner() {
    static Worker worker;
    return worker;
}

uint64_t& AskClock() {
    static uint64_t clock = 0;
    return clock;
}

// The picture's pixels (only their alpha counts) as the copy SDL draws holds them.
Image DrawnPicture(const Image& pixels, const SpannedPicture& picture) {
    const PixelRect& r = picture.region;
    Image region{r.width, r.height, std::vector<uint8_t>(static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4)};
    for (int y = 0; y < r.height; ++y) {
        const uint8_t* in = &pixels.pixels[(static_cast<size_t>(r.y + y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(r.x)) * 4];
        std::copy(in, in + static_cast<size_t>(r.width) * 4, &region.pixels[static_cast<size_t>(y) * static_cast<size_t>(r.width) * 4]);
    }
    Image drawn = r.width == picture.width && r.height == picture.height
                      ? std::move(region)
                      : Resampled(region, {0, 0, r.width, r.height}, picture.width, picture.height);
    const size_t w = static_cast<size_t>(drawn.width), h = static_cast<size_t>(drawn.height);
    uint8_t* p = drawn.pixels.data();
    // Mirroring comes after resizing, and only the alpha bytes are swapped because SpansOf reads
    // nothing else. An odd middle column stays put: at width 5, columns 0 and 4 swap, then 1 and
    // 3.
    if ((picture.mirror & SDL_FLIP_HORIZONTAL) != 0) {
        for (size_t y = 0; y < h; ++y) {
            for (size_t x = 0; x < w / 2; ++x) std::swap(p[(y * w + x) * 4 + 3], p[(y * w + w - 1 - x) * 4 + 3]);
        }
    }
    if ((picture.mirror & SDL_FLIP_VERTICAL) != 0) {
        for (size_t y = 0; y < h / 2; ++y) {
            for (size_t x = 0; x < w; ++x) std::swap(p[(y * w + x) * 4 + 3], p[((h - 1 - y) * w + x) * 4 + 3]);
        }
    }
    return drawn;
}

} // namespace

AlphaSpans SpansOf(const Image& picture, const PixelRect& rect) {
    AlphaSpans out;
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, picture.width), y1 = std::min(rect.y + rect.height, picture.height);
    if (x1 <= x0 || y1 <= y0) return out;
    std::vector<Column> columns(static_cast<size_t>(x1 - x0));
    std::vector<Run> runs;
    // The last band may be shorter: a height of 40 gives bands of 16, 16 and 8 rows.
    for (int top = y0; top < y1; top += kSpanBand) {
        const int bottom = std::min(y1, top + kSpanBand);
        for (int x = x0; x < x1; ++x) {
            bool clear = true, solid = true;
            for (int y = top; y < bottom && (clear || solid); ++y) {
                const uint8_t a = picture.pixels[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4 + 3];
                clear = clear && a == 0;
                solid = solid && a == 255;
            }
            // A band has at least one row, so a column can't be both clear and solid.
            columns[static_cast<size_t>(x - x0)] = clear ? Column::Clear : solid ? Column::Solid : Column::Edge;
        }
        runs.clear();
        for (int x = 0; x < x1 - x0; ++x) {
            const Column kind = columns[static_cast<size_t>(x)];
            if (!runs.empty() && runs.back().kind == kind) {
                runs.back().x1 = x + 1;
            } else {
                runs.push_back({x, x + 1, kind});
            }
        }
        AddBand(runs, top - y0, bottom - top, out);
    }
    return out;
}

struct SpansEntry {
    SpannedPicture picture;
    uint64_t seenVersion = 0; // the texture's pixels when last asked
    int steadyAsks = 0;       // asks in a row over those pixels
    uint64_t lastAsk = 0;
    std::shared_ptr<SpansJob> job;
    uint64_t jobVersion = 0;
};

const AlphaSpans* SpansFor(const Texture& texture, const SpannedPicture& picture) {
    Texture::GpuState* gpu = texture.Gpu();
    if (gpu == nullptr || picture.source.width * picture.source.height < kMinSpannedPixels) return nullptr;
    auto& entries = gpu->spanned;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const std::shared_ptr<SpansEntry>& e) { return e->picture == picture; });
    const uint64_t ask = ++AskClock();
    if (it == entries.end()) {
        // A few pictures a texture at most: the least recently drawn makes room.
        constexpr size_t kMostPictures = 16;
        if (entries.size() >= kMostPictures) {
            entries.erase(std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return a->lastAsk < b->lastAsk;
            }));
        }
        auto entry = std::make_shared<SpansEntry>();
        entry->picture = picture;
        entries.push_back(entry);
        // Both the erase and the push_back can invalidate the iterator, so it is taken afresh.
        it = entries.end() - 1;
    }
    SpansEntry& entry = **it;
    entry.lastAsk = ask;
    // A new entry counts 1 here whatever the version is, since its count starts at 0. Any change
    // of version starts the count over.
    entry.steadyAsks = entry.seenVersion == texture.Version() ? entry.steadyAsks + 1 : 1;
    entry.seenVersion = texture.Version();
    // One job is posted per version of the pixels. The pointer returned lies inside the entry's
    // job, so it is good only until a later ask replaces that job or evicts the entry.
    if (entry.job && entry.jobVersion == texture.Version()) {
        return entry.job->done.load(std::memory_order_acquire) ? &entry.job->spans : nullptr;
    }
    // A picture whose pixels keep changing (a canvas being painted) is drawn whole.
    if (entry.steadyAsks < kSteadyPaints) return nullptr;
    const PixelRect& r = picture.region;
    // Only rectangles are read, from wherever the pixels are held, so a sheet the
    // renderer holds alone stays so.
    const int textureWidth = texture.Width(), textureHeight = texture.Height();
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > textureWidth ||
        r.y + r.height > textureHeight || picture.width <= 0 || picture.height <= 0) {
        return nullptr;
    }
    auto job = std::make_shared<SpansJob>();
    entry.job = job;
    entry.jobVersion = texture.Version();
    // Only the region goes to the worker; a sheet's whole picture is drawn from itself.
    const bool itself = r == PixelRect{0, 0, textureWidth, textureHeight} && picture.width == r.width &&
                        picture.height == r.height && picture.mirror == 0;
    // The whole texture drawn at its own size needs no resizing, so just the source rectangle is
    // cut out and scanned from its own corner. A source of 200 x 80 at (100, 50) becomes a cutout
    // scanned as {0, 0, 200, 80}, and the spans still count from the source's corner.
    if (itself) {
        SpannedPicture part = picture;
        part.region = picture.source;
        part.width = picture.source.width;
        part.height = picture.source.height;
        part.source = {0, 0, part.width, part.height};
        const PixelRect& s = picture.source;
        if (s.x < 0 || s.y < 0 || s.x + s.width > textureWidth || s.y + s.height > textureHeight) return nullptr;
        // The pixels are fetched here, on the asking thread; the job captures them and not the
        // texture.
        Spanner().Post([job, region = texture.Region(s), whole = part.source] {
            job->spans = SpansOf(region, whole);
            job->done.store(true, std::memory_order_release);
        });
        return nullptr;
    }
    SpannedPicture alone = picture;
    // The cutout starts at its own origin, so the region moves to 0, 0. The source stays as it is,
    // because it is measured in the drawn picture and not in the texture.
    alone.region = {0, 0, r.width, r.height};
    Spanner().Post([job, region = texture.Region(r), alone] {
        job->spans = SpansOf(DrawnPicture(region, alone), alone.source);
        job->done.store(true, std::memory_order_release);
    });
    return nullptr;
}

// In the browser build this runs the queued work on the calling thread, at least one job even for
// zero seconds.
void WaitForSpans(double maxSeconds) { Spanner().Wait(maxSeconds); }

} // namespace engine

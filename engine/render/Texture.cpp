#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/platform/Worker.h"
#include "engine/render/SdlAccess.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

namespace {

std::vector<Texture::GpuState*>& LiveGpuStates() {
    static std::vector<Texture::GpuState*> states;
    return states;
}


// Uploads in the layout every SDL renderer handles natively, so the software
// renderer blends without converting each pixel.
constexpr Uint32 kUploadFormat = SDL_PIXELFORMAT_ARGB8888;

// Rows converted and uploaded at a time: however big the picture, the
// scratch buffers hold only this many rows, not copies of the whole of it.
constexpr int kUploadBand = 64;

uint8_t Luminance(const uint8_t* pixel) {
    const float luminance = 0.299f * pixel[0] + 0.587f * pixel[1] + 0.114f * pixel[2];
    return static_cast<uint8_t>(std::min(255.0f, luminance + 0.5f));
}

void ToGrey(uint8_t* pixels, size_t bytes) {
    for (size_t i = 0; i < bytes; i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = Luminance(pixels + i);
}

// Rows [top, top + count) of a picture in RGBA: a pointer to them, either the
// picture's own or `scratch` (room for count rows), which it may fill.
using RowSource = std::function<const uint8_t*(int top, int count, uint8_t* scratch)>;

RowSource RowsOf(const Image& image) {
    return [&image](int top, int, uint8_t*) {
        return &image.pixels[static_cast<size_t>(top) * static_cast<size_t>(image.width) * 4];
    };
}

// Uploads a width x height picture band by band; a picture bled already is
// not bled again. A texture that will be read back is made streaming, the
// access that lets it be locked.
bool Upload(SDL_Texture*& slot, SDL_Renderer* renderer, int width, int height, const RowSource& read, bool bled,
            bool readBack = false) {
    int slotWidth = 0, slotHeight = 0;
    if (slot != nullptr && (SDL_QueryTexture(slot, nullptr, nullptr, &slotWidth, &slotHeight) != 0 ||
                            slotWidth != width || slotHeight != height)) {
        SDL_DestroyTexture(slot);
        slot = nullptr;
    }
    // Pictures are bled once, when their texture is made; a canvas painted
    // stroke by stroke uploads often and is not worth a full pass each time.
    const bool firstUpload = slot == nullptr;
    const bool bleed = firstUpload && !bled;
    if (firstUpload) {
        const int access = readBack ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
        slot = SDL_CreateTexture(renderer, kUploadFormat, access, width, height);
        if (slot == nullptr) {
            Log::Error(std::string("Texture: upload failed: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    }
    const int pitch = width * 4;
    const size_t rowBytes = static_cast<size_t>(pitch);
    const int band = std::min(kUploadBand, height);
    // The band with a row either side, which bleeding looks at.
    std::vector<uint8_t> rows(static_cast<size_t>(band + 2) * rowBytes);
    std::vector<uint8_t> converted(static_cast<size_t>(band) * rowBytes);
    for (int y0 = 0; y0 < height; y0 += band) {
        const int y1 = std::min(height, y0 + band);
        const int top = bleed ? std::max(0, y0 - 1) : y0;
        const int bottom = bleed ? std::min(height, y1 + 1) : y1;
        const uint8_t* source = read(top, bottom - top, rows.data());
        if (bleed) {
            if (source != rows.data()) std::copy(source, source + static_cast<size_t>(bottom - top) * rowBytes, rows.data());
            BleedIntoTransparent(rows.data(), width, top, bottom - top, y0, y1);
            source = rows.data();
        }
        source += static_cast<size_t>(y0 - top) * rowBytes;
        SDL_ConvertPixels(width, y1 - y0, SDL_PIXELFORMAT_RGBA32, source, pitch, kUploadFormat, converted.data(), pitch);
        const SDL_Rect area{0, y0, width, y1 - y0};
        SDL_UpdateTexture(slot, &area, converted.data(), pitch);
    }
    return true;
}

bool Upload(SDL_Texture*& slot, SDL_Renderer* renderer, const Image& image) {
    return Upload(slot, renderer, image.width, image.height, RowsOf(image), false);
}

} // namespace

// Where a texture's pixels are read from and given up: its own image, or the
// renderer's copy once the texture let the renderer hold them alone.
struct TexturePixels {
    // Calls row(pixels) with each row of the rectangle (inside the texture), in
    // RGBA, top to bottom, until it returns false.
    template <class Row>
    static void ForEachRow(const Texture& texture, const PixelRect& rect, Row&& row) {
        texture.Settle(); // a photo still on its way back from the renderer
        const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
        if (!texture.PixelsInRenderer()) {
            const Image& image = texture.image;
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(rect.x)) * 4;
                if (!row(&image.pixels[at])) return;
            }
            return;
        }
        std::vector<uint8_t> line(rowBytes);
        SDL_Texture* held = texture.Gpu() != nullptr ? texture.Gpu()->color : nullptr;
        const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
        void* locked = nullptr;
        int pitch = 0;
        if (held == nullptr || SDL_LockTexture(held, &area, &locked, &pitch) != 0) {
            // Cannot happen while the renderer is alive (its textures come back before it goes).
            Log::Error("Texture \"" + texture.Name() + "\": its pixels cannot be read back: " + SDL_GetError());
            for (int y = 0; y < rect.height; ++y) {
                if (!row(line.data())) return;
            }
            return;
        }
        for (int y = 0; y < rect.height; ++y) {
            SDL_ConvertPixels(rect.width, 1, kUploadFormat, static_cast<uint8_t*>(locked) + static_cast<size_t>(y) * pitch,
                              pitch, SDL_PIXELFORMAT_RGBA32, line.data(), static_cast<int>(rowBytes));
            if (!row(line.data())) break;
        }
        SDL_UnlockTexture(held);
    }

    // The rectangle (inside the texture), row after row, in grey when asked (luminance, alpha kept).
    static void Read(const Texture& texture, const PixelRect& rect, bool grey, uint8_t* out) {
        const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
        ForEachRow(texture, rect, [&](const uint8_t* row) {
            std::copy(row, row + rowBytes, out);
            if (grey) ToGrey(out, rowBytes);
            out += rowBytes;
            return true;
        });
    }

    static Image Region(const Texture& texture, const PixelRect& rect, bool grey) {
        Image region{rect.width, rect.height, std::vector<uint8_t>(static_cast<size_t>(rect.width) * rect.height * 4)};
        Read(texture, rect, grey, region.pixels.data());
        return region;
    }

    static RowSource Rows(const Texture& texture, bool grey) {
        return [&texture, grey](int top, int count, uint8_t* scratch) -> const uint8_t* {
            texture.Settle();
            if (!grey && !texture.PixelsInRenderer()) return RowsOf(texture.image)(top, count, scratch);
            Read(texture, {0, top, texture.Width(), count}, grey, scratch);
            return scratch;
        };
    }

    // Whether the texture gives its CPU copy up once uploaded to this renderer.
    static bool RendererHolds(const Texture& texture, const Texture::GpuState& gpu) {
        return texture.rendererMayHold && gpu.readable;
    }

    // After the upload to a streaming texture: the renderer's copy is the only one.
    static void GiveUp(const Texture& texture) {
        int access = 0;
        if (texture.Gpu() == nullptr || SDL_QueryTexture(texture.Gpu()->color, nullptr, &access, nullptr, nullptr) != 0 ||
            access != SDL_TEXTUREACCESS_STREAMING)
            return;
        std::vector<uint8_t>().swap(texture.image.pixels);
    }

    // Reads what the renderer holds back into the image.
    // A photo still on its way back (made with Later) is not the renderer's to give.
    static void TakeBack(const Texture& texture) {
        if (!texture.PixelsInRenderer()) return;
        Image& image = texture.image;
        std::vector<uint8_t> pixels(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
        Read(texture, {0, 0, image.width, image.height}, false, pixels.data());
        image.pixels = std::move(pixels);
    }
};

namespace {

Texture::GpuState& GpuFor(Texture& texture, SDL_Renderer* renderer) {
    if (texture.Gpu() == nullptr) {
        texture.SetGpu(std::make_unique<Texture::GpuState>());
        texture.Gpu()->owner = &texture;
    }
    Texture::GpuState& gpu = *texture.Gpu();
    if (gpu.renderer != renderer) {
        gpu.Release();
        gpu.renderer = renderer;
        SDL_RendererInfo info{};
        gpu.readable = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return gpu;
}

// Resized copies share one budget, the least recently drawn going first: a
// sheet with many sprites drawn scaled keeps all of theirs (a count for each
// texture had them push each other out, to be resampled again and again).
// The most that one frame of the whole game draws is about 12 MB of copies.
constexpr size_t kResizedBudgetBytes = size_t{16} << 20;

size_t& ResizedBytes() {
    static size_t bytes = 0;
    return bytes;
}

size_t BytesOf(const Texture::GpuState::Resized& copy) {
    return static_cast<size_t>(copy.width) * static_cast<size_t>(copy.height) * 4;
}

void DropCopy(Texture::GpuState::Resized& copy) {
    if (copy.texture == nullptr) return;
    SDL_DestroyTexture(copy.texture);
    ResizedBytes() -= BytesOf(copy);
    copy.texture = nullptr;
    copy.version = 0;
}

// What the copies on their way hold: the regions waiting for the resizer and
// the copies it made that are not uploaded yet. They count in the budget.
std::atomic<size_t>& InFlightBytes() {
    static std::atomic<size_t> bytes{0};
    return bytes;
}

// Drops the least recently drawn copies until `bytes` more fit; false when they never can.
bool MakeRoom(size_t bytes) {
    if (bytes > kResizedBudgetBytes) return false;
    while (ResizedBytes() + InFlightBytes().load() + bytes > kResizedBudgetBytes) {
        Texture::GpuState::Resized* oldest = nullptr;
        for (Texture::GpuState* state : LiveGpuStates()) {
            for (Texture::GpuState::Resized& copy : state->resized) {
                if (copy.texture != nullptr && (oldest == nullptr || copy.lastPaint < oldest->lastPaint)) oldest = &copy;
            }
        }
        if (oldest == nullptr) return false;
        DropCopy(*oldest);
    }
    return true;
}

// The picture turned over left to right and/or top to bottom, in place.
void Mirror(Image& image, bool leftToRight, bool topToBottom) {
    const size_t w = static_cast<size_t>(image.width), h = static_cast<size_t>(image.height), row = w * 4;
    uint8_t* pixels = image.pixels.data();
    if (leftToRight) {
        for (size_t y = 0; y < h; ++y) {
            uint8_t* line = pixels + y * row;
            for (size_t x = 0; x < w / 2; ++x) std::swap_ranges(line + x * 4, line + x * 4 + 4, line + (w - 1 - x) * 4);
        }
    }
    if (topToBottom) {
        for (size_t y = 0; y < h / 2; ++y) std::swap_ranges(pixels + y * row, pixels + (y + 1) * row, pixels + (h - 1 - y) * row);
    }
}

} // namespace

Texture::GpuState::GpuState() { LiveGpuStates().push_back(this); }

Texture::GpuState::~GpuState() {
    owner = nullptr; // the texture is going: nothing to take back
    Release();
    auto& states = LiveGpuStates();
    states.erase(std::remove(states.begin(), states.end(), this), states.end());
}

void Texture::GpuState::Release() {
    if (owner != nullptr) TexturePixels::TakeBack(*owner);
    if (color != nullptr) SDL_DestroyTexture(color);
    if (grey != nullptr) SDL_DestroyTexture(grey);
    for (Resized& copy : resized) DropCopy(copy);
    resized.clear();
    uniformity.clear();
    color = grey = nullptr;
    colorVersion = greyVersion = 0;
    renderer = nullptr;
}

void ReleaseTexturesOf(SDL_Renderer* renderer) {
    for (Texture::GpuState* state : LiveGpuStates()) {
        if (state->renderer == renderer) state->Release();
    }
}

SDL_Texture* ColorTextureFor(Texture& texture, SDL_Renderer* renderer) {
    Texture::GpuState& gpu = GpuFor(texture, renderer);
    if (gpu.colorVersion != texture.Version()) {
        const bool holds = TexturePixels::RendererHolds(texture, gpu);
        if (!Upload(gpu.color, renderer, texture.Width(), texture.Height(), TexturePixels::Rows(texture, false),
                    texture.IsBled(), holds))
            return nullptr;
        gpu.colorVersion = texture.Version();
        if (holds) TexturePixels::GiveUp(texture);
    }
    return gpu.color;
}

void AdoptColorTexture(Texture& texture, SDL_Renderer* renderer, SDL_Texture* drawn) {
    Texture::GpuState& gpu = GpuFor(texture, renderer);
    if (gpu.color != nullptr && gpu.color != drawn) SDL_DestroyTexture(gpu.color);
    gpu.color = drawn;
    gpu.colorVersion = texture.Version();
}

SDL_Texture* GreyTextureFor(Texture& texture, SDL_Renderer* renderer) {
    Texture::GpuState& gpu = GpuFor(texture, renderer);
    if (gpu.greyVersion != texture.Version()) {
        if (!Upload(gpu.grey, renderer, texture.Width(), texture.Height(), TexturePixels::Rows(texture, true), false))
            return nullptr;
        gpu.greyVersion = texture.Version();
    }
    return gpu.grey;
}

namespace {

uint64_t& PaintClock() {
    static uint64_t paint = 0;
    return paint;
}

uint64_t& CopiesMade() {
    static uint64_t copies = 0;
    return copies;
}

// Resampling a big sprite takes tens of milliseconds (a background enlarged
// to the whole screen, about 35), so it runs on a thread of its own.
Worker& Resizer() {
    static Worker worker;
    return worker;
}

} // namespace

struct ResizeJob {
    ResizeJob(uint64_t pixels, size_t bytes) : version(pixels), reserved(bytes) { InFlightBytes() += bytes; }
    ~ResizeJob() { InFlightBytes() -= reserved.load(); }
    ResizeJob(const ResizeJob&) = delete;
    ResizeJob& operator=(const ResizeJob&) = delete;
    // Gives back part of the job's share of the budget (its region, once resampled).
    void Release(size_t bytes) {
        reserved -= bytes;
        InFlightBytes() -= bytes;
    }

    uint64_t version = 0; // the texture's pixels it is of
    Image copy;           // written by the resizer, read once done
    std::atomic<bool> done{false};
    std::atomic<size_t> reserved; // the bytes it holds of the budget: its region until resampled, and its copy
};

namespace {

size_t RegionBytes(const PixelRect& source) {
    return static_cast<size_t>(source.width) * static_cast<size_t>(source.height) * 4;
}

// Resamples the rectangle of the texture's pixels off the frame; only a copy
// of the rectangle goes. The job holds its region and its copy of the budget
// from now until the copy is uploaded (or the job dropped).
std::shared_ptr<ResizeJob> StartResize(const Texture& texture, const PixelRect& source, int width, int height,
                                       bool grey, int mirror) {
    const size_t regionBytes = RegionBytes(source);
    auto job = std::make_shared<ResizeJob>(texture.Version(), regionBytes + static_cast<size_t>(width) * height * 4);
    Resizer().Post([job, region = TexturePixels::Region(texture, source, grey), width, height, regionBytes, mirror]() mutable {
        job->copy = region.width == width && region.height == height
                        ? std::move(region)
                        : Resampled(region, {0, 0, region.width, region.height}, width, height);
        Mirror(job->copy, (mirror & SDL_FLIP_HORIZONTAL) != 0, (mirror & SDL_FLIP_VERTICAL) != 0);
        region = Image{};
        job->Release(regionBytes);
        job->done.store(true, std::memory_order_release);
    });
    return job;
}

bool CopySizeFits(int width, int height) { return width > 0 && height > 0 && width <= 4096 && height <= 4096; }

// The texture's entry for this copy, made when it has none.
Texture::GpuState::Resized& ResizedEntry(Texture::GpuState& gpu, const PixelRect& source, int width, int height,
                                         bool grey, int mirror) {
    auto same = [&](const Texture::GpuState::Resized& r) {
        return r.source == source && r.width == width && r.height == height && r.grey == grey && r.mirror == mirror;
    };
    auto it = std::find_if(gpu.resized.begin(), gpu.resized.end(), same);
    if (it != gpu.resized.end()) return *it;
    // Sizes asked for a while and then left (a tween's passing sizes) are
    // forgotten, so the list stays short; a prepared one waits longer for its draw.
    const uint64_t paint = PaintClock();
    std::erase_if(gpu.resized, [paint](const Texture::GpuState::Resized& r) {
        return r.texture == nullptr && r.lastPaint + (r.prepared ? kPreparedPaints : kSteadyPaints) < paint;
    });
    Texture::GpuState::Resized entry;
    entry.source = source;
    entry.width = width;
    entry.height = height;
    entry.grey = grey;
    entry.mirror = mirror;
    gpu.resized.push_back(entry);
    return gpu.resized.back();
}

// Starts the entry's copy of the texture's current pixels unless it is on its
// way; false while it does not fit the budget.
bool StartCopy(Texture::GpuState::Resized& entry, const Texture& texture) {
    if (entry.job && entry.job->version == texture.Version()) return true;
    entry.job.reset();
    if (!MakeRoom(RegionBytes(entry.source) + BytesOf(entry))) return false;
    entry.job = StartResize(texture, entry.source, entry.width, entry.height, entry.grey, entry.mirror);
    return true;
}

} // namespace

void PrepareResizedTexture(Texture& texture, SDL_Renderer* renderer, const PixelRect& source, int width, int height,
                           bool grey, int mirror) {
    if (!CopySizeFits(width, height)) return;
    Texture::GpuState::Resized& entry = ResizedEntry(GpuFor(texture, renderer), source, width, height, grey, mirror);
    if (entry.texture != nullptr && entry.version == texture.Version()) return;
    entry.prepared = true;
    entry.preparedVersion = texture.Version();
    entry.lastPaint = std::max(entry.lastPaint, PaintClock());
    StartCopy(entry, texture);
}

SDL_Texture* ResizedTextureFor(Texture& texture, SDL_Renderer* renderer, const PixelRect& source, int width, int height,
                               bool grey, int mirror) {
    if (!CopySizeFits(width, height)) return nullptr;
    const uint64_t paint = PaintClock();
    auto* it = &ResizedEntry(GpuFor(texture, renderer), source, width, height, grey, mirror);
    if (it->lastPaint != paint) {
        const bool inARow = it->lastPaint + 1 == paint && it->seenVersion == texture.Version();
        it->steadyPaints = inARow ? it->steadyPaints + 1 : 1;
        it->lastPaint = paint;
        it->seenVersion = texture.Version();
    }
    if (it->texture != nullptr && it->version == texture.Version()) return it->texture;
    if (it->prepared && it->preparedVersion != texture.Version()) it->prepared = false;
    if (it->steadyPaints < kSteadyPaints && !it->prepared) return nullptr;
    const bool fresh = it->texture == nullptr;
    if (!it->job || it->job->version != texture.Version()) {
        // Only once the region and its copy fit: until then the sprite is stretched.
        StartCopy(*it, texture);
        return nullptr;
    }
    if (!it->job->done.load(std::memory_order_acquire)) return nullptr;
    ++CopiesMade();
    const std::shared_ptr<ResizeJob> job = std::move(it->job);
    if (!Upload(it->texture, renderer, job->copy)) return nullptr;
    if (fresh) ResizedBytes() += BytesOf(*it);
    it->version = job->version;
    it->prepared = false;
    return it->texture;
}

bool UniformRegion(Texture& texture, SDL_Renderer* renderer, const PixelRect& source, bool grey, uint8_t pixel[4]) {
    if (source.width <= 0 || source.height <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.width > texture.Width() || source.y + source.height > texture.Height()) {
        return false;
    }
    Texture::GpuState& gpu = GpuFor(texture, renderer);
    auto it = std::find_if(gpu.uniformity.begin(), gpu.uniformity.end(),
                           [&](const Texture::GpuState::Uniformity& u) { return u.source == source; });
    if (it == gpu.uniformity.end()) {
        gpu.uniformity.push_back({source});
        it = gpu.uniformity.end() - 1;
    }
    if (it->version != texture.Version()) {
        it->version = texture.Version();
        it->uniform = true;
        bool firstRow = true;
        // Read from wherever the pixels are held, so a held sheet stays held.
        // Pictures with any detail differ within the first few pixels, so the scan is short but for flat ones.
        TexturePixels::ForEachRow(texture, source, [&](const uint8_t* row) {
            if (firstRow) std::copy(row, row + 4, it->pixel);
            firstRow = false;
            for (int x = 0; x < source.width; ++x, row += 4) {
                if (!std::equal(row, row + 4, it->pixel)) {
                    it->uniform = false;
                    return false;
                }
            }
            return true;
        });
    }
    if (!it->uniform) return false;
    std::copy(it->pixel, it->pixel + 4, pixel);
    if (grey) pixel[0] = pixel[1] = pixel[2] = Luminance(it->pixel);
    return true;
}

void WaitForResizes(double maxSeconds) { Resizer().Wait(maxSeconds); }

void StartPaint() {
    // Now and then, prepared copies nothing drew give their share of the budget back.
    constexpr uint64_t kSweepPaints = 60;
    const uint64_t paint = ++PaintClock();
    if (paint % kSweepPaints != 0) return;
    for (Texture::GpuState* state : LiveGpuStates()) {
        std::erase_if(state->resized, [paint](const Texture::GpuState::Resized& r) {
            return r.prepared && r.texture == nullptr && r.lastPaint + kPreparedPaints < paint;
        });
    }
}

uint64_t ResizedCopiesMade() { return CopiesMade(); }

size_t ResizedBytesHeld() { return ResizedBytes() + InFlightBytes().load(); }

Texture::Texture(std::string textureName, Image pixels) : name(std::move(textureName)), image(std::move(pixels)) {}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromImage(std::string name, Image image) {
    if (!image.IsValid()) {
        Log::Warning("Texture \"" + name + "\": the image is empty or its pixel count does not match its size");
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(std::move(name), std::move(image)));
}

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Texture \"" + name + "\": size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not positive");
        return nullptr;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return FromImage(std::move(name), std::move(image));
}

std::shared_ptr<Texture> Texture::Later(std::string name, int width, int height, bool opaque, Reader read) {
    if (width <= 0 || height <= 0 || !read) {
        Log::Warning("Texture \"" + name + "\": size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not positive, or nothing gives its pixels");
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture(std::move(name), Image{width, height, {}}));
    texture->read = std::move(read);
    texture->opaqueLater = opaque;
    return texture;
}

void Texture::Settle() const {
    if (!read) return;
    const auto fill = std::move(read);
    read = nullptr;
    const int width = image.width, height = image.height;
    fill(*this, image);
    if (!image.IsValid() || image.width != width || image.height != height) {
        image = {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0)};
    }
}

const Image& Texture::Pixels() const {
    Settle();
    KeepOnCpu();
    return image;
}

Image& Texture::MutablePixels() {
    Settle();
    KeepOnCpu();
    return image;
}

void Texture::KeepOnCpu() const {
    TexturePixels::TakeBack(*this);
    rendererMayHold = false;
}

Image Texture::Region(const PixelRect& rect) const {
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.width > image.width ||
        rect.y + rect.height > image.height)
        return {};
    return TexturePixels::Region(*this, rect, false);
}

Color Texture::GetPixel(int x, int y) const {
    Settle();
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return Color::Clear();
    uint8_t p[4];
    TexturePixels::Read(*this, {x, y, 1, 1}, false, p);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    Settle();
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    KeepOnCpu();
    uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    p[0] = ColorByte(color.r);
    p[1] = ColorByte(color.g);
    p[2] = ColorByte(color.b);
    p[3] = ColorByte(color.a);
}

void Texture::SetGpu(std::unique_ptr<GpuState> state) { gpu = std::move(state); }

bool Texture::IsOpaque(const PixelRect& rect) const {
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, image.width), y1 = std::min(rect.y + rect.height, image.height);
    if (x1 <= x0 || y1 <= y0 || x1 - x0 != rect.width || y1 - y0 != rect.height) return false;
    if (read && opaqueLater) return true; // known without waiting for the pixels
    Settle();
    if (opaqueVersion != version) {
        opaqueRects.clear();
        opaqueVersion = version;
    }
    const uint64_t key = (static_cast<uint64_t>(x0) << 48) | (static_cast<uint64_t>(y0) << 32) |
                         (static_cast<uint64_t>(rect.width) << 16) | static_cast<uint64_t>(rect.height);
    const auto [it, fresh] = opaqueRects.try_emplace(key, true);
    if (!fresh) return it->second;
    // Most pictures have a soft edge, so the scan usually ends at the first row.
    bool& opaque = it->second;
    TexturePixels::ForEachRow(*this, {x0, y0, x1 - x0, y1 - y0}, [&](const uint8_t* row) {
        for (int x = x0; x < x1; ++x, row += 4) {
            if (row[3] != 255) return opaque = false;
        }
        return true;
    });
    return opaque;
}

void BleedIntoTransparent(uint8_t* rows, int width, int top, int count, int y0, int y1) {
    // Only visible pixels are read and only transparent ones written, so
    // bleeding in place comes out as bleeding from an untouched copy would.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &rows[static_cast<size_t>(y - top) * rowBytes + static_cast<size_t>(x) * 4];
            if (pixel[3] != 0) continue;
            int r = 0, g = 0, b = 0, found = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < top || nx >= width || ny >= top + count) continue;
                    const uint8_t* near = &rows[static_cast<size_t>(ny - top) * rowBytes + static_cast<size_t>(nx) * 4];
                    if (near[3] == 0) continue;
                    r += near[0];
                    g += near[1];
                    b += near[2];
                    ++found;
                }
            }
            if (found == 0) continue;
            pixel[0] = static_cast<uint8_t>(r / found);
            pixel[1] = static_cast<uint8_t>(g / found);
            pixel[2] = static_cast<uint8_t>(b / found);
        }
    }
}

void BleedIntoTransparent(Image& image) {
    if (!image.IsValid()) return;
    BleedIntoTransparent(image.pixels.data(), image.width, 0, image.height, 0, image.height);
}

bool SaveTexturePng(const Texture& texture, const std::filesystem::path& path) {
    return WritePngFile(path, texture.Pixels());
}

} // namespace engine

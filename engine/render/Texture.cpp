#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/render/SdlAccess.h"

#include <SDL.h>

#include <algorithm>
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

bool Upload(SDL_Texture*& slot, SDL_Renderer* renderer, const Image& image) {
    int width = 0, height = 0;
    if (slot != nullptr && (SDL_QueryTexture(slot, nullptr, nullptr, &width, &height) != 0 || width != image.width ||
                            height != image.height)) {
        SDL_DestroyTexture(slot);
        slot = nullptr;
    }
    if (slot == nullptr) {
        slot = SDL_CreateTexture(renderer, kUploadFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (slot == nullptr) {
            Log::Error(std::string("Texture: upload failed: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    }
    const int pitch = image.width * 4;
    std::vector<uint8_t> converted(image.pixels.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), pitch, kUploadFormat,
                      converted.data(), pitch);
    SDL_UpdateTexture(slot, nullptr, converted.data(), pitch);
    return true;
}

Texture::GpuState& GpuFor(Texture& texture, SDL_Renderer* renderer) {
    if (texture.Gpu() == nullptr) texture.SetGpu(std::make_unique<Texture::GpuState>());
    Texture::GpuState& gpu = *texture.Gpu();
    if (gpu.renderer != renderer) {
        gpu.Release();
        gpu.renderer = renderer;
    }
    return gpu;
}

Image GreyCopy(const Image& image) {
    Image grey = image;
    for (size_t i = 0; i + 3 < grey.pixels.size(); i += 4) {
        const float luminance =
            0.299f * grey.pixels[i] + 0.587f * grey.pixels[i + 1] + 0.114f * grey.pixels[i + 2];
        const auto y = static_cast<uint8_t>(std::min(255.0f, luminance + 0.5f));
        grey.pixels[i] = grey.pixels[i + 1] = grey.pixels[i + 2] = y;
    }
    return grey;
}

} // namespace

Texture::GpuState::GpuState() { LiveGpuStates().push_back(this); }

Texture::GpuState::~GpuState() {
    Release();
    auto& states = LiveGpuStates();
    states.erase(std::remove(states.begin(), states.end(), this), states.end());
}

void Texture::GpuState::Release() {
    if (color != nullptr) SDL_DestroyTexture(color);
    if (grey != nullptr) SDL_DestroyTexture(grey);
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
        if (!Upload(gpu.color, renderer, texture.Pixels())) return nullptr;
        gpu.colorVersion = texture.Version();
    }
    return gpu.color;
}

SDL_Texture* GreyTextureFor(Texture& texture, SDL_Renderer* renderer) {
    Texture::GpuState& gpu = GpuFor(texture, renderer);
    if (gpu.greyVersion != texture.Version()) {
        if (!Upload(gpu.grey, renderer, GreyCopy(texture.Pixels()))) return nullptr;
        gpu.greyVersion = texture.Version();
    }
    return gpu.grey;
}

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

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return Color::Clear();
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    p[0] = ColorByte(color.r);
    p[1] = ColorByte(color.g);
    p[2] = ColorByte(color.b);
    p[3] = ColorByte(color.a);
}

void Texture::SetGpu(std::unique_ptr<GpuState> state) { gpu = std::move(state); }

bool SaveTexturePng(const Texture& texture, const std::filesystem::path& path) {
    return WritePngFile(path, texture.Pixels());
}

} // namespace engine

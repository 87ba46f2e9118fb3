#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Image.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// A picture the renderer can draw. Its pixels are kept where the game can read
// them (captures, painting, hit tests on pixels) and uploaded when first drawn
// after a change. A texture told it may (HoldPixelsInRenderer) gives its CPU
// copy up once uploaded to a renderer whose copy can be read back.
class Texture {
public:
    // A texture of the image's pixels; nullptr (logged) when the image is not valid.
    static std::shared_ptr<Texture> FromImage(std::string name, Image image);
    // A transparent texture of this size; nullptr (logged) for a size that is not positive.
    static std::shared_ptr<Texture> Create(std::string name, int width, int height);
    // A texture whose pixels arrive later, for a capture already on the GPU whose
    // read-back would wait for the drawing: `read` gives them (an image of this
    // size; anything else leaves them clear) when they are first asked for, or
    // when Settle is called; `opaque` lets draws skip blending without reading.
    // nullptr (logged) for a size that is not positive.
    using Reader = std::function<void(const Texture& self, Image& into)>;
    static std::shared_ptr<Texture> Later(std::string name, int width, int height, bool opaque, Reader read);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name; }
    int Width() const { return image.width; }
    int Height() const { return image.height; }

    // Pixels, rows top to bottom. After writing through MutablePixels, call Apply().
    // Both bring pixels the renderer holds back to the CPU, to stay there.
    const Image& Pixels() const;
    Image& MutablePixels();
    // The rectangle's pixels on their own (empty unless it lies inside the
    // texture), read from wherever they are held.
    Image Region(const PixelRect& rect) const;
    // Reads in the pixels of a texture made with Later (once); nothing otherwise.
    void Settle() const;
    bool IsSettled() const { return !read; }
    // The pixel at (x, y) counted from the top-left corner; clear outside the texture.
    // A fully transparent pixel's colour is only kept while the CPU holds the pixels.
    Color GetPixel(int x, int y) const;
    // Writes one pixel (ignored outside the texture); call Apply() when done.
    void SetPixel(int x, int y, Color color);

    // Lets the renderer hold the pixels alone once they are uploaded, where its
    // copy is in memory and readable (the software renderer): a content sheet,
    // drawn and only read for copies, cut-outs and hit tests, is held once
    // instead of twice. Elsewhere (OpenGL, the browser) the CPU copy stays.
    void HoldPixelsInRenderer() { rendererMayHold = true; }
    // True while only the renderer holds the pixels.
    bool PixelsInRenderer() const { return image.pixels.empty() && !read; }
    // Marks the pixels changed, so the next draw uploads them.
    void Apply() { ++version; }
    uint64_t Version() const { return version; }
    // Says the pixels as they are now have been bled (BleedIntoTransparent), so
    // their first upload skips that pass; a change after it (Apply) is bled as usual.
    void MarkBled() { bledVersion = version; }
    bool IsBled() const { return bledVersion == version; }

    // True when every pixel of the rectangle (inside the texture) is fully
    // opaque, so drawing it needs no blending; kept until the pixels change.
    bool IsOpaque(const PixelRect& rect) const;

    // Renderer-side state (the uploaded copy); only the renderer touches it.
    struct GpuState;
    GpuState* Gpu() const { return gpu.get(); }
    void SetGpu(std::unique_ptr<GpuState> state);

private:
    friend struct TexturePixels;
    Texture(std::string textureName, Image pixels);
    // Brings pixels the renderer holds back into image, for good.
    void KeepOnCpu() const;
    std::string name;
    // Its size always; its pixels empty while the renderer holds them, or until
    // Settle fills them in for a texture made with Later.
    mutable Image image;
    mutable Reader read;
    bool opaqueLater = false;
    mutable bool rendererMayHold = false;
    uint64_t version = 1;
    uint64_t bledVersion = 0;
    std::unique_ptr<GpuState> gpu;
    mutable std::unordered_map<uint64_t, bool> opaqueRects; // by rectangle, for opaqueVersion's pixels
    mutable uint64_t opaqueVersion = 0;
};

// Gives fully transparent pixels the colour of their visible neighbours (the
// average of the eight around them), so a filtered (stretched or turned) draw
// blends edges toward the picture's own colour instead of toward black. Visible
// pixels and every alpha stay as they are. Safe off the main thread.
void BleedIntoTransparent(Image& image);
// The same for rows [y0, y1) of a picture `width` pixels wide, in place: `rows`
// holds its rows [top, top + count), and a row outside them is outside the picture.
void BleedIntoTransparent(uint8_t* rows, int width, int top, int count, int y0, int y1);

// Writes the texture's pixels as a PNG file; false (logged) if it cannot.
bool SaveTexturePng(const Texture& texture, const std::filesystem::path& path);

} // namespace engine

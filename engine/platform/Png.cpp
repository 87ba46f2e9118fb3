/*
 * Turns PNG data into 8-bit RGBA images and back through libspng, holding what it reads to the
 * caller's limits. Reading passes through OpenWithin, which checks the byte length and then the
 * size declared in the header, so pixel memory is allocated only for a picture within the limits.
 * The functions that read files check the length on disk first and hand the bytes to the in-memory
 * ones. A failure gives an empty result or false with the reason in why; the overloads without why
 * log it instead. Each call makes its own context, so calls share no state here.
 */
#include "engine/platform/Png.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <spng.h>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace engine {

namespace {

// Lets every early return release the libspng context.
struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// Ancillary chunks (text, ICC profiles) may not make the decoder hold more than this.
constexpr std::size_t maxChunkBytes = std::size_t{8} << 20;
constexpr std::size_t maxChunkCacheBytes = std::size_t{32} << 20;

std::nullopt_t Refuse(std::string& why, std::string reason) {
    why = std::move(reason);
    return std::nullopt;
}

bool Fails(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

// The file's length, when it is more than the limits allow.
std::optional<std::string> FileTooLarge(std::uintmax_t length, const PngLimits& limits) {
    // A limit of 0 switches this check off, and a file of exactly the limit passes.
    if (limits.maxFileBytes == 0 || length <= limits.maxFileBytes) return std::nullopt;
    return "the file is " + std::to_string(length) + " bytes, too large (at most " +
           std::to_string(limits.maxFileBytes) + ")";
}

// Reads the signature and the header of the PNG set on context and checks the
// declared size against the limits before anything else is read.
bool HeaderWithin(spng_ctx* context, const PngLimits& limits, spng_ihdr& header, std::string& why) {
    // Must come before the cast to unsigned below, where a side limit of -1 would turn into
    // 4294967295 and let nearly everything through.
    if (limits.maxSide <= 0) return Fails(why, "the size limit allows no image");
    spng_set_chunk_limits(context, maxChunkBytes, maxChunkCacheBytes);
    if (const int code = spng_get_ihdr(context, &header); code != 0) return Fails(why, spng_strerror(code));
    const auto maxSide = static_cast<std::uint32_t>(limits.maxSide);
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0 and pass the pixel
    // limit.
    const std::size_t pixelCount = std::size_t{header.width} * std::size_t{header.height};
    const std::string size = std::to_string(header.width) + "x" + std::to_string(header.height);
    if (header.width == 0 || header.height == 0) return Fails(why, "the picture is " + size + ", which is empty");
    // Both limits are needed: with 10000 a side and 50000000 pixels allowed, a 9000x9000 picture
    // passes the side check but is refused for its 81000000 pixels.
    if (header.width > maxSide || header.height > maxSide || pixelCount > limits.maxPixels) {
        return Fails(why, "the picture is " + size + ", too large (at most " + std::to_string(limits.maxSide) +
                              " a side and " + std::to_string(limits.maxPixels) + " pixels)");
    }
    return true;
}

// A decoder over bytes whose length and header are within the limits; none, and why, otherwise.
Context OpenWithin(std::span<const std::uint8_t> bytes, const PngLimits& limits, spng_ihdr& header, std::string& why) {
    const std::optional<std::string> tooLarge = FileTooLarge(bytes.size(), limits);
    // The context stays null in three cases, which the next lines tell apart: no bytes, too many
    // bytes, or a failed allocation.
    Context context(bytes.empty() || tooLarge ? nullptr : spng_ctx_new(0));
    if (!context) {
        why = bytes.empty() ? "no data" : tooLarge ? *tooLarge : "out of memory";
        return nullptr;
    }
    // libspng reads from this buffer in place, so bytes must outlive the returned context.
    spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
    if (!HeaderWithin(context.get(), limits, header, why)) return nullptr;
    return context;
}

} // namespace

bool PngHeaderWithin(std::span<const std::uint8_t> bytes, const PngLimits& limits, std::string& why) {
    spng_ihdr header{};
    return OpenWithin(bytes, limits, header, why) != nullptr;
}

bool PngFileHeaderWithin(const std::filesystem::path& path, const PngLimits& limits, std::string& why) {
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (error) return Fails(why, "cannot read it: " + error.message());
    // Checked against the length on disk, because the part read below is at most 33 bytes and
    // can't show how large the file is.
    if (auto tooLarge = FileTooLarge(length, limits)) return Fails(why, std::move(*tooLarge));
    // The signature (8 bytes) and the header chunk (25) come first in every PNG.
    std::vector<std::uint8_t> start(static_cast<std::size_t>(std::min<std::uintmax_t>(length, 33)));
    std::ifstream in(path, std::ios::binary);
    // A shorter file gives a shorter buffer, which the header check then refuses; an empty one
    // passes this read and is refused as "no data".
    if (!in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()))) {
        return Fails(why, "cannot read it");
    }
    PngLimits headerOnly = limits;
    headerOnly.maxFileBytes = 0;
    return PngHeaderWithin(start, headerOnly, why);
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits, std::string& why) {
    spng_ihdr header{};
    const Context context = OpenWithin(bytes, limits, header, why);
    if (!context) return std::nullopt;
    const std::size_t pixelCount = std::size_t{header.width} * std::size_t{header.height};
    std::size_t size = 0;
    // The image needs four bytes a pixel with no padding between rows, so 2x3 must come to 24; any
    // other size would not match its width and height.
    if (spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0 || size != pixelCount * 4) {
        return Refuse(why, "unexpected decoded size");
    }
    Image image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.pixels.resize(size);
    // SPNG_DECODE_TRNS carries transparency kept in a tRNS chunk into the alpha bytes; without it
    // such pictures would come out opaque.
    if (const int code = spng_decode_image(context.get(), image.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        code != 0) {
        return Refuse(why, spng_strerror(code));
    }
    return image;
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    std::string why;
    std::optional<Image> image = DecodePng(bytes, limits, why);
    if (!image) Log::Warning("PNG refused: " + why);
    return image;
}

// An empty vector means failure, and why is written only then.
std::vector<std::uint8_t> EncodePng(const Image& image, const PngEncodeSettings& settings, std::string& why) {
    if (!image.IsValid()) {
        why = "the image is not valid (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ", " +
              std::to_string(image.pixels.size()) + " bytes)";
        return {};
    }
    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        why = "out of memory";
        return {};
    }
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Adaptive keeps this value, which lets the encoder choose among all the filters row by row.
    int filters = SPNG_FILTER_CHOICE_ALL;
    switch (settings.filters) {
    case PngEncodeSettings::Filters::Adaptive: break;
    case PngEncodeSettings::Filters::None: filters = SPNG_DISABLE_FILTERING; break;
    case PngEncodeSettings::Filters::Sub: filters = SPNG_FILTER_CHOICE_SUB; break;
    case PngEncodeSettings::Filters::Up: filters = SPNG_FILTER_CHOICE_UP; break;
    case PngEncodeSettings::Filters::Paeth: filters = SPNG_FILTER_CHOICE_PAETH; break;
    }
    spng_set_option(context.get(), SPNG_FILTER_CHOICE, filters);
    // A negative level leaves the library's default in place, and one above zlib's highest is
    // lowered to it: 12 becomes 9.
    if (settings.compressionLevel >= 0) {
        spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, std::min(settings.compressionLevel, 9));
    }
    // Z_RLE looks only for runs of the same byte, which is quicker but usually gives larger files.
    if (settings.runLengthOnly) spng_set_option(context.get(), SPNG_IMG_COMPRESSION_STRATEGY, Z_RLE);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // From here code holds the first failure, and each later step runs only while it is 0.
    int code = spng_set_ihdr(context.get(), &header);
    if (code == 0) {
        // SPNG_FMT_PNG says the pixels are already laid out as the header declares, here 8-bit
        // RGBA; finalizing writes the closing chunk, without which the PNG would be incomplete.
        code = spng_encode_image(context.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                                 SPNG_ENCODE_FINALIZE);
    }
    std::size_t length = 0;
    // libspng hands over the finished buffer, allocated with malloc, so it has to be released with
    // free.
    std::unique_ptr<void, decltype(&std::free)> buffer(nullptr, &std::free);
    if (code == 0) buffer.reset(spng_get_png_buffer(context.get(), &length, &code));
    if (code != 0 || !buffer) {
        why = spng_strerror(code);
        return {};
    }
    const auto* begin = static_cast<const std::uint8_t*>(buffer.get());
    // Copies the bytes out before buffer frees them on return.
    return {begin, begin + length};
}

std::vector<std::uint8_t> EncodePng(const Image& image, const PngEncodeSettings& settings) {
    std::string why;
    std::vector<std::uint8_t> bytes = EncodePng(image, settings, why);
    // A picture that is not one is the caller's slip; anything else is the encoder failing.
    if (bytes.empty()) Log::Write(image.IsValid() ? LogLevel::Error : LogLevel::Warning, "PNG encode: " + why);
    return bytes;
}

std::optional<Image> ReadPngFile(const std::filesystem::path& path, std::string& why, const PngLimits& limits) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return Refuse(why, "cannot read it: " + error.message());
    // Comes before the allocation, so a file over the limit never takes up memory.
    if (auto tooLarge = FileTooLarge(size, limits)) return Refuse(why, std::move(*tooLarge));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // A file that shrank since its size was taken fails here; one that grew is read only up to the
    // old length.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return Refuse(why, "cannot read it");
    }
    return DecodePng(bytes, limits, why);
}

bool WritePngFile(const std::filesystem::path& path, const Image& image, const PngEncodeSettings& settings) {
    const std::vector<std::uint8_t> bytes = EncodePng(image, settings);
    if (bytes.empty()) return false; // EncodePng said why
    // Reached only with a complete encoding, so a failed one leaves the file at path untouched.
    return WriteFileAtomically(path, bytes);
}

} // namespace engine

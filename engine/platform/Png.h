#pragma once

#include "engine/platform/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What a decoded PNG may be at most; larger files are refused before any pixel is read.
struct PngLimits {
    int maxSide = 16384;
    std::size_t maxPixels = std::size_t{32} << 20;
    // The file itself (ReadPngFile, and the header checks); 0: no limit.
    std::size_t maxFileBytes = 0;
};

// How hard the encoder works: which row filters it may try (it keeps the best
// per row) and the zlib level (0 stores, 1 is fastest, 9 smallest, -1 zlib's default).
struct PngEncodeSettings {
    enum class Filters { Adaptive, None, Sub, Up, Paeth };
    Filters filters = Filters::Adaptive;
    int compressionLevel = -1;
    // Also lets zlib match runs of equal pixels only (Z_RLE), which suits flat
    // drawn pictures and is much faster than its default search.
    bool runLengthOnly = false;
};

// Decodes a PNG of any colour type into RGBA8; nullopt (logged) for a bad or too large file.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits = {});
// Encodes an RGBA8 image as PNG; empty (logged) when the image is not valid.
std::vector<std::uint8_t> EncodePng(const Image& image, const PngEncodeSettings& settings = {});
// The same two without logging (safe off the main thread): why a file was refused,
// or an image could not be encoded, goes to `why`.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits, std::string& why);
std::vector<std::uint8_t> EncodePng(const Image& image, const PngEncodeSettings& settings, std::string& why);
// Whether the bytes begin as a PNG within the limits (its length, its declared
// size), reading the header only, without logging; why not goes to `why`.
bool PngHeaderWithin(std::span<const std::uint8_t> bytes, const PngLimits& limits, std::string& why);
// The same for a file, reading its length and its first bytes only.
bool PngFileHeaderWithin(const std::filesystem::path& path, const PngLimits& limits, std::string& why);
// Reads the file at path and decodes it, without logging; why it could not goes to `why`.
std::optional<Image> ReadPngFile(const std::filesystem::path& path, std::string& why, const PngLimits& limits = {});
// Encodes and writes the image so that the file is either the old one or the whole new one.
bool WritePngFile(const std::filesystem::path& path, const Image& image, const PngEncodeSettings& settings = {});

} // namespace engine

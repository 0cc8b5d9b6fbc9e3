/*
 * Writes 8-bit RGBA pixels to PNG files and reads PNG files back into textures, using libpng.
 * Writing goes through the classic interface, which reports errors by jumping; reading uses the
 * simplified one, which returns a status. Failures give false or null, with a message if the
 * caller passed a string for it.
 */
#include "platform/render/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace Platform {

namespace {
// Closes the file on every way out of WritePng, including the early error returns.
struct FileCloser {
    void operator()(FILE* f) const noexcept {
        if (f) {
            std::fclose(f);
        }
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}
} // namespace

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error) {
    if (width <= 0 || height <= 0 || !rgba) {
        SetError(error, "nothing to write");
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        SetError(error, "cannot open " + path + " for writing");
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        SetError(error, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetError(error, "libpng could not start");
        return false;
    }
    // Built before setjmp, so a jump back from libpng does not skip the vector's destructor.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are tightly packed at four bytes a pixel: at width 3, row 2 starts at byte 24.
        // Widening to size_t first keeps large images from overflowing int.
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4u);
    }
    // An error in the libpng calls below lands here with a non-zero result. They must therefore
    // stay after this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "libpng failed writing " + path);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePng(const std::string& path, const Texture& texture, std::string* error) {
    return WritePng(path, texture.Width(), texture.Height(), texture.Data(), error);
}

std::shared_ptr<Texture> ReadPng(const std::string& path, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        SetError(error, "cannot read " + path + ": " + image.message);
        return nullptr;
    }
    // Asks libpng to convert whatever the file holds, such as palette or grey, to 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    // Checked before the texture is allocated, so a header claiming a huge size costs no memory.
    if (image.width < 1 || image.height < 1 || image.width > 8192 || image.height > 8192) {
        png_image_free(&image);
        SetError(error, path + " has an unsupported size");
        return nullptr;
    }
    auto texture = Texture::Create(static_cast<int>(image.width), static_cast<int>(image.height), path);
    // A row stride of 0 means tightly packed rows.
    if (!png_image_finish_read(&image, nullptr, texture->MutableData(), 0, nullptr)) {
        png_image_free(&image);
        SetError(error, "cannot decode " + path + ": " + image.message);
        return nullptr;
    }
    // The pixels were written through a raw pointer, so the change has to be marked by hand.
    texture->MarkDirty();
    return texture;
}

} // namespace Platform

/*
 * Counts presented frames and, when rasterising, puts off the drawing until a picture is wanted.
 * Present only remembers the frame's address; Screenshot and Picture go through Paint, which hands
 * that frame to an SdlBackend drawing in memory.
 */
#include "platform/render/HeadlessBackend.h"

#include "platform/base/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/Texture.h"

namespace Platform {

HeadlessBackend::HeadlessBackend(int width, int height, bool rasterize, FontLibrary* fonts) : _size(width, height), _rasterize(rasterize) {
    if (_rasterize) {
        if (!fonts) {
            // The raster takes these fonts by reference. As _ownedFonts is declared before
            // _raster, it is destroyed after it.
            _ownedFonts = std::make_unique<FontLibrary>();
            fonts = _ownedFonts.get();
        }
        SdlBackendOptions o;
        o.width = width;
        o.height = height;
        o.memorySurface = true;
        o.software = true;
        _raster = std::make_unique<SdlBackend>(o, *fonts);
    }
}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::Present(const FrameData& frame) {
    ++_presented;
    if (_raster) {
        _unpainted = &frame;
    }
}

void HeadlessBackend::Paint() const {
    if (_raster && _unpainted != nullptr) {
        // The raster's last frame is gone or refilled since: it must not be taken as unchanged.
        _raster->ForgetLastFrame();
        _raster->Present(*_unpainted);
        // Cleared so that further requests for the same frame reuse the finished picture.
        _unpainted = nullptr;
    }
}

bool HeadlessBackend::Screenshot(const std::string& path) {
    if (!_raster) {
        Log::Warning("Headless screenshots need the rasterising headless backend");
        return false;
    }
    Paint();
    return _raster->Screenshot(path);
}

std::shared_ptr<Texture> HeadlessBackend::Picture() const {
    if (!_raster || _presented == 0) {
        return nullptr;
    }
    Paint();
    return _raster->LastPicture();
}

} // namespace Platform

#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// PNG files through libpng: RGBA8, top row first.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error = nullptr);
bool WritePng(const std::string& path, const Texture& texture, std::string* error = nullptr);
// Null (and the reason in `error`) when the file cannot be read.
std::shared_ptr<Texture> ReadPng(const std::string& path, std::string* error = nullptr);

} // namespace Platform

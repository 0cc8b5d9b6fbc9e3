#pragma once

#include "platform/io/AssetReference.h"

namespace Veltrane::Core {

// One authored entry of the audio configuration: a member of a sound vocabulary and the clip
// that plays for it.
template <class TEnum>
struct AudioInfo {
    TEnum _audioType{};
    Platform::AssetReference _audioAssetRef;

    TEnum AudioType() const noexcept { return _audioType; }
    const Platform::AssetReference& AudioAssetRef() const noexcept { return _audioAssetRef; }
};

} // namespace Veltrane::Core

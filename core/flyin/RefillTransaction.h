#pragma once

#include "platform/base/EnumInfo.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltrane::Core {

enum class RefillTransactionStatus : int {
    Pending = 0,    // queued
    InProgress = 1, // its particles fly
    Realized = 2,   // its last particle arrived, or the fly-in was cancelled
};

// One currency's fly-in: `Count` icons fly from the spawn position named `SpawnerName` to the
// attractor named `AttractorName`, whose counter shows `InitialCount` before they arrive and
// `FinishCount` after.
class RefillTransaction {
public:
    RefillTransaction(std::string spawnerName, std::string attractorName, int32_t initialCount, int32_t count,
                      std::shared_ptr<Platform::Sprite> sprite)
        : InitialCount(initialCount), Count(count), AttractorName(std::move(attractorName)), SpawnerName(std::move(spawnerName)),
          Sprite(std::move(sprite)) {}

    int32_t InitialCount;
    int32_t Count;
    std::string AttractorName;
    std::string SpawnerName;
    std::shared_ptr<Platform::Sprite> Sprite;
    RefillTransactionStatus TransactionStatus = RefillTransactionStatus::Pending;

    int32_t FinishCount() const noexcept { return InitialCount + Count; }
    void SetStatus(RefillTransactionStatus status) noexcept { TransactionStatus = status; }
};

MG_ENUM(RefillTransactionStatus, Pending, InProgress, Realized);

} // namespace Veltrane::Core

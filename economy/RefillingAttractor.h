#pragma once

#include "core/flyin/BaseRefillingAttractor.h"
#include "core/flyin/BaseRefillingSpawner.h"
#include "gamedata/vocabularies/AttractorPlaceType.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltrane::App {

// A counter's fly-in target: it counts up from the transactions' lowest initial count to their
// highest finish as the icons arrive (overlapping fly-ins share one count).
class RefillingAttractor final : public Core::BaseRefillingAttractor {
public:
    MG_TYPE_NAME(RefillingAttractor, "Veltrane.App");

    // Authored.
    AttractorPlaceType _place = AttractorPlaceType::None;
    Platform::Ref<Platform::Text> _counter;

    std::string AttractorName() const override { return std::string(Platform::Enums::TextOf(_place).value_or("")); }
    void Prepare(const std::shared_ptr<Core::RefillTransaction>& transaction) override;
    void OnParticleFinish(Core::BaseRefillingSpawner& spawner) override;
    void OnLastParticleFinish(Core::BaseRefillingSpawner& spawner) override;
    // Without fly-ins left, the counter shows where they would have brought it.
    void Withdraw(const std::shared_ptr<Core::RefillTransaction>& transaction) override;

    // A fly-in is counting on this target: its counter is the target's until it ends.
    bool IsPending() const noexcept { return !RefillTransactions.empty(); }
    int32_t CurrentValue() const noexcept { return _currentValue; }

private:
    void Show(int32_t value);

    int32_t _currentValue = 0;
    int32_t _finishValue = 0;
};

// The fallback target of currencies without a visible counter: a bag that shows during a fly-in.
class BagRefillingAttractor final : public Core::BaseRefillingAttractor {
public:
    MG_TYPE_NAME(BagRefillingAttractor, "Veltrane.App");

    std::string AttractorName() const override { return "bag"; }
    bool IsDefault() const override { return true; }
    void Prepare(const std::shared_ptr<Core::RefillTransaction>& transaction) override { RefillTransactions.push_back(transaction); }
    void OnParticleFinish(Core::BaseRefillingSpawner&) override {}
    void OnLastParticleFinish(Core::BaseRefillingSpawner& spawner) override;
};

} // namespace Veltrane::App

#pragma once

#include "battle/fx/FXFactory.h"
#include "battle/texts/TweenTextFXController.h"
#include "core/audio/AudioServant.h"
#include "gamedata/vocabularies/DamageType.h"
#include "gamedata/vocabularies/FXType.h"
#include "platform/base/Random.h"
#include "platform/base/TypeName.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// What a unit shows when it is hurt or killed: the floating numbers and kill streaks, the hit
// effects and the damage sound, by the kind of damage.
class UnitDamageFeedback final {
public:
    MG_TYPE_NAME(UnitDamageFeedback, "Veltrane.App.Scenes.Game");

    // The effects in the order they are made, and whether a damage sound plays.
    struct Reaction {
        std::vector<FXType> effects;
        bool damageSound = false;
        bool operator==(const Reaction&) const = default;
    };
    static Reaction OnHit(DamageType type);
    static Reaction OnDeath(DamageType type);

    // Where a unit's effects go: its feet, and its head for the texts.
    struct Place {
        glm::vec3 position{0.0f};
        glm::vec3 head{0.0f};
        glm::vec3 impactShift{0.0f};
        glm::vec3 bloodShift{0.0f};
        glm::vec3 dieShift{0.0f};
    };

    void Construct(std::shared_ptr<FXFactory> fxFactory, std::shared_ptr<TweenTextFXController> texts,
                   std::optional<std::shared_ptr<Core::AudioServant>> audioServant, Platform::Random& random);

    void TakeDamage(const Place& place, DamageType type, int damage, bool isCritical);
    void Die(const Place& place, DamageType type, int damage, bool isCritical);

private:
    void Show(const Place& place, const Reaction& reaction);
    void DamageSound();

    std::shared_ptr<FXFactory> _fxFactory;
    std::shared_ptr<TweenTextFXController> _texts;
    std::shared_ptr<Core::AudioServant> _audioServant;
    Platform::Random* _random = nullptr;
};

} // namespace Veltrane::App::Scenes::Game

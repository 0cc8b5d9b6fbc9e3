#pragma once

#include "battle/fx/FXFactory.h"
#include "battle/texts/TweenTextFXController.h"
#include "gamedata/vocabularies/DamageType.h"
#include "gamedata/vocabularies/FXType.h"
#include "platform/base/Random.h"
#include "platform/base/TypeName.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

// Only where it is bound do the servants' definitions matter: a file holding a unit view does
// not compile the audio and the saved settings behind them.
namespace Veltrane::Core {
class AudioServant;
class FeedbacksServant;
} // namespace Veltrane::Core

namespace Veltrane::App::Scenes::Game {

// What a unit shows, sounds and makes the phone do when it is hurt or killed: the floating
// numbers and kill streaks, the hit effects, the ball impacts, the damage sound and the haptic, by
// the kind of damage. The unit's view plays the hit animations and the waits.
class UnitDamageFeedback final {
public:
    MG_TYPE_NAME(UnitDamageFeedback, "Veltrane.App.Scenes.Game");

    // The effects in the order they are made, whether a damage sound and the light haptic play,
    // how often the hit animation plays, and for a death whether the board's kill feedback plays
    // and how long it waits besides its flash.
    struct Reaction {
        std::vector<FXType> effects;
        bool damageSound = false;
        int hitAnimations = 0;
        bool haptic = false;
        bool destroyFeedback = false;
        float wait = 0.0f;
        bool operator==(const Reaction&) const = default;
    };
    static constexpr float DeathWait = 0.1f;
    // `isRepeat`: a tick of damage over time.
    static Reaction OnHit(DamageType type, bool isRepeat = false);
    static Reaction OnDeath(DamageType type);

    // Where a unit's effects go: its feet, and its head for the texts.
    struct Place {
        glm::vec3 position{0.0f};
        glm::vec3 head{0.0f};
        glm::vec3 impactShift{0.0f};
        glm::vec3 bloodShift{0.0f};
        glm::vec3 dieShift{0.0f};
        glm::vec3 lightningShift{0.0f};
    };

    // A ball's burst on the unit: the local impact with no radius, the wide one with a radius.
    enum class Ball { Fire, Ice, Toxic };

    void Construct(std::shared_ptr<FXFactory> fxFactory, std::shared_ptr<TweenTextFXController> texts,
                   std::optional<std::shared_ptr<Core::AudioServant>> audioServant, Platform::Random& random,
                   std::optional<std::shared_ptr<Core::FeedbacksServant>> feedbacksServant = std::nullopt);

    // The numbers, effects, sound and haptic of a hit or a death; the view plays the rest of the
    // reaction (hit animations, the kill feedback, the wait).
    Reaction TakeDamage(const Place& place, DamageType type, int damage, bool isCritical, bool isRepeat = false);
    Reaction Die(const Place& place, DamageType type, int damage, bool isCritical);
    void BallImpact(const Place& place, Ball ball, float radius);
    // An effect of the unit's own (a stun, a poison cloud); null when the battle has no template.
    FXObject* Create(FXType type, const glm::vec3& position);
    void PlayHaptic();

private:
    void Show(const Place& place, const Reaction& reaction);
    void DamageSound();

    std::shared_ptr<FXFactory> _fxFactory;
    std::shared_ptr<TweenTextFXController> _texts;
    std::shared_ptr<Core::AudioServant> _audioServant;
    std::shared_ptr<Core::FeedbacksServant> _feedbacksServant;
    Platform::Random* _random = nullptr;
};

} // namespace Veltrane::App::Scenes::Game

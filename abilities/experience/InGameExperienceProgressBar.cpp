/*
 * Turns experience steps into changes of the level label, slider and count. A kill's step starts a
 * coroutine that sends a pooled soul along an arc, waits for its scale animation and then writes
 * the numbers; another kind of step writes them at once. Both paths end by completing the step,
 * after the display has changed, so whoever waits on the step finds the bar up to date. Two
 * counters track souls on their way and souls that have arrived but still animate.
 */
#include "abilities/experience/InGameExperienceProgressBar.h"

#include "abilities/experience/SoulsObjectsFactory.h"
#include "abilities/experience/UIUnitsController.h"
#include "battle/time/TimeScaleManager.h"
#include "gamedata/configs/TweenAnimationConfig.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/TweenAwait.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace Veltrane::App::Abilities {

namespace {
// Pads to at least two digits: 7 gives "07" and 123 stays "123". The buffer holds any int32_t with
// its sign.
std::string TwoDigits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
} // namespace

void InGameExperienceProgressBar::Construct(std::shared_ptr<TweenAnimationConfig> tweenAnimationConfig,
                                            Platform::Ref<UIUnitsController> uiUnitsController,
                                            std::shared_ptr<SoulsObjectsFactory> soulsObjectsFactory,
                                            std::shared_ptr<InGameExperienceConfig> inGameExperienceConfig,
                                            std::shared_ptr<Scenes::Game::TimeScaleManager> timeScaleManager, Platform::TweenEngine& tweens,
                                            Platform::AssetLoader* assets) {
    _tweenAnimationConfig = std::move(tweenAnimationConfig);
    _uiUnitsController = std::move(uiUnitsController);
    _soulsObjectsFactory = std::move(soulsObjectsFactory);
    _inGameExperienceConfig = std::move(inGameExperienceConfig);
    _timeScaleManager = std::move(timeScaleManager);
    _tweens = &tweens;
    // Resolved once here; with no curve the flight runs without a scale tween.
    _scaleCurve = _tweenAnimationConfig ? _tweenAnimationConfig->ScaleFromField.Resolve(assets) : nullptr;
}

void InGameExperienceProgressBar::VisualizeStep(std::shared_ptr<ExperienceStep> step) {
    if (!step) {
        throw Platform::ArgumentOutOfRangeException("step");
    }
    // Fly takes the soul's info by value, so its copy lives in the coroutine for the whole flight.
    if (auto* add = dynamic_cast<AddExperienceStep*>(step.get())) {
        StartTask(Fly(step, add->SoulInfo));
        return;
    }
    ChangeTextAmount(step->FinalState.ExpCount, step->FinalState.StageNumber);
    step->SetResult(Scenes::Game::Result::Completed);
}

Platform::Task<> InGameExperienceProgressBar::Fly(std::shared_ptr<ExperienceStep> step, SoulInfo info) {
    ++_inFlight;
    // Lowers the count however the coroutine ends, an exception included, so SoulsInFlight does
    // not drift.
    struct Count {
        int32_t& value;
        ~Count() { --value; }
    } inFlight{_inFlight};
    // Without a factory, a pool or a mover the flight is skipped and the step still reaches the
    // text update below.
    SoulObject* soul = _soulsObjectsFactory ? _soulsObjectsFactory->Create(info, info.Position) : nullptr;
    UIUnitsController* mover = _uiUnitsController.Get();
    if (soul != nullptr && mover != nullptr) {
        soul->Initialize(info);
        soul->IsVisualizing = true;
        const glm::vec3 target = _drone != nullptr ? _drone->Position() : GetTransform().Position();
        const float duration = _tweenAnimationConfig ? _tweenAnimationConfig->DurationFromField : 0.0f;
        const glm::vec3 baseScale = soul->GetTransform().LocalScale();
        // The soul can be destroyed while the coroutine is suspended, so the tween and the landing
        // code ask this reference again instead of using the raw pointer.
        Platform::Ref<SoulObject> held(*soul);
        std::vector<Platform::Tween> scale;
        if (_tweens != nullptr && _scaleCurve) {
            std::shared_ptr<Platform::AnimationCurve> curve = _scaleCurve;
            // On the battle's timers, so a pause holds the soul's size as it holds its flight.
            Platform::Tween tween = _tweens->Value<float>(0.0f, 1.0f, duration, [held, curve, baseScale](float value) {
                if (SoulObject* live = held.Get()) {
                    live->GetTransform().SetLocalScale(baseScale * curve->Evaluate(value));
                }
            });
            tween.SetId(Platform::TweenId{std::string(Scenes::Game::TimeScaleManager::TimersID)});
            scale.push_back(tween);
        }
        bool arrived = false;
        // Move keeps DeltaTime by reference for the whole flight; the shared pointer in this
        // component keeps its owner alive.
        co_await mover->Move(Platform::Ref<Platform::Transform>(soul->GetTransform()), soul->GetTransform().Position(), target,
                             _tweenAnimationConfig ? _tweenAnimationConfig->MoveShift : 0.0f, duration,
                             _tweenAnimationConfig ? _tweenAnimationConfig->EaseMove : Platform::Ease::Linear, _timeScaleManager->DeltaTime,
                             soul, [&arrived](SoulObject*) { arrived = true; });
        // Raised only after the arrival, so HasPendingUpdate is false during the flight and true
        // while the scale tween is awaited.
        ++_landing;
        struct Landing {
            int32_t& value;
            ~Landing() { --value; }
        } landing{_landing};
        // The tween must end before the soul goes back, or it would go on resizing a soul that
        // already waits in the pool or flies for another kill.
        if (!scale.empty()) {
            co_await Platform::AwaitTweens(scale);
        }
        if (SoulObject* live = held.Get()) {
            live->IsVisualizing = false;
            _soulsObjectsFactory->Return(*live);
        }
    }
    // FinalState holds totals, so this overwrites what is shown and does not add to it.
    ChangeTextAmount(step->FinalState.ExpCount, step->FinalState.StageNumber);
    step->SetResult(Scenes::Game::Result::Completed);
}

// Thresholds are cumulative, and the bar shows progress inside one level. With thresholds 10 and
// 25, stage 1 and a total of 16, the span is 15 and 6 are gathered: the slider gets 0.4, the count
// "6/15" and the label "02".
void InGameExperienceProgressBar::ChangeTextAmount(int32_t targetValue, int32_t stage) {
    // Silent lookups: past the last level there is no range, which is the "max" state.
    const auto& stages = _inGameExperienceConfig->ExperienceStages();
    const int32_t count = static_cast<int32_t>(stages.size());
    const bool known = stage >= 0 && stage < count;
    // The first level starts from 0; each later one starts at the threshold before it.
    const int32_t previous = stage <= 0 || stage - 1 >= count ? 0 : stages[static_cast<size_t>(stage - 1)].Value;
    if (known) {
        const int32_t current = stages[static_cast<size_t>(stage)].Value;
        const int32_t span = current - previous;
        const int32_t gathered = targetValue - previous;
        // Two equal thresholds make an empty level: shown full rather than divided by zero.
        const float fill = span > 0 ? static_cast<float>(gathered) / static_cast<float>(span) : 1.0f;
        if (_progressSlider != nullptr) {
            _progressSlider->SetValue(fill);
        }
        if (_soulsCountText != nullptr) {
            _soulsCountText->SetText(std::to_string(gathered) + "/" + std::to_string(span));
        }
        if (_stageText != nullptr) {
            _stageText->SetText(TwoDigits(stage + 1));
        }
        return;
    }
    // Stage is not raised by one here: with two thresholds, stage 1 shows "02" and stage 2 keeps
    // "02" beside "max".
    if (_stageText != nullptr) {
        _stageText->SetText(TwoDigits(stage));
    }
    if (_progressSlider != nullptr) {
        _progressSlider->SetValue(1.0f);
    }
    if (_soulsCountText != nullptr) {
        _soulsCountText->SetText("max");
    }
}

} // namespace Veltrane::App::Abilities

#pragma once

#include "flows/tutorial/ConcreteTutorialManager.h"
#include "hero/PlayerHoldingAttackController.h"
#include "platform/anim/Tween.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/TypeName.h"
#include "platform/di/Injector.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <string_view>

namespace Veltrane::App {

// The first battle's aiming hint: a hand sweeping over the board until the first shot aimed by
// holding a finger on it. It blocks nothing and is no window: the bot never aims by hand.
class AttackTutorialManager final : public ConcreteTutorialManager, public Platform::IInjectable {
    MG_CLASS(AttackTutorialManager, "Veltrane.App");

    static constexpr std::string_view TemplateKey = "UI/Tutorials/AttackTutorial";

    // Authored. The three rectangles share one parent and their anchors.
    float _moveDuration = 0.5f;
    Platform::Ref<Platform::RectTransform> _startPosition;
    Platform::Ref<Platform::RectTransform> _endPosition;
    Platform::Ref<Platform::RectTransform> _tapHand;

    void Construct(std::shared_ptr<Scenes::AnalyticsController> analyticsController,
                   std::shared_ptr<Scenes::Game::PlayerHoldingAttackController> playerHoldingAttackController);
    void Initialize() {}
    void Reset() { _task = Platform::TaskCompletionSource<void>(); }
    Platform::Task<> Await() const { return _task.GetTask(); }

    void ShowFirstTutorial();
    void StartSequenceLoop();
    void HideFirstTutorial();

    bool IsLooping() const { return _loopSequence.IsActive(); }

private:
    Platform::TaskCompletionSource<void> _task;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    Platform::Tween _loopSequence;
    std::shared_ptr<Scenes::Game::PlayerHoldingAttackController> _playerHoldingAttackController;
};

} // namespace Veltrane::App

/*
 * Checks the step machine of a board unit and the creation rules of its steps, with a view that
 * only records what it is shown. A step added to the machine changes the current state first, then
 * goes to the view, and stays among the visualizing steps until a result is set on it. The result
 * takes it out and hands it to the post-processor, which the machine here records. The tests play
 * the view's part themselves by calling SetResult, either directly or from a cancellation
 * callback.
 */
#include "battle/steps/BoardObjectController.h"
#include "battle/units/UnitSteps.h"
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Veltrane::App::Scenes::Game;

namespace {

// A view that keeps what it is shown and answers when the test says so (or at once).
struct FakeView {
    std::vector<std::shared_ptr<UnitStep>> shown;
    // Runs inside VisualizeStep, after the step has been recorded, so a callback may already find
    // the step in shown.
    std::function<void(UnitStep&)> onShow;
    bool disposed = false;
    Platform::Subject<InteractableElementView*> click, enter;
    Platform::Subject<std::pair<DragInfo, InteractableElementView*>> drag;
    const Platform::Subject<InteractableElementView*>& ClickObservable() const { return click; }
    const Platform::Subject<InteractableElementView*>& EnterObservable() const { return enter; }
    const Platform::Subject<std::pair<DragInfo, InteractableElementView*>>& DragObservable() const { return drag; }
    void Dispose() { disposed = true; }
    void VisualizeStep(const std::shared_ptr<UnitStep>& step) {
        shown.push_back(step);
        if (onShow) {
            onShow(*step);
        }
    }
};

struct Machine final : BoardObjectController<FakeView, UnitStep, UnitState> {
    using BoardObjectController::BoardObjectController;
    std::vector<std::shared_ptr<UnitStep>> processed;
    std::function<void(const std::shared_ptr<UnitStep>&)> after;
    void StepsPostProcessor(const std::shared_ptr<UnitStep>& step) override {
        processed.push_back(step);
        if (after) {
            after(step);
        }
    }
};

// The order of the members matters: the random scope is open before the machine exists, and the
// machine is given the view's address, so the view is built before it and destroyed after it.
struct Fixture {
    Platform::Random random{3};
    Platform::Random::Scope scope{random};
    FakeView view;
    Machine machine{&view};
    UnitState State(int health) {
        UnitState state;
        state.Health = health;
        return state;
    }
};

} // namespace

TEST(StepEngine, StateChangesAtOnceAndResultsPostProcessOnce) {
    Fixture f;
    f.machine.CurrentState = f.State(10);
    // Made from a state with no health, this step is invalid. The machine must drop it without
    // taking its state, so the health stays 10 and the view sees nothing.
    auto invalid = TakeDamageUnitStep::CreateStep(f.State(0), Veltrane::App::DamageType::Auto, 3, 0, false, false);
    f.machine.AddStep(invalid);
    EXPECT_EQ(f.machine.CurrentState.Health, 10);
    EXPECT_TRUE(f.view.shown.empty());

    auto first = TakeDamageUnitStep::CreateStep(f.machine.CurrentState, Veltrane::App::DamageType::Auto, 3, 0, false, false);
    f.machine.AddStep(first);
    // Built from the state the first step left, so it carries health 7 on; built from the earlier
    // state it would bring the 10 back.
    auto second = FreezeBoosterUnitStep::CreateStep(f.machine.CurrentState, 1.0f);
    f.machine.AddStep(second);
    // 10 - 3 = 7 while neither step has a result yet: the state does not wait for the view.
    EXPECT_EQ(f.machine.CurrentState.Health, 7);
    first->FinalState.Health = 99; // the applied state is a copy
    EXPECT_EQ(f.machine.CurrentState.Health, 7);
    ASSERT_TRUE(f.machine.Visualizing.Value().has_value());
    // Taken while both steps are showing. One result must leave it pending, and the second, which
    // empties the set, completes it.
    auto idle = f.machine.Visualizing.Value()->GetTask();

    // The repeated result must not reach the post-processor again, hence one processed step below.
    first->SetResult(Result::Completed);
    first->SetResult(Result::Completed);
    EXPECT_EQ(f.machine.processed.size(), 1u);
    EXPECT_FALSE(idle.IsCompleted());
    second->SetResult(Result::Aborted); // processed like a completed one
    EXPECT_EQ(f.machine.processed.size(), 2u);
    EXPECT_TRUE(idle.IsCompleted());
    EXPECT_FALSE(f.machine.Visualizing.Value().has_value());

    f.machine.DisableAddSteps = true;
    // With adding disabled the damage still lands, 7 - 2 = 5, but the step is not shown: the view
    // keeps its two.
    f.machine.AddStep(TakeDamageUnitStep::CreateStep(f.machine.CurrentState, Veltrane::App::DamageType::Auto, 2, 0, false, false));
    EXPECT_EQ(f.machine.CurrentState.Health, 5);
    EXPECT_EQ(f.view.shown.size(), 2u);
}

TEST(StepEngine, CancellingWhileResultsRemoveStepsReachesEveryStep) {
    Fixture f;
    // Views answer a cancelled step at once: each answer removes it from the showing ones.
    f.view.onShow = [](UnitStep& step) {
        // The callback holds the step by reference, which stays valid because the view's shown
        // list shares ownership of it. Detach leaves the callback registered after this lambda
        // returns.
        step.StepCancellationTokenSource.Token().Register([&step] { step.SetResult(Result::Aborted); }).Detach();
    };
    for (int i = 0; i < 5; ++i) {
        f.machine.AddStep(MoveUnitStep::CreateStep(f.machine.CurrentState, glm::vec3(0.0f), glm::vec3(1.0f)));
        f.machine.AddStep(AttackUnitStep::CreateStep(f.machine.CurrentState, nullptr, 2.0f));
    }
    // Only the five move steps are cancelled. Each one is removed by its own callback while the
    // machine is still cancelling, and the five attack steps must be untouched.
    f.machine.TryCancelConcreteSteps({StepKind<MoveUnitStep>()});
    EXPECT_EQ(f.machine.VisualizingStepsCount(), 5u);
    f.machine.CancelSteps();
    EXPECT_EQ(f.machine.VisualizingStepsCount(), 0u);
    // Cancelled steps are post-processed too: five moves from the first call and five attacks from
    // the second.
    EXPECT_EQ(f.machine.processed.size(), 10u);
}

TEST(StepEngine, ResultsAfterDisposeAreIgnored) {
    Fixture f;
    auto step = FreezeBoosterUnitStep::CreateStep(f.machine.CurrentState, 1.0f);
    f.machine.AddStep(step);
    f.machine.Dispose();
    EXPECT_TRUE(f.view.disposed);
    // The step was still showing when the machine was disposed, so its late result must reach
    // nobody.
    step->SetResult(Result::Completed);
    EXPECT_TRUE(f.machine.processed.empty());
}

TEST(UnitSteps, CreationRules) {
    Platform::Random random{5};
    Platform::Random::Scope scope{random};
    UnitState state;
    state.Health = 5;
    auto overkill = TakeDamageUnitStep::CreateStep(state, Veltrane::App::DamageType::Auto, 8, 0, false, false);
    EXPECT_TRUE(overkill->IsValid());
    // 5 - 8 would be -3; the final health stops at 0, and the step still counts as valid. The
    // state passed in keeps its 5.
    EXPECT_EQ(overkill->FinalState.Health, 0);
    EXPECT_EQ(state.Health, 5);
    UnitState dead;
    EXPECT_FALSE(TakeDamageUnitStep::CreateStep(dead, Veltrane::App::DamageType::Auto, 1, 0, false, false)->IsValid());
    struct Count {
        int count;
        bool valid;
    };
    // A repeat count has to be at least 1; zero and negative counts give a step that exists but is
    // invalid.
    for (const Count& c : {Count{-1, false}, Count{0, false}, Count{1, true}}) {
        auto repeat = RepeatDamageUnitStep::CreateStep(state, nullptr, Veltrane::App::DamageType::ToxicBall, 1, 1.0f, c.count, 1,
                                                       Platform::CancellationTokenSource(), 0.0f);
        EXPECT_EQ(repeat->IsValid(), c.valid) << c.count;
    }
    bool canThrow = false;
    // The predicate captures canThrow by reference, so a later call would see true. The step
    // staying invalid shows that the answer was taken at creation.
    auto thrown = ThrowUnitStep::CreateStep(state, 3.0f, 0.0f, nullptr, [&] { return canThrow; });
    canThrow = true; // decided once, at creation
    EXPECT_FALSE(thrown->IsValid());
}

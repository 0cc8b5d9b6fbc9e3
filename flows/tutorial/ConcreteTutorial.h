/*
 * Turns a tutorial's steps into one awaitable run. StartAndWait starts OnEnter and waits on Task,
 * the completion source through which OnEnter reports success, cancellation or an error. OnEnter
 * finds the template by the Manager type and OwnType, makes the copy and hands it to RunSteps. An
 * object serves one run, since Task is not renewed here.
 */
#pragma once

#include "flows/tutorial/IConcreteTutorial.h"
#include "gamedata/configs/TutorialsConfig.h"
#include "gamedata/vocabularies/TutorialType.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Veltrane::App {

// The run every concrete tutorial shares: a copy of its template, made and injected by the scene's
// container, shows the steps, and goes when the run ends. An error anywhere in the run faults
// `Task` (and is logged once here); the copy's destruction cancels it.
template <class Manager>
class ConcreteTutorial : public IConcreteTutorial {
public:
    // Has to be called before StartAndWait: OnEnter uses the container without a check, though it
    // does check the config.
    void Construct(std::shared_ptr<TutorialsConfig> tutorialsConfig, Platform::Container& diContainer) {
        _tutorialsConfig = std::move(tutorialsConfig);
        _diContainer = &diContainer;
    }

    Platform::Task<> StartAndWait() override {
        _run.StartTask(OnEnter());
        try {
            // Task is the completion source inherited from IConcreteTutorial, not the
            // Platform::Task type. Waiting on it brings OnEnter's error or cancellation here,
            // where the copy is removed before the exception goes on to the caller.
            co_await Task.GetTask();
        } catch (...) {
            DestroyCopy();
            throw;
        }
        DestroyCopy();
    }

    Manager* TutorialManagerCopy() const { return _tutorialManager.Get(); }

protected:
    virtual TutorialType OwnType() const = 0;
    // The steps, one after the other.
    virtual Platform::Task<> RunSteps(Manager& manager) = 0;

    // Set just before RunSteps and cleared by DestroyCopy, so derived steps can dereference it
    // only while the run lasts.
    Platform::Ref<Manager> _tutorialManager;

private:
    Platform::Task<> OnEnter() {
        try {
            std::optional<TemplateKey> key;
            if (_tutorialsConfig != nullptr) {
                _tutorialsConfig->TryGetTutorialManager<Manager>(OwnType(), key);
            }
            // A null config and a config without a matching entry both leave the key empty and end
            // here, as a fault of the run.
            if (!key) {
                throw Platform::InvalidOperationException("No template of " + std::string(Platform::TypeName<Manager>()) + " for " +
                                                          std::string(Platform::Enums::NameOf(OwnType()).value_or("?")));
            }
            Manager& copy = _diContainer->InstantiateTemplate<Manager>(key->Key(), nullptr);
            _tutorialManager = &copy;
            co_await RunSteps(copy);
            Task.TrySetResult();
        } catch (const Platform::OperationCanceledException&) {
            // Cancellation is passed on as such and not logged as an error.
            Task.TrySetCanceled(std::current_exception());
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            Platform::Log::Error("The " + std::string(Platform::Enums::NameOf(OwnType()).value_or("?")) +
                                 " failed: " + Platform::Describe(error));
            // The copy goes before the waiter hears of the error; the DestroyCopy in StartAndWait
            // then finds nothing left to do.
            DestroyCopy();
            Task.TrySetException(error);
        }
    }

    // Can be called again without effect, since the first call clears the reference.
    void DestroyCopy() {
        if (Manager* copy = _tutorialManager.Get()) {
            copy->GetGameObject().Destroy();
        }
        _tutorialManager = nullptr;
    }

    std::shared_ptr<TutorialsConfig> _tutorialsConfig;
    // Not owned: the container must outlive the run.
    Platform::Container* _diContainer = nullptr;
    Platform::Lifetime _run;
};

} // namespace Veltrane::App

/*
 * Binds both tokens into a module's container, which is how module code gets at the objects the
 * application created for this run.
 */
#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/di/Installer.h"

#include <memory>
#include <utility>

namespace Veltrane::Core {

// Hands a module its result token and the module's cancellation token.
template <class TSceneToken>
class SceneInstaller final : public Platform::IInstaller {
public:
    SceneInstaller(std::shared_ptr<TSceneToken> token, Platform::CancellationToken cancellationToken)
        : _token(std::move(token)), _cancellationToken(std::move(cancellationToken)) {}

    void InstallBindings(Platform::Container& container) override {
        // The instance itself is shared: the application awaits this very token, so finishing
        // another one wouldn't end the module.
        container.Bind<TSceneToken>().FromInstance(_token);
        container.Bind<Platform::CancellationToken>().FromValue(_cancellationToken);
    }

private:
    std::shared_ptr<TSceneToken> _token;
    Platform::CancellationToken _cancellationToken;
};

} // namespace Veltrane::Core

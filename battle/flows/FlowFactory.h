#pragma once

#include "platform/di/Container.h"

#include <memory>

namespace Veltrane::App::Scenes::Game {

// Makes a flow per use, injected from the battle scene's container; the battle asks for it by
// its interface, the scene wiring names the class.
template <class TFlow, class TInterface>
class FlowFactory final : public Platform::IFactory<std::shared_ptr<TInterface>> {
public:
    void Construct(Platform::Container& container) { _container = &container; }

    std::shared_ptr<TInterface> Create() override { return _container->Instantiate<TFlow>(); }

private:
    Platform::Container* _container = nullptr;
};

} // namespace Veltrane::App::Scenes::Game

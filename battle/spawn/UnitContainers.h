#pragma once

#include "abilities/experience/InGameExperienceController.h"
#include "battle/board/BoardController.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/IUnitRemovalCounter.h"
#include "battle/units/IActiveUnits.h"
#include "battle/units/UnitController.h"
#include "battle/units/UnitState.h"
#include "battle/units/UnitSteps.h"
#include "battle/units/UnitView.h"
#include "platform/async/CancellationToken.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/TypeName.h"
#include "platform/di/ComponentPool.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The units of one kind on the board.
class IUnitsContainer {
public:
    virtual ~IUnitsContainer() = default;
    // The units whose view is active, in slot order.
    virtual std::vector<IUnitController*> GetControllers() const = 0;
    virtual void Clear() = 0;
};

// A pool of one kind's views, for one (skin, kind) look.
template <class TView>
class UnitPool : public Platform::ComponentPool<TView> {
protected:
    // Handed out anew, the view and its parts are a new generation: it takes its own handles again.
    void OnSpawned(TView& view) override { view.RenewOwnParts(); }
};

// The identifier of a look's pools: "{0}{1}" of the skin's and the kind's names.
inline std::string UnitPoolId(SkinType skinType, UnitType unitType) {
    return Platform::Enums::ToString(skinType) + Platform::Enums::ToString(unitType);
}

// Takes one kind's views from the pools of the group's looks and gives them back.
template <class TView, class TPool>
class UnitFactory : public Platform::IFactory<TView*, UnitState, glm::vec3> {
public:
    void Construct(Platform::Container& container, Platform::Ref<BoardController> boardController,
                   std::shared_ptr<SubLevelsController> subLevelsController, Platform::CancellationToken cancellationToken) {
        _container = &container;
        _boardController = std::move(boardController);
        _subLevelsController = std::move(subLevelsController);
        _cancellationToken = std::move(cancellationToken);
    }

    // Finds the pools of every look of this kind in the levels group; a look without its bound
    // pool throws the container's resolution error.
    void Initialize(UnitType kind) {
        for (const auto& entry : SubLevelsController::GetUniqueLevelData(_subLevelsController->LevelsGroup())) {
            if (entry->UnitType != kind) {
                continue;
            }
            const auto key = std::make_pair(entry->SkinType, entry->UnitType);
            if (!_pools.contains(key)) {
                _pools[key] = _container->Resolve<TPool>(UnitPoolId(entry->SkinType, entry->UnitType));
            }
        }
    }

    TView* Create(UnitState unitState, glm::vec3 position) override {
        auto it = _pools.find({unitState.SkinType, unitState.UnitType});
        if (it == _pools.end()) {
            throw Platform::KeyNotFoundException("No unit pool for " + UnitPoolId(unitState.SkinType, unitState.UnitType));
        }
        TView& view = it->second->Spawn();
        if (BoardController* board = _boardController.Get(); board != nullptr && board->TilesContainer() != nullptr) {
            view.GetTransform().SetParent(board->TilesContainer(), true);
        }
        view.GetTransform().SetPosition(position);
        view.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return &view;
    }

    // A view that outlived the battle (destroyed, or the scene going) goes back to no pool.
    void Return(TView& view) {
        if (view.IsDestroyed() || _cancellationToken.IsCancellationRequested()) {
            return;
        }
        auto it = _pools.find({view.CurrentUnitState.SkinType, view.CurrentUnitState.UnitType});
        if (it == _pools.end()) {
            return;
        }
        it->second->Despawn(view);
        view.Dispose();
    }

    size_t PoolCount() const noexcept { return _pools.size(); }

private:
    Platform::Container* _container = nullptr;
    Platform::Ref<BoardController> _boardController;
    std::shared_ptr<SubLevelsController> _subLevelsController;
    Platform::CancellationToken _cancellationToken;
    std::map<std::pair<SkinType, UnitType>, std::shared_ptr<TPool>> _pools;
};

// One kind's units on the board, each a view with its controller. Slots are reused newest-freed
// first, which fixes the order of GetControllers.
template <class TView, class TController, class TFactory, UnitType Kind>
class BaseUnitContainer : public IUnitsContainer {
public:
    // The experience controller is optional (a board without abilities) and read at the first spawn.
    void Construct(Platform::Container& container, std::shared_ptr<TFactory> factory, Platform::Lazy<IUnitRemovalCounter> removalCounter,
                   std::optional<Platform::Lazy<Abilities::InGameExperienceController>> experience) {
        _container = &container;
        _factory = std::move(factory);
        _removalCounter = std::move(removalCounter);
        _experience = std::move(experience);
    }

    TController* Spawn(const UnitState& unitState, glm::vec3 position) {
        _retired.clear();
        TView* view = _factory->Create(unitState, position);
        auto controller = std::make_unique<TController>(view);
        _container->Inject(*controller);
        TController* raw = controller.get();
        raw->Initialize(Kind);
        auto slot = std::make_unique<Slot>();
        slot->view = Platform::Ref<TView>(view);
        slot->raw = view;
        // A removal gives its experience first, then the stage driver counts it, then the unit is
        // dismantled.
        if (_experience) {
            slot->subscriptions.Add(
                (*_experience)->OnUnitRemove(raw->OnRemoveUnit().First().Select([](TView* removed) -> UnitView* { return removed; })));
        }
        slot->subscriptions.Add(
            _removalCounter->SubscribeUnit(raw->OnRemoveUnit().First().Select([](TView*) { return Platform::Unit{}; })));
        raw->OnRemoveUnit().First().Subscribe(slot->subscriptions, [this](TView* removed) { Remove(*removed); });
        slot->controller = std::move(controller);
        raw->AddStep(InitializeUnitStep::CreateStep(unitState, raw));
        size_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
            _slots[index] = std::move(slot);
        } else {
            index = _slots.size();
            _slots.push_back(std::move(slot));
        }
        _index[view] = index;
        return raw;
    }

    void Remove(TView& view) {
        auto it = _index.find(&view);
        if (it == _index.end()) {
            throw Platform::InvalidOperationException("Can't remove tile. Reason: view " + std::string(view.GetGameObject().Name()) +
                                                      " doesn't exist");
        }
        const size_t index = it->second;
        _index.erase(it);
        std::unique_ptr<Slot> slot = std::move(_slots[index]);
        _free.push_back(index);
        slot->subscriptions.End();
        if (TView* live = slot->view.Get()) {
            live->Dispose();
        }
        slot->controller->Dispose();
        if (TView* live = slot->view.Get()) {
            _factory->Return(*live);
        }
        // A removal comes from inside the controller's own publish: it is freed later.
        _retired.push_back(std::move(slot));
    }

    // Removes every unit, newest slot first, over a snapshot.
    void Clear() override {
        std::vector<TView*> views;
        for (const auto& slot : _slots) {
            if (slot) {
                views.push_back(slot->raw);
            }
        }
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            if (_index.contains(*it)) {
                Remove(**it);
            }
        }
        _slots.clear();
        _free.clear();
        _index.clear();
        _retired.clear();
    }

    std::vector<IUnitController*> GetControllers() const override {
        std::vector<IUnitController*> controllers;
        for (const auto& slot : _slots) {
            if (slot && slot->view.Get() != nullptr && slot->controller->IsViewActive()) {
                controllers.push_back(slot->controller.get());
            }
        }
        return controllers;
    }

    size_t Count() const noexcept { return _index.size(); }

private:
    struct Slot {
        Platform::Ref<TView> view;
        TView* raw = nullptr;
        std::unique_ptr<TController> controller;
        // The unit's removal handlers: they end when the unit is removed.
        Platform::Lifetime subscriptions;
    };

    Platform::Container* _container = nullptr;
    std::shared_ptr<TFactory> _factory;
    Platform::Lazy<IUnitRemovalCounter> _removalCounter;
    std::optional<Platform::Lazy<Abilities::InGameExperienceController>> _experience;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<size_t> _free;
    std::unordered_map<const TView*, size_t> _index;
    std::vector<std::unique_ptr<Slot>> _retired;
};

// Each kind's pool, factory and container. Their templates are built once, in UnitContainers.cpp:
// the files that bind or spawn units link to them instead of compiling every kind again.
#define MG_UNIT_KINDS(X)                                                                                                 \
    X(Default, DefaultUnitContainer, DefaultUnitView, DefaultUnitController, UnitType::Default)                          \
    X(BigGuy, BigGuyUnitContainer, BigGuyUnitView, BigGuyUnitController, UnitType::BigGuy)                               \
    X(HelmetMan, HelmetManUnitContainer, HelmetManUnitView, HelmetManUnitController, UnitType::HelmetMan)                \
    X(Digger, DiggerUnitContainer, DiggerUnitView, DiggerUnitController, UnitType::Digger)                               \
    X(Bomberman, BombermanUnitContainer, BombermanUnitView, BombermanUnitController, UnitType::Bomberman)                \
    X(HelmetDigger, HelmetDiggerUnitContainer, HelmetDiggerUnitView, HelmetDiggerUnitController, UnitType::HelmetDigger) \
    X(Snowman, SnowmanUnitContainer, SnowmanUnitView, SnowmanUnitController, UnitType::SnowMan)                          \
    X(Toxicman, ToxicUnitContainer, ToxicmanUnitView, ToxicmanUnitController, UnitType::ToxicMan)

#define MG_UNIT_KIND(Prefix, ContainerName, View, Controller, Kind)                                           \
    extern template class UnitPool<View>;                                                                     \
    class Prefix##UnitPool final : public UnitPool<View> {                                                    \
    public:                                                                                                   \
        MG_TYPE_NAME(Prefix##UnitPool, "Veltrane.App.Scenes.Game");                                           \
    };                                                                                                        \
    extern template class UnitFactory<View, Prefix##UnitPool>;                                                \
    class Prefix##UnitFactory final : public UnitFactory<View, Prefix##UnitPool> {                            \
    public:                                                                                                   \
        MG_TYPE_NAME(Prefix##UnitFactory, "Veltrane.App.Scenes.Game");                                        \
        using InjectBase = UnitFactory<View, Prefix##UnitPool>;                                               \
        void Initialize() { UnitFactory::Initialize(Kind); }                                                  \
    };                                                                                                        \
    extern template class BaseUnitContainer<View, Controller<View>, Prefix##UnitFactory, Kind>;               \
    class ContainerName final : public BaseUnitContainer<View, Controller<View>, Prefix##UnitFactory, Kind> { \
    public:                                                                                                   \
        MG_TYPE_NAME(ContainerName, "Veltrane.App.Scenes.Game");                                              \
        using Interfaces = Platform::InterfaceList<IUnitsContainer>;                                          \
        using InjectBase = BaseUnitContainer<View, Controller<View>, Prefix##UnitFactory, Kind>;              \
    };

MG_UNIT_KINDS(MG_UNIT_KIND)

#undef MG_UNIT_KIND

// Every kind's units, for the board-wide list of live units; clears them with the scene.
class UnitsContainersController final : public IActiveUnits, public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(UnitsContainersController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<IActiveUnits, Platform::IInitializable, Platform::IDisposable>;

    void Construct(Platform::Container& container) { _container = &container; }

    void Initialize() override;
    // A snapshot: later spawns and removals do not change it.
    std::vector<IUnitController*> GetActiveControllers() const override;
    // Clears every container once.
    void Dispose() override;

private:
    Platform::Container* _container = nullptr;
    std::vector<IUnitsContainer*> _unitsContainers;
    bool _disposed = false;
};

} // namespace Veltrane::App::Scenes::Game

/*
 * Gives a currency's fly-in a named place on screen to start from. Initialize stores the currency
 * and the servant, derives the spawner name, then hands this object to the servant as an
 * IRefillingSpawnPositionInfo, whose getters answer from that stored state. The item also asks to
 * be destroyed once finished and names its own game object for it, so the component goes with the
 * object.
 */
#pragma once

#include "core/flyin/IRefillingSpawnPositionInfo.h"
#include "core/flyin/RefilingServant.h"
#include "economy/RefillPlaceTypeExt.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Veltrane::App {

// A spawn position made at run time for one currency's fly-in; it goes once its fly-in is over.
class DefaultSpawnPositionItem final : public Platform::Component, public Core::IRefillingSpawnPositionInfo {
public:
    MG_TYPE_NAME(DefaultSpawnPositionItem, "Veltrane.App");

    // Call it once per item: each call registers the item again. The servant is kept as a plain
    // pointer, so it must outlive the item.
    void Initialize(CurrenciesType currenciesType, RefillSpawnPlace refillSpawnPlace, Core::RefilingServant& refilingServant,
                    RefillPlaceTypeExt::PlaceTypes placeTypes) {
        _currenciesType = currenciesType;
        _refilingServant = &refilingServant;
        _spawnerName = RefillPlaceTypeExt::GetSpawnerName(currenciesType, refillSpawnPlace, placeTypes);
        // Registration comes last, so that whoever receives the item can already read its name and
        // servant.
        AddToRefilingServant();
    }

    const std::string& SpawnerName() const override { return _spawnerName; }
    Platform::RectTransform* SpawnRectTransform() const override { return GetGameObject().GetComponent<Platform::RectTransform>(); }
    bool DestroyOnFinished() const override { return true; }
    Platform::GameObject* DestroyedObject() const override { return &GetGameObject(); }
    Core::RefilingServant* GetRefilingServant() const override { return _refilingServant; }
    // Needs Initialize first: the servant pointer is null until then.
    void AddToRefilingServant() override {
        _refilingServant->AddRefillSpawnerPosition(Platform::Ref<Core::IRefillingSpawnPositionInfo>(this));
    }

    CurrenciesType Currency() const noexcept { return _currenciesType; }

private:
    CurrenciesType _currenciesType = CurrenciesType::None;
    Core::RefilingServant* _refilingServant = nullptr;
    std::string _spawnerName;
};

} // namespace Veltrane::App

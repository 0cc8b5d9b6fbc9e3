#pragma once

#include "construction/BuildButton.h"
#include "construction/IdleMetaSystem.h"
#include "construction/LocationsData.h"
#include "construction/host/MetaConstructionToken.h"
#include "core/flyin/IRefillingSpawnPositionInfo.h"
#include "core/flyin/RefilingServant.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Injector.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltrane::Meta {

// Our host of the module: it hands the build button to the location, awards building points
// ("+10", the debug command) with a fly-in into the button, puts the next location on the board
// a second after one is completed, and ends the scene with Close.
class MetaConstructionHost final : public Platform::Component, public Platform::IInjectable, public Core::IRefillingSpawnPositionInfo {
    MG_CLASS(MetaConstructionHost, "Veltrane.Meta");

    static constexpr const char* SpawnerNameText = "meta_add_points";
    static constexpr int32_t AwardStep = 10;

    void Construct(std::shared_ptr<IdleMetaSystem> idleMetaSystem, std::shared_ptr<LocationsData> locationsData,
                   std::shared_ptr<MetaConstructionToken> token, std::optional<std::shared_ptr<Core::RefilingServant>> refilingServant);

    // Authored.
    Platform::Ref<BuildButton> _buildButton;
    Platform::Ref<Platform::Button> _addPointsButton;
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::Text> _title;
    std::shared_ptr<Platform::Sprite> _pointIcon;

    // Adds the points (a count below 1 is refused: false) and flies their icons into the button.
    bool AwardPoints(int32_t count);
    // One line: location, current construction and its fullness, points, objects in flight,
    // repeat mode and the chain.
    std::string Status() const;
    BuildButton* Button() const { return _buildButton.Get(); }
    MetaLocationController* Location() const;

    // Where the awarded points' icons start: the "+10" button.
    const std::string& SpawnerName() const override { return _spawnerName; }
    Platform::RectTransform* SpawnRectTransform() const override;
    bool DestroyOnFinished() const override { return false; }
    Platform::GameObject* DestroyedObject() const override { return &GetGameObject(); }
    Core::RefilingServant* GetRefilingServant() const override { return _refilingServant.get(); }
    void AddToRefilingServant() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Attach(MetaLocationController& location);
    Platform::Task<> ReplaceLocation();
    void ShowTitle();

    std::shared_ptr<IdleMetaSystem> _idleMetaSystem;
    std::shared_ptr<LocationsData> _locationsData;
    std::shared_ptr<MetaConstructionToken> _token;
    std::shared_ptr<Core::RefilingServant> _refilingServant;
    std::string _spawnerName = SpawnerNameText;
    bool _replacing = false;
};

} // namespace Veltrane::Meta

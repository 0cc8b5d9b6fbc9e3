#pragma once

#include "core/data/DataModule.h"
#include "gamedata/experience/ExperienceState.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "platform/reactive/ReactiveProperty.h"

#include <cstdint>
#include <map>

namespace Veltrane::App {

// The player's meta progression: talents, support abilities, equipment and its progress.
class PlayerData final : public Core::DataModule {
public:
    MG_DATA_MODULE(PlayerData, "Veltrane.App");

    Platform::ReactiveProperty<ExperienceState> PlayerExperienceState{ExperienceState{}};
    Platform::ReactiveProperty<int32_t> DefaultTalentsProgress{0};
    Platform::ReactiveProperty<int32_t> SpecialTalentsProgress{0};
    std::map<AbilityType, int32_t> SupportAbilityProgress;
    // A saved map is merged into these, so the first gun and skin are always present.
    std::map<GunsType, int32_t> GunsProgress{{GunsType::Gun01, -1}};
    std::map<CharacterType, int32_t> CharacterSkinEquipmentProgress{{CharacterType::CharacterType01, -1}};
    GunsType CurrentGunType = GunsType::Gun01;
    CharacterType CurrentCharacterType = CharacterType::CharacterType01;

    MG_JSON_MEMBERS_WITH_BASE(PlayerData, Core::DataModule, PlayerExperienceState, DefaultTalentsProgress, SpecialTalentsProgress,
                              SupportAbilityProgress, GunsProgress, CharacterSkinEquipmentProgress, CurrentGunType, CurrentCharacterType)
};

} // namespace Veltrane::App

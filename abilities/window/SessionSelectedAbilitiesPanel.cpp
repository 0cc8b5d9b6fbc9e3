#include "abilities/window/SessionSelectedAbilitiesPanel.h"

#include "abilities/SessionAbilitiesController.h"
#include "core/systempanels/AdResult.h"
#include "gamedata/LevelProgressData.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsController.h"

namespace Veltrane::App::Abilities {

void SessionSelectedAbilitiesView::Initialize(Platform::Transform* root, AbilityActionType actionType, const AbilitiesIconConfig* iconConfig,
                                              const SessionSelectedAbilitiesData& data) {
    _iconConfig = iconConfig;
    _rootRectTransform = root;
    _abilityType = data.AbilityType;
    _sessionSelectedAbilitiesData = data;
    if (data.AbilityType != AbilityType::None) {
        if (_icon != nullptr && iconConfig != nullptr) {
            if (auto sprite = iconConfig->BaseIcon.Resolve()) {
                // The drawn icon in its own colours, not tinted by the template's stand-in colour.
                _icon->SetSprite(std::move(sprite));
                _icon->SetColor(Platform::Color::White());
            } else {
                _icon->SetColor(iconConfig->IconBgLightColor);
            }
        }
        if (_debug != nullptr) {
            _debug->SetText(std::string(Platform::Enums::TextOf(data.AbilityType).value_or("")));
        }
        if (_maxLabel != nullptr) {
            _maxLabel->SetActive(data.Grade == data.MaxGrade);
        }
        if (_background != nullptr && iconConfig != nullptr) {
            _background->SetColor(iconConfig->IconBgColor);
        }
        if (_border != nullptr && iconConfig != nullptr) {
            _border->SetColor(iconConfig->IconCornerColor);
        }
        if (_additionalButton != nullptr) {
            _additionalButton->GetGameObject().SetActive(false);
        }
        return;
    }
    if (_icon != nullptr) {
        _icon->GetGameObject().SetActive(false);
    }
    if (data.IsAdButton) {
        if (_debug != nullptr) {
            _debug->GetGameObject().SetActive(false);
        }
        if (_additionalButton != nullptr) {
            _additionalButton->GetGameObject().SetActive(true);
            _additionalButton->Initialize(actionType);
        }
    } else {
        if (_additionalButton != nullptr) {
            _additionalButton->GetGameObject().SetActive(false);
        }
        if (_maxLabel != nullptr) {
            _maxLabel->SetActive(false);
        }
    }
}

void SessionSelectedAbilitiesPanel::Construct(Platform::Container& container, std::shared_ptr<App::LevelProgressData> levelProgressData,
                                              std::shared_ptr<App::IconsConfig> iconsConfig,
                                              std::optional<std::shared_ptr<Core::ShowRewardedAdServant>> showRewardedAdServant,
                                              std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController) {
    _container = &container;
    LevelProgressData = std::move(levelProgressData);
    IconsConfig = std::move(iconsConfig);
    _showRewardedAdServant = showRewardedAdServant.value_or(nullptr);
    _analyticsController = analyticsController.value_or(nullptr);
}

void SessionSelectedAbilitiesPanel::CreateContainers(AbilityActionType actionType, const std::string& cellTemplate,
                                                     const std::vector<SessionSelectedAbilitiesData>& data) {
    for (const SessionSelectedAbilitiesData& entry : data) {
        CreateContainer(actionType, cellTemplate, entry);
    }
}

void SessionSelectedAbilitiesPanel::FillRow(AbilityActionType actionType, const std::string& cellTemplate,
                                            const std::vector<SessionSelectedAbilitiesData>& data, bool unlocked) {
    constexpr size_t RowCells = SessionAbilitiesController::MaxActiveAbilities;
    static_assert(SessionAbilitiesController::MaxActiveAbilities == SessionAbilitiesController::MaxPassiveAbilities);
    for (const SessionSelectedAbilitiesData& entry : data) {
        CreateContainer(actionType, cellTemplate, entry);
    }
    for (size_t i = data.size(); i < RowCells; ++i) {
        SessionSelectedAbilitiesData empty;
        empty.IsAdButton = i == RowCells - 1 && !unlocked;
        CreateContainer(actionType, cellTemplate, empty);
    }
}

void SessionSelectedAbilitiesPanel::CreateContainer(AbilityActionType actionType, const std::string& cellTemplate,
                                                    const SessionSelectedAbilitiesData& data) {
    if (_container == nullptr) {
        throw Platform::InvalidOperationException("The owned abilities panel was not given its container");
    }
    Platform::GameObject* parent = _root != nullptr ? &_root->GetGameObject() : &GetGameObject();
    auto& view = _container->InstantiateTemplate<SessionSelectedAbilitiesView>(cellTemplate, parent);
    const AbilitiesIconConfig* icon = data.AbilityType != AbilityType::None ? &IconsConfig->GetAbilityIconConfig(data.AbilityType) : nullptr;
    view.Initialize(_root, actionType, icon, data);
    if (SessionAbilitiesAdditionalButton* extra = view.AdditionalButton(); extra != nullptr && extra->_button != nullptr) {
        extra->_button->OnClick().Subscribe(*this, [this, extra] {
            if (!_adBusy) {
                StartTask(OnAdButtonClick(extra));
            }
        });
    }
    _cells.push_back(&view);
}

Platform::Task<> SessionSelectedAbilitiesPanel::OnAdButtonClick(SessionAbilitiesAdditionalButton* button) {
    _adBusy = true;
    struct Busy {
        bool& flag;
        ~Busy() { flag = false; }
    } busy{_adBusy};
    const AbilityActionType kind = button->AbilityActionType;
    if (_analyticsController) {
        _analyticsController->SessionUpgradeAdditionalCellClicked(_source, kind == AbilityActionType::Active ? "active" : "passive");
    }
    const Core::AdResult result = _showRewardedAdServant ? co_await _showRewardedAdServant->ShowAndWaitResult() : Core::AdResult::Failed;
    if (result != Core::AdResult::Showed) {
        co_return;
    }
    if (_analyticsController) {
        _analyticsController->SessionUpgradeAdditionalCellReceived();
    }
    button->GetGameObject().SetActive(false);
    if (kind == AbilityActionType::Active) {
        LevelProgressData->IsAdditionalActiveAbilityUnlock = true;
    } else if (kind == AbilityActionType::Passive) {
        LevelProgressData->IsAdditionalPassiveAbilityUnlock = true;
    } else {
        throw Platform::ArgumentOutOfRangeException("abilityActionType");
    }
    LevelProgressData->Save();
}

void SessionSelectedActiveAbilitiesPanel::CreateContainers(AbilityActionType actionType, const std::string& cellTemplate,
                                                           const std::vector<SessionSelectedAbilitiesData>& data) {
    FillRow(actionType, cellTemplate, data, LevelProgressData && LevelProgressData->IsAdditionalActiveAbilityUnlock);
}

void SessionSelectedPassiveAbilitiesPanel::CreateContainers(AbilityActionType actionType, const std::string& cellTemplate,
                                                            const std::vector<SessionSelectedAbilitiesData>& data) {
    FillRow(actionType, cellTemplate, data, LevelProgressData && LevelProgressData->IsAdditionalPassiveAbilityUnlock);
}

void SessionSelectedAbilitiesPanelController::Initialize(const std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>& rows) {
    static const std::vector<SessionSelectedAbilitiesData> none;
    auto rowOf = [&rows](AbilityActionType kind) -> const std::vector<SessionSelectedAbilitiesData>& {
        const auto found = rows.find(kind);
        return found != rows.end() ? found->second : none;
    };
    for (auto [panel, kind] : {std::pair{_activeSessionSelectedAbilitiesPanel, AbilityActionType::Active},
                               std::pair{_passiveSessionSelectedAbilitiesPanel, AbilityActionType::Passive}}) {
        if (panel == nullptr || _diContainer == nullptr) {
            continue;
        }
        _diContainer->Inject(*panel);
        panel->CreateContainers(kind, _sessionSelectedAbilitiesView, rowOf(kind));
    }
}

} // namespace Veltrane::App::Abilities

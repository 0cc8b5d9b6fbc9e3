/*
 * Builds the rows of owned-ability cells, shows an info bubble while a cell is held, and opens a
 * row's extra slot after a rewarded ad. The controller injects the active and passive panels and
 * hands them their entries, which the panels turn into cells and pad with empty ones. A cell keeps
 * a copy of its entry, from which a later press builds the bubble. The unlock flags live in the
 * shared level progress data: the ad handler sets and saves them, and the panels read them when
 * filling a row.
 */
#include "abilities/window/SessionSelectedAbilitiesPanel.h"

#include "abilities/SessionAbilitiesController.h"
#include "core/systempanels/AdResult.h"
#include "gamedata/LevelProgressData.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsController.h"

#include <algorithm>

namespace Veltrane::App::Abilities {

// An entry with an ability sets the icon, colours and label and returns early; an entry of type
// None goes on to become the unlock button or a plain empty cell. Widgets left null are skipped
// one by one.
void SessionSelectedAbilitiesView::Initialize(Platform::Transform* root, AbilityActionType actionType,
                                              const AbilitiesIconConfig* iconConfig, const SessionSelectedAbilitiesData& data) {
    _iconConfig = iconConfig;
    _rootRectTransform = root;
    _abilityType = data.AbilityType;
    _sessionSelectedAbilitiesData = data;
    if (data.AbilityType != AbilityType::None) {
        if (_icon != nullptr && iconConfig != nullptr) {
            if (auto sprite = iconConfig->BaseIcon.Resolve(_assets)) {
                // The drawn icon in its own colours, not tinted by the template's stand-in colour.
                _icon->SetSprite(std::move(sprite));
                _icon->SetColor(Platform::Color::White());
            } else {
                // If no sprite resolves, the template's image stays and takes the ability's light
                // colour.
                _icon->SetColor(iconConfig->IconBgLightColor);
            }
        }
        if (_debug != nullptr) {
            _debug->SetText(std::string(Platform::Enums::TextOf(data.AbilityType).value_or("")));
        }
        if (_maxLabel != nullptr) {
            // With a MaxGrade of 5, grade 4 hides the label and grade 5 shows it.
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
            // The button keeps the row kind because the ad handler later reads it to know which
            // slot to unlock.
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

void AbilitiesInfoBubbleItem::Initialize(const std::string& text) {
    if (_titleTMP != nullptr) {
        _titleTMP->SetText(text);
    }
}

// An authored RectTransform wins; otherwise the component is looked up on first use and cached.
// Throws if the object has none, so callers get a reference they need not check.
Platform::RectTransform& AbilitiesInfoBubble::Rect() {
    if (_rectTransform == nullptr) {
        _rectTransform = GetGameObject().GetComponent<Platform::RectTransform>();
    }
    if (_rectTransform == nullptr) {
        throw Platform::InvalidOperationException("The ability info bubble has no RectTransform");
    }
    return *_rectTransform;
}

// The title comes from the upgrade config if there is one, else from the enum's text, which may be
// empty. Without a collector the bubble shows just its title.
void AbilitiesInfoBubble::Initialize(const AbilitiesIconConfig* iconConfig, const SessionSelectedAbilitiesData& data,
                                     Platform::RectTransform& target) {
    if (_titleTMP != nullptr) {
        _titleTMP->SetText(data.SessionUpgradeAbilityConfig != nullptr
                               ? data.SessionUpgradeAbilityConfig->GetTitle()
                               : std::string(Platform::Enums::TextOf(data.AbilityType).value_or("")));
    }
    if (iconConfig != nullptr) {
        if (_background != nullptr) {
            _background->SetColor(iconConfig->PopupBackgroundColor);
        }
        if (_backgroundGlow != nullptr) {
            _backgroundGlow->SetColor(iconConfig->PopupBackgroundLightColor);
        }
    }
    if (data.SessionCollector) {
        GenerateItems(*data.SessionCollector);
    }
    // Placed last, so the corners are measured after the title and lines have been added.
    SetPosition(target);
}

// Adds one line per collector parameter and clears nothing first, so a second call would append to
// the lines already there. Without a container or a template key it adds none.
void AbilitiesInfoBubble::GenerateItems(ISessionCollector& collector) {
    if (_container == nullptr || _abilitiesInfoBubbleItem.empty()) {
        return;
    }
    Platform::GameObject& parent = _itemsRoot != nullptr ? _itemsRoot->GetGameObject() : GetGameObject();
    for (const auto& [kind, text] : collector.GetParameters()) {
        auto& item = _container->InstantiateTemplate<AbilitiesInfoBubbleItem>(_abilitiesInfoBubbleItem, &parent);
        item.Initialize(text);
        _items.push_back(&item);
    }
}

// Puts the bubble on the target, then shifts it along x by exactly the amount it sticks out. The y
// position is left as the target gave it.
void AbilitiesInfoBubble::SetPosition(Platform::RectTransform& target) {
    Platform::RectTransform& rect = Rect();
    rect.SetPosition(target.Position());
    // Kept on the screen sideways only: the canvas's own rectangle is the screen.
    const Platform::RectTransform* screen = &rect;
    // The walk does not stop at the first match, so the outermost RectTransform wins. With no such
    // ancestor the bubble is compared with itself and does not move.
    for (Platform::Transform* up = rect.Parent(); up != nullptr; up = up->Parent()) {
        if (auto* r = dynamic_cast<Platform::RectTransform*>(up)) {
            screen = r;
        }
    }
    const auto corners = rect.WorldCorners();
    const auto bounds = screen->WorldCorners();
    // Taking the extremes of all four corners avoids relying on their order.
    const float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float screenLeft = std::min({bounds[0].x, bounds[1].x, bounds[2].x, bounds[3].x});
    const float screenRight = std::max({bounds[0].x, bounds[1].x, bounds[2].x, bounds[3].x});
    glm::vec3 position = rect.Position();
    // For a screen from 0 to 1280, a bubble spanning -30 to 170 moves right by 30, and one
    // spanning 1200 to 1320 moves left by 40. A bubble too wide on both sides is aligned to the
    // left edge, as only one branch runs.
    if (left < screenLeft) {
        position.x += screenLeft - left;
    } else if (right > screenRight) {
        position.x -= right - screenRight;
    }
    rect.SetPosition(position);
}

// Opens the bubble for a cell that holds an ability. A press while a bubble is already open is
// ignored, so one cell never stacks two.
void SessionSelectedAbilitiesView::OnPointerDown(Platform::PointerEventData&) {
    if (_abilityType == AbilityType::None || Bubble() != nullptr || _container == nullptr || _abilitiesInfoBubble.empty()) {
        return;
    }
    // The bubble goes under the row's root, beside the cells, and under the cell itself only when
    // no root was given.
    Platform::GameObject* parent = _rootRectTransform != nullptr ? &_rootRectTransform->GetGameObject() : &GetGameObject();
    auto& bubble = _container->InstantiateTemplate<AbilitiesInfoBubble>(_abilitiesInfoBubble, parent);
    auto* cell = GetGameObject().GetComponent<Platform::RectTransform>();
    // The bubble exists by now, so it has to be destroyed before leaving; nothing else holds a
    // reference to it yet.
    if (cell == nullptr) {
        bubble.GetGameObject().Destroy();
        return;
    }
    bubble.Initialize(_iconConfig, _sessionSelectedAbilitiesData, *cell);
    _abilitiesInfoBubbleInstance = Platform::Ref<AbilitiesInfoBubble>(bubble);
}

// Destroys the bubble if there is one and clears the reference, which lets the next press open a
// new one. The log line is written for an ability cell even if no bubble was open.
void SessionSelectedAbilitiesView::OnPointerUp(Platform::PointerEventData&) {
    if (_abilityType == AbilityType::None) {
        return;
    }
    if (AbilitiesInfoBubble* bubble = Bubble()) {
        bubble->GetGameObject().Destroy();
    }
    _abilitiesInfoBubbleInstance = {};
    Platform::Log::Debug(HideLog);
}

// The ad and analytics services are optional: a missing one becomes null and is tested at each
// use. Without the ad service a click on the unlock button ends as a failed ad.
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

// The base panel makes exactly one cell per entry, with no padding and no unlock button.
void SessionSelectedAbilitiesPanel::CreateContainers(AbilityActionType actionType, const std::string& cellTemplate,
                                                     const std::vector<SessionSelectedAbilitiesData>& data) {
    for (const SessionSelectedAbilitiesData& entry : data) {
        CreateContainer(actionType, cellTemplate, entry);
    }
}

// Draws the owned abilities first, then pads to the row size. For a row of four with two
// abilities, indexes 2 and 3 are added, and index 3 is the unlock button if the slot is still
// shut. A full row gets no padding and so no unlock button.
void SessionSelectedAbilitiesPanel::FillRow(AbilityActionType actionType, const std::string& cellTemplate,
                                            const std::vector<SessionSelectedAbilitiesData>& data, bool unlocked) {
    constexpr size_t RowCells = SessionAbilitiesController::MaxActiveAbilities;
    // Both kinds of row share one RowCells, so the build must stop if the two limits ever differ.
    static_assert(SessionAbilitiesController::MaxActiveAbilities == SessionAbilitiesController::MaxPassiveAbilities);
    for (const SessionSelectedAbilitiesData& entry : data) {
        CreateContainer(actionType, cellTemplate, entry);
    }
    for (size_t i = data.size(); i < RowCells; ++i) {
        // The padding relies on a default entry having the type None, which is what makes the view
        // draw an empty cell.
        SessionSelectedAbilitiesData empty;
        empty.IsAdButton = i == RowCells - 1 && !unlocked;
        CreateContainer(actionType, cellTemplate, empty);
    }
}

// Instantiates one cell, fills it and wires its unlock button. Cells are appended and never
// removed, so filling a panel twice would double its row.
void SessionSelectedAbilitiesPanel::CreateContainer(AbilityActionType actionType, const std::string& cellTemplate,
                                                    const SessionSelectedAbilitiesData& data) {
    if (_container == nullptr) {
        throw Platform::InvalidOperationException("The owned abilities panel was not given its container");
    }
    Platform::GameObject* parent = _root != nullptr ? &_root->GetGameObject() : &GetGameObject();
    auto& view = _container->InstantiateTemplate<SessionSelectedAbilitiesView>(cellTemplate, parent);
    // The view keeps this pointer for its bubble, so the icon config has to outlive the cell. An
    // empty cell gets null and looks nothing up.
    const AbilitiesIconConfig* icon =
        data.AbilityType != AbilityType::None ? &IconsConfig->GetAbilityIconConfig(data.AbilityType) : nullptr;
    view.Initialize(_root, actionType, icon, data);
    if (SessionAbilitiesAdditionalButton* extra = view.AdditionalButton(); extra != nullptr && extra->_button != nullptr) {
        extra->_button->OnClick().Subscribe(*this, [this, extra] {
            // Clicks are dropped while an ad is in progress, so one panel runs one ad flow at a
            // time.
            if (!_adBusy) {
                StartTask(OnAdButtonClick(extra));
            }
        });
    }
    _cells.push_back(&view);
}

// Shows the ad, and only when it was shown to the end result Showed hides the button, raises the
// row's flag and saves. Any other result leaves the button in place for another try.
Platform::Task<> SessionSelectedAbilitiesPanel::OnAdButtonClick(SessionAbilitiesAdditionalButton* button) {
    _adBusy = true;
    // The guard lives in the coroutine's frame, so the flag is lowered on an early co_return and
    // on an exception as well as at the normal end.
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
    // Saved after the flag is raised; saving earlier would store the slot as still shut.
    LevelProgressData->Save();
}

// Null progress data counts as a shut slot.
void SessionSelectedActiveAbilitiesPanel::CreateContainers(AbilityActionType actionType, const std::string& cellTemplate,
                                                           const std::vector<SessionSelectedAbilitiesData>& data) {
    FillRow(actionType, cellTemplate, data, LevelProgressData && LevelProgressData->IsAdditionalActiveAbilityUnlock);
}

void SessionSelectedPassiveAbilitiesPanel::CreateContainers(AbilityActionType actionType, const std::string& cellTemplate,
                                                            const std::vector<SessionSelectedAbilitiesData>& data) {
    FillRow(actionType, cellTemplate, data, LevelProgressData && LevelProgressData->IsAdditionalPassiveAbilityUnlock);
}

// A kind missing from the map is treated as an empty list, so its row is still drawn, made up of
// padding cells.
void SessionSelectedAbilitiesPanelController::Initialize(
    const std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>& rows) {
    // Static because the lambda returns a reference to it, which must stay valid after the lambda
    // returns.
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
        // Injection has to come first: CreateContainer throws while the panel has no container.
        _diContainer->Inject(*panel);
        panel->CreateContainers(kind, _sessionSelectedAbilitiesView, rowOf(kind));
    }
}

} // namespace Veltrane::App::Abilities

/*
 * Turns clicks on a row of category buttons into one stream of categories and lets other code look
 * a button up by its category. The buttons and their categories have to be in place before
 * Initialize runs, because it subscribes to the ones it finds then. After that a click goes from
 * the button through the bar's private subject to whoever follows EquipmentTabClicked.
 */
#pragma once

#include "gamedata/vocabularies/EquipmentCategory.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <vector>

namespace Veltrane::App {

// A sub-tab of the character screen: its category and its badge.
class EquipmentTabButton final : public Platform::Button {
public:
    MG_TYPE_NAME(EquipmentTabButton, "Veltrane.App");

    // Authored.
    App::EquipmentCategory _equipmentCategory = App::EquipmentCategory::Characters;
    Platform::Ref<Platform::GameObject> _infoBadge;

    App::EquipmentCategory EquipmentCategory() const noexcept { return _equipmentCategory; }
    void SetEquipmentCategory(App::EquipmentCategory category) noexcept { _equipmentCategory = category; }
    void SetInfoBadgeState(bool state) {
        if (Platform::GameObject* badge = _infoBadge.Get()) {
            badge->SetActive(state);
        }
    }
    // Reads the badge's own active flag, so it can be true while a parent is hidden; false without
    // a badge.
    bool IsInfoBadgeShown() const { return _infoBadge.Get() != nullptr && _infoBadge.Get()->ActiveSelf(); }
};

// The character screen's sub-tab bar: a click publishes the button's category.
class EquipmentTabsBar final : public Platform::Component {
public:
    MG_TYPE_NAME(EquipmentTabsBar, "Veltrane.App");

    // Authored.
    std::vector<Platform::Ref<EquipmentTabButton>> EquipmentTabButtons;

    // Once; the clicks are followed while the bar lives.
    void Initialize() {
        if (_initialized) {
            return;
        }
        _initialized = true;
        for (const auto& entry : EquipmentTabButtons) {
            if (EquipmentTabButton* button = entry.Get()) {
                // Captured by value here, so a category set on the button later changes what Find
                // matches but not what its click publishes.
                const App::EquipmentCategory category = button->EquipmentCategory();
                button->OnClick().Subscribe(*this, [this, category] { _equipmentTabClicked.OnNext(category); });
            }
        }
    }

    Platform::Observable<App::EquipmentCategory> EquipmentTabClicked() const { return _equipmentTabClicked.AsObservable(); }
    // Returns the first match when two buttons share a category, null when none has it; empty refs
    // are skipped.
    EquipmentTabButton* Find(App::EquipmentCategory category) const {
        for (const auto& entry : EquipmentTabButtons) {
            if (EquipmentTabButton* button = entry.Get(); button != nullptr && button->EquipmentCategory() == category) {
                return button;
            }
        }
        return nullptr;
    }

private:
    Platform::Subject<App::EquipmentCategory> _equipmentTabClicked;
    bool _initialized = false;
};

} // namespace Veltrane::App

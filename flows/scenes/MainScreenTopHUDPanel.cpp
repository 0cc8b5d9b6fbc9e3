/*
 * Switches the bar's counters over to one tab: finds the tab's group, hides everything in the
 * shared list, then shows the group's own objects.
 */
#include "flows/scenes/MainScreenTopHUDPanel.h"

#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"

#include <string>

namespace Veltrane::App::Scenes {

void MainScreenTopHUDPanel::EnableTabCurrency(MenuTabCategories menuTabCategory) {
    const ElementsContainer* group = nullptr;
    for (const ElementsContainer& container : _currenciesContainers) {
        if (container.TabCategory() == menuTabCategory) {
            group = &container;
            break;
        }
    }
    // Thrown before anything is switched, so the bar keeps what it showed.
    if (group == nullptr) {
        throw Platform::ArgumentException("Cant find " + std::string(Platform::Enums::NameOf(menuTabCategory).value_or("")));
    }
    // Hiding goes first: an object in both lists ends up shown.
    for (const auto& element : _allElements) {
        if (Platform::GameObject* object = element.Get()) {
            object->SetActive(false);
        }
    }
    for (const auto& element : group->Elements()) {
        if (Platform::GameObject* object = element.Get()) {
            object->SetActive(true);
        }
    }
}

} // namespace Veltrane::App::Scenes

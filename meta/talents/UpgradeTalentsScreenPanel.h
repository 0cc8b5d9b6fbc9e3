#pragma once

#include "core/panels/Panel.h"
#include "economy/MenuTabs.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"

#include <string>

namespace Veltrane::App::Upgrade {

// The talents tab's screen: the tree's recycling list and the popup's place.
class UpgradeTalentsScreenPanel final : public Core::Panel, public Scenes::Menu::ITemporaryHidePanel {
    MG_CLASS(UpgradeTalentsScreenPanel, "Veltrane.App.Upgrade");

    // Authored.
    Platform::Ref<Platform::RecyclingListView> _scroller;
    // Where every jump of the list puts its cell: the point `_cellOffset` (0..1 down the cell) at
    // `_scrollOffset` (0..1 down the viewport).
    float _scrollOffset = 0.7f;
    float _cellOffset = 0.5f;
    std::string _upgradeTalentPopupViewTemplate;
    Platform::Ref<Platform::RectTransform> _upgradeTalentPopupViewRoot;

    Platform::RecyclingListView* Scroller() const { return _scroller.Get(); }
    float ScrollOffset() const noexcept { return _scrollOffset; }
    float CellOffset() const noexcept { return _cellOffset; }
    const std::string& UpgradeTalentPopupViewTemplate() const noexcept { return _upgradeTalentPopupViewTemplate; }
    Platform::RectTransform* UpgradeTalentPopupViewRoot() const { return _upgradeTalentPopupViewRoot.Get(); }

    void Initialize() override { Panel::Initialize(); }
    void Dispose() override {}
    void TemporaryShow() override;
    void TemporaryHide() override { GetGameObject().SetActive(false); }
};

} // namespace Veltrane::App::Upgrade

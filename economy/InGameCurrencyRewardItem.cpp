/*
 * Fills a reward cell with its icon, amount and badge, pops it in, and offers it to the fly-in
 * service as a starting point. RegisterTemplate builds the object and wires its references,
 * Initialize then gives a cell its data and registers it, and OnDestroy takes it off the service's
 * list again. The visual parts are tested before each use, so a cell without one of them skips
 * that step and still registers.
 */
#include "economy/InGameCurrencyRewardItem.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/RefillPlaceTypeExt.h"
#include "platform/anim/SceneTweens.h"
#include "platform/scene/PrefabRegistry.h"

#include <string>

namespace Veltrane::App {

void InGameCurrencyRewardItem::Initialize(CurrenciesType currenciesType, RefillSpawnPlace refillSpawnPlace, bool isBonus,
                                          Core::RefilingServant& refilingServant, const CurrenciesIconConfig& config, int32_t count) {
    _refilingServant = &refilingServant;
    _currenciesType = currenciesType;
    _refillSpawnPlace = refillSpawnPlace;
    _spawnerName =
        RefillPlaceTypeExt::GetSpawnerName(currenciesType, refillSpawnPlace, RefillPlaceTypeExt::GetInGameTopHudAttractorPlaceTypes());
    if (Platform::Image* icon = _rewardsIcon.Get()) {
        icon->SetSprite(Core::UiKit::Sprite(_sprites, config.BaseIcon.Key()));
    }
    UpdateCount(count);
    if (Platform::GameObject* badge = _bonusBadge.Get()) {
        badge->SetActive(isBonus);
    }
    // Registration comes last because the cell is known to the service by _spawnerName, which has
    // to be filled in by then.
    AddToRefilingServant();
}

void InGameCurrencyRewardItem::SpawnAnimation() {
    if (Platform::RectTransform* root = _root.Get()) {
        // The start scale is set at once and the tween brings it back to 1. With the default
        // values the cell shrinks from 1.5 to 1.0 over a duration of 0.5; the depth scale stays at
        // 1.
        root->SetLocalScale({_startScale, _startScale, 1.0f});
        Platform::TweenScale(*root, 1.0f, _spawnDuration).SetEase(_spawnEase);
    }
}

void InGameCurrencyRewardItem::UpdateCount(int32_t count) {
    if (Platform::Text* text = _rewardCountText.Get()) {
        text->SetText(std::to_string(count));
    }
}

bool InGameCurrencyRewardItem::IsBonus() const {
    // The badge itself holds the bonus state, so a cell without a badge answers false even when
    // Initialize was given isBonus as true.
    const Platform::GameObject* badge = _bonusBadge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

Platform::RectTransform* InGameCurrencyRewardItem::SpawnRectTransform() const {
    if (Platform::RectTransform* authored = _spawnRectTransform.Get()) {
        return authored;
    }
    // The template sets no separate spawn rectangle, so cells built from it take this path.
    return GetGameObject().GetComponent<Platform::RectTransform>();
}

void InGameCurrencyRewardItem::AddToRefilingServant() {
    // The pointer is null until Initialize has run, and a cell destroyed before that has nothing
    // to remove.
    if (_refilingServant != nullptr) {
        _refilingServant->AddRefillSpawnerPosition(Platform::Ref<Core::IRefillingSpawnPositionInfo>(this));
    }
}

void InGameCurrencyRewardItem::OnDestroy() {
    // The service reads its positions through weak handles; this only keeps its list short.
    if (_refilingServant != nullptr) {
        _refilingServant->RemoveRefillSpawnerPosition(this);
    }
}

void InGameCurrencyRewardItem::RegisterTemplate(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    // The first registration stays: a later call with another sprite library changes nothing.
    if (prefabs.IsRegistered(TemplateKey)) {
        return;
    }
    // The builder keeps the raw library pointer and hands it to the cells it builds, so the
    // library has to outlive both the template and those cells.
    prefabs.Register(std::string(TemplateKey), [sprites](Platform::GameObject& root) {
        using Core::Theme;
        using Core::UiKit;
        root.SetName("InGameCurrencyRewardItem");
        root.AddComponent<Platform::RectTransform>().SetSizeDelta({170.0f, 220.0f});
        auto& item = root.AddComponent<InGameCurrencyRewardItem>();
        item._sprites = sprites;
        auto& body = UiKit::MakeRect(root, "Root", {170.0f, 220.0f});
        item._root = &body;
        auto& plate = body.GetGameObject().AddComponent<Platform::Image>();
        plate.SetColor(Theme::WindowEdge.WithAlpha(0.18f));
        plate.SetRaycastTarget(false);
        item._rewardsIcon = &UiKit::MakeIcon(sprites, body.GetGameObject(), "", 110.0f, 30.0f);
        item._rewardCountText =
            &UiKit::MakeLabel(body.GetGameObject(), "0", Theme::BodySize, Theme::BodyText, {170.0f, 70.0f}, {0.0f, -70.0f}, true);
        auto& badge = UiKit::MakeRect(body.GetGameObject(), "BonusBadge", {150.0f, 48.0f}, {0.0f, 106.0f});
        auto& badgeImage = badge.GetGameObject().AddComponent<Platform::Image>();
        badgeImage.SetColor(Theme::PrimaryButton);
        badgeImage.SetRaycastTarget(false);
        UiKit::MakeLabel(badge.GetGameObject(), "BONUS", Theme::SmallSize - 8.0f, Theme::ButtonText, {150.0f, 48.0f}, {0.0f, 0.0f}, true);
        // The badge starts hidden, and Initialize switches it by isBonus.
        badge.GetGameObject().SetActive(false);
        item._bonusBadge = &badge.GetGameObject();
    });
}

} // namespace Veltrane::App

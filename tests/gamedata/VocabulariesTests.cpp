// Every vocabulary, member by member, and the text lookups the importers and messages rely on.
#include "core/util/EnumExtension.h"
#include "gamedata/vocabularies/AbilityActionType.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "gamedata/vocabularies/AttractorPlaceType.h"
#include "gamedata/vocabularies/BoughtStatusType.h"
#include "gamedata/vocabularies/BulletType.h"
#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/DamageType.h"
#include "gamedata/vocabularies/DroneType.h"
#include "gamedata/vocabularies/EquipmentCategory.h"
#include "gamedata/vocabularies/EquipmentItemsStatesType.h"
#include "gamedata/vocabularies/EquipmentStatusType.h"
#include "gamedata/vocabularies/FXType.h"
#include "gamedata/vocabularies/FailType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "gamedata/vocabularies/LevelsPacksType.h"
#include "gamedata/vocabularies/ParametersType.h"
#include "gamedata/vocabularies/RarelyType.h"
#include "gamedata/vocabularies/RefillSpawnPlace.h"
#include "gamedata/vocabularies/SkinType.h"
#include "gamedata/vocabularies/TalentType.h"
#include "gamedata/vocabularies/TextFXType.h"
#include "gamedata/vocabularies/TutorialType.h"
#include "gamedata/vocabularies/UnitDifficultType.h"
#include "gamedata/vocabularies/UnitType.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace Veltrane::App;
using Veltrane::Core::EnumExtension;

namespace {

// One expected enum member. An empty `text` is itself an expectation: the member must have no
// text, so giving it one in the enum requires a change to its row.
struct Row {
    const char* name;
    int32_t value;
    std::optional<const char*> text;
};

// The declared members, in order, with their values and texts; each text reads back as its
// member and each name parses to it.
template <class E>
void Check(const std::vector<Row>& rows) {
    const auto members = Platform::Enums::Members<E>();
    // The loop indexes `members` by row, so it must not start with fewer members than rows. The
    // assertion returns from this call only, and the remaining vocabularies are still checked.
    ASSERT_EQ(members.size(), rows.size()) << Platform::Enums::TypeName<E>();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const E value = static_cast<E>(row.value);
        SCOPED_TRACE(std::string(Platform::Enums::TypeName<E>()) + "." + row.name);
        // Comparing position by position fixes the order of declaration as well as the values: two
        // swapped members fail even if their numbers are right.
        EXPECT_EQ(members[i].value, value);
        EXPECT_EQ(members[i].name, row.name);
        EXPECT_EQ(Platform::Enums::NameOf(value), std::optional<std::string_view>(row.name));
        EXPECT_EQ(Platform::Enums::Parse<E>(row.name), value);
        if (row.text) {
            EXPECT_EQ(Platform::Enums::TextOf(value), std::optional<std::string_view>(*row.text));
            // The text must lead back to the same member. If two members shared a text, at least
            // one of them would fail here.
            EXPECT_EQ(EnumExtension::GetEnumFromString<E>(*row.text), value);
        } else {
            EXPECT_FALSE(Platform::Enums::TextOf(value).has_value());
        }
        // Values must rise strictly, which rules out two names for one number. Gaps are allowed,
        // as between 103 and 105 in AbilityType.
        if (i > 0) {
            EXPECT_LT(rows[i - 1].value, row.value);
        }
    }
}

// The tables repeat every number and text by hand, so inserting a member in the middle of an enum,
// which would shift the values after it, fails here instead of silently changing what stored
// numbers mean.
TEST(Vocabularies, EveryMemberHasItsValueAndTextAndRoundTrips) {
    // The passive abilities have the values 1 to 10 and the active ones start at 100. FireBall,
    // IceBall and ToxicBall have texts without an underscore, unlike BlastWave or HyperAttack, so
    // a text cannot be derived from the member name.
    Check<Veltrane::App::AbilityType>({
        {"None", 0, "none"},
        {"CriticalDamage", 1, "critical_damage"},
        {"AdditionalHealth", 2, "additional_health"},
        {"AcceleratedCooldown", 3, "accelerated_cooldown"},
        {"AdditionalDamage", 4, "additional_damage"},
        {"AcceleratedRepair", 5, "accelerated_repair"},
        {"AcceleratedExperience", 6, "accelerated_experience"},
        {"AcceleratedActiveAbility", 7, "accelerated_active_ability"},
        {"AttackDistance", 8, "attack_distance"},
        {"CriticalDamageChance", 9, "critical_damage_chance"},
        {"DamageReflection", 10, "damage_reflection"},
        {"BlastWave", 100, "blast_wave"},
        {"Freeze", 101, "freeze"},
        {"HyperAttack", 102, "hyper_attack"},
        {"Lightning", 103, "lightning"},
        {"FireBall", 105, "fireball"},
        {"IceBall", 106, "iceball"},
        {"ToxicBall", 107, "toxicball"},
        {"Saw", 108, "saw"},
    });
    Check<Veltrane::App::Abilities::AbilityActionType>({
        {"Active", 0, "active"},
        {"Passive", 1, "passive"},
    });
    // These texts are capitalised exactly like the member names, while the other vocabularies with
    // texts use lower case. Lookups respect case, so "legendary" finds nothing.
    Check<Veltrane::App::RarelyType>({
        {"Common", 0, "Common"},
        {"Uncommon", 1, "Uncommon"},
        {"Rare", 2, "Rare"},
        {"Myth", 3, "Myth"},
        {"Legendary", 4, "Legendary"},
    });
    // The value 7 is unused: Repair is 6 and CriticalDamage is 8. Several texts, such as
    // "critical_damage", also occur in AbilityType with another number, so a text has a meaning
    // only together with its enum.
    Check<Veltrane::App::ParametersType>({
        {"Damage", 0, "damage"},
        {"DamageNear", 1, "damage_near"},
        {"Cooldown", 2, "cooldown"},
        {"Duration", 3, "duration"},
        {"Count", 4, "count"},
        {"Health", 5, "health"},
        {"Repair", 6, "repair"},
        {"CriticalDamage", 8, "critical_damage"},
        {"CriticalDamageChance", 9, "critical_damage_chance"},
        {"CartridgesCount", 10, "cartridges_count"},
        {"AttackDistance", 11, "attack_distance"},
        {"ThrowDistance", 12, "throw_distance"},
        {"ExplosionCount", 13, "explosion_count"},
        {"Radius", 14, "radius"},
        {"AcceleratedActiveAbility", 15, "accelerated_active_ability"},
        {"DamageReflection", 16, "damage_reflection"},
        {"AcceleratedExperience", 17, "accelerated_experience"},
        {"AcceleratedCooldown", 18, "accelerated_cooldown"},
    });
    // Two texts differ from what the names suggest: WombOfEnemies is "womb_enemies" and ToxicMan
    // is "toxic_men". Correcting the spelling on one side only would make existing keys
    // unreadable.
    Check<Veltrane::App::UnitType>({
        {"None", 0, "none"},
        {"Default", 1, "default"},
        {"Bomberman", 2, "bomberman"},
        {"WombOfEnemies", 3, "womb_enemies"},
        {"Digger", 4, "digger"},
        {"SnowMan", 5, "snow_man"},
        {"HelmetMan", 6, "helmet_man"},
        {"ToxicMan", 7, "toxic_men"},
        {"BigGuy", 8, "big_guy"},
        {"ShowMan", 9, "show_man"},
        {"HelmetDigger", 10, "helmet_digger"},
    });
    // Skin numbers are written without padding, "skin_1" to "skin_12", while guns, characters and
    // drones use two digits, as in "gun_01".
    Check<Veltrane::App::SkinType>({
        {"None", 0, "none"},
        {"SkinType1", 1, "skin_1"},
        {"SkinType2", 2, "skin_2"},
        {"SkinType3", 3, "skin_3"},
        {"SkinType4", 4, "skin_4"},
        {"SkinType5", 5, "skin_5"},
        {"SkinType6", 6, "skin_6"},
        {"SkinType7", 7, "skin_7"},
        {"SkinType8", 8, "skin_8"},
        {"SkinType9", 9, "skin_9"},
        {"SkinType10", 10, "skin_10"},
        {"SkinType11", 11, "skin_11"},
        {"SkinType12", 12, "skin_12"},
    });
    // No member has a text, so these can be found by name or value but not through
    // GetEnumFromString. Some names match those in AbilityType while their numbers differ:
    // FireBall is 1 here and 105 there.
    Check<Veltrane::App::DamageType>({
        {"FireballExplosion", 0, std::nullopt},
        {"FireBall", 1, std::nullopt},
        {"ToxicBall", 2, std::nullopt},
        {"Freeze", 3, std::nullopt},
        {"HyperAttack", 4, std::nullopt},
        {"Auto", 5, std::nullopt},
        {"Saw", 6, std::nullopt},
        {"Lightning", 7, std::nullopt},
        {"BlastWave", 8, std::nullopt},
        {"Tap", 9, std::nullopt},
        {"Revive", 10, std::nullopt},
    });
    // The texts here are the keys of the gun rows: "gun_01" in a sheet becomes Gun01.
    Check<Veltrane::App::GunsType>({
        {"None", 0, "none"},
        {"Gun01", 1, "gun_01"},
        {"Gun02", 2, "gun_02"},
        {"Gun03", 3, "gun_03"},
        {"Gun04", 4, "gun_04"},
        {"Gun05", 5, "gun_05"},
        {"Gun06", 6, "gun_06"},
        {"Gun07", 7, "gun_07"},
        {"Gun08", 8, "gun_08"},
        {"Gun09", 9, "gun_09"},
    });
    Check<Veltrane::App::CharacterType>({
        {"None", 0, "none"},
        {"CharacterType01", 1, "character_type_01"},
        {"CharacterType02", 2, "character_type_02"},
        {"CharacterType03", 3, "character_type_03"},
        {"CharacterType04", 4, "character_type_04"},
        {"CharacterType05", 5, "character_type_05"},
        {"CharacterType06", 6, "character_type_06"},
        {"CharacterType07", 7, "character_type_07"},
        {"CharacterType08", 8, "character_type_08"},
        {"CharacterType09", 9, "character_type_09"},
    });
    Check<Veltrane::App::DroneType>({
        {"None", 0, "none"},
        {"DroneType01", 1, "drone_type_01"},
    });
    // The values are the single bits 1, 2 and 4. There is no member for 0 or 3, so neither an
    // empty value nor a combination such as Guns with Supports is defined.
    Check<Veltrane::App::EquipmentCategory>({
        {"Guns", 1, std::nullopt},
        {"Supports", 2, std::nullopt},
        {"Characters", 4, std::nullopt},
    });
    Check<Veltrane::App::EquipmentStatusType>({
        {"AvailableForPurchase", 0, std::nullopt},
        {"Bought", 1, std::nullopt},
        {"NotAvailable", 2, std::nullopt},
        {"Applied", 3, std::nullopt},
    });
    // Applied is 0 here but 3 in EquipmentStatusType, so a value of one enum must be mapped to the
    // other by meaning and never cast.
    Check<Veltrane::App::Equipment::EquipmentItemsStatesType>({
        {"Applied", 0, std::nullopt},
        {"Lock", 1, std::nullopt},
        {"NotApplied", 2, std::nullopt},
    });
    Check<Veltrane::App::Types::BoughtStatusType>({
        {"Dismiss", 0, std::nullopt},
        {"Already", 1, std::nullopt},
        {"Ready", 2, std::nullopt},
        {"NonAvailable", 3, std::nullopt},
    });
    // None has no text while its two neighbours do, which makes this enum the test case for a
    // search that has to pass over a member without one.
    Check<Veltrane::App::Types::TalentType>({
        {"None", 0, std::nullopt},
        {"Default", 1, "default"},
        {"Special", 2, "special"},
    });
    // Values are spaced in blocks, and the order follows the number: Experience, 102, comes before
    // Scrolls, 103. PlayerExperience, 500, is a currency of its own with its own text.
    Check<Veltrane::App::CurrenciesType>({
        {"None", 0, "none"},
        {"Coins", 100, "coins"},
        {"Diamonds", 101, "diamonds"},
        {"Experience", 102, "experience"},
        {"Scrolls", 103, "scrolls"},
        {"Revives", 200, "revives"},
        {"Energy", 400, "energy"},
        {"PlayerExperience", 500, "player_experience"},
    });
    // The members named Lives have texts that say "energy" in all three places: the default panel,
    // the in-game display and the shop. Texts also drop parts of the name, so InGameTopHudCoins is
    // "in_game_coins".
    Check<Veltrane::App::AttractorPlaceType>({
        {"None", 0, "none"},
        {"CoinsPanelDefault", 1, "coins_panel_default"},
        {"DiamondsPanelDefault", 2, "diamonds_panel_default"},
        {"ExperiencePanelDefault", 3, "experience_panel_default"},
        {"ScrollsPanelDefault", 4, "scrolls_panel_default"},
        {"LivesPanelDefault", 5, "energy_panel_default"},
        {"PlayerExperiencePanelDefault", 6, "player_experience_panel_default"},
        {"Bag", 100, "bag"},
        {"InGameTopHudCoins", 200, "in_game_coins"},
        {"InGameTopHudDiamonds", 201, "in_game_diamonds"},
        {"InGameTopHudExperience", 202, "in_game_experience"},
        {"InGameTopHudScrolls", 203, "in_game_scrolls"},
        {"InGameTopHudLives", 204, "in_game_energy"},
        {"InGamePlayerExperience", 205, "in_game_player_experience"},
        {"ShopWindowCoins", 300, "shop_coins"},
        {"ShopWindowDiamonds", 301, "shop_diamonds"},
        {"ShopWindowExperience", 302, "shop_experience"},
        {"ShopWindowScrolls", 303, "shop_scrolls"},
        {"ShopWindowLives", 304, "shop_energy"},
        {"ShopWindowPlayerExperience", 305, "shop_player_experience"},
    });
    // Numbering starts at 1, so a variable set to zero holds no member. Default is the last entry,
    // 4, and not the zero value.
    Check<Veltrane::App::RefillSpawnPlace>({
        {"InGameBaseRewardPanel", 1, "in_game_base_reward_panel"},
        {"InGameExtraRewardPanel", 2, "in_game_extra_reward_panel"},
        {"Shop", 3, "shop_window"},
        {"Default", 4, "default"},
    });
    // Here too 0 is not a member, so a pack type has to be set explicitly.
    Check<Veltrane::App::LevelsPacksType>({
        {"Main", 1, "main"},
        {"Loop", 2, "loop"},
    });
    Check<Veltrane::App::TutorialType>({
        {"None", 0, std::nullopt},
        {"AttackTutorial", 1, std::nullopt},
        {"UpgradeTreeTutorial", 2, std::nullopt},
        {"UpgradeSupportTutorial", 3, std::nullopt},
        {"UpgradeGunTutorial", 4, std::nullopt},
    });
    // Death keeps the value 3 directly after None, and 1 and 2 stay undefined. Closing the gap
    // would change the number of Death.
    Check<Veltrane::App::FailType>({
        {"None", 0, "none"},
        {"Death", 3, "death"},
    });
    Check<Veltrane::App::Scenes::BulletType>({
        {"Default", 0, std::nullopt},
        {"FireBall", 1, std::nullopt},
        {"IceBall", 2, std::nullopt},
        {"ToxicBall", 3, std::nullopt},
    });
    // The value jumps from 1 to 4 and again from 8 to 100, where the bullet impacts begin. The
    // check compares positions as well as numbers, so a new effect belongs in its place by value
    // and not at the end.
    Check<Veltrane::App::Scenes::Game::FXType>({
        {"None", 0, std::nullopt},
        {"LightningStrike", 1, std::nullopt},
        {"WallDestroy", 4, std::nullopt},
        {"BombermanExplosion", 5, std::nullopt},
        {"SawHit", 6, std::nullopt},
        {"DieSubstance", 7, std::nullopt},
        {"Blood", 8, std::nullopt},
        {"DefaultBulletImpact", 100, std::nullopt},
        {"FireballBulletLocalImpact", 101, std::nullopt},
        {"FireballBulletGlobalImpact", 102, std::nullopt},
        {"IceBallBulletLocalImpact", 103, std::nullopt},
        {"IceBallBulletGlobalImpact", 104, std::nullopt},
        {"ToxicBallBulletLocalImpact", 105, std::nullopt},
        {"ToxicBallBulletGlobalImpact", 106, std::nullopt},
        {"ToxicBallPassiveDamage", 107, std::nullopt},
        {"IceBallStun", 108, std::nullopt},
    });
    // CriticalDamage stands apart at 20, after Godlike at 12, so the numbers between are not
    // members.
    Check<Veltrane::App::Scenes::Game::TextFXType>({
        {"None", 0, std::nullopt},
        {"DefaultDamage", 1, std::nullopt},
        {"Double", 2, std::nullopt},
        {"Triple", 3, std::nullopt},
        {"Ultra", 4, std::nullopt},
        {"Rampage", 5, std::nullopt},
        {"Killing", 6, std::nullopt},
        {"Dominating", 7, std::nullopt},
        {"Mega", 8, std::nullopt},
        {"Unstoppable", 9, std::nullopt},
        {"Wicked", 10, std::nullopt},
        {"Monster", 11, std::nullopt},
        {"Godlike", 12, std::nullopt},
        {"CriticalDamage", 20, std::nullopt},
    });
    // There is no zero member, so the difficulty runs from 1 for Grunt to 4 for Boss.
    Check<Veltrane::App::UnitDifficultType>({
        {"Grunt", 1, std::nullopt},
        {"Elite", 2, std::nullopt},
        {"MiniBoss", 3, std::nullopt},
        {"Boss", 4, std::nullopt},
    });
}

// Expects the lookup to throw and to quote the text unchanged, including spaces. A lookup that
// returns reaches ADD_FAILURE. The wording matters beyond this enum test, because a sheet row with
// an unknown key reports the same sentence after its column name.
void ExpectNotFound(std::string_view text) {
    try {
        EnumExtension::GetEnumFromString<AbilityType>(text);
        ADD_FAILURE() << text << " was found";
    } catch (const Platform::ArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "Enum value with description '" + std::string(text) + "' not found.");
    }
}

TEST(Vocabularies, OnlyTheTextIsAnAbilityKey) {
    EXPECT_EQ(EnumExtension::GetEnumFromString<AbilityType>("fireball"), AbilityType::FireBall);
    // Each text breaks one rule: another case, the member name, an added underscore, a leading
    // space that is not trimmed, and nothing at all. An empty text must fail and not turn into
    // None, whose text is "none".
    for (const char* text : {"Fireball", "FireBall", "fire_ball", " fireball", ""}) {
        ExpectNotFound(text);
    }
}

TEST(Vocabularies, AuthoredSpellingsAndLivesTextsBelongToTheirMembers) {
    EXPECT_EQ(EnumExtension::GetEnumFromString<UnitType>("toxic_men"), UnitType::ToxicMan);
    EXPECT_EQ(EnumExtension::GetEnumFromString<UnitType>("womb_enemies"), UnitType::WombOfEnemies);
    // The regular spelling is refused, so "toxic_men" is the only key for this unit and no alias
    // exists.
    EXPECT_THROW(EnumExtension::GetEnumFromString<UnitType>("toxic_man"), Platform::ArgumentException);
    // The three texts say energy but belong to members named Lives, which is easy to break when
    // one of the two words is renamed.
    EXPECT_EQ(EnumExtension::GetEnumFromString<AttractorPlaceType>("energy_panel_default"), AttractorPlaceType::LivesPanelDefault);
    EXPECT_EQ(EnumExtension::GetEnumFromString<AttractorPlaceType>("in_game_energy"), AttractorPlaceType::InGameTopHudLives);
    EXPECT_EQ(EnumExtension::GetEnumFromString<AttractorPlaceType>("shop_energy"), AttractorPlaceType::ShopWindowLives);
    EXPECT_EQ(EnumExtension::GetEnumFromString<RarelyType>("Legendary"), RarelyType::Legendary);
    EXPECT_THROW(EnumExtension::GetEnumFromString<RarelyType>("legendary"), Platform::ArgumentException);
    // A member without a text is passed over, not a stop.
    EXPECT_EQ(EnumExtension::GetEnumFromString<Types::TalentType>("special"), Types::TalentType::Special);
}

// A cast can put any number into an enum variable, so IsDefined has to compare with the declared
// members and not with a range: 104 lies between Lightning and FireBall and is still undefined.
TEST(Vocabularies, GapsAreNoMembers) {
    EXPECT_FALSE(Platform::Enums::IsDefined(static_cast<AbilityType>(104)));
    EXPECT_FALSE(Platform::Enums::IsDefined(static_cast<ParametersType>(7)));
    // Zero is what a value-initialised variable holds, and for these two enums it names nothing.
    EXPECT_FALSE(Platform::Enums::IsDefined(static_cast<LevelsPacksType>(0)));
    EXPECT_FALSE(Platform::Enums::IsDefined(static_cast<RefillSpawnPlace>(0)));
    EXPECT_FALSE(Platform::Enums::IsDefined(static_cast<FailType>(1)));
    EXPECT_FALSE(Platform::Enums::IsDefined(static_cast<FailType>(2)));
    // Asking for the text of an undefined value gives an empty result and does not throw.
    EXPECT_FALSE(Platform::Enums::TextOf(static_cast<AbilityType>(104)).has_value());
}

TEST(Vocabularies, PoolKeysUseMemberNames) {
    EXPECT_EQ(Platform::Format("{0}", Platform::Enums::ToString(Scenes::Game::FXType::Blood)), "Blood");
    // ToString gives the member name "FireBall" and not the text "fireball", so renaming a member
    // changes the keys built from it, while changing its text does not.
    EXPECT_EQ(Platform::Format("{0}", Platform::Enums::ToString(AbilityType::FireBall)), "FireBall");
    // The skin comes first and the unit follows without a separator, so code that builds and code
    // that looks up such a key must keep the same order.
    EXPECT_EQ(Platform::Format("{0}{1}", Platform::Enums::ToString(SkinType::SkinType7), Platform::Enums::ToString(UnitType::Digger)),
              "SkinType7Digger");
}

} // namespace

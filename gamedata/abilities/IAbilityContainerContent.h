/*
 * Declares the two narrow interfaces through which ability records expose their card texts and
 * their cooldown without revealing the concrete class.
 */
#pragma once

#include <string>

namespace Veltrane::App {

// What an ability card shows.
class IAbilityContainerContent {
public:
    virtual ~IAbilityContainerContent() = default;
    virtual const std::string& GetTitle() const = 0;
    virtual const std::string& GetDescription() const = 0;
};

class IAbilityWithCooldown {
public:
    virtual ~IAbilityWithCooldown() = default;
    virtual float GetCooldownSec() const = 0;
};

} // namespace Veltrane::App

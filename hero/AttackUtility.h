#pragma once

#include "platform/async/Lifetime.h"
#include "platform/base/TypeName.h"

#include <memory>
#include <string_view>

namespace Veltrane::App::Scenes::Game {

class PlayerAutoAttackController;

// Holds the automatic attack paused while any holder keeps its handle. One per battle, so a
// handle left behind by one battle cannot freeze the next.
class AttackUtility final {
public:
    MG_TYPE_NAME(AttackUtility, "Veltrane.App.Scenes.Game");

    static constexpr std::string_view MissingController = "Can't find PlayerAutoAttackController";
    static constexpr std::string_view ExtraDispose = "You are trying to dispose instance of DisposableAttack more then one time.";

    // Every holder gets the same handle; each dispose of it releases one hold.
    class DisposableAttack {
    public:
        explicit DisposableAttack(AttackUtility& owner) : _owner(&owner) {}
        void Dispose();

    private:
        friend class AttackUtility;
        AttackUtility* _owner;
    };

    // One holder's hold on the shared handle, released when it goes (or by Release()): the form
    // to keep. Move-only; a hold that outlives the utility releases nothing.
    class [[nodiscard]] AttackHold {
    public:
        AttackHold() = default;
        AttackHold(AttackHold&& other) noexcept = default;
        AttackHold& operator=(AttackHold&& other) noexcept;
        AttackHold(const AttackHold&) = delete;
        AttackHold& operator=(const AttackHold&) = delete;
        ~AttackHold() { Release(); }

        void Release() noexcept;
        bool IsHeld() const noexcept { return _handle != nullptr; }

    private:
        friend class AttackUtility;
        AttackHold(Platform::WeakRef<AttackUtility> owner, std::shared_ptr<DisposableAttack> handle)
            : _owner(std::move(owner)), _handle(std::move(handle)) {}
        Platform::WeakRef<AttackUtility> _owner;
        std::shared_ptr<DisposableAttack> _handle;
    };

    // The first hold needs the controller (InvalidOperationException without one).
    std::shared_ptr<DisposableAttack> DisableAttack(PlayerAutoAttackController* controller);
    // The same hold, released by its handle's end.
    AttackHold HoldAttack(PlayerAutoAttackController* controller);
    // Releases every hold at once.
    void Clear();

    int HoldCount() const noexcept { return _counter; }

private:
    void Release(DisposableAttack& handle);

    std::shared_ptr<DisposableAttack> _current;
    PlayerAutoAttackController* _controller = nullptr;
    int _counter = 0;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

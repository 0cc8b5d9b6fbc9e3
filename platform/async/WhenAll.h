#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

namespace Platform {
namespace Detail {

// Shared machinery of WhenAll / WhenAny: watches the input tasks (and a token) with callback
// nodes and completes the output task; deletes itself once it has.
class Combinator : public TaskInputs {
public:
    enum class Mode : std::uint8_t { All, Any };
    Combinator(const Combinator&) = delete;
    Combinator& operator=(const Combinator&) = delete;

    // Evaluates what is already complete (so an all-complete input completes the output inside
    // this call) and waits for the rest. May delete this.
    void Start() noexcept;
    // An owner binding the output binds the inputs still running.
    void BindInputs(const CancellationToken& token) noexcept override;

protected:
    Combinator(Mode mode, std::vector<RefPtr<TaskCoreBase>> inputs, CancellationToken token, TaskCoreBase* out) noexcept;
    virtual ~Combinator() = default;
    // Completes `out` successfully; WhenAny passes the winner's index.
    virtual void Succeed(TaskCoreBase* out, std::size_t index) noexcept = 0;
    const std::vector<RefPtr<TaskCoreBase>>& Inputs() const noexcept { return _inputs; }

private:
    struct InputNode : Continuation {
        Combinator* owner = nullptr;
        std::size_t index = 0;
    };
    // Returns true when `index`'s completion ends the combinator.
    bool Decides(std::size_t index) noexcept;
    void End(std::size_t index, bool canceledByToken) noexcept;
    static void OnInput(Continuation* node) noexcept;
    static void OnCancel(CancelNode* node) noexcept;

    Mode _mode;
    std::vector<RefPtr<TaskCoreBase>> _inputs;
    std::unique_ptr<InputNode[]> _nodes;
    CancellationToken _token;
    CancelNode _cancel;
    RefPtr<TaskCoreBase> _out;
    std::size_t _remaining = 0;
};

template <class T>
class WhenAllValues final : public Combinator {
public:
    WhenAllValues(std::vector<RefPtr<TaskCoreBase>> inputs, CancellationToken token, TaskCore<std::vector<T>>* out) noexcept
        : Combinator(Mode::All, std::move(inputs), std::move(token), out) {}

private:
    void Succeed(TaskCoreBase* out, std::size_t) noexcept override {
        auto* typed = static_cast<TaskCore<std::vector<T>>*>(out);
        try {
            std::vector<T> values;
            values.reserve(Inputs().size());
            for (const auto& input : Inputs()) {
                values.push_back(static_cast<TaskCore<T>*>(input.Get())->Peek());
            }
            typed->TrySetResult(std::move(values));
        } catch (...) {
            typed->TrySetException(std::current_exception());
        }
    }
};

class WhenAllVoid final : public Combinator {
public:
    WhenAllVoid(std::vector<RefPtr<TaskCoreBase>> inputs, CancellationToken token, TaskCore<void>* out) noexcept
        : Combinator(Mode::All, std::move(inputs), std::move(token), out) {}

private:
    void Succeed(TaskCoreBase* out, std::size_t) noexcept override { static_cast<TaskCore<void>*>(out)->TrySetResult(); }
};

class WhenAnyIndex final : public Combinator {
public:
    WhenAnyIndex(std::vector<RefPtr<TaskCoreBase>> inputs, CancellationToken token, TaskCore<std::size_t>* out) noexcept
        : Combinator(Mode::Any, std::move(inputs), std::move(token), out) {}

private:
    void Succeed(TaskCoreBase* out, std::size_t index) noexcept override { static_cast<TaskCore<std::size_t>*>(out)->TrySetResult(index); }
};

template <class T>
std::vector<RefPtr<TaskCoreBase>> CoresOf(const std::vector<Task<T>>& tasks) {
    std::vector<RefPtr<TaskCoreBase>> cores;
    cores.reserve(tasks.size());
    for (const Task<T>& task : tasks) {
        if (!task.IsValid()) {
            throw ArgumentException("WhenAll/WhenAny got an empty Task.");
        }
        cores.emplace_back(task.Core());
    }
    return cores;
}

template <class Combo, class Out>
Task<Out> StartCombinator(std::vector<RefPtr<TaskCoreBase>> inputs, CancellationToken token) {
    auto out = RefPtr<TaskCore<Out>>::Adopt(new TaskCore<Out>());
    auto* combinator = new Combo(std::move(inputs), std::move(token), out.Get());
    combinator->Start();
    return Task<Out>(std::move(out));
}

} // namespace Detail

// Completes when every task has succeeded (inside this call when all already have), with their
// results in order. The first failure or cancellation among them ends it at once with that
// error; a cancelled `token` ends it with OperationCanceledException (at once if it already is).
// The input tasks go on either way.
template <class T>
Task<std::vector<T>> WhenAll(const std::vector<Task<T>>& tasks, CancellationToken token = {}) requires(!std::is_void_v<T>) {
    return Detail::StartCombinator<Detail::WhenAllValues<T>, std::vector<T>>(Detail::CoresOf(tasks), std::move(token));
}
inline Task<> WhenAll(const std::vector<Task<>>& tasks, CancellationToken token = {}) {
    return Detail::StartCombinator<Detail::WhenAllVoid, void>(Detail::CoresOf(tasks), std::move(token));
}
template <class... Ts>
Task<> WhenAll(const Task<Ts>&... tasks) requires(sizeof...(Ts) > 0) {
    std::vector<Detail::RefPtr<Detail::TaskCoreBase>> cores;
    cores.reserve(sizeof...(Ts));
    (cores.emplace_back(tasks.Core()), ...);
    return Detail::StartCombinator<Detail::WhenAllVoid, void>(std::move(cores), {});
}

// Completes with the index of the first task to finish (the lowest index when several already
// have); if that one failed or was cancelled, ends with its error. ArgumentException for none.
template <class T>
Task<std::size_t> WhenAny(const std::vector<Task<T>>& tasks, CancellationToken token = {}) {
    if (tasks.empty()) {
        throw ArgumentException("WhenAny needs at least one task.");
    }
    return Detail::StartCombinator<Detail::WhenAnyIndex, std::size_t>(Detail::CoresOf(tasks), std::move(token));
}
template <class... Ts>
Task<std::size_t> WhenAny(const Task<Ts>&... tasks) requires(sizeof...(Ts) > 0) {
    std::vector<Detail::RefPtr<Detail::TaskCoreBase>> cores;
    cores.reserve(sizeof...(Ts));
    (cores.emplace_back(tasks.Core()), ...);
    return Detail::StartCombinator<Detail::WhenAnyIndex, std::size_t>(std::move(cores), {});
}

} // namespace Platform

/*
 * Counts a counter's text up while refill icons fly into it. Prepare sets or widens the range,
 * each arriving icon adds one, and the text jumps to the finish once no transaction is pending,
 * whether the last one landed or was withdrawn. The bag target only tracks its transactions and
 * shows no number.
 */
#include "economy/RefillingAttractor.h"

#include <algorithm>

namespace Veltrane::App {

namespace {

void Drop(std::vector<std::shared_ptr<Core::RefillTransaction>>& pending, const Core::BaseRefillingSpawner& spawner) {
    const auto found = std::find(pending.begin(), pending.end(), spawner.RefillTransaction());
    if (found != pending.end()) {
        pending.erase(found);
    }
}

} // namespace

void RefillingAttractor::Prepare(const std::shared_ptr<Core::RefillTransaction>& transaction) {
    if (RefillTransactions.empty()) {
        _currentValue = transaction->InitialCount;
        _finishValue = transaction->FinishCount();
    } else {
        // An overlapping fly-in widens the range: with the count at 12 on its way from 10 to 15,
        // one from 15 to 20 leaves it at 12 and moves the finish to 20.
        _currentValue = std::min(_currentValue, transaction->InitialCount);
        _finishValue = std::max(_finishValue, transaction->FinishCount());
    }
    Show(_currentValue);
    RefillTransactions.push_back(transaction);
}

void RefillingAttractor::OnParticleFinish(Core::BaseRefillingSpawner&) {
    // Never past the end: with fewer icons than units the last one brings the rest.
    _currentValue = std::min(_currentValue + 1, _finishValue);
    Show(_currentValue);
}

void RefillingAttractor::OnLastParticleFinish(Core::BaseRefillingSpawner& spawner) {
    Drop(RefillTransactions, spawner);
    if (RefillTransactions.empty()) {
        _currentValue = _finishValue;
        Show(_finishValue);
    }
}

void RefillingAttractor::Withdraw(const std::shared_ptr<Core::RefillTransaction>& transaction) {
    const size_t before = RefillTransactions.size();
    BaseRefillingAttractor::Withdraw(transaction);
    // Comparing sizes keeps a withdrawal that removed nothing from rewriting the text.
    if (before != RefillTransactions.size() && RefillTransactions.empty()) {
        _currentValue = _finishValue;
        Show(_finishValue);
    }
}

void RefillingAttractor::Show(int32_t value) {
    if (Platform::Text* counter = _counter.Get()) {
        counter->SetText(std::to_string(value));
    }
}

void BagRefillingAttractor::OnLastParticleFinish(Core::BaseRefillingSpawner& spawner) { Drop(RefillTransactions, spawner); }

} // namespace Veltrane::App

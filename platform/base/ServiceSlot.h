#pragma once

#include "platform/base/Exceptions.h"

#include <atomic>
#include <string>

namespace Platform {

// The "current" instance of a run-owned service of type T (clock, random, ...). The run owns
// the service and installs it with a Scope; per-frame code reaches it through Get(). Scopes
// nest: leaving one restores what was installed before, so a test fixture can install a fresh
// set of services and nothing survives it. Install and leave scopes on the main thread; other
// threads may read.
template <class T>
class ServiceSlot {
public:
    static T* Get() noexcept { return _current.load(std::memory_order_acquire); }

    // The installed instance; none installed is a programming fault naming `what`.
    static T& Require(const char* what) {
        if (T* current = Get()) {
            return *current;
        }
        throw InvalidOperationException(std::string("No ") + what + " is installed for this run.");
    }

    class Scope {
    public:
        explicit Scope(T& service) : _previous(_current.exchange(&service, std::memory_order_acq_rel)) {}
        ~Scope() { _current.store(_previous, std::memory_order_release); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* _previous;
    };

private:
    inline static std::atomic<T*> _current{nullptr};
};

} // namespace Platform

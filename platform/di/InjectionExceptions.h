#pragma once

#include <string>
#include <vector>

#include "platform/base/Exceptions.h"

namespace Platform {

// Every container fault: a wrong binding, a missing or ambiguous contract, a creation cycle.
class InjectionException : public Exception {
public:
    using Exception::Exception;
};

// A contract (type, identifier) that nothing binds, or that several bindings claim where one was
// expected. The names are kept apart from the message so callers can check them.
class ResolveException : public InjectionException {
public:
    ResolveException(const std::string& message, std::string contract, std::string identifier)
        : InjectionException(message), _contract(std::move(contract)), _identifier(std::move(identifier)) {}

    const std::string& Contract() const noexcept { return _contract; }
    const std::string& Identifier() const noexcept { return _identifier; }

private:
    std::string _contract;
    std::string _identifier;
};

// Creating an object needed the object itself. Chain() is the path of the creations, first to
// last, ending with the repeated one.
class CircularDependencyException : public InjectionException {
public:
    CircularDependencyException(const std::string& message, std::vector<std::string> chain)
        : InjectionException(message), _chain(std::move(chain)) {}

    const std::vector<std::string>& Chain() const noexcept { return _chain; }

private:
    std::vector<std::string> _chain;
};

} // namespace Platform

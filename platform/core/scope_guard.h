#pragma once

#include <utility>

// Runs a callable when it leaves scope, by return or by exception: for state that a step sets up around a
// call that may throw and that must be put back either way. The callable must not throw.
template <class Undo> class CScopeGuard {
public:
    explicit CScopeGuard(Undo undo)
        : m_undo(std::move(undo))
    {
    }
    ~CScopeGuard() { m_undo(); }
    CScopeGuard(const CScopeGuard&) = delete;
    CScopeGuard& operator=(const CScopeGuard&) = delete;

private:
    Undo m_undo;
};

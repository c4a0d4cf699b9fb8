#pragma once

#include <utility>

// One process-wide service: the one installed (not owned), or a default while none is. Constant-initialised
// (declare it constinit), so that code running during static initialisation already finds the default.
// The default is either an object or a function that makes it on first use, for defaults that need the
// toolkit up.
template <class T> class CServiceSlot {
public:
    constexpr explicit CServiceSlot(T& fallback)
        : m_pFallback(&fallback)
    {
    }
    constexpr explicit CServiceSlot(T& (*makeFallback)())
        : m_makeFallback(makeFallback)
    {
    }
    CServiceSlot(const CServiceSlot&) = delete;
    CServiceSlot& operator=(const CServiceSlot&) = delete;

    T& Get() const
    {
        if (m_pInstalled)
            return *m_pInstalled;
        return m_pFallback ? *m_pFallback : m_makeFallback();
    }

    // Null puts the default back in force. Returns the service installed before, or null for the default.
    T* Install(T* service) { return std::exchange(m_pInstalled, service); }

private:
    T* m_pInstalled = nullptr;
    T* m_pFallback = nullptr;
    T& (*m_makeFallback)() = nullptr;
};

// Installs a service through its setter (SetUserServices, SetResources, ...) for the installer's lifetime,
// then puts back what was there before, however the scope is left. Installers nest last in, first out.
template <class T> class CScopedService {
public:
    using Setter = T* (*)(T*);

    CScopedService(Setter install, T* service)
        : m_install(install)
        , m_pPrevious(install(service))
    {
    }
    ~CScopedService() { m_install(m_pPrevious); }
    CScopedService(const CScopedService&) = delete;
    CScopedService& operator=(const CScopedService&) = delete;

private:
    Setter m_install;
    T* m_pPrevious;
};

/*
 * Checks the slot that holds the service in force and the scoped object that installs one and
 * later puts the earlier one back. Install returns the pointer installed before, or null if the
 * default was in force, so handing that value back to Install restores the earlier state. The
 * slots are globals shared by the tests, so each test has to leave them with nothing installed.
 * The last test puts the platform's own services and their test doubles through the same nesting.
 */
#include "platform/core/printer_info.h"
#include "platform/core/service_slot.h"
#include "platform/core/services.h"
#include "platform/qt/qt_resources.h"
#include "platform/testing/recording_services.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class CGreeter {
public:
    virtual ~CGreeter() = default;
    virtual int Id() const = 0;
};

class CNumberedGreeter : public CGreeter {
public:
    // Must be constexpr: the constinit global below would not compile if its constructor had to
    // run at start-up.
    explicit constexpr CNumberedGreeter(int id)
        : m_id(id)
    {
    }
    int Id() const override { return m_id; }

private:
    int m_id;
};

constinit CNumberedGreeter g_quietGreeter(0);
// With constinit the slot is ready before dynamic initialization starts, so the order in which
// source files are initialized cannot matter to it.
constinit CServiceSlot<CGreeter> g_greeter { g_quietGreeter };

// Gives the slot the form that CScopedService takes: a function that accepts the new pointer and
// returns the former one.
CGreeter* SetGreeter(CGreeter* greeter)
{
    return g_greeter.Install(greeter);
}

// Counts the calls of MakeLazyGreeter, not the objects made; its static greeter is built on the
// first call only.
int g_nLazyAsked = 0;

CGreeter& MakeLazyGreeter()
{
    ++g_nLazyAsked;
    static CNumberedGreeter lazy(-1);
    return lazy;
}

// Holds a function in place of an object, so the default need not exist until it is asked for.
constinit CServiceSlot<CGreeter> g_lazyGreeter { MakeLazyGreeter };

} // namespace

TEST(CServiceSlot, InstallReturnsWhatWasInstalledAndNullRestoresTheDefault)
{
    CNumberedGreeter a(1);
    CNumberedGreeter b(2);
    EXPECT_EQ(&g_greeter.Get(), &g_quietGreeter);
    EXPECT_EQ(g_greeter.Install(&a), nullptr) << "the default is never handed out as installed";
    EXPECT_EQ(g_greeter.Get().Id(), 1);
    EXPECT_EQ(g_greeter.Install(&b), &a);
    EXPECT_EQ(g_greeter.Get().Id(), 2);
    EXPECT_EQ(g_greeter.Install(nullptr), &b);
    EXPECT_EQ(&g_greeter.Get(), &g_quietGreeter);
    // With the default already in force there is nothing to take out, so the answer is null again.
    EXPECT_EQ(g_greeter.Install(nullptr), nullptr);
    EXPECT_EQ(&g_greeter.Get(), &g_quietGreeter);
}

TEST(CServiceSlot, LazyDefaultIsMadeOnlyWhenAskedForWithNoneInstalled)
{
    // The counter is global, so this holds only while nothing has asked for the lazy default yet.
    ASSERT_EQ(g_nLazyAsked, 0);
    CNumberedGreeter a(1);
    EXPECT_EQ(g_lazyGreeter.Install(&a), nullptr);
    EXPECT_EQ(g_lazyGreeter.Get().Id(), 1);
    EXPECT_EQ(g_nLazyAsked, 0);
    EXPECT_EQ(g_lazyGreeter.Install(nullptr), &a);
    EXPECT_EQ(g_lazyGreeter.Get().Id(), -1);
    EXPECT_EQ(&g_lazyGreeter.Get(), &MakeLazyGreeter());
    // Two calls of Get and the direct call above make three. The slot thus asks the function each
    // time it falls back, and relies on it to return the same object.
    EXPECT_EQ(g_nLazyAsked, 3);
    EXPECT_EQ(g_lazyGreeter.Install(nullptr), nullptr);
}

TEST(CScopedService, NestsAndRestoresThePreviousOneOnLeaving)
{
    CNumberedGreeter outer(1);
    CNumberedGreeter inner(2);
    {
        const CScopedService<CGreeter> installOuter(SetGreeter, &outer);
        EXPECT_EQ(g_greeter.Get().Id(), 1);
        {
            const CScopedService<CGreeter> installInner(SetGreeter, &inner);
            EXPECT_EQ(g_greeter.Get().Id(), 2);
            // Null as the service puts the default in force for the scope.
            const CScopedService<CGreeter> quiet(SetGreeter, nullptr);
            EXPECT_EQ(&g_greeter.Get(), &g_quietGreeter);
        }
        // The two inner objects go in reverse order: quiet puts inner back, then installInner puts
        // outer back.
        EXPECT_EQ(g_greeter.Get().Id(), 1);
    }
    EXPECT_EQ(&g_greeter.Get(), &g_quietGreeter);
    EXPECT_EQ(SetGreeter(nullptr), nullptr);
}

TEST(CScopedService, RestoresOnAnExceptionAndOnAnEarlyReturn)
{
    CNumberedGreeter outer(1);
    CNumberedGreeter inner(2);
    const CScopedService<CGreeter> installOuter(SetGreeter, &outer);
    const auto throwing = [&] {
        const CScopedService<CGreeter> install(SetGreeter, &inner);
        // Throws only if inner is really in force, so a failed install would show as a missing
        // exception.
        if (g_greeter.Get().Id() == 2)
            throw std::runtime_error("failed assertion");
    };
    EXPECT_THROW(throwing(), std::runtime_error);
    EXPECT_EQ(g_greeter.Get().Id(), 1);

    const auto returningEarly = [&](int stopAt) {
        for (int i = 0;; ++i) {
            // Built and destroyed on each turn of the loop: with stopAt 3, inner is installed four
            // times and taken out four times.
            const CScopedService<CGreeter> install(SetGreeter, &inner);
            if (i == stopAt)
                return g_greeter.Get().Id();
        }
    };
    // The return value is worked out before the scoped object is destroyed, so it is still inner's
    // 2.
    EXPECT_EQ(returningEarly(3), 2);
    EXPECT_EQ(g_greeter.Get().Id(), 1);
}

namespace {

class CTestPictures : public CPictureProvider {
public:
    QIcon Icon(UINT) const override { return {}; }
    QPixmap Bitmap(UINT) const override { return {}; }
    std::vector<QIcon> ToolbarImages(UINT) const override { return {}; }

private:
    // Being a member, it is destroyed before the CPictureProvider base, so the former provider is
    // back in force while this one is still partly whole.
    CScopedService<const CPictureProvider> m_installed { SetPictures, this };
};

// Each double installs itself while it lives; the service in force is the innermost one, and the default
// comes back once the outermost goes.
template <class Double, class T> void ExpectDoublesNest(T& (*get)(), T* (*set)(T*))
{
    T& fallback = get();
    {
        Double outer;
        // Compared as T pointers, because the address of a base can differ from that of the whole
        // object when a double has several bases.
        EXPECT_EQ(&get(), static_cast<T*>(&outer));
        {
            Double inner;
            EXPECT_EQ(&get(), static_cast<T*>(&inner));
            // Takes the inner double out by hand: the default must come into force, not the outer
            // double, as the slot itself keeps no stack.
            EXPECT_EQ(set(nullptr), static_cast<T*>(&inner));
            EXPECT_EQ(&get(), &fallback);
            // Puts inner back before its scope ends, so that its destructor finds the state it
            // left. Null comes back because the default was in force.
            EXPECT_EQ(set(&inner), nullptr);
        }
        EXPECT_EQ(&get(), static_cast<T*>(&outer));
    }
    EXPECT_EQ(&get(), &fallback);
    EXPECT_EQ(set(nullptr), nullptr) << "a double stayed installed";
}

} // namespace

TEST(CScopedService, EveryServiceAndItsTestDoubleNest)
{
    // Only the double is named; the service type T follows from the getter and the setter.
    ExpectDoublesNest<CRecordingServices>(UserServices, SetUserServices);
    ExpectDoublesNest<CTestPrinter>(PrinterInfo, SetPrinterInfo);
    ExpectDoublesNest<CTestPrinter>(PrintSetup, SetPrintSetup);
    ExpectDoublesNest<CFakeFilePrompt>(FilePrompt, SetFilePrompt);
    ExpectDoublesNest<CFakeSystemInfo>(SystemInfo, SetSystemInfo);
    ExpectDoublesNest<CRecordingHelp>(HelpService, SetHelpService);
    ExpectDoublesNest<CTestResources>(Resources, SetResources);
    ExpectDoublesNest<CTestPictures>(Pictures, SetPictures);
}

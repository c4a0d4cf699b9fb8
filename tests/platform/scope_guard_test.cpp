/*
 * Checks that CScopeGuard runs its callable once when its scope is left, be it at the end, by a
 * return or by an exception, and that it holds what the callable owns until then.
 */
#include "platform/core/scope_guard.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

TEST(CScopeGuard, RunsOnceHoweverTheScopeIsLeft)
{
    struct Case {
        const char* how;
        int stopAt; // the step that returns early, or -1
        bool fail;
    } cases[] = {
        { "to the end", -1, false },
        { "by an early return", 1, false },
        { "by an exception", -1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int runs = 0;
        int steps = 0;
        const auto step = [&] {
            const CScopeGuard count([&runs] { ++runs; });
            for (int i = 0; i < 3; ++i) {
                // The guard already exists here, but its callable must wait for the end of the
                // scope.
                EXPECT_EQ(runs, 0);
                if (i == c.stopAt)
                    return;
                ++steps;
            }
            if (c.fail)
                throw std::runtime_error("read failed");
        };
        if (c.fail)
            EXPECT_THROW(step(), std::runtime_error);
        else
            step();
        EXPECT_EQ(runs, 1);
        // The stop is tested before the count goes up, so stopAt 1 leaves steps at 1. The
        // exception comes after the loop, so that case still counts 3.
        EXPECT_EQ(steps, c.stopAt < 0 ? 3 : c.stopAt);
    }
}

TEST(CScopeGuard, KeepsWhatItsCallableOwns)
{
    std::string restored;
    {
        auto saved = std::make_unique<std::string>("schema 2");
        // The string moves into the callable, so the guard alone keeps it alive until it is read.
        const CScopeGuard restore([&restored, saved = std::move(saved)] { restored = *saved; });
        EXPECT_TRUE(restored.empty());
    }
    EXPECT_EQ(restored, "schema 2");
}

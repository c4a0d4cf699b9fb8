#pragma once

#include "platform/draw/text_measurer.h"

#include <functional>

// The fake metrics, running out of memory (std::bad_alloc) after so many measurements once armed; for testing
// what a step leaves behind when memory runs out part-way.
class CFailingMeasurer : public CTextMeasurer {
public:
    int TextWidth(const CFont& font, std::string_view text) override;
    TEXTMETRIC Metrics(const CFont& font) override;

    // Measurements left before the failure; -1 never fails.
    int m_nLeft = -1;
    int m_nFailures = 0;
    int m_nMeasurements = 0;
    // Run at every measurement, and as the failure is thrown, to look at the program's state at that moment.
    std::function<void()> m_onMeasurement;
    std::function<void()> m_onFailure;

private:
    void Count();
    CFakeMeasurer m_fake;
};

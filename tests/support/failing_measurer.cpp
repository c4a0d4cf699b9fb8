/*
 * Both measuring calls pass through Count before the fake metrics answer, so a failing measurement
 * throws without reaching them.
 */
#include "support/failing_measurer.h"

#include <new>

int CFailingMeasurer::TextWidth(const CFont& font, std::string_view text)
{
    Count();
    return m_fake.TextWidth(font, text);
}

TEXTMETRIC CFailingMeasurer::Metrics(const CFont& font)
{
    Count();
    return m_fake.Metrics(font);
}

void CFailingMeasurer::Count()
{
    ++m_nMeasurements;
    if (m_onMeasurement)
        m_onMeasurement();
    if (m_nLeft < 0)
        return;
    if (m_nLeft > 0) {
        --m_nLeft;
        return;
    }
    // Disarmed before the throw, so one arming fails once: with m_nLeft at 2, two measurements
    // succeed and the third throws.
    m_nLeft = -1;
    ++m_nFailures;
    if (m_onFailure)
        m_onFailure();
    throw std::bad_alloc();
}

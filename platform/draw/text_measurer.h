#pragma once

#include "platform/draw/font.h"

#include <string_view>

// Where a device context gets its text metrics from. All results are integers in logical units, the same
// units as the font's height.
class CTextMeasurer {
public:
    virtual ~CTextMeasurer() = default;
    virtual int TextWidth(const CFont& font, std::string_view cp1252) = 0;
    virtual TEXTMETRIC Metrics(const CFont& font) = 0;
};

// Metrics of the real fonts, rounded to integers here and nowhere else.
class CFontMetricsMeasurer : public CTextMeasurer {
public:
    int TextWidth(const CFont& font, std::string_view cp1252) override;
    TEXTMETRIC Metrics(const CFont& font) override;
};

// Deterministic metrics for tests, the same on every machine: each byte advances |height| / 2 (bold adds 1),
// ascent is 4/5 of the height and the descent the rest.
class CFakeMeasurer : public CTextMeasurer {
public:
    int TextWidth(const CFont& font, std::string_view cp1252) override;
    TEXTMETRIC Metrics(const CFont& font) override;

    static int Em(const LOGFONT& lf);
};

// The process's default measurer: the real fonts.
CTextMeasurer& RealTextMeasurer();

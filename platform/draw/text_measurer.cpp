/*
 * Supplies text widths and heights from two sources: the real font's floating-point metrics,
 * rounded to integers, or simple arithmetic on the font description that needs no installed font.
 */
#include "platform/draw/text_measurer.h"

#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text.h"

#include <algorithm>
#include <cmath>

int CFontMetricsMeasurer::TextWidth(const CFont& font, std::string_view cp1252)
{
    if (cp1252.empty())
        return 0;
    return static_cast<int>(std::lround(font.GetImpl().Metrics().horizontalAdvance(ToQString(cp1252))));
}

TEXTMETRIC CFontMetricsMeasurer::Metrics(const CFont& font)
{
    const QFontMetricsF& fm = font.GetImpl().Metrics();
    TEXTMETRIC tm;
    tm.tmAscent = static_cast<int>(std::lround(fm.ascent()));
    tm.tmDescent = static_cast<int>(std::lround(fm.descent()));
    // Summed from the rounded parts so that ascent plus descent equals the height: 10.4 and 3.4
    // give 10 + 3 = 13, where rounding their sum would give 14.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - font.GetImpl().font.pixelSize());
    tm.tmExternalLeading = std::max(0, static_cast<int>(std::lround(fm.leading())));
    tm.tmAveCharWidth = static_cast<int>(std::lround(fm.averageCharWidth()));
    tm.tmMaxCharWidth = static_cast<int>(std::lround(fm.maxWidth()));
    return tm;
}

int CFakeMeasurer::Em(const LOGFONT& lf)
{
    return lf.EmHeight();
}

int CFakeMeasurer::TextWidth(const CFont& font, std::string_view cp1252)
{
    const LOGFONT& lf = font.GetLogFont();
    // An em of 13 advances 6 per byte, or 7 when bold.
    const int advance = Em(lf) / 2 + (lf.lfWeight > FW_NORMAL ? 1 : 0);
    return advance * static_cast<int>(cp1252.size());
}

TEXTMETRIC CFakeMeasurer::Metrics(const CFont& font)
{
    const LOGFONT& lf = font.GetLogFont();
    TEXTMETRIC tm;
    tm.tmHeight = Em(lf);
    // A height of 13 gives an ascent of 10; the descent takes the remaining 3, so integer division
    // loses nothing.
    tm.tmAscent = tm.tmHeight * 4 / 5;
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmAveCharWidth = Em(lf) / 2;
    tm.tmMaxCharWidth = Em(lf) / 2 + 1;
    return tm;
}

// Built on first use and shared by all callers afterwards.
CTextMeasurer& RealTextMeasurer()
{
    static CFontMetricsMeasurer measurer;
    return measurer;
}

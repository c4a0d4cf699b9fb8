/*
 * Measures a text run by selecting its font into the device context and reading the font's metrics
 * and the text's extent; the font stays selected afterwards, so a caller that needs the earlier
 * one must restore it.
 */
#include "model/run_measure.h"

#include "model/diagram_units.h"
#include "model/font_table.h"
#include "model/string_block.h"
#include "platform/draw/dc.h"

void MeasureRun(CDC& dc, CFontTable& table, CStringBlock& run, EmptyRunRule empty, AscentRule ascent)
{
    if (run.IsObject())
        return;
    // With both rules set to keep, nothing would change, so the context's font is left alone too.
    if (run.m_text.empty() && empty == EmptyRunRule::KeepExtent && ascent == AscentRule::Keep)
        return;
    dc.SelectObject(table.GetFont(run.GetFormat()));
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    if (ascent == AscentRule::Measure)
        run.m_nAscent = tm.tmAscent;
    if (run.m_text.empty()) {
        if (empty == EmptyRunRule::KeepExtent)
            return;
        run.m_size.cx = 0;
        if (empty == EmptyRunRule::ZeroWidthFontHeight)
            run.m_size.cy = tm.tmHeight;
        return;
    }
    const CSize extent = dc.GetTextExtent(run.m_text);
    run.m_size = { ClampLength(extent.cx), ClampLength(extent.cy) };
}

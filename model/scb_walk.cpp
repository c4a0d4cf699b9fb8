/*
 * Applies one operation to a statement's runs, or to a whole tree of them by giving WalkStatements
 * a lambda: measuring, rescaling, marking fonts, showing objects and exporting plain text.
 * ShowObjects and ExportText stay within this statement and its expansion, while MarkUsedFonts,
 * MeasureText and SetZoom also take in the later siblings. Colours and formats come from text runs
 * alone, with format 0 standing in for a negative one.
 */
#include "model/color_table.h"
#include "model/font_request.h"
#include "model/run_measure.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/draw/dc.h"
#include "platform/io/archive.h"

namespace {

// Skips object runs; the result is null when the lines hold no text run, which callers must
// handle.
const CStringBlock* FirstTextRun(const CLineList& lines)
{
    for (const CRunLine& line : lines) {
        for (const CStringBlock& run : line) {
            if (run.IsText())
                return &run;
        }
    }
    return nullptr;
}

const CStringBlock* LastTextRun(const CLineList& lines)
{
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        for (auto run = line->rbegin(); run != line->rend(); ++run) {
            if (run->IsText())
                return &*run;
        }
    }
    return nullptr;
}

// A count of zero or less writes nothing, which ExportText relies on when its markers are wider
// than the indent.
void WriteSpaces(CArchive& ar, int count)
{
    for (int i = 0; i < count; ++i)
        ar << static_cast<BYTE>(' ');
}

void WriteText(CArchive& ar, const char* text)
{
    ar.Write(text, std::char_traits<char>::length(text));
}

} // namespace

void SCB::ShowObjects(BOOL show)
{
    WalkStatements(this, false, [show](SCB& s, int) {
        if (show)
            RestoreItemRects(s.m_lines);
        else
            SaveItemRects(s.m_lines);
    });
}

COLORREF SCB::GetFirstRunColor() const
{
    const CStringBlock* run = FirstTextRun(m_lines);
    // Without a text run, the table's first colour is used.
    return g_colorTable[static_cast<std::size_t>(run ? GetColorIndex(std::max(run->GetFormat(), 0)) : 0)];
}

COLORREF SCB::GetLastRunColor() const
{
    return g_colorTable[static_cast<std::size_t>(GetColorIndex(GetLastRunFormat()))];
}

int SCB::GetLastRunFormat() const
{
    const CStringBlock* run = LastTextRun(m_lines);
    return run ? std::max(run->GetFormat(), 0) : 0;
}

// Only sets entries and clears none, so the caller supplies a zeroed table.
void SCB::MarkUsedFonts(std::span<WORD> used) const
{
    WalkStatements(this, true, [used](const SCB& s, int) {
        for (const CRunLine& line : s.m_lines) {
            for (const CStringBlock& run : line) {
                if (run.IsText() && run.GetFormat() >= 0) {
                    // Sixteen formats share one base: format 37 marks entry 2. A base beyond the
                    // span is skipped.
                    const auto base = static_cast<std::size_t>(run.GetFormat() / 16);
                    if (base < used.size())
                        used[base] = 1;
                }
            }
        }
    });
}

void SCB::MeasureText(CDC* dc)
{
    // Measuring can select other fonts into the device context, so the current one is kept and put
    // back after the walk.
    CFont* previous = dc->GetCurrentFont();
    WalkStatements(this, true, [dc](SCB& s, int) {
        for (CRunLine& line : s.m_lines) {
            for (CStringBlock& run : line)
                MeasureRun(*dc, *s.m_pFontTable, run, EmptyRunRule::KeepExtent, AscentRule::Measure);
        }
        // Must follow the loop, as it adds up the extents just measured.
        s.m_sizeText = SizeOfLines(s.m_lines);
    });
    dc->SelectObject(previous);
}

void SCB::SetZoom(CDC* dc, int zoom)
{
    WalkStatements(this, true, [dc, zoom](SCB& s, int) { s.m_sizeText = s.RescaleFonts(dc, s.m_lines, zoom); });
}

CSize SCB::RescaleFonts(CDC* dc, CLineList& lines, int zoom)
{
    CFontTable& table = *m_pFontTable;
    for (CRunLine& line : lines) {
        for (CStringBlock& run : line) {
            if (run.IsText()) {
                // The same face, colour, size and style at the new zoom; entries are never edited.
                const int id = std::max(run.GetFormat(), 0);
                CFontRequest want = DescribeFont(table, id);
                want.zoom = zoom;
                // Each division drops its fraction, so the order counts: size 215 at zoom 150
                // gives 215 * 35 / 100 = 75, then 150 * 75 / 100 = 112, and the height is -112.
                want.height = -(zoom * (want.size * 35 / 100) / 100);
                const int scaled = FindOrAddFont(table, want);
                if (scaled != run.GetFormat())
                    run.SetFormat(scaled, &table);
                // Measured even when the format stayed the same, and only after the new one is
                // set, so the extent belongs to the scaled font.
                MeasureRun(*dc, table, run, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Measure);
            }
        }
    }
    return SizeOfLines(lines);
}

void SCB::ExportText(CArchive& ar, int indent) const
{
    if (!ar.IsStoring())
        return;
    WalkStatements(this, false, [&ar, indent](const SCB& s, int depth) {
        const int k = indent + 4 * depth;
        // The operator that joins two siblings is held by the earlier one but written in front of
        // the later one.
        const std::uint32_t before = s.m_pPrev ? s.m_pPrev->m_flags : 0;
        // With indent 8 at depth 1, the text column is 12. After a sibling with SCB_OR, a
        // complemented statement gets 12 - 4 - 5 = 3 spaces, and the nine characters of <OR><NOT>
        // bring its text to column 12.
        int n = k;
        if (before & SCB_OR)
            n -= 4;
        if (before & SCB_AND)
            n -= 5;
        if (s.m_flags & SCB_COMPLEMENT)
            n -= 5;
        // The markers take the text's indent, so every statement of one level starts its text in one column.
        WriteText(ar, "\r\n");
        WriteSpaces(ar, n);
        if (before & SCB_OR)
            WriteText(ar, "<OR>");
        if (before & SCB_AND)
            WriteText(ar, "<AND>");
        if (s.m_flags & SCB_COMPLEMENT)
            WriteText(ar, "<NOT>");
        for (std::size_t l = 0; l < s.m_lines.size(); ++l) {
            if (l > 0) {
                WriteText(ar, "\r\n");
                WriteSpaces(ar, k);
            }
            for (const CStringBlock& run : s.m_lines[l]) {
                if (run.IsText())
                    ar.Write(run.m_text.data(), run.m_text.size());
            }
        }
    });
}

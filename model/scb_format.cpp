#include "model/font_request.h"
#include "model/run_measure.h"
#include "model/scb.h"
#include "platform/draw/dc.h"

namespace {

// A reformatted run: the ascent of its new font; an empty run keeps its extent.
void MeasureReformatted(CDC* dc, CFontTable& table, CStringBlock& run)
{
    MeasureRun(*dc, table, run, EmptyRunRule::KeepExtent, AscentRule::Measure);
}

} // namespace

int SCB::GetChangedFormat(CStringBlock* run, const TEXTFORMAT* format, int zoom)
{
    if (run->IsObject()) {
        // Objects never change their look; their holder only records what was last applied.
        // A style change records the request's colour too, which the editor leaves at 0.
        CObjectHolder* holder = run->m_pHolder.get();
        if (!holder)
            return OBJECT_FORMAT;
        if (format->m_nStyle >= 0 && !format->m_face.empty())
            return OBJECT_FORMAT;
        if (format->m_nStyle >= 0 && format->m_nSize > 0)
            holder->m_nSize = format->m_nSize;
        else if (format->m_nColor >= 0)
            holder->m_nColor = format->m_nColor;
        return OBJECT_FORMAT;
    }
    if (format->m_nStyle < 0)
        return format->m_nStyle;

    CFontTable& table = *m_pFontTable;
    const int id = std::max(run->GetFormat(), 0);
    CFontRequest want = DescribeFont(table, id);
    if (!format->m_face.empty()) {
        if (want.face == format->m_face)
            return id;
        want.face = format->m_face;
        want.pitchAndFamily = format->m_nPitchAndFamily;
    } else if (format->m_nSize > 0) {
        if (want.size == format->m_nSize * 10)
            return id;
        want.size = format->m_nSize * 10;
    } else {
        // A colour of -1 is the editor's "mixed" marker, not a colour.
        if (format->m_nColor < 0 || want.colour == format->m_nColor)
            return id;
        want.colour = format->m_nColor;
    }
    want.style = FontStyleOf(id);
    want.zoom = zoom;
    want.height = -((want.size * 35 / 100) * zoom / 100);
    return FindOrAddFont(table, want);
}

void SCB::SplitRunsAtSelection(CDC* dc, CARET* start, CARET* end, int newFormat)
{
    CStringBlock* found = GetRun(start->m_nLine, start->m_nRun);
    if (!found || found->IsObject() || start->m_nOffset >= end->m_nOffset)
        return;
    CStringBlock& run = *found;
    CRunLine& line = m_lines[static_cast<std::size_t>(start->m_nLine)];
    const auto at = line.begin() + start->m_nRun;
    const int from = start->m_nOffset;
    const int to = std::min(end->m_nOffset, run.GetLength());
    const int length = run.GetLength();
    auto piece = [&](int a, int b, bool reformat) {
        CStringBlock part = MakeTextRun(
            run.m_text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)), run.GetFormat());
        if (reformat)
            SetBlockFormat(&part, newFormat);
        MeasureReformatted(dc, *m_pFontTable, part);
        return part;
    };

    if (from == 0 && to == length) {
        SetBlockFormat(&run, newFormat);
        MeasureReformatted(dc, *m_pFontTable, run);
        return;
    }
    if (from == 0) {
        // The carets stay: they now name the new run, at its start and its end.
        CStringBlock head = piece(0, to, true);
        run.m_text.erase(0, static_cast<std::size_t>(to));
        MeasureReformatted(dc, *m_pFontTable, run);
        line.insert(at, std::move(head));
        return;
    }
    CStringBlock middle = piece(from, to, true);
    std::optional<CStringBlock> tail;
    if (to < length)
        tail = piece(to, length, false);
    run.m_text.resize(static_cast<std::size_t>(from));
    MeasureReformatted(dc, *m_pFontTable, run);
    const auto after = line.insert(at + 1, std::move(middle));
    if (tail)
        line.insert(after + 1, std::move(*tail));
    start->m_nRun = end->m_nRun = start->m_nRun + 1;
    start->m_nOffset = 0;
    end->m_nOffset = to - from;
}

void SCB::ApplyFormat(CDC* dc, CARET* start, CARET* end, TEXTFORMAT format, int zoom, CARET* insertion)
{
    if (m_lines.empty())
        return;
    // The range reaches into this statement from before or past it when a caret lies in another statement.
    CARET p = *start;
    CARET q = *end;
    if (p.m_pStatement != this) {
        p.m_pStatement = this;
        CaretToPoint(nullptr, &p, CARET_TEXT_START);
    }
    if (q.m_pStatement != this) {
        q.m_pStatement = this;
        CaretToPoint(nullptr, &q, CARET_TEXT_END);
    }
    // A statement without text lying wholly inside the range: its empty run takes the change, so that what is
    // typed there later has it.
    if (p == q && start->m_pStatement != this && end->m_pStatement != this) {
        if (CStringBlock* run = GetRun(p.m_nLine, p.m_nRun); run && run->IsText() && run->GetLength() == 0) {
            SetBlockFormat(run, GetChangedFormat(run, &format, zoom));
            MeasureReformatted(dc, *m_pFontTable, *run);
            RecalcTextSize();
        }
        return;
    }
    if (!(p < q) || !GetRun(p.m_nLine, p.m_nRun) || !GetRun(q.m_nLine, q.m_nRun))
        return;

    if (p.m_nLine == q.m_nLine && p.m_nRun == q.m_nRun) {
        CStringBlock* run = GetRun(p.m_nLine, p.m_nRun);
        const int newFormat = GetChangedFormat(run, &format, zoom);
        if (run->IsObject())
            return;
        SplitRunsAtSelection(dc, &p, &q, newFormat);
    } else {
        auto reformat = [&](CStringBlock& run) {
            const int newFormat = GetChangedFormat(&run, &format, zoom);
            if (run.IsText()) {
                SetBlockFormat(&run, newFormat);
                MeasureReformatted(dc, *m_pFontTable, run);
            }
        };
        // The start run from p on.
        std::size_t line = static_cast<std::size_t>(p.m_nLine);
        std::size_t r = static_cast<std::size_t>(p.m_nRun);
        CStringBlock& first = m_lines[line][r];
        if (p.m_nOffset == 0) {
            reformat(first);
        } else if (first.IsText() && p.m_nOffset < first.GetLength()) {
            CStringBlock rest
                = MakeTextRun(first.m_text.substr(static_cast<std::size_t>(p.m_nOffset)), first.GetFormat());
            SetBlockFormat(&rest, GetChangedFormat(&first, &format, zoom));
            MeasureReformatted(dc, *m_pFontTable, rest);
            first.m_text.resize(static_cast<std::size_t>(p.m_nOffset));
            MeasureReformatted(dc, *m_pFontTable, first);
            m_lines[line].insert(m_lines[line].begin() + static_cast<std::ptrdiff_t>(r + 1), std::move(rest));
            ++r;
            if (q.m_nLine == p.m_nLine)
                ++q.m_nRun;
        }
        // Every run before q's, across lines; the end of the text bounds the walk whatever the carets say.
        ++r;
        while (line < m_lines.size()) {
            if (line == static_cast<std::size_t>(q.m_nLine) && r == static_cast<std::size_t>(q.m_nRun))
                break;
            if (r >= m_lines[line].size()) {
                ++line;
                r = 0;
                continue;
            }
            reformat(m_lines[line][r++]);
        }
        // q's run up to q. The end caret at the start of its run, an empty one too, ends the range before that
        // run, so what is typed there keeps its own format; the end of this text standing in for a caret past
        // this statement takes an empty last line along, as the whole text is in the range.
        if (CStringBlock* last = GetRun(q.m_nLine, q.m_nRun)) {
            const bool endsInThisText = end->m_pStatement == this;
            if (q.m_nOffset >= last->GetLength() && (q.m_nOffset > 0 || !endsInThisText)) {
                reformat(*last);
            } else if (q.m_nOffset > 0 && last->IsText()) {
                CStringBlock head
                    = MakeTextRun(last->m_text.substr(0, static_cast<std::size_t>(q.m_nOffset)), last->GetFormat());
                SetBlockFormat(&head, GetChangedFormat(last, &format, zoom));
                MeasureReformatted(dc, *m_pFontTable, head);
                last->m_text.erase(0, static_cast<std::size_t>(q.m_nOffset));
                MeasureReformatted(dc, *m_pFontTable, *last);
                CRunLine& qLine = m_lines[static_cast<std::size_t>(q.m_nLine)];
                qLine.insert(qLine.begin() + q.m_nRun, std::move(head));
            }
        }
    }
    NormalizeBoth(dc, &p, &q, insertion);
    RecalcTextSize();
    if (start->m_pStatement == this)
        *start = p;
    if (end->m_pStatement == this)
        *end = q;
}

void SCB::MergeCommonFormat(CCommonFormat* record, const CStringBlock& run) const
{
    if (run.IsObject() || run.m_size.cx == 0)
        return;
    if (m_bOrWord != record->m_bOrWord)
        record->m_bSameOrWord = FALSE;
    if (m_bAndWord != record->m_bAndWord)
        record->m_bSameAndWord = FALSE;
    if (m_nTextAlign != record->m_nTextAlign)
        record->m_bSameTextAlign = FALSE;
    if (m_nOpAlign != record->m_nOpAlign)
        record->m_bSameOpAlign = FALSE;
    if (m_nBracket != record->m_nBracket)
        record->m_bSameBracket = FALSE;

    const int id = std::max(run.GetFormat(), 0);
    if (!(id & FS_BOLD))
        record->m_bBold = FALSE;
    if (!(id & FS_ITALIC))
        record->m_bItalic = FALSE;
    if (!(id & FS_UNDERLINE))
        record->m_bUnderline = FALSE;
    if (!(id & FS_STRIKEOUT))
        record->m_bStrikeOut = FALSE;
    if (m_pFontTable->GetColorIndex(id) != record->m_nColor)
        record->m_nColor = -1;
    if (m_pFontTable->GetSize(id) / 10 != record->m_nPointSize)
        record->m_nPointSize = -1;
    const LOGFONT* base = m_pFontTable->GetLogFont(id);
    if (!base || base->Face() != record->m_szFace)
        record->m_szFace.clear();
}

/*
 * Takes a range of a statement's text out as a list of lines of runs, or builds an independent
 * copy of it. Both ways check the carets first, answer an empty range with a single empty run, and
 * treat a range inside one run apart from one that spans several. Whole runs are moved or copied
 * as they are, while a run that is only partly in the range is split into newly measured pieces.
 * Each line of a result holds at least one run. A cut also closes the gap in m_lines, sets the
 * start caret anew and recalculates the text size.
 */
#include "model/run_measure.h"
#include "model/scb.h"
#include "platform/draw/dc.h"

namespace {

// True when the range from start to end holds no character: the carets name one position, or are misordered.
bool IsEmptyRange(const CARET& start, const CARET& end)
{
    // Only positions are compared. The end of one run and the start of the next on the same line
    // pass as a range with content, and cutting or copying it gives one empty run.
    if (start.m_nLine != end.m_nLine)
        return end.m_nLine < start.m_nLine;
    if (start.m_nRun != end.m_nRun)
        return end.m_nRun < start.m_nRun;
    return end.m_nOffset <= start.m_nOffset;
}

template <class Line> void MoveRuns(Line& from, std::size_t first, std::size_t last, CRunLine& to)
{
    to.insert(to.end(), std::make_move_iterator(from.begin() + static_cast<std::ptrdiff_t>(first)),
        std::make_move_iterator(from.begin() + static_cast<std::ptrdiff_t>(last)));
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(first), from.begin() + static_cast<std::ptrdiff_t>(last));
}

// The line at from must come after the one at to: target is a reference into lines, and erasing a
// later line leaves it in place. The runs are joined on one line but not merged with each other.
void AppendLine(CLineList& lines, std::size_t to, std::size_t from)
{
    CRunLine& target = lines[to];
    MoveRuns(lines[from], 0, lines[from].size(), target);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from));
}

} // namespace

// Needs from <= to and from within the text. A negative count would turn into a huge size when
// cast, and substr would then take all the rest.
CStringBlock SCB::MakePiece(CDC* dc, const CStringBlock& run, int from, int to) const
{
    CStringBlock piece = MakeTextRun(
        run.m_text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)), run.GetFormat());
    MeasureRun(*dc, *m_pFontTable, piece, EmptyRunRule::ZeroWidthKeepHeight, AscentRule::Measure);
    return piece;
}

// Returns an empty list when either caret names no run. Of the end caret only m_bEndOfLine is
// updated; its line, run and offset still describe the text before the cut.
CLineList SCB::CutText(CDC* dc, CARET* start, CARET* end)
{
    CLineList result;
    const CStringBlock* startRun = GetRun(start->m_nLine, start->m_nRun);
    if (!startRun || !GetRun(end->m_nLine, end->m_nRun))
        return result;
    // The flag takes the break that ends the end caret's line; an end elsewhere, or an empty range, has no
    // break to take, and a flag left set would make the editor put one back.
    const CRunLine& endLine = m_lines[static_cast<std::size_t>(end->m_nLine)];
    if (end->m_nRun + 1 != static_cast<int>(endLine.size()) || end->m_nOffset < endLine.back().GetLength())
        end->m_bEndOfLine = FALSE;
    if (IsEmptyRange(*start, *end)) {
        end->m_bEndOfLine = FALSE;
        result.emplace_back().push_back(MakeEmptyRunLike(*startRun));
        return result;
    }
    // The cut can erase or join the run and line that start names, so its position is saved in
    // another form before the change and turned back into a caret afterwards.
    const CCaretStepBack back = StepBackBeforeChange(*start);
    if (start->m_nLine == end->m_nLine && start->m_nRun == end->m_nRun)
        result = CutRunRange(dc, start, end);
    else
        result = CutAcrossRuns(dc, start, end);
    *start = StepForwardAfterChange(back);
    RecalcTextSizeAtCaret(start);
    return result;
}

// Tidies line l after its runs were taken and returns true only if the line itself was removed.
// The flag is read and written: when set, the line's break goes too, so an emptied line disappears
// and a line with text left takes in the next one. Cutting "lo" with its break from "hello" puts
// the next line behind "hel". Without the flag an emptied line keeps one empty run.
bool SCB::FinishCutLine(std::size_t l, const CStringBlock& standIn, CARET* end)
{
    const bool last = l + 1 == m_lines.size();
    if (m_lines[l].empty()) {
        if (end->m_bEndOfLine) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(l));
            if (last)
                end->m_bEndOfLine = FALSE; // the text ended there: there was no break to take
            return true;
        }
        m_lines[l].push_back(MakeEmptyRunLike(standIn));
        return false;
    }
    if (end->m_bEndOfLine) {
        if (last)
            end->m_bEndOfLine = FALSE;
        else
            AppendLine(m_lines, l, l + 1);
    }
    return false;
}

CLineList SCB::CutRunRange(CDC* dc, CARET* start, CARET* end)
{
    const auto l = static_cast<std::size_t>(start->m_nLine);
    const auto r = static_cast<std::size_t>(start->m_nRun);
    CRunLine& line = m_lines[l];
    CStringBlock& run = line[r];
    // Copied now, because the run itself may be moved into the result before FinishCutLine needs
    // its format.
    const CStringBlock standIn = MakeEmptyRunLike(run);
    CLineList result(1);
    if (start->m_nOffset == 0 && end->m_nOffset >= run.GetLength()) {
        MoveRuns(line, r, r + 1, result[0]);
    } else {
        // Cutting 1 to 3 from "hello" gives the piece "el" and leaves "hlo". The piece has to be
        // made before the erase, as it reads the same text.
        result[0].push_back(MakePiece(dc, run, start->m_nOffset, end->m_nOffset));
        run.m_text.erase(
            static_cast<std::size_t>(start->m_nOffset), static_cast<std::size_t>(end->m_nOffset - start->m_nOffset));
        MeasureRun(*dc, *m_pFontTable, run, EmptyRunRule::ZeroWidthKeepHeight, AscentRule::Measure);
    }
    FinishCutLine(l, standIn, end);
    return result;
}

// Works line by line, then joins what is left. For lines "abc", "def" and "ghi", cut from offset 1
// of the first to offset 2 of the third, the result is "bc", "def", "gh". The remainders "a" and
// "i" end up as two runs on one line.
CLineList SCB::CutAcrossRuns(CDC* dc, CARET* start, CARET* end)
{
    const auto first = static_cast<std::size_t>(start->m_nLine);
    const auto last = static_cast<std::size_t>(end->m_nLine);
    const CStringBlock endStandIn = MakeEmptyRunLike(m_lines[last][static_cast<std::size_t>(end->m_nRun)]);
    CLineList result(last - first + 1);
    for (std::size_t l = first; l <= last; ++l) {
        CRunLine& line = m_lines[l];
        CRunLine& out = result[l - first];
        // Whole runs [from, to) of this line move; the start and end runs may give only a part.
        std::size_t from = 0;
        std::size_t to = line.size();
        std::optional<CStringBlock> endPiece;
        if (l == first) {
            const auto r = static_cast<std::size_t>(start->m_nRun);
            CStringBlock& run = line[r];
            const int offset = start->m_nOffset;
            // At offset 0 the start run moves whole with the others. At any other offset it stays
            // in the line, shortened if need be, and the whole runs begin after it.
            from = offset == 0 ? r : r + 1;
            if (offset >= run.GetLength() && offset > 0) {
                // The range begins with the line break: an empty run stands for it.
                if (r + 1 == line.size())
                    out.push_back(MakeEmptyRunLike(run));
            } else if (offset > 0) {
                out.push_back(MakePiece(dc, run, offset, run.GetLength()));
                run.m_text.resize(static_cast<std::size_t>(offset));
                MeasureRun(*dc, *m_pFontTable, run, EmptyRunRule::ZeroWidthKeepHeight, AscentRule::Measure);
            }
        }
        if (l == last) {
            const auto r = static_cast<std::size_t>(end->m_nRun);
            CStringBlock& run = line[r];
            const int offset = end->m_nOffset;
            // An end caret at or past the end of its run takes that run whole, which includes an
            // empty run at offset 0. Otherwise the run stays and gives at most its first part.
            to = offset >= run.GetLength() ? r + 1 : r;
            if (offset > 0 && offset < run.GetLength()) {
                endPiece = MakePiece(dc, run, 0, offset);
                run.m_text.erase(0, static_cast<std::size_t>(offset));
                MeasureRun(*dc, *m_pFontTable, run, EmptyRunRule::ZeroWidthKeepHeight, AscentRule::Measure);
            }
        }
        // Split runs were shortened in place, so no index has shifted and from and to still fit.
        // The order in out is start piece, whole runs, end piece.
        MoveRuns(line, from, to, out);
        if (endPiece)
            out.push_back(std::move(*endPiece));
        // A range ending at the start of a line still holds that line's break: its line of the list is empty.
        if (out.empty())
            out.push_back(MakeEmptyRunLike(endStandIn));
    }

    // The lines between were taken whole.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(first + 1),
        m_lines.begin() + static_cast<std::ptrdiff_t>(std::max(first + 1, last)));
    // On a single line the text on both sides of the range is already together, so only the line
    // break or an emptied line is left to deal with.
    if (first == last) {
        FinishCutLine(first, endStandIn, end);
        return result;
    }
    const bool flag = end->m_bEndOfLine;
    // With the lines between gone, the end line is at first + 1. The start line's state is noted
    // here and acted on only after FinishCutLine, since erasing it earlier would shift that index.
    const bool startRemoved = m_lines[first].empty();
    const bool endRemoved = FinishCutLine(first + 1, endStandIn, end);
    if (startRemoved) {
        // Nothing is left of the start line, so the end line's remainder, if it still exists,
        // moves up into its place.
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(first));
    } else if (!endRemoved) {
        // The text before the range and the text after it come together on one line.
        AppendLine(m_lines, first, first + 1);
    } else if (flag && first + 1 < m_lines.size()) {
        // The end line went with its break, and the range began inside the start line: the line after the
        // range joins the start line, so that putting the list back restores the text exactly.
        AppendLine(m_lines, first, first + 1);
    }
    return result;
}

// Splits the range as a cut does but leaves m_lines alone, and the end caret's m_bEndOfLine plays
// no part.
CLineList SCB::CopyText(CDC* dc, const CARET* start, const CARET* end)
{
    CLineList result;
    const CStringBlock* startRun = GetRun(start->m_nLine, start->m_nRun);
    if (!startRun || !GetRun(end->m_nLine, end->m_nRun))
        return result;
    if (IsEmptyRange(*start, *end)) {
        result.emplace_back().push_back(MakeEmptyRunLike(*startRun));
        return result;
    }
    if (start->m_nLine == end->m_nLine && start->m_nRun == end->m_nRun)
        return CopyRunRange(dc, start, end);

    const auto first = static_cast<std::size_t>(start->m_nLine);
    const auto last = static_cast<std::size_t>(end->m_nLine);
    const CStringBlock& endRun = m_lines[last][static_cast<std::size_t>(end->m_nRun)];
    result.resize(last - first + 1);
    for (std::size_t l = first; l <= last; ++l) {
        const CRunLine& line = m_lines[l];
        CRunLine& out = result[l - first];
        std::size_t from = 0;
        std::size_t to = line.size();
        if (l == first) {
            const auto r = static_cast<std::size_t>(start->m_nRun);
            const CStringBlock& run = line[r];
            const int offset = start->m_nOffset;
            from = offset == 0 ? r : r + 1;
            if (offset >= run.GetLength() && offset > 0) {
                if (r + 1 == line.size()) {
                    // The copied line break takes the format of the text before this statement's.
                    const CStringBlock* model = FindPrevTextRun();
                    CStringBlock standIn = MakeTextRun({}, model && model->IsText() ? model->GetFormat() : 0);
                    if (model && model->IsText()) {
                        standIn.m_size = { 0, model->m_size.cy };
                        standIn.m_nAscent = model->m_nAscent;
                    }
                    out.push_back(std::move(standIn));
                }
            } else if (offset > 0) {
                out.push_back(MakePiece(dc, run, offset, run.GetLength()));
            }
        }
        std::optional<CStringBlock> endPiece;
        if (l == last) {
            const auto r = static_cast<std::size_t>(end->m_nRun);
            const CStringBlock& run = line[r];
            const int offset = end->m_nOffset;
            to = offset >= run.GetLength() ? r + 1 : r;
            if (offset > 0 && offset < run.GetLength())
                endPiece = MakePiece(dc, run, 0, offset);
        }
        // Runs are copied one by one, because an object run owns its holder and the original must
        // keep it.
        for (std::size_t r = from; r < to; ++r)
            out.push_back(CopyRun(line[r]));
        if (endPiece)
            out.push_back(std::move(*endPiece));
        if (out.empty())
            out.push_back(MakeEmptyRunLike(endRun));
    }
    return result;
}

CLineList SCB::CopyRunRange(CDC* dc, const CARET* start, const CARET* end) const
{
    const CStringBlock& run = *GetRun(start->m_nLine, start->m_nRun);
    CLineList result(1);
    if (start->m_nOffset == 0 && end->m_nOffset >= run.GetLength())
        result[0].push_back(CopyRun(run));
    else
        result[0].push_back(MakePiece(dc, run, start->m_nOffset, end->m_nOffset));
    return result;
}

// Size and ascent are taken over from the original, so no DC is needed to measure again. An object
// gets a new holder with a clone of the item, so that neither run depends on the other's lifetime.
CStringBlock SCB::CopyRun(const CStringBlock& run) const
{
    if (run.IsText()) {
        CStringBlock copy = MakeTextRun(run.m_text, run.GetFormat());
        copy.m_size = run.m_size;
        copy.m_nAscent = run.m_nAscent;
        return copy;
    }
    auto holder = std::make_unique<CObjectHolder>();
    if (run.m_pHolder) {
        holder->m_nColor = run.m_pHolder->m_nColor;
        holder->m_nSize = run.m_pHolder->m_nSize;
        // A failed clone leaves the copy without an item; every user of a holder copes with that.
        if (run.m_pHolder->m_pItem)
            holder->m_pItem = run.m_pHolder->m_pItem->Clone();
        if (holder->m_pItem)
            holder->m_pItem->SetIconAspect();
    }
    CStringBlock copy = CStringBlock::MakeObject(std::move(holder));
    copy.m_size = run.m_size;
    copy.m_nAscent = run.m_nAscent;
    return copy;
}

// Lines, line count and size are cleared together, so that they agree on an empty text;
// GetLineMetrics then returns an empty box.
void SCB::FreeText()
{
    m_footnote.reset();
    m_lines.clear();
    m_nLines = 0;
    m_sizeText = {};
}

/*
 * Changes a statement's text: typing, line breaks, backspace, insertion of whole lines, and the
 * format of single runs. The edits first rearrange runs and lines, then usually normalise the
 * runs, recalculate the text size and place the caret, in that order, since each step relies on
 * the one before. InsertBreak serves both InsertChar and InsertLines and leaves normalising to its
 * caller. A line must keep at least one run, because the caret is addressed by line, run and
 * offset. Inserting can move runs and lines in memory, so references into them are finished with
 * first or fetched again.
 */
#include "model/font_request.h"
#include "model/run_measure.h"
#include "model/scb.h"
#include "platform/core/services.h"
#include "platform/draw/dc.h"

namespace {

void MeasureNew(CDC* dc, CFontTable& table, CStringBlock& run)
{
    MeasureRun(*dc, table, run, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Measure);
}

} // namespace

CStringBlock SCB::MakeTextRun(std::string text, int format) const
{
    // Callers may pass the format of an object run or of a run never given one; the text run then
    // takes font 0.
    if (format < 0 || format == OBJECT_FORMAT)
        format = 0;
    m_pFontTable->GetFont(format); // a variant must exist before it is referenced
    CStringBlock run = CStringBlock::MakeText(std::move(text));
    run.SetFormat(format, m_pFontTable);
    return run;
}

CStringBlock SCB::MakeEmptyRunLike(const CStringBlock& run) const
{
    CStringBlock empty = MakeTextRun({}, run.IsObject() ? 0 : run.GetFormat());
    // Height and ascent are copied rather than measured, so this works without a device context.
    empty.m_size = { 0, run.m_size.cy };
    empty.m_nAscent = run.m_nAscent;
    return empty;
}

int SCB::GetFormatFor(const TEXTFORMAT* format, int currentId, int zoom)
{
    CFontTable& table = *m_pFontTable;
    if (currentId < 0 || currentId == OBJECT_FORMAT)
        currentId = 0;
    const LOGFONT* current = table.GetLogFont(currentId);
    if (!current)
        current = table.GetLogFont(0);

    // The editor's "mixed" markers (no face, no size, colour -1) are no format: the current run's value holds.
    CFontRequest want;
    want.face = format->m_face.empty() ? current->Face() : format->m_face;
    want.pitchAndFamily = format->m_face.empty() ? current->lfPitchAndFamily : format->m_nPitchAndFamily;
    want.colour = format->m_nColor >= 0 ? format->m_nColor : EntryColourOf(table, currentId);
    // A negative style means mixed as well and keeps the current run's style; otherwise only the
    // four style bits count.
    want.style = format->m_nStyle >= 0 ? (format->m_nStyle & 15) : FontStyleOf(currentId);
    want.zoom = zoom;
    if (format->m_nSize > 0) {
        want.size = format->m_nSize * 10;
        // The size is kept in tenths and the height is negative, which in a LOGFONT asks for
        // character height. Size 12 gives size 120 and, at zoom 100, 12 * 35 / 10 = 42, so height
        // -42; at zoom 50 it is -21.
        want.height = -((format->m_nSize * zoom / 100) * 35 / 10);
    } else {
        want.size = table.GetSize(currentId);
        want.height = -((want.size * 35 / 100) * zoom / 100);
    }

    // The zoom is not compared: the current run is at the diagram's zoom already.
    if (FontStyleOf(currentId) == want.style && EntryColourOf(table, currentId) == want.colour
        && table.GetSize(currentId) / 10 == want.size / 10 && current->Face() == want.face)
        return currentId;
    // Reached when style, colour, size or face differs. Sizes are compared without their last
    // digit, so 125 and 120 count as equal and the current id is kept.
    return FindOrAddFont(table, want);
}

// Typing in the run's own format extends that run; another format makes a run of its own, placed
// before, after or in the middle of the current one. A caret outside the text changes nothing and
// returns TRUE.
BOOL SCB::InsertChar(CDC* dc, const TEXTFORMAT* format, CARET* caret, char ch, int zoom, CARET* insertion)
{
    // A zero byte would end the stored text early.
    if (ch == '\0') {
        MessageBeep(-1);
        return TRUE;
    }
    CStringBlock* at = GetRun(caret->m_nLine, caret->m_nRun);
    if (!at)
        return TRUE;
    if (ch == '\r') {
        InsertBreak(dc, caret);
        return FALSE;
    }

    const int heightBefore = m_sizeText.cy;
    CRunLine& line = m_lines[static_cast<std::size_t>(caret->m_nLine)];
    const auto r = line.begin() + caret->m_nRun;
    const int offset = caret->m_nOffset;
    const int fmt = GetFormatFor(format, at->GetFormat(), zoom);
    if (at->IsText() && fmt == at->GetFormat()) {
        at->m_text.insert(static_cast<std::size_t>(offset), 1, ch);
        MeasureRun(*dc, *m_pFontTable, *at, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Keep);
        ++caret->m_nOffset;
    } else {
        CStringBlock typed = MakeTextRun(std::string(1, ch), fmt);
        MeasureNew(dc, *m_pFontTable, typed);
        // An object run with the caret behind it comes here too, so the typed text follows the
        // object.
        if (offset > 0 && offset >= at->GetLength()) {
            line.insert(r + 1, std::move(typed));
            ++caret->m_nRun;
        } else if (offset > 0) {
            // Typing X in another format at offset 2 of "abcd" gives the runs "ab", "X" and "cd".
            // The rest is copied out before the run is shortened, and both are done before the
            // insert, which may move the run that at points to.
            CStringBlock rest = MakeTextRun(at->m_text.substr(static_cast<std::size_t>(offset)), at->GetFormat());
            MeasureNew(dc, *m_pFontTable, rest);
            at->m_text.resize(static_cast<std::size_t>(offset));
            MeasureNew(dc, *m_pFontTable, *at);
            CStringBlock pieces[] = { std::move(typed), std::move(rest) };
            line.insert(r + 1, std::make_move_iterator(std::begin(pieces)), std::make_move_iterator(std::end(pieces)));
            ++caret->m_nRun;
        } else {
            // The new run takes over the caret's run index, so only the offset has to change.
            line.insert(r, std::move(typed));
        }
        caret->m_nOffset = 1;
    }
    // Normalising may merge runs and renumber the caret, and the caret's place depends on the new
    // text size, so the point is worked out last.
    Normalize(dc, caret, insertion);
    RecalcTextSize();
    CaretToPoint(dc, caret, CARET_CURRENT);
    return m_sizeText.cy == heightBefore;
}

// Moves everything after the caret to a new line below. At offset 2 of "abcd" the line keeps "ab",
// and the new one starts with "cd" followed by the later runs. At the end of a run the new line
// starts with an empty run in that run's format; after an object, in font 0.
void SCB::InsertBreak(CDC* dc, CARET* caret)
{
    const auto l = static_cast<std::size_t>(caret->m_nLine);
    CRunLine& line = m_lines[l];
    const auto r = static_cast<std::size_t>(caret->m_nRun);
    CStringBlock& at = line[r];
    const int fmt = at.IsObject() ? 0 : at.GetFormat();
    CRunLine next;
    std::size_t firstMoved = r;
    if (caret->m_nOffset > 0) {
        CStringBlock head = MakeTextRun({}, fmt);
        if (caret->m_nOffset < at.GetLength()) {
            head.m_text = at.m_text.substr(static_cast<std::size_t>(caret->m_nOffset));
            at.m_text.resize(static_cast<std::size_t>(caret->m_nOffset));
            MeasureNew(dc, *m_pFontTable, at);
        }
        MeasureNew(dc, *m_pFontTable, head);
        next.push_back(std::move(head));
        firstMoved = r + 1;
    }
    next.insert(next.end(), std::make_move_iterator(line.begin() + static_cast<std::ptrdiff_t>(firstMoved)),
        std::make_move_iterator(line.end()));
    line.erase(line.begin() + static_cast<std::ptrdiff_t>(firstMoved), line.end());
    // No line is left without a run: an emptied line keeps the format typing there takes.
    if (line.empty()) {
        CStringBlock empty = MakeTextRun({}, fmt);
        MeasureNew(dc, *m_pFontTable, empty);
        line.push_back(std::move(empty));
    }
    // This may move the lines in memory, so line and at must not be used after it.
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(l + 1), std::move(next));
    RecalcTextSize();
    ++caret->m_nLine;
    caret->m_nRun = caret->m_nOffset = 0;
    CaretToPoint(dc, caret, CARET_CURRENT);
}

// Deletes what lies before the caret: an object, a character, or the line break at the start of a
// line. Each turn of the loop either finishes or steps to the previous run, so empty runs are
// passed over and the loop ends. Removing an object or a line break returns FALSE whatever the new
// height is.
BOOL SCB::Backspace(CDC* dc, CARET* caret, CARET* insertion)
{
    const int heightBefore = m_sizeText.cy;
    for (;;) {
        CStringBlock* at = GetRun(caret->m_nLine, caret->m_nRun);
        if (!at)
            return TRUE;
        if (at->IsObject() && caret->m_nOffset == 1) {
            // Giving the run a text format frees its holder, and the item leaves the document with it.
            at->SetFormat(0, m_pFontTable);
            at->m_text.clear();
            MeasureNew(dc, *m_pFontTable, *at);
            caret->m_nOffset = 0;
            Normalize(dc, caret, insertion);
            RecalcTextSize();
            CaretToPoint(dc, caret, CARET_CURRENT);
            return FALSE;
        }
        if (at->IsText() && caret->m_nOffset > 0) {
            at->m_text.erase(static_cast<std::size_t>(caret->m_nOffset - 1), 1);
            // A run that loses its last character keeps its height, so the line does not shrink
            // when its only text is deleted.
            MeasureRun(*dc, *m_pFontTable, *at, EmptyRunRule::ZeroWidthKeepHeight, AscentRule::Keep);
            --caret->m_nOffset;
            Normalize(dc, caret, insertion);
            RecalcTextSize();
            CaretToPoint(dc, caret, CARET_CURRENT);
            return m_sizeText.cy == heightBefore;
        }
        // At the start of a run, object runs included: the character before is the previous run's last.
        if (caret->m_nRun > 0) {
            --caret->m_nRun;
            caret->m_nOffset = GetRun(caret->m_nLine, caret->m_nRun)->GetLength();
            continue;
        }
        if (caret->m_nLine > 0) {
            const auto l = static_cast<std::size_t>(caret->m_nLine);
            CRunLine& previous = m_lines[l - 1];
            // Taken before the append: if the line above has 3 runs, the first run moved up
            // becomes run 3, and the caret stays in front of the same character.
            const int joinedAt = static_cast<int>(previous.size());
            previous.insert(
                previous.end(), std::make_move_iterator(m_lines[l].begin()), std::make_move_iterator(m_lines[l].end()));
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(l));
            --caret->m_nLine;
            caret->m_nRun = joinedAt;
            caret->m_nOffset = 0;
            Normalize(dc, caret, insertion);
            RecalcTextSize();
            CaretToPoint(dc, caret, CARET_CURRENT);
            return FALSE;
        }
        MessageBeep(-1);
        return TRUE;
    }
}

// Splits the caret's line, appends the first new line to its left part, puts the other lines below
// and joins the right part to the last of them. The caret's run and offset are not touched
// meanwhile, so they still mark the split.
BOOL SCB::InsertLines(CDC* dc, CARET* caret, CLineList& lines, int mode, CARET* insertion)
{
    if (lines.empty() || lines.front().empty())
        return TRUE;
    // The runs come out of a buffer or off the clipboard: their items show again and their text is measured
    // for this diagram.
    RestoreItemRects(lines);
    for (CRunLine& line : lines) {
        for (CStringBlock& run : line)
            MeasureRun(*dc, *m_pFontTable, run, EmptyRunRule::KeepExtent, AscentRule::Measure);
    }

    const auto l = static_cast<std::size_t>(caret->m_nLine);
    if (l >= m_lines.size())
        m_lines.emplace_back();
    CRunLine& target = m_lines[l];
    // Where the first line's runs go in the caret's line, and the runs of that line after that point.
    std::size_t at = std::min(static_cast<std::size_t>(std::max(caret->m_nRun, 0)), target.size());
    CRunLine tail;
    if (at < target.size()) {
        CStringBlock& run = target[at];
        const int offset = caret->m_nOffset;
        if (run.IsObject()) {
            at += offset > 0 ? 1 : 0;
        } else {
            // Split even at an end: at offset 0 the emptied run keeps the text's format for a line break that
            // mode INSERT_LINES_ON_NEW_LINE puts there; normalisation drops the empty parts otherwise.
            CStringBlock rest = MakeTextRun(run.m_text.substr(static_cast<std::size_t>(offset)), run.GetFormat());
            MeasureNew(dc, *m_pFontTable, rest);
            run.m_text.resize(static_cast<std::size_t>(offset));
            MeasureNew(dc, *m_pFontTable, run);
            tail.push_back(std::move(rest));
            ++at;
        }
        tail.insert(tail.end(), std::make_move_iterator(target.begin() + static_cast<std::ptrdiff_t>(at)),
            std::make_move_iterator(target.end()));
        target.erase(target.begin() + static_cast<std::ptrdiff_t>(at), target.end());
    }

    CStringBlock closing;
    const bool withBreak = mode == INSERT_LINES_THEN_BREAK;
    if (withBreak) {
        // Must be read before the runs are moved out of lines below. The last line has to hold a
        // run here.
        const CStringBlock& last = lines.back().back();
        if (last.IsText()) {
            closing = MakeEmptyRunLike(last);
        } else {
            closing = MakeTextRun({}, 0);
        }
    }
    const bool severalLines = lines.size() > 1 || withBreak;
    target.insert(
        target.end(), std::make_move_iterator(lines.front().begin()), std::make_move_iterator(lines.front().end()));
    std::size_t last = l;
    for (std::size_t i = 1; i < lines.size(); ++i)
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(++last), std::move(lines[i]));
    if (withBreak) {
        CRunLine closingLine;
        closingLine.push_back(std::move(closing));
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(++last), std::move(closingLine));
    }
    // The lines may have moved in memory, so the target line is looked up again instead of using
    // the old reference.
    CRunLine& end = severalLines ? m_lines[last] : m_lines[l];
    end.insert(end.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
    lines.clear();

    // The caret still stands at the split, so breaking here sends the inserted runs to the next
    // line. It must precede normalising, which could merge them with the text before the caret.
    if (mode == INSERT_LINES_ON_NEW_LINE)
        InsertBreak(dc, caret);
    Normalize(dc, caret, insertion);
    RecalcTextSizeAtCaret(caret);
    return TRUE;
}

// Returns null for an object run, which has no font, and leaves it unchanged.
CFont* SCB::SetBlockFormat(CStringBlock* run, int code)
{
    if (run->IsObject())
        return nullptr;
    // A run never given a font counts as font 0, which holds no reference.
    const int old = std::max(run->GetFormat(), 0);
    int id = old;
    switch (code) {
    case STYLE_SET_BOLD:
    case STYLE_SET_ITALIC:
    case STYLE_SET_UNDERLINE:
    case STYLE_SET_STRIKEOUT:
        // The style bits are the low bits of the format id, and the code gives the bit: a set code
        // of -3 means bit 2.
        id = old | (1 << (-code - 1));
        break;
    case STYLE_CLEAR_BOLD:
    case STYLE_CLEAR_ITALIC:
    case STYLE_CLEAR_UNDERLINE:
    case STYLE_CLEAR_STRIKEOUT:
        // Clear codes are ten times as large: -30 gives 30 / 10 - 1 = 2, the same bit.
        id = old & ~(1 << (-code / 10 - 1));
        break;
    default:
        if (code >= 0)
            id = code;
    }
    // Fetched before SetFormat, because a variant has to exist before a run refers to it.
    CFont* font = m_pFontTable->GetFont(id);
    run->SetFormat(id, m_pFontTable);
    return font;
}

// Keeps each item's rectangle in its holder and gives the item an empty one. Saving twice without
// a restore between would replace the kept rectangle with the empty one.
void SCB::SaveItemRects(CLineList& lines)
{
    for (CRunLine& line : lines) {
        for (CStringBlock& run : line) {
            if (run.IsObject() && run.m_pHolder && run.m_pHolder->m_pItem) {
                run.m_pHolder->m_rectSaved = run.m_pHolder->m_pItem->GetRect();
                run.m_pHolder->m_pItem->SetRect({});
            }
        }
    }
}

void SCB::RestoreItemRects(CLineList& lines)
{
    for (CRunLine& line : lines) {
        for (CStringBlock& run : line) {
            // A width of 0 marks an item as hidden. Items that have a width are left alone, so
            // InsertLines can call this on lines that were never hidden.
            if (run.IsObject() && run.m_pHolder && run.m_pHolder->m_pItem
                && run.m_pHolder->m_pItem->GetRect().Width() == 0)
                run.m_pHolder->m_pItem->SetRect(run.m_pHolder->m_rectSaved);
        }
    }
}

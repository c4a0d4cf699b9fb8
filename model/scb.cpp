/*
 * Keeps the text of a statement as lines of formatted runs and offers sizing, tidying and
 * searching over them. Normalize and NormalizeBoth share one routine that removes empty runs,
 * joins equal neighbours and moves the given carets along. The RecalcTextSize methods then derive
 * the statement's size from the lines, so run extents must be current before they are called.
 * FindText works on each line's joined text and translates a match back to runs, while the last
 * two methods follow the links between statements.
 */
#include "model/scb.h"

#include "model/run_measure.h"
#include "platform/core/cp1252.h"
#include "platform/draw/dc.h"

#include <algorithm>
#include <cstring>
#include <string_view>

// A bare statement gets no lines, and GetRun gives null for it until some are added. Otherwise
// there is one line with one empty text run, and m_sizeText repeats that run's size so the two
// agree without a measurement.
SCB::SCB(BOOL bare)
    : m_pFontTable(GetAppFontTable())
{
    if (bare)
        return;
    CStringBlock run = CStringBlock::MakeText();
    run.m_size = { 0, 56 };
    run.m_nAscent = 45;
    m_lines.emplace_back().push_back(std::move(run));
    m_sizeText = { 0, 56 };
    m_nLines = 1;
}

CStringBlock* SCB::GetRun(int line, int run)
{
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return nullptr;
    CRunLine& l = m_lines[static_cast<std::size_t>(line)];
    if (run < 0 || run >= static_cast<int>(l.size()))
        return nullptr;
    return &l[static_cast<std::size_t>(run)];
}

const CStringBlock* SCB::GetRun(int line, int run) const
{
    // The cast only shares the range checks; the other overload changes nothing itself.
    return const_cast<SCB*>(this)->GetRun(line, run);
}

void SCB::RecalcTextSize()
{
    m_nLines = static_cast<int>(m_lines.size());
    m_sizeText = SizeOfLines(m_lines);
}

// The caret must stand in this statement, since only its line index is looked at. Its height
// becomes that of the tallest run in the line, or 0 when the line does not exist.
void SCB::RecalcTextSizeAtCaret(CARET* caret)
{
    RecalcTextSize();
    if (caret) {
        caret->m_nHeight = 0;
        if (caret->m_nLine >= 0 && caret->m_nLine < static_cast<int>(m_lines.size())) {
            for (const CStringBlock& run : m_lines[static_cast<std::size_t>(caret->m_nLine)])
                caret->m_nHeight = std::max(caret->m_nHeight, run.m_size.cy);
        }
    }
    // SCB_LINKED on a statement ties it to the one before it, so the size is copied forward when
    // the next one carries the flag and backward when this one does.
    if (m_pNext && (m_pNext->m_flags & SCB_LINKED))
        m_pNext->m_sizeText = m_sizeText;
    if ((m_flags & SCB_LINKED) && m_pPrev)
        m_pPrev->m_sizeText = m_sizeText;
}

// Two lines count as content even when both are blank.
BOOL SCB::IsEmpty() const
{
    if (m_lines.empty())
        return TRUE;
    return m_lines.size() == 1 && m_lines[0].size() == 1 && m_lines[0][0].IsEmptyText();
}

void SCB::Normalize(CDC* dc, CARET* caret, CARET* insertion)
{
    CARET* carets[] = { caret, insertion };
    NormalizeCarets(dc, carets, 2);
}

void SCB::NormalizeBoth(CDC* dc, CARET* start, CARET* end, CARET* insertion)
{
    CARET* carets[] = { start, end, insertion };
    NormalizeCarets(dc, carets, 3);
}

// Leaves each line without equal-format text neighbours and without empty text runs, except one
// that is the line's only run. Take "ab" in format 16, an empty run in 17 and "cd" in 16, with a
// caret in run 2 at offset 1. Removing the empty run moves the caret to run 1; stepping back then
// joins "abcd", and the caret ends in run 0 at offset 2 + 1 = 3.
void SCB::NormalizeCarets(CDC* dc, CARET* const* carets, int count)
{
    for (std::size_t l = 0; l < m_lines.size(); ++l) {
        CRunLine& line = m_lines[l];
        const int lineIndex = static_cast<int>(l);
        auto forCarets = [&](auto&& fn) {
            for (int c = 0; c < count; ++c) {
                CARET* k = carets[c];
                // Two arguments may be the same caret; move it once.
                bool seen = false;
                for (int d = 0; d < c; ++d)
                    seen = seen || carets[d] == k;
                if (k && !seen && k->m_pStatement == this && k->m_nLine == lineIndex)
                    fn(*k);
            }
        };

        std::size_t i = 0;
        while (i < line.size()) {
            const int cur = static_cast<int>(i);
            if (i + 1 < line.size()) {
                if (line[i].IsEmptyText()) {
                    line.erase(line.begin() + cur);
                    forCarets([&](CARET& k) {
                        if (k.m_nRun == cur)
                            k.m_nOffset = 0;
                        else if (k.m_nRun > cur)
                            --k.m_nRun;
                    });
                    // The runs now on either side of the gap may share a format.
                    if (i > 0)
                        --i;
                    continue;
                }
                CStringBlock& next = line[i + 1];
                if (line[i].IsText() && next.IsText() && next.GetFormat() == line[i].GetFormat()) {
                    // The length is needed before the append, and the append must precede the
                    // erase, after which next no longer refers to the joined run.
                    const int oldLength = line[i].GetLength();
                    line[i].m_text += next.m_text;
                    line.erase(line.begin() + cur + 1);
                    // Equal formats mean an equal ascent, so only the extent is measured. Without
                    // a device context the joined run keeps the first run's extent.
                    if (dc)
                        MeasureRun(*dc, *m_pFontTable, line[i], EmptyRunRule::KeepExtent, AscentRule::Keep);
                    forCarets([&](CARET& k) {
                        if (k.m_nRun == cur + 1) {
                            k.m_nRun = cur;
                            k.m_nOffset += oldLength;
                        } else if (k.m_nRun > cur + 1) {
                            --k.m_nRun;
                        }
                    });
                    continue;
                }
                ++i;
                continue;
            }
            // The line's last run: an empty one goes unless it is the line's only run.
            if (line[i].IsEmptyText() && line.size() > 1) {
                line.erase(line.begin() + cur);
                const int prevLength = line[i - 1].GetLength();
                // No run follows to take the caret, so it goes to the end of the run before.
                forCarets([&](CARET& k) {
                    if (k.m_nRun >= cur) {
                        k.m_nRun = cur - 1;
                        k.m_nOffset = prevLength;
                    }
                });
                // The run before may now join nothing new: it was already compared with this one.
            }
            break;
        }
    }
}

// Positions count characters over all lines, with nothing added for line ends or objects. The
// result is the position just after the match, ready to be the next from. With lines "abc" and
// "xabx" and pattern "ab", from 0 returns 2, and from 2 returns 3 + 3 = 6. On -1 the carets have
// only their statement set.
int SCB::FindText(const char* pattern, CARET* matchStart, CARET* matchEnd, int from, BOOL matchCase)
{
    matchStart->m_pStatement = this;
    matchEnd->m_pStatement = this;
    std::string needle = pattern ? pattern : "";
    if (needle.empty())
        return -1;
    if (!matchCase)
        needle = Cp1252ToUpper(needle);

    struct Piece {
        int run;
        int start; // offset of the run's first character in the line's joined text
        int length;
    };
    std::vector<Piece> pieces;
    // Where an embedded object stands in the joined text: no match runs across it, so a replacement never
    // takes the object with the text around it.
    std::vector<int> objects;
    int base = 0;
    for (std::size_t l = 0; l < m_lines.size(); ++l) {
        const CRunLine& line = m_lines[l];
        std::string joined;
        pieces.clear();
        objects.clear();
        for (std::size_t r = 0; r < line.size(); ++r) {
            if (line[r].IsObject()) {
                objects.push_back(static_cast<int>(joined.size()));
                continue;
            }
            pieces.push_back({ static_cast<int>(r), static_cast<int>(joined.size()), line[r].GetLength() });
            joined += line[r].m_text;
        }
        const int length = static_cast<int>(joined.size());
        if (base + length <= from) {
            base += length;
            continue;
        }
        // Offsets found in the upper-cased copy are applied to the original runs, so the
        // conversion must keep the length.
        if (!matchCase)
            joined = Cp1252ToUpper(joined);
        const int size = static_cast<int>(needle.size());
        std::size_t pos = joined.find(needle, static_cast<std::size_t>(from >= base ? from - base : 0));
        // An object strictly inside the match rules it out; one at either edge does not. With an
        // object at 3, a match covering 1 to 4 is refused, while one starting at 3 is accepted.
        auto spansObject = [&](int first) {
            return std::any_of(objects.begin(), objects.end(), [&](int at) { return first < at && at < first + size; });
        };
        while (pos != std::string::npos && spansObject(static_cast<int>(pos)))
            pos = joined.find(needle, pos + 1);
        if (pos == std::string::npos) {
            base += length;
            continue;
        }
        const int first = static_cast<int>(pos);
        const int after = first + size;
        auto holding = [&](int ch) {
            for (const Piece& p : pieces) {
                if (ch >= p.start && ch < p.start + p.length)
                    return p;
            }
            return pieces.back();
        };
        const Piece startPiece = holding(first);
        // Looking up the last character, not the one after it, keeps the end caret in the run
        // where the match ends. For runs "foo" and "bar" and pattern "oo", the end is run 0 at
        // offset 3, not run 1 at offset 0.
        const Piece endPiece = holding(after - 1);
        matchStart->m_nLine = matchEnd->m_nLine = static_cast<int>(l);
        matchStart->m_nRun = startPiece.run;
        matchStart->m_nOffset = first - startPiece.start;
        matchEnd->m_nRun = endPiece.run;
        matchEnd->m_nOffset = after - endPiece.start;
        return base + after;
    }
    return -1;
}

// The statement itself is unhidden too; null does nothing.
void SCB::UnhideAncestors(SCB* statement)
{
    for (SCB* s = statement; s; s = s->m_pParent)
        s->m_flags &= ~SCB_HIDDEN;
}

// Walks back through previous statements, going up to the parent where there is none, and takes
// the last text run whose stored width is not 0. A statement with neither link answers from its
// own last line instead, with that line's first run whatever its kind or width. The pointer leads
// into the line's storage, so adding or erasing runs there can invalidate it.
CStringBlock* SCB::FindPrevTextRun()
{
    SCB* s = m_pPrev ? m_pPrev : m_pParent;
    if (!s) {
        if (m_lines.empty() || m_lines.back().empty())
            return nullptr;
        return &m_lines.back().front();
    }
    while (s) {
        for (auto line = s->m_lines.rbegin(); line != s->m_lines.rend(); ++line) {
            for (auto run = line->rbegin(); run != line->rend(); ++run) {
                if (run->IsText() && run->m_size.cx != 0)
                    return &*run;
            }
        }
        s = s->m_pPrev ? s->m_pPrev : s->m_pParent;
    }
    return nullptr;
}

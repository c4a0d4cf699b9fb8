#include "model/text_index.h"

#include "model/caret.h"
#include "model/scb.h"

#include <algorithm>

int TextIndexOf(const CARET& caret)
{
    const SCB* s = caret.m_pStatement;
    if (!s)
        return 0;
    int index = 0;
    const int lines = s->GetLineCount();
    for (int l = 0; l < lines; ++l) {
        const CRunLine& line = s->m_lines[static_cast<std::size_t>(l)];
        const int runs = static_cast<int>(line.size());
        for (int r = 0; r < runs; ++r) {
            const int length = line[static_cast<std::size_t>(r)].GetLength();
            if (l == caret.m_nLine && r == caret.m_nRun)
                return index + std::clamp(caret.m_nOffset, 0, length);
            index += length;
        }
        // The caret names a run this line does not have, so the count stops at the line's end.
        if (l == caret.m_nLine)
            return index;
        if (l + 1 < lines)
            ++index;
    }
    return index;
}

CARET CaretAtTextIndex(SCB* s, int index)
{
    CARET caret;
    caret.m_pStatement = s;
    int left = std::max(index, 0);
    const int lines = s->GetLineCount();
    for (int l = 0; l < lines; ++l) {
        const CRunLine& line = s->m_lines[static_cast<std::size_t>(l)];
        caret.m_nLine = l;
        caret.m_nRun = 0;
        caret.m_nOffset = 0;
        for (int r = 0; r < static_cast<int>(line.size()); ++r) {
            const int length = line[static_cast<std::size_t>(r)].GetLength();
            caret.m_nRun = r;
            if (left <= length) {
                caret.m_nOffset = left;
                return caret;
            }
            left -= length;
            caret.m_nOffset = length;
        }
        if (l + 1 < lines) {
            // Only a line without runs arrives here with nothing left, since any run would have
            // returned above. The caret stays on that line; otherwise the break uses up one.
            if (left == 0)
                return caret;
            --left;
        }
    }
    caret.Clamp();
    return caret;
}

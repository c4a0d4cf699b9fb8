/*
 * Compares caret positions and fits them to the text they point into. Equality uses statement,
 * line, run and offset; the point counts only in ordering carets of different statements.
 */
#include "model/caret.h"

#include "model/scb.h"

#include <algorithm>

bool CARET::operator==(const CARET& o) const
{
    return m_pStatement == o.m_pStatement && m_nLine == o.m_nLine && m_nRun == o.m_nRun && m_nOffset == o.m_nOffset;
}

bool CARET::operator<(const CARET& o) const
{
    // y grows upwards, so -20 comes before -50. At equal heights neither caret is before the
    // other, although they are unequal.
    if (m_pStatement != o.m_pStatement)
        return m_point.y > o.m_point.y; // higher on the page comes first
    if (m_nLine != o.m_nLine)
        return m_nLine < o.m_nLine;
    if (m_nRun != o.m_nRun)
        return m_nRun < o.m_nRun;
    return m_nOffset < o.m_nOffset;
}

bool CARET::SpansWholeStatement(const CARET& o) const
{
    if (m_pStatement != o.m_pStatement || !m_pStatement)
        return false;
    if (m_nLine != 0 || m_nRun != 0 || m_nOffset != 0)
        return false;
    const CLineList& lines = m_pStatement->m_lines;
    if (lines.empty())
        return false;
    const int lastLine = static_cast<int>(lines.size()) - 1;
    const CRunLine& line = lines.back();
    if (line.empty())
        return false;
    const int lastRun = static_cast<int>(line.size()) - 1;
    // If the last line is 2 and its last run is run 1 with 5 characters, the other caret must
    // stand at exactly 2, 1, 5.
    return o.m_nLine == lastLine && o.m_nRun == lastRun && o.m_nOffset == line.back().GetLength();
}

int CARET::GetFormat() const
{
    const CStringBlock* run = m_pStatement ? m_pStatement->GetRun(m_nLine, m_nRun) : nullptr;
    if (!run || run->IsObject() || m_nOffset > run->GetLength() || m_nOffset < 0)
        return 0;
    return run->GetFormat();
}

void CARET::Clamp()
{
    // Without a line the upper bound below would be -1, which std::clamp does not allow.
    if (!m_pStatement || m_pStatement->m_lines.empty())
        return;
    const CLineList& lines = m_pStatement->m_lines;
    m_nLine = std::clamp(m_nLine, 0, static_cast<int>(lines.size()) - 1);
    const CRunLine& line = lines[static_cast<std::size_t>(m_nLine)];
    if (line.empty()) {
        m_nRun = m_nOffset = 0;
        return;
    }
    m_nRun = std::clamp(m_nRun, 0, static_cast<int>(line.size()) - 1);
    // Clamped last, because the limit depends on the run just settled; an offset equal to the
    // length, after the last character, is valid.
    m_nOffset = std::clamp(m_nOffset, 0, line[static_cast<std::size_t>(m_nRun)].GetLength());
}

/*
 * Gathers the header or footer items that share a line and an alignment, measures them as a group
 * and draws them side by side. The constructor picks the members once, and the other methods walk
 * that choice in item order. Sizes come from the owner's items, so they must be measured before a
 * field is used, and the owner must outlive it.
 */
#include "model/field.h"

#include "model/font_table.h"
#include "model/header.h"
#include "platform/draw/dc.h"

#include <algorithm>

CField::CField(CHeader* owner, BOOL header, int line, int alignment, int /*width*/, int /*height*/)
    : m_pOwner(owner)
    , m_bHeader(header)
    , m_nLine(line)
    , m_nAlign(alignment)
{
    const int position = header ? 0 : 1;
    for (int i = 0; i < CHeader::kItems; ++i) {
        const CHeaderItem& item = owner->m_items[static_cast<std::size_t>(i)];
        const bool member
            = owner->IsShown(i) && item.m_nPosition == position && item.m_nLine == line && item.m_nAlign == alignment;
        // Any nonzero entry marks a member.
        m_members[i] = member ? -1 : 0;
    }
}

int CField::GetWidth() const
{
    int width = 0;
    for (int i = 0; i < CHeader::kItems; ++i) {
        if (m_members[i])
            width += m_pOwner->m_items[static_cast<std::size_t>(i)].m_nTextWidth;
    }
    return width;
}

int CField::GetHeight() const
{
    // The tallest member decides, and a field without members has height 0.
    int height = 0;
    for (int i = 0; i < CHeader::kItems; ++i) {
        if (m_members[i])
            height = std::max(height, m_pOwner->m_items[static_cast<std::size_t>(i)].m_nTextHeight);
    }
    return height;
}

int CField::GetAscent() const
{
    int ascent = 0;
    for (int i = 0; i < CHeader::kItems; ++i) {
        if (m_members[i])
            ascent = std::max(ascent, m_pOwner->m_items[static_cast<std::size_t>(i)].m_nAscent);
    }
    return ascent;
}

void CField::Draw(CDC* dc, int x, int y, int commonAscent)
{
    CFontTable& table = *GetAppFontTable();
    // Headers are black: a printer context keeps the text colour of the last diagram text drawn on the
    // page before, which must not carry over into the next page's header.
    const COLORREF oldColor = dc->SetTextColor(RGB(0, 0, 0));
    for (int i = 0; i < CHeader::kItems; ++i) {
        if (!m_members[i])
            continue;
        const CHeaderItem& item = m_pOwner->m_items[static_cast<std::size_t>(i)];
        // An item with a negative font id is drawn in whatever font the context already holds.
        CFont* old = dc->SelectObject(item.m_nFontId >= 0 ? table.GetFont(item.m_nFontId) : dc->GetCurrentFont());
        dc->SetBkMode(TRANSPARENT);
        // Shifts each item so that baselines meet: with y 0, a common ascent of 40 and an item
        // ascent of 30, drawing starts at -10 and the baseline falls at -40.
        dc->TextOut(x, y + item.m_nAscent - commonAscent, item.m_strText);
        dc->SelectObject(old);
        x += item.m_nTextWidth;
    }
    dc->SetTextColor(oldColor);
}

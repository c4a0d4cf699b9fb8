/*
 * Keeps the drawing state of a device context and maps between logical and device coordinates.
 * Text measuring goes through the measurer with the selected font, or a shared stock font when
 * none is selected. Mapping subtracts one origin, scales by the ratio of the two extents and adds
 * the other origin. The setters return the previous value, so a caller can put it back afterwards.
 */
#include "platform/dc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The default font of a context with none selected: what the system would hand out.
CFont& StockFont()
{
    static CFont font;
    // The one font is shared by all contexts and made on first need; if it still has no font, the
    // next call tries again.
    if (!font.HasFont()) {
        LOGFONT lf;
        lf.lfHeight = -35;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        lf.SetFace("Arial");
        font.CreateFontIndirect(&lf);
    }
    return font;
}

} // namespace

CDC::CDC(CTextMeasurer& measurer)
    : m_measurer(measurer)
{
}

CDC::~CDC() = default;

// Null is accepted and brings the stock font back into use. The context keeps only the pointer, so
// the font must live for as long as it is selected.
CFont* CDC::SelectObject(CFont* font)
{
    CFont* old = m_pFont;
    m_pFont = font;
    return old;
}

const CFont& CDC::TextFont() const
{
    return m_pFont ? *m_pFont : StockFont();
}

CSize CDC::GetTextExtent(std::string_view text) const
{
    const CFont& font = TextFont();
    // The height comes from the font and not from the text, so an empty string is as high as any
    // other.
    return { m_measurer.TextWidth(font, text), m_measurer.Metrics(font).tmHeight };
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
    // A negative count means the text ends at its NUL; otherwise exactly count bytes are read.
    return GetTextExtent(std::string_view(text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count)));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    *tm = m_measurer.Metrics(TextFont());
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, std::string_view text)
{
    DoTextOut({ x, y }, text);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    return TextOut(x, y, std::string_view(text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count)));
}

// Draws nothing here, yet TextOut still returns TRUE, so its result does not show that anything
// was drawn.
void CDC::DoTextOut(CPoint, std::string_view) { }

COLORREF CDC::SetTextColor(COLORREF color)
{
    COLORREF old = m_textColor;
    m_textColor = color;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    COLORREF old = m_bkColor;
    m_bkColor = color;
    return old;
}

int CDC::SetBkMode(int mode)
{
    int old = m_bkMode;
    m_bkMode = mode;
    return old;
}

int CDC::SetMapMode(int mode)
{
    int old = m_mapMode;
    m_mapMode = mode;
    // Text mode is one to one, so extents left by another mode must go, as the extent setters
    // refuse to change them in this mode. The origins are kept.
    if (mode == MM_TEXT) {
        m_windowExt = { 1, 1 };
        m_viewportExt = { 1, 1 };
    }
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint old = m_windowOrg;
    m_windowOrg = { x, y };
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    CSize old = m_windowExt;
    // The system ignores extents in the fixed modes and refuses zero extents.
    if (m_mapMode == MM_TEXT || cx == 0 || cy == 0)
        return old;
    m_windowExt = { cx, cy };
    // A new window extent can stretch an isotropic mapping as much as a new viewport extent can.
    if (m_mapMode == MM_ISOTROPIC)
        FitIsotropic();
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint old = m_viewportOrg;
    m_viewportOrg = { x, y };
    return old;
}

// In isotropic mode set the window extent first, because fitting overwrites the viewport extent
// and the size asked for is lost. With window 100 x 100, a viewport of 200 x 100 shrinks to 100 x
// 100; a later window of 200 x 100 then gives 100 x 50, not 200 x 100.
CSize CDC::SetViewportExt(int cx, int cy)
{
    CSize old = m_viewportExt;
    // A refused call also returns the current extent, so the result does not tell it from success.
    // Keeping zeros out matters because each extent serves as a divisor in one of the two
    // directions.
    if (m_mapMode == MM_TEXT || cx == 0 || cy == 0)
        return old;
    m_viewportExt = { cx, cy };
    if (m_mapMode == MM_ISOTROPIC)
        FitIsotropic();
    return old;
}

void CDC::FitIsotropic()
{
    // Shrink the larger viewport extent so that one logical unit is as wide as it is high. The viewport keeps
    // its signs, which say where each axis points on the device, and never shrinks to nothing.
    const double sx = std::abs(static_cast<double>(m_viewportExt.cx) / m_windowExt.cx);
    const double sy = std::abs(static_cast<double>(m_viewportExt.cy) / m_windowExt.cy);
    // Window 100 x 100 with viewport 300 x -200 has scales 3 and 2, so the width becomes 100 * 200
    // / 100 = 200 and the viewport 200 x -200. Equal scales change nothing.
    if (sx > sy) {
        const int cx = MulDiv(std::abs(m_windowExt.cx), std::abs(m_viewportExt.cy), std::abs(m_windowExt.cy));
        m_viewportExt.cx = std::max(1, cx) * (m_viewportExt.cx < 0 ? -1 : 1);
    } else if (sy > sx) {
        const int cy = MulDiv(std::abs(m_windowExt.cy), std::abs(m_viewportExt.cx), std::abs(m_windowExt.cx));
        m_viewportExt.cy = std::max(1, cy) * (m_viewportExt.cy < 0 ? -1 : 1);
    }
}

// Device units per logical unit, unrounded; negative when the axis is mirrored.
double CDC::ScaleX() const
{
    return static_cast<double>(m_viewportExt.cx) / m_windowExt.cx;
}
double CDC::ScaleY() const
{
    return static_cast<double>(m_viewportExt.cy) / m_windowExt.cy;
}

void CDC::LPtoDP(CPoint* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        CPoint& p = points[i];
        // Rounding comes before the viewport origin is added, so moving that origin shifts results
        // by whole device units. With window origin 10, viewport origin 5 and extents 100 to 50,
        // 30 maps to 20 * 50 / 100 + 5 = 15.
        p.x = MulDiv(p.x - m_windowOrg.x, m_viewportExt.cx, m_windowExt.cx) + m_viewportOrg.x;
        p.y = MulDiv(p.y - m_windowOrg.y, m_viewportExt.cy, m_windowExt.cy) + m_viewportOrg.y;
    }
}

void CDC::DPtoLP(CPoint* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        CPoint& p = points[i];
        // The inverse with the extents exchanged, but rounding can lose a unit: in the same
        // mapping 31 goes to 16, which comes back as 32.
        p.x = MulDiv(p.x - m_viewportOrg.x, m_windowExt.cx, m_viewportExt.cx) + m_windowOrg.x;
        p.y = MulDiv(p.y - m_viewportOrg.y, m_windowExt.cy, m_viewportExt.cy) + m_windowOrg.y;
    }
}

void CDC::LPtoDP(CRect* rect) const
{
    // Mapping corners rather than a size keeps rectangles that share an edge joined after
    // rounding. When an axis is mirrored the edges come out crossed, and IsRectEmpty is then true
    // until NormalizeRect is called.
    CPoint corners[2] = { rect->TopLeft(), rect->BottomRight() };
    LPtoDP(corners, 2);
    *rect = CRect(corners[0], corners[1]);
}

void CDC::DPtoLP(CRect* rect) const
{
    CPoint corners[2] = { rect->TopLeft(), rect->BottomRight() };
    DPtoLP(corners, 2);
    *rect = CRect(corners[0], corners[1]);
}

void CDC::LPtoDP(CSize* size) const
{
    // A size has no position, so the origins play no part, and its sign is dropped. It may differ
    // from a mapped rectangle's width: at half scale a width of 1 gives 1, but edges 1 and 2 both
    // map to 1.
    size->cx = std::abs(MulDiv(size->cx, m_viewportExt.cx, m_windowExt.cx));
    size->cy = std::abs(MulDiv(size->cy, m_viewportExt.cy, m_windowExt.cy));
}

void CDC::DPtoLP(CSize* size) const
{
    size->cx = std::abs(MulDiv(size->cx, m_windowExt.cx, m_viewportExt.cx));
    size->cy = std::abs(MulDiv(size->cy, m_windowExt.cy, m_viewportExt.cy));
}

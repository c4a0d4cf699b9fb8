/*
 * Keeps the drawing state and passes the drawing calls on to the Do hooks, which get logical
 * coordinates and draw nothing here. Mapping scales by the window and viewport extents; these stay
 * nonzero because the setters refuse zero and the isotropic fit keeps at least one, and the
 * divisions depend on that. Pen and brush are held as a pointer and as the description copied at
 * selection, a font by pointer alone. SaveDC and RestoreDC must both be extended when state is
 * added.
 */
#include "platform/draw/dc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The default font of a context with none selected: what the system would hand out.
CFont& StockFont()
{
    static CFont font;
    if (!font.HasFont()) {
        LOGFONT lf;
        lf.lfHeight = -35;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        lf.SetFace("Arial");
        font.CreateFontIndirect(&lf);
    }
    return font;
}

// The objects a fresh context has selected. They are never changed, only pointed at.
CPen& StockPen()
{
    static CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    return pen;
}

CBrush& StockBrush()
{
    static CBrush brush(RGB(255, 255, 255));
    return brush;
}

constexpr int HIMETRIC_INCH = 2540;

} // namespace

CDC::CDC(CTextMeasurer& measurer)
    : m_measurer(measurer)
    , m_pPen(&StockPen())
    , m_logPen(StockPen().GetLogPen())
    , m_pBrush(&StockBrush())
    , m_logBrush(StockBrush().GetLogBrush())
{
}

CDC::~CDC() = default;

// Null is accepted here, unlike for pens and brushes. No description is copied: later text calls
// read the font through the pointer, so it must outlive its selection and any saved state that
// holds it.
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
    return { m_measurer.TextWidth(font, text), m_measurer.Metrics(font).tmHeight };
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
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

// Extents survive a change between the scaling modes; only MM_TEXT puts them back to one. Origins
// are left alone, and entering MM_ISOTROPIC does not fit the viewport until an extent is next set.
int CDC::SetMapMode(int mode)
{
    int old = m_mapMode;
    m_mapMode = mode;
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

CSize CDC::SetViewportExt(int cx, int cy)
{
    CSize old = m_viewportExt;
    if (m_mapMode == MM_TEXT || cx == 0 || cy == 0)
        return old;
    m_viewportExt = { cx, cy };
    if (m_mapMode == MM_ISOTROPIC)
        FitIsotropic();
    return old;
}

// The fit only shrinks, so the order of calls matters. Under MM_ISOTROPIC with extents of 1 by 1,
// setting the window and then the viewport to 300 by 200 keeps 300 by 200; the reverse order cuts
// the viewport to 200 by 200 and then to 200 by 133.
void CDC::FitIsotropic()
{
    // Shrink the larger viewport extent so that one logical unit is as wide as it is high. The viewport keeps
    // its signs, which say where each axis points on the device, and never shrinks to nothing.
    const double sx = std::abs(static_cast<double>(m_viewportExt.cx) / m_windowExt.cx);
    const double sy = std::abs(static_cast<double>(m_viewportExt.cy) / m_windowExt.cy);
    if (sx > sy) {
        const int cx = MulDiv(std::abs(m_windowExt.cx), std::abs(m_viewportExt.cy), std::abs(m_windowExt.cy));
        m_viewportExt.cx = std::max(1, cx) * (m_viewportExt.cx < 0 ? -1 : 1);
    } else if (sy > sx) {
        const int cy = MulDiv(std::abs(m_windowExt.cy), std::abs(m_viewportExt.cx), std::abs(m_windowExt.cx));
        m_viewportExt.cy = std::max(1, cy) * (m_viewportExt.cy < 0 ? -1 : 1);
    }
}

double CDC::ScaleX() const
{
    return static_cast<double>(m_viewportExt.cx) / m_windowExt.cx;
}
double CDC::ScaleY() const
{
    return static_cast<double>(m_viewportExt.cy) / m_windowExt.cy;
}

// The window origin comes off before scaling, and the result is rounded to a whole pixel. With
// window extent 300, viewport extent 96 and zero origins, 100 and 101 both become 32, and DPtoLP
// gives 100 back for either.
void CDC::LPtoDP(CPoint* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        CPoint& p = points[i];
        p.x = MulDiv(p.x - m_windowOrg.x, m_viewportExt.cx, m_windowExt.cx) + m_viewportOrg.x;
        p.y = MulDiv(p.y - m_windowOrg.y, m_viewportExt.cy, m_windowExt.cy) + m_viewportOrg.y;
    }
}

void CDC::DPtoLP(CPoint* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        CPoint& p = points[i];
        p.x = MulDiv(p.x - m_viewportOrg.x, m_windowExt.cx, m_viewportExt.cx) + m_windowOrg.x;
        p.y = MulDiv(p.y - m_viewportOrg.y, m_windowExt.cy, m_viewportExt.cy) + m_windowOrg.y;
    }
}

void CDC::LPtoDP(CRect* rect) const
{
    // The corners are mapped one by one, so a flipped axis can leave the edges in reverse order; a
    // caller that needs them sorted normalises the result, as CClientDC does.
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
    size->cx = std::abs(MulDiv(size->cx, m_viewportExt.cx, m_windowExt.cx));
    size->cy = std::abs(MulDiv(size->cy, m_viewportExt.cy, m_windowExt.cy));
}

void CDC::DPtoLP(CSize* size) const
{
    size->cx = std::abs(MulDiv(size->cx, m_windowExt.cx, m_viewportExt.cx));
    size->cy = std::abs(MulDiv(size->cy, m_windowExt.cy, m_viewportExt.cy));
}

void CDC::HIMETRICtoDP(CSize* size) const
{
    size->cx = MulDiv(size->cx, m_caps.logPixelsX, HIMETRIC_INCH);
    size->cy = MulDiv(size->cy, m_caps.logPixelsY, HIMETRIC_INCH);
}

void CDC::DPtoHIMETRIC(CSize* size) const
{
    size->cx = MulDiv(size->cx, HIMETRIC_INCH, m_caps.logPixelsX);
    size->cy = MulDiv(size->cy, HIMETRIC_INCH, m_caps.logPixelsY);
}

// The pixel step rounds first. At 96 pixels per inch, with window extent 300 and viewport extent
// 96, 2540 becomes 96 pixels and then 300 units, but 10 becomes 0 pixels and so 0 units.
void CDC::HIMETRICtoLP(CSize* size) const
{
    HIMETRICtoDP(size);
    DPtoLP(size);
}

void CDC::LPtoHIMETRIC(CSize* size) const
{
    LPtoDP(size);
    DPtoHIMETRIC(size);
}

int CDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case HORZSIZE:
        return m_caps.horzSize;
    case VERTSIZE:
        return m_caps.vertSize;
    case HORZRES:
        return m_caps.horzRes;
    case VERTRES:
        return m_caps.vertRes;
    case LOGPIXELSX:
        return m_caps.logPixelsX;
    case LOGPIXELSY:
        return m_caps.logPixelsY;
    case PHYSICALWIDTH:
        return m_caps.physicalWidth;
    case PHYSICALHEIGHT:
        return m_caps.physicalHeight;
    case PHYSICALOFFSETX:
        return m_caps.physicalOffsetX;
    case PHYSICALOFFSETY:
        return m_caps.physicalOffsetY;
    default:
        return 0;
    }
}

int CDC::SaveDC()
{
    // SavedState is filled by position, so this list must keep its member order. Device caps and
    // the printing flag are not part of the saved state.
    m_saved.push_back({ m_pFont, m_textColor, m_bkColor, m_bkMode, m_mapMode, m_windowOrg, m_windowExt, m_viewportOrg,
        m_viewportExt, m_pPen, m_logPen, m_pBrush, m_logBrush, m_currentPosition, m_arcDirection });
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    const int depth = static_cast<int>(m_saved.size());
    // With three saves on the stack, -1 and 3 both give index 2, the last one, and 1 gives index
    // 0.
    const int index = saved < 0 ? depth + saved : saved - 1;
    if (saved == 0 || index < 0 || index >= depth)
        return FALSE;
    const SavedState& s = m_saved[static_cast<std::size_t>(index)];
    m_pFont = s.font;
    m_textColor = s.textColor;
    m_bkColor = s.bkColor;
    m_bkMode = s.bkMode;
    m_mapMode = s.mapMode;
    m_windowOrg = s.windowOrg;
    m_windowExt = s.windowExt;
    m_viewportOrg = s.viewportOrg;
    m_viewportExt = s.viewportExt;
    m_pPen = s.pen;
    // The description saved with the state comes back, not the pen's present one, which may have
    // changed since it was selected.
    m_logPen = s.logPen;
    m_pBrush = s.brush;
    m_logBrush = s.logBrush;
    m_currentPosition = s.currentPosition;
    m_arcDirection = s.arcDirection;
    // The restored entry goes too, so the same save cannot be restored twice. s refers into this
    // stack and must be read before the cut.
    m_saved.resize(static_cast<std::size_t>(index));
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pen)
{
    // Refusing null keeps m_pPen pointing at a pen and m_logPen holding its description as
    // selected.
    if (!pen)
        return nullptr;
    CPen* old = m_pPen;
    m_pPen = pen;
    m_logPen = pen->GetLogPen();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush)
        return nullptr;
    CBrush* old = m_pBrush;
    m_pBrush = brush;
    m_logBrush = brush->GetLogBrush();
    return old;
}

int CDC::GetDevicePenWidth() const
{
    if (m_logPen.lopnWidth <= 0)
        return 1;
    // With viewport extent 96 and window extent 300, width 10 gives 3 pixels, while width 1 rounds
    // to 0 and is raised to 1.
    return std::max(1, std::abs(MulDiv(m_logPen.lopnWidth, m_viewportExt.cx, m_windowExt.cx)));
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = m_currentPosition;
    m_currentPosition = { x, y };
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = m_currentPosition;
    // The position moves before the hook runs, so GetCurrentPosition called inside a backend's
    // DoLine already answers the end point.
    m_currentPosition = { x, y };
    DoLine(from, m_currentPosition);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DoRectangle(CRect(x1, y1, x2, y2));
    return TRUE;
}

void CDC::FillRect(const CRect* rect, const CBrush* brush)
{
    DoFillRect(*rect, brush->GetLogBrush());
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DoArc(CRect(x1, y1, x2, y2), { x3, y3 }, { x4, y4 });
    return TRUE;
}

BOOL CDC::Arc(const CRect* rect, CPoint start, CPoint end)
{
    DoArc(*rect, start, end);
    return TRUE;
}

int CDC::SetArcDirection(int direction)
{
    // 0 is neither direction, so it tells the caller of a refusal; the direction set before stays.
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE)
        return 0;
    int old = m_arcDirection;
    m_arcDirection = direction;
    return old;
}

BOOL CDC::InvertRgn(const CRgn* region)
{
    DoInvertRgn(*region);
    return TRUE;
}

// These are empty rather than pure so that a plain CDC can be created for measuring, and a backend
// need override only the figures it handles.
void CDC::DoLine(CPoint, CPoint) { }
void CDC::DoRectangle(const CRect&) { }
void CDC::DoFillRect(const CRect&, const LOGBRUSH&) { }
void CDC::DoArc(const CRect&, CPoint, CPoint) { }
void CDC::DoInvertRgn(const CRgn&) { }

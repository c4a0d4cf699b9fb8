#pragma once

#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/draw/arc_sweep.h"
#include "platform/draw/brush.h"
#include "platform/draw/device_caps.h"
#include "platform/draw/font.h"
#include "platform/draw/pen.h"
#include "platform/draw/rgn.h"
#include "platform/draw/text_measurer.h"

#include <cstddef>
#include <string_view>
#include <vector>

constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// A device context with the system's semantics: logical coordinates mapped to the device through window and
// viewport origins and extents, a selected font measured through a text measurer, selected pens and brushes,
// and drawing primitives that backends carry out. This base draws nothing, so on its own it is a measuring
// context. Pens, brushes, fonts and regions belong to the caller; the context points at the selected ones and
// draws with the description a pen or brush had when it was selected.
class CDC {
public:
    explicit CDC(CTextMeasurer& measurer = RealTextMeasurer());
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Fonts and text metrics, in logical units.
    CFont* SelectObject(CFont* font);
    // A bare null goes back to the stock font, as it did before pens and brushes could be selected.
    CFont* SelectObject(std::nullptr_t) { return SelectObject(static_cast<CFont*>(nullptr)); }
    // Null until a font is selected; text is then measured and drawn in the stock font.
    CFont* GetCurrentFont() const { return m_pFont; }
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(std::string_view text) const;
    BOOL GetTextMetrics(TEXTMETRIC* tm) const;
    CTextMeasurer& GetMeasurer() const { return m_measurer; }

    // Draws text with the cell's top-left at (x, y); the text stands upright whatever the mapping.
    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL TextOut(int x, int y, std::string_view text);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const { return m_windowOrg; }
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(CSize s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const { return m_windowExt; }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const { return m_viewportOrg; }
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const { return m_viewportExt; }
    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    // Sizes map to absolute values.
    void LPtoDP(CSize* size) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* rect) const;
    void DPtoLP(CSize* size) const;

    // Hundredths of a millimetre through the device's resolution: to pixels, each axis to the nearest
    // integer, then to logical units as sizes are mapped.
    void HIMETRICtoDP(CSize* size) const;
    void DPtoHIMETRIC(CSize* size) const;
    void HIMETRICtoLP(CSize* size) const;
    void LPtoHIMETRIC(CSize* size) const;

    void SetPrinting(bool printing) { m_bPrinting = printing; }
    BOOL IsPrinting() const { return m_bPrinting ? TRUE : FALSE; }

    // The device: a backend describes it; a bare context stands for a 96 pixels per inch screen.
    int GetDeviceCaps(int index) const;
    const CDeviceCaps& GetAllDeviceCaps() const { return m_caps; }
    void SetDeviceCaps(const CDeviceCaps& caps) { m_caps = caps; }

    // Logical to device scale factors, negative where an axis flips.
    double ScaleX() const;
    double ScaleY() const;

    // The whole state (mapping, font, pen, brush, colours, background mode, current position, arc
    // direction) onto a stack. SaveDC answers the new depth; RestoreDC takes that depth, or a negative count
    // back from the top (-1 is the last save), drops everything saved after it and answers FALSE for a
    // depth that is not on the stack.
    int SaveDC();
    BOOL RestoreDC(int saved);

    // Pens and brushes. Each returns the object selected before (at first a stock black pen of one pixel and
    // a stock white brush); a null pointer selects nothing and returns null.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CPen* GetCurrentPen() const { return m_pPen; }
    CBrush* GetCurrentBrush() const { return m_pBrush; }
    const LOGPEN& GetLogPen() const { return m_logPen; }
    const LOGBRUSH& GetLogBrush() const { return m_logBrush; }
    // The selected pen's width in device pixels: its logical width mapped along x, at least one pixel.
    int GetDevicePenWidth() const;

    // Lines from the current position with the selected pen.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_currentPosition; }

    // A rectangle outlined with the pen and filled with the selected brush. As everywhere on the device, the
    // figure covers the pixels from its smaller device edges up to, not including, its larger ones.
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(const CRect* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    // Fills with the given brush, not the selected one, without outline.
    void FillRect(const CRect* rect, const CBrush* brush);

    // An arc of the ellipse in a bounding rectangle from the ray through the start point to the ray through
    // the end point, in the arc direction as seen on the page; start and end on one ray draw the whole
    // ellipse. Counter-clockwise unless set otherwise.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(const CRect* rect, CPoint start, CPoint end);
    int SetArcDirection(int direction);
    int GetArcDirection() const { return m_arcDirection; }

    // Inverts the colours of the region given in logical units.
    BOOL InvertRgn(const CRgn* region);

protected:
    // Backends override these; they are called in logical units with the state already set.
    virtual void DoTextOut(CPoint topLeft, std::string_view text);
    virtual void DoLine(CPoint from, CPoint to);
    virtual void DoRectangle(const CRect& rect);
    virtual void DoFillRect(const CRect& rect, const LOGBRUSH& brush);
    virtual void DoArc(const CRect& rect, CPoint start, CPoint end);
    virtual void DoInvertRgn(const CRgn& region);

    // The font text is measured and drawn in: the selected one, or the stock font.
    const CFont& TextFont() const;

private:
    void FitIsotropic();

    struct SavedState {
        CFont* font;
        COLORREF textColor;
        COLORREF bkColor;
        int bkMode;
        int mapMode;
        CPoint windowOrg;
        CSize windowExt;
        CPoint viewportOrg;
        CSize viewportExt;
        CPen* pen;
        LOGPEN logPen;
        CBrush* brush;
        LOGBRUSH logBrush;
        CPoint currentPosition;
        int arcDirection;
    };

    CTextMeasurer& m_measurer;
    CFont* m_pFont = nullptr;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    int m_mapMode = MM_TEXT;
    CPoint m_windowOrg;
    CSize m_windowExt { 1, 1 };
    CPoint m_viewportOrg;
    CSize m_viewportExt { 1, 1 };
    bool m_bPrinting = false;
    CDeviceCaps m_caps;
    CPen* m_pPen;
    LOGPEN m_logPen;
    CBrush* m_pBrush;
    LOGBRUSH m_logBrush;
    CPoint m_currentPosition;
    int m_arcDirection = AD_COUNTERCLOCKWISE;
    std::vector<SavedState> m_saved;
};

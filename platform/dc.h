#pragma once

#include "platform/color.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/text_measurer.h"

#include <string_view>

constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// A device context with the system's semantics: logical coordinates mapped to the device through window and
// viewport origins and extents, a selected font measured through a text measurer, and drawing primitives
// that backends carry out. This base draws nothing, so on its own it is a measuring context.
class CDC {
public:
    explicit CDC(CTextMeasurer& measurer = RealTextMeasurer());
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Fonts and text metrics, in logical units.
    CFont* SelectObject(CFont* font);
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

    void SetPrinting(bool printing) { m_bPrinting = printing; }
    BOOL IsPrinting() const { return m_bPrinting ? TRUE : FALSE; }

    // Logical to device scale factors, negative where an axis flips.
    double ScaleX() const;
    double ScaleY() const;

protected:
    // Backends override these; they are called in logical units with the state already set.
    virtual void DoTextOut(CPoint topLeft, std::string_view text);
    // The font text is measured and drawn in: the selected one, or the stock font.
    const CFont& TextFont() const;

private:
    void FitIsotropic();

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
};

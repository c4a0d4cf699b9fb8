#pragma once

#include "platform/draw/dc.h"

#include <string>
#include <variant>
#include <vector>

// What a recording context keeps of each primitive: its arguments in logical units as the caller gave them,
// and the state it was drawn with.
struct CRecordedLine {
    CPoint from;
    CPoint to;
    LOGPEN pen;
};

struct CRecordedRectangle {
    CRect rect;
    LOGPEN pen;
    LOGBRUSH brush;
};

struct CRecordedFill {
    CRect rect;
    LOGBRUSH brush;
};

struct CRecordedArc {
    CRect rect;
    CPoint start;
    CPoint end;
    LOGPEN pen;
    int direction;
    // Whether the logical axes pointed up and left on the page when it was drawn.
    bool yUp;
    bool xLeft;

    // Where it starts and how far it turns as seen on the page.
    CArcSweep PageSweep() const;
};

struct CRecordedText {
    CPoint topLeft;
    // Windows-1252 bytes.
    std::string text;
    LOGFONT font;
    COLORREF color;
    int bkMode;
    COLORREF bkColor;
};

struct CRecordedInvert {
    // The region's rectangles, as CRgn::GetRects gives them.
    std::vector<CRect> rects;
};

using CRecordedCall
    = std::variant<CRecordedLine, CRecordedRectangle, CRecordedFill, CRecordedArc, CRecordedText, CRecordedInvert>;

// A device context for tests that draws nothing and keeps every primitive in call order, so geometry can be
// checked exactly. It maps and measures like any context (through the measurer given, usually the fake one);
// its device is whatever SetDeviceCaps describes.
class CRecordingDC : public CDC {
public:
    explicit CRecordingDC(CTextMeasurer& measurer);
    ~CRecordingDC() override;

    const std::vector<CRecordedCall>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }

    // The calls of one kind, in order.
    template <class T> std::vector<T> Get() const
    {
        std::vector<T> out;
        for (const CRecordedCall& call : m_calls)
            if (const T* p = std::get_if<T>(&call))
                out.push_back(*p);
        return out;
    }

protected:
    void DoTextOut(CPoint topLeft, std::string_view text) override;
    void DoLine(CPoint from, CPoint to) override;
    void DoRectangle(const CRect& rect) override;
    void DoFillRect(const CRect& rect, const LOGBRUSH& brush) override;
    void DoArc(const CRect& rect, CPoint start, CPoint end) override;
    void DoInvertRgn(const CRgn& region) override;

private:
    std::vector<CRecordedCall> m_calls;
};

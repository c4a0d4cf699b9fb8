#pragma once

#include "platform/docview/view.h"

// A view larger than its window: scroll sizes in device pixels (MM_TEXT), scroll bars shown as needed, and
// the device context's viewport origin following the scroll position on the screen.
class CScrollView : public CView {
public:
    explicit CScrollView(QWidget* parent = nullptr);

    static constexpr CSize sizeDefault {};

    // Page and line default to a tenth of the total and a tenth of the page, as the class library does.
    void SetScrollSizes(int mapMode, CSize sizeTotal, CSize sizePage = sizeDefault, CSize sizeLine = sizeDefault);
    void GetDeviceScrollSizes(int& mapMode, CSize& sizeTotal, CSize& sizePage, CSize& sizeLine) const;
    CSize GetTotalSize() const { return m_totalDev; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(CPoint point);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateBars();

    int m_nMapMode = 0;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
};

/*
 * Keeps a total, page and line size in device pixels and turns them into scroll bar ranges and
 * steps. SetScrollSizes and each resize go through UpdateBars; a bar's movement comes back through
 * scrollContentsBy, which shifts the caret and child windows and repaints. Painting then picks up
 * the new position in OnPrepareDC, so the bars' values are the single record of where the view
 * stands.
 */
#include "platform/docview/scroll_view.h"

#include "platform/draw/dc.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

CScrollView::CScrollView(QWidget* parent)
    : CView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A click in the trough and the arrows move by the page and line sizes, not by the window size.
    auto stepper = [this](QScrollBar* bar, bool horizontal) {
        // Qt emits actionTriggered after it has moved the slider position by its own step but
        // before value() changes. So value() is still the old position here, and setSliderPosition
        // replaces Qt's step with the view's.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, horizontal](int action) {
            const int page = horizontal ? m_pageDev.cx : m_pageDev.cy;
            const int line = horizontal ? m_lineDev.cx : m_lineDev.cy;
            const int v = bar->value();
            switch (action) {
            case QAbstractSlider::SliderPageStepAdd:
                bar->setSliderPosition(std::min(bar->maximum(), v + page));
                break;
            case QAbstractSlider::SliderPageStepSub:
                bar->setSliderPosition(std::max(bar->minimum(), v - page));
                break;
            case QAbstractSlider::SliderSingleStepAdd:
                bar->setSliderPosition(std::min(bar->maximum(), v + line));
                break;
            case QAbstractSlider::SliderSingleStepSub:
                bar->setSliderPosition(std::max(bar->minimum(), v - line));
                break;
            default:
                break;
            }
        });
    };
    stepper(horizontalScrollBar(), true);
    stepper(verticalScrollBar(), false);
}

// The total may be given with negative extents and is stored by its absolute size. Each zero page
// or line extent is filled in separately: a total width of 2000 gives a page of 200 and a line of
// 20, while a given page of 300 gives a line of 30. The page must be settled before the line,
// which is derived from it.
void CScrollView::SetScrollSizes(int mapMode, CSize sizeTotal, CSize sizePage, CSize sizeLine)
{
    m_nMapMode = mapMode;
    m_totalDev = CSize(std::abs(sizeTotal.cx), std::abs(sizeTotal.cy));
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    UpdateBars();
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, CSize& sizeTotal, CSize& sizePage, CSize& sizeLine) const
{
    mapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetScrollPosition() const
{
    return { horizontalScrollBar()->value(), verticalScrollBar()->value() };
}

// The bars clamp a point outside their ranges, and a real change of value leads on to
// scrollContentsBy.
void CScrollView::ScrollToPosition(CPoint point)
{
    horizontalScrollBar()->setValue(point.x);
    verticalScrollBar()->setValue(point.y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // Mode 0, the state before SetScrollSizes is called, is drawn as MM_TEXT.
    pDC->SetMapMode(m_nMapMode ? m_nMapMode : MM_TEXT);
    // A printed page must not depend on how far the window is scrolled. On screen, a position of
    // 100 gives an origin of -100, which brings content at 100 to the window's edge.
    if (!pDC->IsPrinting()) {
        const CPoint pos = GetScrollPosition();
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars()
{
    const QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The range is what does not fit: a total of 2000 in a client width of 800 gives 0 to 1200. A
    // total that fits gives an empty range, which hides an as-needed bar.
    h->setRange(0, std::max(0, m_totalDev.cx - client.width()));
    v->setRange(0, std::max(0, m_totalDev.cy - client.height()));
    // The thumb shows the visible part of the whole.
    h->setPageStep(std::max(1, client.width()));
    v->setPageStep(std::max(1, client.height()));
    h->setSingleStep(std::max(1, m_lineDev.cx));
    v->setSingleStep(std::max(1, m_lineDev.cy));
}

void CScrollView::scrollContentsBy(int dx, int dy)
{
    // The caret goes with the text it stands in, as a scrolled window's caret does.
    if (HasCaret())
        SetCaretPos(CPoint(GetCaretPos().x + dx, GetCaretPos().y + dy));
    // Windows in the view (an object edited in place) go with the contents too.
    for (QWidget* child : viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->move(child->pos() + QPoint(dx, dy));
    // The whole viewport is repainted from the new origin.
    viewport()->update();
}

void CScrollView::resizeEvent(QResizeEvent* event)
{
    // The ranges depend on the client size, so they are worked out again on each resize.
    UpdateBars();
    CView::resizeEvent(event);
}

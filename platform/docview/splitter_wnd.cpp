/*
 * Shows up to two rows and two columns of views, with one shared scroll bar for each row and
 * column in place of the panes' own. Create makes the first pane and the shared widgets; splitting
 * and deleting then change m_panes and the row and column counts, and RecalcLayout turns those
 * into geometry. Mouse drags run through StartTracking, Track and StopTracking, whether they begin
 * on a split box or on a bar between panes. Scroll positions flow both ways between panes and
 * shared bars, with m_bSyncing stopping a change from echoing back. GetPane goes by the counts, so
 * the order in which counts and slots change matters.
 */
#include "platform/docview/splitter_wnd.h"

#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/view.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <utility>

// A box at the end of a scroll bar; dragging it out splits the window.
class CSplitterWnd::CSplitBox : public QWidget {
public:
    CSplitBox(CSplitterWnd& splitter, Qt::Orientation orientation)
        : QWidget(&splitter)
        , m_splitter(splitter)
        , m_orientation(orientation)
    {
        setCursor(orientation == Qt::Vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.setPen(palette().dark().color());
        // A one pixel outline reaches one pixel past the rectangle's width and height, so it is
        // drawn one smaller to stay inside the box.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            m_splitter.StartTracking(m_orientation, true, Mapped(*e));
    }
    // Qt keeps sending moves to the widget that was pressed, even when the pointer is far outside
    // it, so the box forwards the whole drag to the splitter.
    void mouseMoveEvent(QMouseEvent* e) override { m_splitter.Track(Mapped(*e)); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            m_splitter.StopTracking(Mapped(*e));
    }

private:
    // The tracking methods work in the splitter's coordinates, not the box's.
    QPoint Mapped(const QMouseEvent& e) const { return mapTo(&m_splitter, e.position().toPoint()); }

    CSplitterWnd& m_splitter;
    Qt::Orientation m_orientation;
};

namespace {

// Length of a split box along its scroll bar.
constexpr int kBoxLength = 8;

int BarExtent(const QWidget& w)
{
    return w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w);
}

} // namespace

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd()
{
    // Panes leave their document while they are whole, before the window tree takes them.
    for (auto& row : m_panes)
        for (QPointer<CView>& pane : row)
            if (pane && pane->GetDocument())
                pane->GetDocument()->RemoveView(pane);
}

BOOL CSplitterWnd::Create(
    CFrameWnd* parent, int maxRows, int maxCols, CSize sizeMin, CCreateContext* context, DWORD style, UINT)
{
    // The layout code handles at most two rows and two columns, so larger limits are refused. A
    // context without a view factory is refused too, because each later split calls that factory
    // again.
    if (!parent || !context || !context->m_newView || maxRows < 1 || maxCols < 1 || maxRows > 2 || maxCols > 2)
        return FALSE;
    m_pFrame = parent;
    m_newView = context->m_newView;
    m_pDocument = context->m_pCurrentDoc;
    m_nMaxRows = maxRows;
    m_nMaxCols = maxCols;
    m_sizeMin = sizeMin;
    m_dwStyle = style;
    parent->SetClientWidget(this);
    // Both bars of each direction are made at once, even for a single pane, so the other methods
    // can index them without a null check. RecalcLayout hides those that have no row or column
    // yet.
    for (std::size_t i = 0; i < 2; ++i) {
        m_rowBars[i] = new QScrollBar(Qt::Vertical, this);
        m_colBars[i] = new QScrollBar(Qt::Horizontal, this);
        const int index = static_cast<int>(i);
        connect(m_rowBars[i], &QScrollBar::valueChanged, this,
            [this, index](int v) { OnSharedScrolled(Qt::Vertical, index, v); });
        connect(m_colBars[i], &QScrollBar::valueChanged, this,
            [this, index](int v) { OnSharedScrolled(Qt::Horizontal, index, v); });
        // A bar reports twice: valueChanged carries a new position to the panes, while
        // actionTriggered lets a step or page use the pane's own distance before the value is
        // settled.
        connect(m_rowBars[i], &QAbstractSlider::actionTriggered, this,
            [this, index](int action) { OnSharedAction(Qt::Vertical, index, action); });
        connect(m_colBars[i], &QAbstractSlider::actionTriggered, this,
            [this, index](int action) { OnSharedAction(Qt::Horizontal, index, action); });
    }
    if (style & SPLS_DYNAMIC_SPLIT) {
        if (maxRows > 1)
            m_pRowBox = new CSplitBox(*this, Qt::Vertical);
        if (maxCols > 1)
            m_pColBox = new CSplitBox(*this, Qt::Horizontal);
    }
    m_pTracker = new QWidget(this);
    // A plain QWidget child paints no background of its own by default; with this set, the dark
    // palette colour fills it.
    m_pTracker->setAutoFillBackground(true);
    QPalette dark = m_pTracker->palette();
    dark.setColor(QPalette::Window, Qt::darkGray);
    m_pTracker->setPalette(dark);
    m_pTracker->hide();
    // The pane comes after the shared bars because its scroll signals, connected in CreatePane,
    // lead to methods that use them.
    CView* first = CreatePane(0, 0);
    if (!first)
        return FALSE;
    context->m_pLastView = first;
    RecalcLayout();
    return TRUE;
}

CFrameWnd* CSplitterWnd::Frame() const
{
    return m_pFrame;
}

// The bounds are the current counts, not the maximum. A pane already stored in a row or column
// that is not counted yet gives null here, which SplitRow and SplitColumn have to allow for.
CView* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return nullptr;
    return m_panes[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Null is not a pane. When the answer is FALSE, row and col keep the values they had, and either
// pointer may be null if the caller does not need it.
BOOL CSplitterWnd::IsChildPane(const CView* view, int* row, int* col) const
{
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c)
            if (view && GetPane(r, c) == view) {
                if (row)
                    *row = r;
                if (col)
                    *col = c;
                return TRUE;
            }
    return FALSE;
}

// Panes in one row share the vertical bar and panes in one column the horizontal one. In a two by
// two split, (0,0) shares with (0,1) and (1,0) but not with the diagonal (1,1).
BOOL CSplitterWnd::SharesScrollBar(const CView* pane, const CView* other) const
{
    int row = 0, col = 0, otherRow = 0, otherCol = 0;
    if (pane == other || !IsChildPane(pane, &row, &col) || !IsChildPane(other, &otherRow, &otherCol))
        return FALSE;
    return row == otherRow || col == otherCol ? TRUE : FALSE;
}

// The view joins the document before OnCreate runs, so it can reach its document there. If
// OnCreate answers -1, that is undone and null is returned. The slot in m_panes is filled after
// success, so a failed view does not get into the table. The caller raises the count and lays out.
CView* CSplitterWnd::CreatePane(int row, int col)
{
    CView* view = m_newView ? m_newView() : nullptr;
    if (!view)
        return nullptr;
    view->setParent(this);
    // The splitter's bars scroll the panes; their own stay out of sight.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_pDocument)
        m_pDocument->AddView(view);
    if (view->OnCreate() == -1) {
        if (view->GetDocument())
            view->GetDocument()->RemoveView(view);
        view->deleteLater();
        return nullptr;
    }
    m_panes[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = view;
    view->installEventFilter(this);
    ConnectScrolling(view);
    view->show();
    return view;
}

// The frame lets go of the pane first, then the document, so neither keeps a view that is about to
// be deleted. The slot in m_panes is left as it is: callers clear or overwrite it themselves.
void CSplitterWnd::DestroyPane(CView* view)
{
    if (!view)
        return;
    if (m_pFrame && m_pFrame->GetActiveView() == view)
        m_pFrame->SetActiveView(nullptr, FALSE);
    if (CDocument* doc = view->GetDocument())
        doc->RemoveView(view);
    view->hide();
    view->removeEventFilter(this);
    // The pane may be the one whose event is being handled.
    view->deleteLater();
}

// The space left for panes and the bars between them. A scroll bar strip is taken off just for the
// styles that ask for it, and a window smaller than the strip gives 0 rather than a negative size.
QSize CSplitterWnd::PaneArea() const
{
    const int bar = BarExtent(*this);
    const int w = width() - ((m_dwStyle & WS_VSCROLL) ? bar : 0);
    const int h = height() - ((m_dwStyle & WS_HSCROLL) ? bar : 0);
    return { std::max(0, w), std::max(0, h) };
}

// Places everything from the counts and the wanted split positions, so it must run after each
// change to them. With an area 400 high and a first row of 150, the second row starts at 150 +
// kBarWidth and gets 250 - kBarWidth. With one row, that row takes the full height. Columns work
// the same way.
void CSplitterWnd::RecalcLayout()
{
    const QSize area = PaneArea();
    const int bar = BarExtent(*this);
    int rowTop[2] = { 0, 0 };
    int rowHeight[2] = { area.height(), 0 };
    if (m_nRows == 2) {
        rowHeight[0] = ShownFirstPane(Qt::Vertical);
        rowTop[1] = rowHeight[0] + kBarWidth;
        rowHeight[1] = std::max(0, area.height() - rowTop[1]);
    }
    int colLeft[2] = { 0, 0 };
    int colWidth[2] = { area.width(), 0 };
    if (m_nCols == 2) {
        colWidth[0] = ShownFirstPane(Qt::Horizontal);
        colLeft[1] = colWidth[0] + kBarWidth;
        colWidth[1] = std::max(0, area.width() - colLeft[1]);
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            if (CView* pane = GetPane(r, c))
                pane->setGeometry(colLeft[c], rowTop[r], colWidth[c], rowHeight[r]);
    // A split box shows while its direction can still be split, and goes once the maximum is
    // reached.
    const bool rowBox = m_pRowBox && m_nRows < m_nMaxRows;
    const bool colBox = m_pColBox && m_nCols < m_nMaxCols;
    for (int r = 0; r < 2; ++r) {
        QScrollBar* sb = m_rowBars[static_cast<std::size_t>(r)];
        const bool shown = (m_dwStyle & WS_VSCROLL) && r < m_nRows;
        sb->setVisible(shown);
        // The first bar gives up its start to the split box. With a box of 8 and a row 150 high,
        // the bar runs from 8 and is 142 high.
        const int skip = r == 0 && rowBox ? kBoxLength : 0;
        sb->setGeometry(area.width(), rowTop[r] + skip, bar, std::max(0, rowHeight[r] - skip));
    }
    for (int c = 0; c < 2; ++c) {
        QScrollBar* sb = m_colBars[static_cast<std::size_t>(c)];
        const bool shown = (m_dwStyle & WS_HSCROLL) && c < m_nCols;
        sb->setVisible(shown);
        const int skip = c == 0 && colBox ? kBoxLength : 0;
        sb->setGeometry(colLeft[c] + skip, area.height(), std::max(0, colWidth[c] - skip), bar);
    }
    if (m_pRowBox) {
        m_pRowBox->setVisible(rowBox);
        m_pRowBox->setGeometry(area.width(), 0, bar, kBoxLength);
    }
    if (m_pColBox) {
        m_pColBox->setVisible(colBox);
        m_pColBox->setGeometry(0, area.height(), kBoxLength, bar);
    }
    UpdateSharedBars();
    update();
}

// isHidden tells whether the box itself was hidden, not whether the window is on screen, so the
// answer also holds before the frame is shown.
QWidget* CSplitterWnd::GetSplitBox(Qt::Orientation orientation) const
{
    CSplitBox* box = orientation == Qt::Vertical ? m_pRowBox : m_pColBox;
    return box && !box->isHidden() ? box : nullptr;
}

int CSplitterWnd::ShownFirstPane(Qt::Orientation orientation) const
{
    // A window made smaller than the split squeezes the second pane first; the split stays wanted where it was.
    const QSize area = PaneArea();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A wanted row of 300 in an area 200 high is shown as 200 - kBarWidth, while
    // m_nFirstRow stays 300 and takes effect again when the window grows.
    if (orientation == Qt::Vertical)
        return std::clamp(m_nFirstRow, 0, std::max(0, area.height() - kBarWidth));
    return std::clamp(m_nFirstCol, 0, std::max(0, area.width() - kBarWidth));
}

// Without a split in that direction the rectangle is empty, so hit tests miss it and painting
// skips it.
QRect CSplitterWnd::GetSplitterBarRect(Qt::Orientation orientation) const
{
    const QSize area = PaneArea();
    if (orientation == Qt::Vertical)
        return m_nRows == 2 ? QRect(0, ShownFirstPane(Qt::Vertical), area.width(), kBarWidth) : QRect();
    return m_nCols == 2 ? QRect(ShownFirstPane(Qt::Horizontal), 0, kBarWidth, area.height()) : QRect();
}

// Adds a second row below cyBefore. Both parts must keep at least m_sizeMin.cy after the bar is
// taken off: with a minimum of 50 and a height of 400, a position of 30 is refused. FALSE leaves
// the existing panes and the counts as they were.
BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    const QSize area = PaneArea();
    if (m_nRows >= m_nMaxRows || cyBefore < m_sizeMin.cy || area.height() - cyBefore - kBarWidth < m_sizeMin.cy)
        return FALSE;
    // One new pane for each column, so the grid stays full. If one fails, those already made are
    // destroyed and their slots set back to null.
    for (int c = 0; c < m_nCols; ++c) {
        CView* pane = CreatePane(1, c);
        if (!pane) {
            // The row is not counted yet: its panes are reached in place.
            for (int made = 0; made < c; ++made)
                DestroyPane(std::exchange(m_panes[1][static_cast<std::size_t>(made)], nullptr));
            return FALSE;
        }
    }
    // Counting the row makes its panes visible to GetPane, which RecalcLayout needs to place them.
    // They thus have their size before OnInitialUpdate runs.
    m_nRows = 2;
    m_nFirstRow = cyBefore;
    RecalcLayout();
    for (int c = 0; c < m_nCols; ++c) {
        CView* pane = GetPane(1, c);
        // The position is copied after OnInitialUpdate, since a view can set its scroll range
        // there and setValue clamps to the range in force.
        pane->OnInitialUpdate();
        // The new pane shows what the pane above it shows.
        pane->horizontalScrollBar()->setValue(GetPane(0, c)->horizontalScrollBar()->value());
        pane->verticalScrollBar()->setValue(GetPane(0, c)->verticalScrollBar()->value());
    }
    UpdateSharedBars();
    return TRUE;
}

// The same steps as SplitRow, turned sideways: the new panes go into slot 1 of each row. With two
// rows already there, two panes are made and the window ends with four.
BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    const QSize area = PaneArea();
    if (m_nCols >= m_nMaxCols || cxBefore < m_sizeMin.cx || area.width() - cxBefore - kBarWidth < m_sizeMin.cx)
        return FALSE;
    for (int r = 0; r < m_nRows; ++r) {
        CView* pane = CreatePane(r, 1);
        if (!pane) {
            for (int made = 0; made < r; ++made)
                DestroyPane(std::exchange(m_panes[static_cast<std::size_t>(made)][1], nullptr));
            return FALSE;
        }
    }
    m_nCols = 2;
    m_nFirstCol = cxBefore;
    RecalcLayout();
    for (int r = 0; r < m_nRows; ++r) {
        CView* pane = GetPane(r, 1);
        pane->OnInitialUpdate();
        pane->horizontalScrollBar()->setValue(GetPane(r, 0)->horizontalScrollBar()->value());
        pane->verticalScrollBar()->setValue(GetPane(r, 0)->verticalScrollBar()->value());
    }
    UpdateSharedBars();
    return TRUE;
}

// Does nothing unless there are two rows, so at least one row remains. When row 0 goes, row 1
// moves up into its place and takes the full height.
void CSplitterWnd::DeleteRow(int row)
{
    if (m_nRows < 2 || row < 0 || row > 1)
        return;
    // This has to be noted before the panes are destroyed, because DestroyPane clears the frame's
    // active view.
    int activeRow = -1, activeCol = -1;
    const bool activeGoes = GetActivePane(&activeRow, &activeCol) && activeRow == row;
    for (int c = 0; c < m_nCols; ++c)
        DestroyPane(GetPane(row, c));
    if (row == 0)
        m_panes[0] = m_panes[1];
    // After the move both slots would name the same views, so the second row is emptied.
    m_panes[1] = {};
    m_nRows = 1;
    RecalcLayout();
    if (activeGoes)
        SetActivePane(0, activeCol);
}

// The counterpart of DeleteRow. Columns lie across the rows of m_panes, so the move to slot 0 is
// made row by row; a row not in use just moves a null.
void CSplitterWnd::DeleteColumn(int col)
{
    if (m_nCols < 2 || col < 0 || col > 1)
        return;
    int activeRow = -1, activeCol = -1;
    const bool activeGoes = GetActivePane(&activeRow, &activeCol) && activeCol == col;
    for (int r = 0; r < m_nRows; ++r)
        DestroyPane(GetPane(r, col));
    for (auto& row : m_panes) {
        if (col == 0)
            row[0] = row[1];
        row[1] = nullptr;
    }
    m_nCols = 1;
    RecalcLayout();
    // The pane that remains in the same row takes over, now in column 0.
    if (activeGoes)
        SetActivePane(activeRow, 0);
}

// Gives null when the frame's active view is not one of the panes, and then leaves row and col
// untouched.
CView* CSplitterWnd::GetActivePane(int* row, int* col) const
{
    CView* view = m_pFrame ? m_pFrame->GetActiveView() : nullptr;
    if (!IsChildPane(view, row, col))
        return nullptr;
    return view;
}

// The frame is told before the focus moves, so the FocusIn that follows finds the pane active and
// eventFilter has nothing to do.
void CSplitterWnd::SetActivePane(int row, int col)
{
    CView* pane = GetPane(row, col);
    if (!pane)
        return;
    if (m_pFrame)
        m_pFrame->SetActiveView(pane);
    pane->setFocus(Qt::OtherFocusReason);
}

BOOL CSplitterWnd::CanActivateNext(BOOL) const
{
    return m_nRows * m_nCols > 1 ? TRUE : FALSE;
}

// Goes through the panes row by row and wraps around. With two by two panes, (0,1) is number 1, so
// the next is 2, which is (1,0). Going back adds count - 1 instead of subtracting 1, which keeps
// the remainder from being negative: from 0, (0 + 3) % 4 gives 3, which is (1,1). If no pane is
// active, the first one becomes so.
void CSplitterWnd::ActivateNext(BOOL prev)
{
    int row = 0, col = 0;
    if (!GetActivePane(&row, &col)) {
        SetActivePane(0, 0);
        return;
    }
    const int count = m_nRows * m_nCols;
    const int at = row * m_nCols + col;
    const int next = (at + (prev ? count - 1 : 1)) % count;
    SetActivePane(next / m_nCols, next % m_nCols);
}

bool CSplitterWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The pane the user works in is the frame's active view.
    if (event->type() == QEvent::FocusIn)
        if (auto* pane = dynamic_cast<CView*>(watched);
            pane && IsChildPane(pane, nullptr, nullptr) && m_pFrame && m_pFrame->GetActiveView() != pane)
            m_pFrame->SetActiveView(pane);
    // The event is observed and passed on, so the pane still handles its own focus.
    return QWidget::eventFilter(watched, event);
}

// The lambdas hold a QPointer, so a signal that outlives the pane does nothing. A pane removed
// from m_panes but still waiting for deletion is stopped by the IsChildPane checks in the
// handlers.
void CSplitterWnd::ConnectScrolling(CView* pane)
{
    QPointer<CView> guarded(pane);
    for (QScrollBar* own : { pane->verticalScrollBar(), pane->horizontalScrollBar() }) {
        const Qt::Orientation orientation = own->orientation();
        connect(own, &QScrollBar::valueChanged, this, [this, guarded, orientation](int v) {
            if (guarded)
                OnPaneScrolled(guarded, orientation, v);
        });
        connect(own, &QScrollBar::rangeChanged, this, [this, guarded, orientation] {
            if (guarded)
                OnPaneRangeChanged(guarded, orientation);
        });
    }
}

// Carries one pane's scrolling to its neighbours and the shared bar. If (0,1) scrolls down to 120,
// (0,0) and the bar of row 0 go to 120, while row 1 stays. Each of those setValue calls emits
// valueChanged again, and m_bSyncing makes the nested calls return at once.
void CSplitterWnd::OnPaneScrolled(CView* pane, Qt::Orientation orientation, int value)
{
    int row = 0, col = 0;
    if (m_bSyncing || !IsChildPane(pane, &row, &col))
        return;
    m_bSyncing = true;
    // The panes sharing the bar scroll along.
    if (orientation == Qt::Vertical) {
        for (int c = 0; c < m_nCols; ++c)
            if (CView* other = GetPane(row, c); other && other != pane)
                other->verticalScrollBar()->setValue(value);
        m_rowBars[static_cast<std::size_t>(row)]->setValue(value);
    } else {
        for (int r = 0; r < m_nRows; ++r)
            if (CView* other = GetPane(r, col); other && other != pane)
                other->horizontalScrollBar()->setValue(value);
        m_colBars[static_cast<std::size_t>(col)]->setValue(value);
    }
    m_bSyncing = false;
}

// Suppose a row stands at 300 while one pane's range ends at 200: when that range grows to 500,
// the pane moves on to 300. During a synchronisation this catching up is left out, but the shared
// bars are refreshed either way, since their maximum depends on the panes' ranges.
void CSplitterWnd::OnPaneRangeChanged(CView* pane, Qt::Orientation orientation)
{
    int row = 0, col = 0;
    if (!m_bSyncing && IsChildPane(pane, &row, &col)) {
        // The row or column may have scrolled further than this pane's range then let it: it catches up.
        QScrollBar* own = orientation == Qt::Vertical ? pane->verticalScrollBar() : pane->horizontalScrollBar();
        const QScrollBar* shared = orientation == Qt::Vertical ? m_rowBars[static_cast<std::size_t>(row)]
                                                               : m_colBars[static_cast<std::size_t>(col)];
        own->setValue(shared->value());
    }
    UpdateSharedBars();
}

// The way from a shared bar to its panes; index is a row for the vertical bars and a column for
// the horizontal ones. With the flag set, the panes' own signals do not start a second round.
void CSplitterWnd::OnSharedScrolled(Qt::Orientation orientation, int index, int value)
{
    if (m_bSyncing)
        return;
    m_bSyncing = true;
    if (orientation == Qt::Vertical) {
        for (int c = 0; c < m_nCols; ++c)
            if (CView* pane = GetPane(index, c))
                pane->verticalScrollBar()->setValue(value);
    } else {
        for (int r = 0; r < m_nRows; ++r)
            if (CView* pane = GetPane(r, index))
                pane->horizontalScrollBar()->setValue(value);
    }
    m_bSyncing = false;
}

void CSplitterWnd::OnSharedAction(Qt::Orientation orientation, int index, int action)
{
    // A drag needs no translation into steps, as its position reaches the panes through
    // valueChanged.
    if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction)
        return;
    // Steps and pages are the pane's own: its bar moves as if clicked, and the shared bar lands there.
    CView* pane = orientation == Qt::Vertical ? GetPane(index, 0) : GetPane(0, index);
    if (!pane)
        return;
    QScrollBar* own = orientation == Qt::Vertical ? pane->verticalScrollBar() : pane->horizontalScrollBar();
    QScrollBar* shared = orientation == Qt::Vertical ? m_rowBars[static_cast<std::size_t>(index)]
                                                     : m_colBars[static_cast<std::size_t>(index)];
    // The pane's handlers run within this call, so its value is final on the next line. Setting
    // the slider position there replaces the step Qt had worked out for the shared bar, which Qt
    // would otherwise apply after this signal.
    own->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
    shared->setSliderPosition(own->value());
}

// Copies ranges, steps and positions from the panes to the shared bars. The range is the largest
// in the row or column, so with maxima of 300 and 500 the bar reaches 500 and the longer pane can
// be scrolled to its end. Steps and value come from the first pane.
void CSplitterWnd::UpdateSharedBars()
{
    // This can run inside a synchronisation, so the earlier flag is put back at the end rather
    // than cleared. While it is set, changing the shared bars does not scroll the panes.
    const bool was = m_bSyncing;
    m_bSyncing = true;
    for (int r = 0; r < m_nRows; ++r) {
        QScrollBar* shared = m_rowBars[static_cast<std::size_t>(r)];
        int maximum = 0;
        for (int c = 0; c < m_nCols; ++c)
            if (CView* pane = GetPane(r, c))
                maximum = std::max(maximum, pane->verticalScrollBar()->maximum());
        if (CView* first = GetPane(r, 0)) {
            // The range goes first because setValue clamps to it.
            shared->setRange(0, maximum);
            shared->setPageStep(first->verticalScrollBar()->pageStep());
            shared->setSingleStep(first->verticalScrollBar()->singleStep());
            shared->setValue(first->verticalScrollBar()->value());
        }
    }
    for (int c = 0; c < m_nCols; ++c) {
        QScrollBar* shared = m_colBars[static_cast<std::size_t>(c)];
        int maximum = 0;
        for (int r = 0; r < m_nRows; ++r)
            if (CView* pane = GetPane(r, c))
                maximum = std::max(maximum, pane->horizontalScrollBar()->maximum());
        if (CView* first = GetPane(0, c)) {
            shared->setRange(0, maximum);
            shared->setPageStep(first->horizontalScrollBar()->pageStep());
            shared->setSingleStep(first->horizontalScrollBar()->singleStep());
            shared->setValue(first->horizontalScrollBar()->value());
        }
    }
    m_bSyncing = was;
}

void CSplitterWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
}

// Fills just the bars between panes.
void CSplitterWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (Qt::Orientation o : { Qt::Vertical, Qt::Horizontal }) {
        const QRect bar = GetSplitterBarRect(o);
        if (!bar.isEmpty())
            painter.fillRect(bar, palette().button());
    }
}

// Child widgets take the presses over them, so the rectangles tested here are the gaps between
// panes. Where the two bars cross, the one between the rows is tested first and wins.
void CSplitterWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (GetSplitterBarRect(Qt::Vertical).contains(at))
        StartTracking(Qt::Vertical, false, at);
    else if (GetSplitterBarRect(Qt::Horizontal).contains(at))
        StartTracking(Qt::Horizontal, false, at);
}

void CSplitterWnd::mouseMoveEvent(QMouseEvent* event)
{
    Track(event->position().toPoint());
}

void CSplitterWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        StopTracking(event->position().toPoint());
}

// The orientation must be set before Track, which uses it to place the tracker. The tracker is
// placed before it is shown, so it does not flash at its last position, and raised so that the
// panes do not cover it.
void CSplitterWnd::StartTracking(Qt::Orientation orientation, bool fromBox, QPoint at)
{
    m_bTracking = true;
    m_bTrackFromBox = fromBox;
    m_trackOrientation = orientation;
    Track(at);
    m_pTracker->show();
    m_pTracker->raise();
}

// Taking off half of kBarWidth centres the bar under the pointer.
int CSplitterWnd::TrackedPosition(QPoint at) const
{
    const QSize area = PaneArea();
    // The bar's top (or left) follows the pointer, kept inside the pane area.
    if (m_trackOrientation == Qt::Vertical)
        return std::clamp(at.y() - kBarWidth / 2, 0, std::max(0, area.height() - kBarWidth));
    return std::clamp(at.x() - kBarWidth / 2, 0, std::max(0, area.width() - kBarWidth));
}

// Moves just the tracker; the panes keep their sizes until the button is released. Moves without a
// drag are ignored.
void CSplitterWnd::Track(QPoint at)
{
    if (!m_bTracking)
        return;
    const QSize area = PaneArea();
    const int pos = TrackedPosition(at);
    if (m_trackOrientation == Qt::Vertical)
        m_pTracker->setGeometry(0, pos, area.width(), kBarWidth);
    else
        m_pTracker->setGeometry(pos, 0, kBarWidth, area.height());
}

// Ends the drag and applies it at the release point. The flag is cleared first, so later moves are
// ignored.
void CSplitterWnd::StopTracking(QPoint at)
{
    if (!m_bTracking)
        return;
    m_bTracking = false;
    m_pTracker->hide();
    const QSize area = PaneArea();
    const int pos = TrackedPosition(at);
    const bool rows = m_trackOrientation == Qt::Vertical;
    // With an extent of 400 and a least size of 50, a bar dropped at 30 removes the first row or
    // column. One dropped at 360 leaves less than 40 behind it and removes the second. A position
    // between those limits becomes the new wanted split.
    const int extent = rows ? area.height() : area.width();
    const int least = rows ? m_sizeMin.cy : m_sizeMin.cx;
    if (m_bTrackFromBox) {
        // A split box dropped too near an edge leaves the window whole.
        rows ? SplitRow(pos) : SplitColumn(pos);
        return;
    }
    // A pane dragged smaller than the least size goes with its row or column.
    if (pos < least)
        rows ? DeleteRow(0) : DeleteColumn(0);
    else if (extent - pos - kBarWidth < least)
        rows ? DeleteRow(1) : DeleteColumn(1);
    else {
        (rows ? m_nFirstRow : m_nFirstCol) = pos;
        RecalcLayout();
    }
}

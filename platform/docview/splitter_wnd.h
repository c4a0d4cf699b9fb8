#pragma once

#include "platform/core/geometry.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class CDocument;
class CFrameWnd;
class CView;
struct CCreateContext;
class QScrollBar;

// Window styles of a splitter.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD SPLS_DYNAMIC_SPLIT = 0x0001;

// A dynamic splitter: the client of a frame, showing one document in up to 2 x 2 panes, each a view of the
// document made as the frame's first view was. A split box at the top of the vertical scroll bar and one at the
// left of the horizontal scroll bar are dragged into the window to split it; the bar between two rows or
// columns is dragged to move the split, and a pane dragged smaller than the least pane size goes with its
// row or column. The panes of a row share one vertical scroll bar, the panes of a column one horizontal
// scroll bar. The frame's active view is the pane that has the focus; Next Pane and Previous Pane go round
// the panes by rows. The frame owns the splitter, the splitter its panes.
class CSplitterWnd : public QWidget {
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // The splitter as parent's client with its first pane from context; FALSE when that pane could not be made.
    BOOL Create(CFrameWnd* parent, int maxRows, int maxCols, CSize sizeMin, CCreateContext* context,
        DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT, UINT id = 0xE900);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    CView* GetPane(int row, int col) const;
    // The pane's row and column; FALSE when the view is no pane here.
    BOOL IsChildPane(const CView* view, int* row, int* col) const;
    // Whether two panes of this splitter stand in one row or one column, and so scroll together one way.
    BOOL SharesScrollBar(const CView* pane, const CView* other) const;
    // The height of the first row and the width of the first column, in pixels, while split.
    int GetFirstRowHeight() const { return m_nFirstRow; }
    int GetFirstColumnWidth() const { return m_nFirstCol; }

    // A second row of panes below a first row cy pixels high, or a second column right of a first column cx
    // wide; FALSE when there is no room for two panes of the least size, the splitter has all its rows or
    // columns, or a pane could not be made.
    BOOL SplitRow(int cyBefore);
    BOOL SplitColumn(int cxBefore);
    void DeleteRow(int row);
    void DeleteColumn(int col);

    CView* GetActivePane(int* row = nullptr, int* col = nullptr) const;
    void SetActivePane(int row, int col);
    // The next pane by rows (the previous one when prev), round from the last to the first.
    void ActivateNext(BOOL prev = FALSE);
    BOOL CanActivateNext(BOOL prev = FALSE) const;

    // The shared scroll bars: the vertical bar of a row, the horizontal bar of a column.
    QScrollBar* GetRowScrollBar(int row) const { return m_rowBars[static_cast<std::size_t>(row)]; }
    QScrollBar* GetColumnScrollBar(int col) const { return m_colBars[static_cast<std::size_t>(col)]; }
    // The box that starts a split: on the vertical scroll bar for rows, on the horizontal one for columns;
    // null once the splitter has all its rows or columns.
    QWidget* GetSplitBox(Qt::Orientation orientation) const;
    // Where the bar between the rows (Qt::Vertical) or the columns stands, in the splitter's pixels; empty
    // while not split that way.
    QRect GetSplitterBarRect(Qt::Orientation orientation) const;

    // Width of the bar between panes.
    static constexpr int kBarWidth = 6;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CSplitBox;
    friend class CSplitBox;

    // Makes the view of a new pane and puts it at row, col.
    CView* CreatePane(int row, int col);
    void DestroyPane(CView* view);
    void RecalcLayout();
    // The pane area: the client less the scroll bars.
    QSize PaneArea() const;
    // The height of the first row (Qt::Vertical) or the width of the first column as the pane area holds it.
    int ShownFirstPane(Qt::Orientation orientation) const;
    // Dragging a split box or a bar: the line follows the pointer, the release splits or moves.
    void StartTracking(Qt::Orientation orientation, bool fromBox, QPoint at);
    void Track(QPoint at);
    void StopTracking(QPoint at);
    int TrackedPosition(QPoint at) const;
    // The shared bars follow the panes' own (hidden) bars and the other way round.
    void ConnectScrolling(CView* pane);
    void OnPaneScrolled(CView* pane, Qt::Orientation orientation, int value);
    void OnPaneRangeChanged(CView* pane, Qt::Orientation orientation);
    void OnSharedScrolled(Qt::Orientation orientation, int index, int value);
    void OnSharedAction(Qt::Orientation orientation, int index, int action);
    void UpdateSharedBars();
    CFrameWnd* Frame() const;

    CFrameWnd* m_pFrame = nullptr;
    std::function<CView*()> m_newView;
    CDocument* m_pDocument = nullptr;
    int m_nMaxRows = 1;
    int m_nMaxCols = 1;
    CSize m_sizeMin;
    DWORD m_dwStyle = 0;
    int m_nRows = 1;
    int m_nCols = 1;
    int m_nFirstRow = 0;
    int m_nFirstCol = 0;
    std::array<std::array<QPointer<CView>, 2>, 2> m_panes {};
    std::array<QScrollBar*, 2> m_rowBars {};
    std::array<QScrollBar*, 2> m_colBars {};
    CSplitBox* m_pRowBox = nullptr;
    CSplitBox* m_pColBox = nullptr;
    QWidget* m_pTracker = nullptr;
    Qt::Orientation m_trackOrientation = Qt::Vertical;
    bool m_bTracking = false;
    bool m_bTrackFromBox = false;
    bool m_bSyncing = false;
};

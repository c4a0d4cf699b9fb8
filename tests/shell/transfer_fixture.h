#pragma once

#include "editing/tezoma_view.h"
#include "editing/view_frame.h"
#include "model/scb.h"
#include "platform/docview/drag_loop.h"
#include "platform/docview/frame_wnd.h"
#include "shell/tezoma_doc.h"
#include "support/shell_fixture.h"
#include "support/stored_bytes.h"
#include "support/tree_builder.h"

#include <QMimeData>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One diagram document shown in one view that measures with the fake metrics, offscreen at 800 x 600.
struct CTestWindow {
    CEditor& Editor() const { return *view->GetEditor(); }
    SCB* operator[](const std::string& name) const { return tree[name]; }

    CTezomaDoc doc;
    std::unique_ptr<CTezomaView> view;
    CTreeBuilder tree;
};

// The main window as the views of the transfer tests see it: no bars, the drag that runs.
class CTestViewFrame : public CFrameWnd, public IViewFrame {
public:
    IComboBox* GetCombo(UINT) override { return nullptr; }
    void SetFootnoteText(const std::string&) override { }
    CTezomaView* GetDragSourceView() const override { return m_pDragSource; }
    void SetDragSourceView(CTezomaView* view) override { m_pDragSource = view; }

    CTezomaView* m_pDragSource = nullptr;
};

// A drag loop that carries the data to one point of a view, as the toolkit's drag would: into the view,
// over the point, and dropped there with the keys given. The effect is what the drop took.
class CDropAtLoop : public CDragLoop {
public:
    DROPEFFECT Run(QWidget* source, std::unique_ptr<QMimeData> data, DROPEFFECT allowed) override;

    CTezomaView* m_pTarget = nullptr; // null: the drop goes to another program, which takes a move
    CPoint m_point;
    Qt::KeyboardModifiers m_keys = Qt::NoModifier;
    DROPEFFECT m_otherProgram = DROPEFFECT_MOVE;
    QStringList m_formats; // what the drag offered
    int m_nRuns = 0;
};

// Two such windows, A and B, for data that go from one diagram to another.
class TransferTest : public ShellTest {
protected:
    TransferTest();
    ~TransferTest() override;

    // Opens w on a new diagram of the outline ("root(a b(c))"); each statement's text is its name, or the
    // description given for it (ModelTest::Lines: "ab|cd(16)/ef").
    void Open(CTestWindow& w, const std::string& outline, const std::map<std::string, std::string>& texts = {});
    // A caret in s at (line, run, offset), taking the line break after its line when endOfLine is set.
    static CARET At(SCB* s, int line, int run, int offset, BOOL endOfLine = FALSE);
    // A statement selection of first and its later siblings up to last, as a mouse selection makes one.
    void SelectStatements(CTestWindow& w, SCB* first, SCB* last);
    // A text selection between two carets of one statement.
    void SelectText(CTestWindow& w, CARET start, CARET end);
    // The bytes an item of the kind writes of w's selection.
    std::vector<BYTE> Written(CTestWindow& w, int kind);
    // Reads data with an item of the kind into w at the places set in its editor; false when the item gave up.
    bool Read(CTestWindow& w, int kind, const std::vector<BYTE>& data);

    // One statement record as the tables give it: the fields with the statement's own values, its links as
    // given, the text part of its lines (text runs only), then its footnote when it follows at once (it waits
    // behind the statement's expansion and later siblings).
    static CBytes RecordOf(const SCB& s, unsigned next, unsigned child, bool footnote);
    static CBytes TextPartOf(const CLineList& lines);

    // The data a view's selection offers to the clipboard and to drags.
    std::unique_ptr<QMimeData> DataOf(CTestWindow& w);
    // A client pixel of w where a click hits the code (HIT_ABOVE, HIT_BELOW) of s.
    CPoint PixelOf(CTestWindow& w, SCB* s, int code);
    // A client pixel of w where a click hits the text position of the caret.
    CPoint PixelAt(CTestWindow& w, const CARET& at);
    // The toolkit's drag over a point of w, then its drop there: the action the feedback showed, and
    // whether the drop was taken.
    Qt::DropAction DragOver(CTestWindow& w, const QMimeData& data, CPoint pixel, Qt::KeyboardModifiers keys = {},
        Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction);
    bool Drop(CTestWindow& w, const QMimeData& data, CPoint pixel, Qt::KeyboardModifiers keys = {},
        Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction);

    CTestViewFrame m_frame;
    CDropAtLoop m_loop;
    CDragLoop* m_pPreviousLoop;
    CTestWindow m_a;
    CTestWindow m_b;
};

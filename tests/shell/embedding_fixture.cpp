/*
 * Builds a diagram file with two embedded objects, starts the program on it, and gives the tests
 * their means to find the objects, click on them and reach the views that edit them. SetUp saves
 * the file from a document that is gone before the program starts, so what the tests see has been
 * through a save and a load. The finders look items up afresh at each call, and the mouse helpers
 * work in viewport pixels derived from an item's rectangle.
 */
#include "embedding_fixture.h"

#include "diagram_object_fixture.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "model/string_block.h"
#include "platform/docview/ole_server_doc.h"
#include "shell/in_place_frame.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/shell_fixture.h"

#include <QTest>

void EmbeddingGuiTest::SetUp()
{
    m_path = Path("objects in text.tzd");
    {
        CTezomaDoc doc;
        doc.OnNewDocument();
        SCB* root = doc.GetDiagram()->m_pRoot;
        SetStatementText(*root, TextRunLine("Outer"));
        auto* objects = new SCB(FALSE);
        auto* spare = new SCB(FALSE);
        root->m_pChild = objects;
        objects->m_pNext = spare;
        CRunLine line = TextRunLine("Objects ");
        // The diagram object goes in before the picture; tests rely on it being the front item and
        // the picture the back one.
        AddObjectRun(line, doc, DiagramObjectStorage("Inner", "Innermost"));
        AddObjectRun(line, doc, SampleObjectStorage("Paintbrush Picture", DibPresentation()));
        SetStatementText(*objects, std::move(line));
        SetStatementText(*spare, TextRunLine("Spare"));
        // The statements were joined by hand through m_pChild and m_pNext, so the tree is relinked
        // before it is saved.
        CDiagram::Relink(root, nullptr, nullptr);
        ASSERT_TRUE(doc.OnSaveDocument(m_path));
    }
    ASSERT_TRUE(Start({ m_path }));
    ASSERT_TRUE(View());
    Paint();
}

CTezomaView* EmbeddingGuiTest::View() const
{
    return Frame() ? dynamic_cast<CTezomaView*>(Frame()->GetActiveView()) : nullptr;
}

CTezomaDoc* EmbeddingGuiTest::Doc() const
{
    // A running object's document can be a CTezomaDoc as well, so embedded ones are passed over
    // and the container's is returned whichever window is in front.
    for (CDocument* d : Documents())
        if (auto* doc = dynamic_cast<CTezomaDoc*>(d); doc && !doc->IsEmbedded())
            return doc;
    return nullptr;
}

CTezomaCntrItem* EmbeddingGuiTest::DiagramObject() const
{
    for (CTezomaCntrItem* item : Doc()->GetItems())
        if (item->GetClassID() == CLSID_TezomaDocument)
            return item;
    return nullptr;
}

CTezomaCntrItem* EmbeddingGuiTest::ForeignObject() const
{
    for (CTezomaCntrItem* item : Doc()->GetItems())
        if (item->GetClassID() != CLSID_TezomaDocument)
            return item;
    return nullptr;
}

void EmbeddingGuiTest::Paint(CTezomaView* view) const
{
    (view ? view : View())->viewport()->repaint();
    Flush();
}

QPoint EmbeddingGuiTest::CentreOf(CTezomaCntrItem* item, CTezomaView* view) const
{
    const CRect r = (view ? view : View())->LogicalToClient(item->GetRect());
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

void EmbeddingGuiTest::Click(QPoint at, Qt::KeyboardModifiers keys, CTezomaView* view) const
{
    QTest::mouseClick((view ? view : View())->viewport(), Qt::LeftButton, keys, at);
    Flush();
}

void EmbeddingGuiTest::DoubleClick(QPoint at, Qt::KeyboardModifiers keys, CTezomaView* view) const
{
    // Taken once, because another view may be active after the double click, and the last release
    // must still reach the widget that got the press.
    QWidget* window = (view ? view : View())->viewport();
    QTest::mouseClick(window, Qt::LeftButton, keys, at);
    QTest::mouseDClick(window, Qt::LeftButton, keys, at);
    QTest::mouseRelease(window, Qt::LeftButton, keys, at);
    Flush();
}

CInPlaceFrame* EmbeddingGuiTest::FrameOf(CTezomaCntrItem* item)
{
    COleServerDoc* server = item ? item->GetServerDoc() : nullptr;
    return server ? dynamic_cast<CInPlaceFrame*>(server->GetInPlaceFrame()) : nullptr;
}

CTezomaView* EmbeddingGuiTest::InnerView(CTezomaCntrItem* item)
{
    CInPlaceFrame* frame = FrameOf(item);
    return frame ? dynamic_cast<CTezomaView*>(frame->GetActiveView()) : nullptr;
}

CTezomaView* EmbeddingGuiTest::ObjectView(CTezomaCntrItem* item)
{
    if (CTezomaView* inner = InnerView(item))
        return inner;
    COleServerDoc* server = item ? item->GetServerDoc() : nullptr;
    // An object open in its own window has no in-place frame, so its document's first view is
    // used; front() needs a list that is not empty.
    if (!server || server->GetViews().empty())
        return nullptr;
    return dynamic_cast<CTezomaView*>(server->GetViews().front());
}

/*
 * Drives embedded objects through a whole container and server round trip inside one process. One
 * document template plays both parts: its documents hold items, and an item's storage is itself a
 * saved document of the same class. The fixture fills the resources, connects and registers the
 * class and shows a main frame; most tests then run an item with DoVerb, let Qt settle with Flush,
 * act through menus, keys or the mouse, and check the item's state, its storage and the bars.
 * Views and documents report into one shared log, whose order shows which side a command reached.
 * Two tests at the level of plain functions cover menu merging and the cached picture's bytes.
 */
#include "platform/commands/framework_ids.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/mdi_frame_wnd.h"
#include "platform/docview/ole_client_item.h"
#include "platform/docview/ole_drop_target.h"
#include "platform/docview/ole_ip_frame_wnd.h"
#include "platform/docview/ole_presentation.h"
#include "platform/docview/ole_resize_bar.h"
#include "platform/docview/ole_server_doc.h"
#include "platform/docview/ole_server_item.h"
#include "platform/docview/ole_template_server.h"
#include "platform/docview/scroll_view.h"
#include "platform/docview/win_app.h"
#include "platform/draw/brush.h"
#include "platform/draw/dc.h"
#include "platform/io/archive.h"
#include "platform/testing/recording_services.h"
#include "support/byte_builder.h"
#include "support/fake_services.h"
#include "support/open_menu.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr UINT IDR_MAIN = 1;
constexpr UINT IDR_DOC = 2;
constexpr UINT IDR_EMBEDDED = 3;
constexpr UINT IDR_INPLACE = 4;
constexpr UINT IDR_CONTAINER = 5;
// The three command ids must stay consecutive, because the view's command map takes them as one
// range, 40001 to 40003. An id placed outside it would reach no handler of the test view.
constexpr UINT ID_OBJECT_CMD = 40001; // the object's own command
constexpr UINT ID_CONTAINER_CMD = 40002; // the container's own command
constexpr UINT ID_BOTH_CMD = 40003; // a key in both tables

// The fixture connects a template to kOurClass and to no other id, so an item stamped with
// kForeignClass has nothing here that could run it.
const CLSID kOurClass = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
const CLSID kForeignClass = { 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 };

// Shared by every view and document of a test. The fixture's constructor empties it, and tests
// that compare the whole log clear it again between steps, since the comparisons are exact in both
// content and order.
std::vector<std::string> g_log;

// One view class serves both sides, since the container and the object come from the same
// template. Which side a view is on is found out at run time from its parent frame, so a log entry
// names the view that really got the command.
class CTestView : public CScrollView {
public:
    void OnDraw(CDC*) override { }
    void OnCommandRan(UINT id)
    {
        g_log.push_back(std::string(IsInner() ? "object " : "container ") + std::to_string(id));
    }
    bool IsInner() const;
    // Keeps the address alone. The deletion test compares it after the item has been destroyed, so
    // the stored pointers must not be followed.
    void OnItemRemoved(const COleClientItem* item) override { m_removed.push_back(item); }
    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CTestView>;
        // One handler takes the whole range and is told the id that ran, which is how the log can
        // tell 40001 from 40003. Chaining to the scroll view's map keeps the inherited commands
        // working.
        static const CCommandMap map(&CScrollView::GetCommandMap(),
            {
                C::OnRange(ID_OBJECT_CMD, ID_BOTH_CMD, &CTestView::OnCommandRan),
            });
        return map;
    }
    std::vector<const COleClientItem*> m_removed;
};

// Draws itself red, a quarter inch square.
class CTestPictureItem : public COleServerItem {
public:
    void Serialize(CArchive&) override { }
    BOOL OnGetExtent(DWORD, CSize& size) override
    {
        // The extent is in hundredths of a millimetre: 635 is 6.35 mm, a quarter of 25.4 mm.
        size = { 635, 635 };
        return TRUE;
    }
    BOOL OnDraw(CDC* dc, CSize&) override
    {
        // The drawing uses a logical window of 10 by 10 units, which is scaled to the output.
        // Filling 0 to 10 therefore covers the whole picture, whatever its size in pixels.
        dc->SetWindowOrg(0, 0);
        dc->SetWindowExt(10, 10);
        CBrush red(RGB(255, 0, 0));
        const CRect all(0, 0, 10, 10);
        dc->FillRect(&all, &red);
        return TRUE;
    }
};

class CTestItem;

// A document of one text, which holds embedded items and can be one.
class CTestDoc : public COleServerDoc {
public:
    // The layout is a 32-bit byte count followed by the bytes of the text. CTestItem::StoredText
    // reads the same layout by hand, so the two must change together.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << static_cast<DWORD>(m_text.size());
            ar.Write(m_text.data(), m_text.size());
        } else {
            const DWORD n = ar.ReadDword();
            // The count comes from the data, so it is checked against what is left before the text
            // is sized by it.
            ar.EnsureLeft(n);
            m_text.assign(n, '\0');
            ar.Read(m_text.data(), n);
        }
    }
    std::unique_ptr<COleServerItem> OnGetEmbeddedItem() override { return std::make_unique<CTestPictureItem>(); }
    // Logs the document's own text, so an entry shows whether the object or its container was
    // deactivated.
    void OnDeactivate() override { g_log.push_back("deactivated " + m_text); }
    // The document's data own its items.
    CTestItem* AddObject(const std::string& text, const CLSID& clsid = kOurClass);
    // The item added first is the one the fixture's ItemOf returns. As members of the derived
    // class, the items are destroyed before the document's base part, so they can still take
    // themselves off its list. Clearing the vector deletes the items, running or not.
    std::vector<std::unique_ptr<CTestItem>> m_objects;
    std::string m_text;
};

class CTestItem : public COleClientItem {
public:
    explicit CTestItem(COleDocument* doc)
        : COleClientItem(doc)
    {
    }
    // Leaving the container in this destructor, rather than in the base class's, means virtual
    // calls made on the way still reach this class's overrides, and its members are still alive.
    ~CTestItem() override { LeaveContainer(); }
    // The base class handles the change first, then the code is recorded. A test can thus look for
    // a notification such as OLE_SAVED after the fact.
    void OnChange(OLE_NOTIFICATION code, DWORD param) override
    {
        COleClientItem::OnChange(code, param);
        m_changes.push_back(code);
    }
    void OnGetItemPosition(CRect& r) override { r = m_rect; }
    // A refusal, whether by the flag or by the base class, leaves m_rect as it was.
    // OnGetItemPosition hands out the same rectangle, so the place the item reports changes only
    // after the move was agreed.
    BOOL OnChangeItemPosition(const CRect& r) override
    {
        if (m_bRefuseMove || !COleClientItem::OnChangeItemPosition(r))
            return FALSE;
        m_rect = r;
        return TRUE;
    }
    BOOL CanActivate() override { return m_bMayActivate && COleClientItem::CanActivate(); }
    // The text the item's storage holds.
    std::string StoredText() const
    {
        // Reads the item's storage and not the running document, so an edit shows up here only
        // once it has been saved back. An item without the stream gives a marker text instead of
        // an empty one, which keeps the two cases apart.
        const std::vector<BYTE>* contents = m_storage.GetStream("Contents");
        if (!contents)
            return "<none>";
        CArchive ar(*contents);
        std::string text(ar.ReadDword(), '\0');
        ar.Read(text.data(), text.size());
        return text;
    }
    // The cast holds because the connected template creates CTestDoc objects. It passes a null
    // pointer through, so the result also tells whether the object is running.
    CTestDoc* Server() const { return static_cast<CTestDoc*>(GetServerDoc()); }

    // 100 wide and 70 high. The tests for the frame's place and for dragging the border spell out
    // results worked from these numbers.
    CRect m_rect { 20, 30, 120, 100 };
    bool m_bRefuseMove = false;
    bool m_bMayActivate = true;
    std::vector<OLE_NOTIFICATION> m_changes;
};

// Builds the storage by having a temporary document save itself as an embedding, so the item
// starts out loaded with real contents and without having run. The class id is set after the
// storage is assigned, because the assignment would overwrite it. The returned pointer stays good
// while the vector grows, since the vector holds pointers to the items, not the items.
CTestItem* CTestDoc::AddObject(const std::string& text, const CLSID& clsid)
{
    CTestDoc data;
    data.m_text = text;
    m_objects.push_back(std::make_unique<CTestItem>(this));
    CTestItem* item = m_objects.back().get();
    item->m_storage = data.OnSaveEmbedding();
    item->m_storage.m_clsid = clsid;
    return item;
}

// The object's frame inside the container's view. It has a border of kBorder pixels with a resize
// bar, takes part in drag and drop, and puts its toolbar into the container's frame. Creation
// fails with -1 if the base class or the resize bar fails.
class CTestIPFrame : public COleIPFrameWnd {
public:
    static constexpr int kBorder = 4;
    int OnCreate(CCreateContext* ctx) override
    {
        if (COleIPFrameWnd::OnCreate(ctx) == -1)
            return -1;
        SetBorderWidth(kBorder);
        if (!m_resizeBar.Create(this, AFX_IDW_RESIZE_BAR))
            return -1;
        m_dropTarget.Register(this);
        return 0;
    }
    BOOL OnCreateControlBars(CFrameWnd* frame, CFrameWnd*) override
    {
        if (s_bBarsFail)
            return FALSE;
        static const UINT buttons[] = { ID_OBJECT_CMD };
        // The bar becomes a child of the frame passed in, which is the container's, while the last
        // argument of CreateEx names this frame as its owner. That is why the button stands in the
        // main window but its command runs in the object.
        auto* bar = new CToolBar;
        m_pBar = bar;
        if (!bar->CreateEx(frame, CBRS_TOP, AFX_IDW_TOOLBAR, this) || !bar->SetButtons(buttons, 1))
            return FALSE;
        return TRUE;
    }
    COleResizeBar m_resizeBar;
    COleDropTarget m_dropTarget;
    // The bar's parent is the container's frame, so it does not live and die as a member here.
    // QPointer turns null when Qt destroys the widget.
    QPointer<CToolBar> m_pBar;
    // Static because the template's factory creates the frame in the middle of DoVerb, so a test
    // has no instance to set it on beforehand. The fixture's constructor puts it back to false for
    // the next test.
    static bool s_bBarsFail;
};
bool CTestIPFrame::s_bBarsFail = false;

bool CTestView::IsInner() const
{
    return dynamic_cast<COleIPFrameWnd*>(GetParentFrame()) != nullptr;
}

class CTestMain : public CMDIFrameWnd {
public:
    int OnCreate(CCreateContext* ctx) override
    {
        if (CMDIFrameWnd::OnCreate(ctx) == -1)
            return -1;
        static const UINT buttons[] = { ID_CONTAINER_CMD };
        // CBRS_HIDE_INPLACE makes this bar give way while an object is active in place. The status
        // bar is created without it and stays visible, a difference the in-place tests check.
        if (!m_wndToolBar.CreateEx(this, CBRS_TOP | CBRS_HIDE_INPLACE, AFX_IDW_TOOLBAR)
            || !m_wndToolBar.SetButtons(buttons, 1))
            return -1;
        static const UINT indicators[] = { ID_SEPARATOR };
        if (!m_wndStatusBar.Create(this, CBRS_BOTTOM, AFX_IDW_STATUS_BAR)
            || !m_wndStatusBar.SetIndicators(indicators, 1))
            return -1;
        return 0;
    }
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};

CMenuTemplate Menu(UINT id, std::vector<CMenuItem> popups)
{
    return { id, std::move(popups) };
}

CAccelTable Keys(UINT id, std::vector<std::pair<char, UINT>> keys)
{
    CAccelTable table { id, {} };
    // Each key is taken with Ctrl. With FVIRTKEY the value is a virtual key code, and for letters
    // that is the code of the capital, so the tables must be written with 'T' and not 't'.
    for (const auto& [key, cmd] : keys)
        table.entries.push_back({ FVIRTKEY | FCONTROL, static_cast<WORD>(key), static_cast<WORD>(cmd) });
    return table;
}

class EmbeddingTest : public testing::Test {
protected:
    using I = CMenuItem;

    EmbeddingTest()
    {
        m_res.m_strings[IDR_MAIN] = "Main";
        m_res.m_strings[IDR_DOC] = "\nDoc\nDoc\nDoc Files (*.tdc)\n.tdc\nDoc.Document\nDoc Document";
        m_res.m_menus[IDR_MAIN] = Menu(IDR_MAIN, { I::Sub("&File", { I::Item("E&xit", ID_APP_EXIT) }) });
        m_res.m_menus[IDR_DOC] = Menu(IDR_DOC,
            { I::Sub("&File", { I::Item("&Close", ID_FILE_CLOSE) }),
                I::Sub("&Edit", { I::Item("Object", ID_OBJECT_CMD) }) });
        m_res.m_menus[IDR_EMBEDDED] = Menu(IDR_EMBEDDED,
            { I::Sub("&File", { I::Item("&Close", ID_FILE_CLOSE), I::Item("&Update", ID_FILE_UPDATE) }),
                I::Sub("&Edit", { I::Item("Object", ID_OBJECT_CMD) }) });
        // The separators mark the places where the container's groups go in: before Edit, between
        // Edit and View, and between View and Help. They are not drawn as lines in the merged bar.
        m_res.m_menus[IDR_INPLACE] = Menu(IDR_INPLACE,
            { I::Sep(), I::Sub("&Edit", { I::Item("Object", ID_OBJECT_CMD) }), I::Sep(),
                I::Sub("&View", { I::Item("&Toolbar", ID_VIEW_TOOLBAR), I::Item("&Status Bar", ID_VIEW_STATUS_BAR) }),
                I::Sep(), I::Sub("&Help", { I::Item("Both", ID_BOTH_CMD) }) });
        m_res.m_menus[IDR_CONTAINER] = Menu(IDR_CONTAINER,
            { I::Sub("&File", { I::Item("Container", ID_CONTAINER_CMD) }), I::Sep(), I::Sub("", {}), I::Sep(),
                I::Sub("&Window", { I::Item("Both", ID_BOTH_CMD) }) });
        // Ctrl+T is in the object's table alone and Ctrl+K in the container's alone. Ctrl+B is in
        // both, which lets a test see which table is asked first.
        m_res.m_accels[IDR_INPLACE] = Keys(IDR_INPLACE, { { 'T', ID_OBJECT_CMD }, { 'B', ID_BOTH_CMD } });
        m_res.m_accels[IDR_CONTAINER] = Keys(IDR_CONTAINER, { { 'K', ID_CONTAINER_CMD }, { 'B', ID_BOTH_CMD } });
        m_app.SetProfilePath(m_dir.filePath("profile.conf").toStdString());
        auto docTemplate = MakeMultiDocTemplate<CTestDoc, CMDIChildWnd, CTestView>(IDR_DOC);
        docTemplate->SetContainerInfo(IDR_CONTAINER);
        // The same template gets container and server information, so its documents can embed each
        // other. The first server id is the menu for an object in a window of its own, the second
        // the menu and keys for one active in place.
        docTemplate->SetServerInfo(IDR_EMBEDDED, IDR_INPLACE, [] { return new CTestIPFrame; });
        m_pTemplate = docTemplate.get();
        m_app.AddDocTemplate(std::move(docTemplate));
        m_server.ConnectTemplate(kOurClass, m_pTemplate, FALSE);
        // Connecting a class does not yet make it runnable; this call does that for the factories
        // connected so far. A server connected after it stays dormant, which the first test relies
        // on.
        COleTemplateServer::RegisterAll();
        m_pMain = new CTestMain;
        // EXPECT and not ASSERT, since gtest's ASSERT macros return from the enclosing function
        // and cannot be used in a constructor. The strings and menus must be in place by now,
        // because the frame loads them by id.
        EXPECT_TRUE(m_pMain->LoadFrame(IDR_MAIN));
        m_app.m_pMainWnd = m_pMain;
        m_pMain->resize(800, 600);
        m_pMain->show();
        CTestIPFrame::s_bBarsFail = false;
        g_log.clear();
    }

    // The modified flags are cleared first so that no leftover edit raises a question during the
    // teardown. The documents and their windows are closed and flushed before the main frame is
    // deleted. All this happens in the destructor's body, while the app, the server and the
    // resources are still alive.
    ~EmbeddingTest() override
    {
        for (CDocument* d : m_pTemplate->GetDocuments())
            d->SetModifiedFlag(FALSE);
        m_app.CloseAllDocuments(TRUE);
        Flush();
        delete m_pMain;
        Flush();
    }

    static void Flush()
    {
        // Outside a running event loop, processEvents leaves deletions asked for with deleteLater
        // pending, so they are sent explicitly. After a flush, pointers to closed windows and
        // documents must be taken as dangling.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A container document in a window, holding one object of our class with the text "inner".
    CTestDoc* NewContainer()
    {
        m_app.OnFileNew();
        Flush();
        // The new document is the last in the template's list. Running objects have their
        // documents in the same list, which is why tests count or compare its entries to see
        // whether an object's document came or went.
        auto* doc = static_cast<CTestDoc*>(m_pTemplate->GetDocuments().back());
        doc->m_text = "outer";
        doc->AddObject("inner");
        return doc;
    }
    static CTestView* ViewOf(CDocument* doc) { return static_cast<CTestView*>(doc->GetViews().front()); }
    static CTestItem* ItemOf(CTestDoc* doc) { return doc->m_objects.front().get(); }
    // The in-place frame over the item, or null.
    static CTestIPFrame* FrameOf(CTestItem* item)
    {
        // Null in two cases: the object is not running, or it runs in a window of its own and so
        // has no in-place frame.
        return item->GetServerDoc() ? dynamic_cast<CTestIPFrame*>(item->GetServerDoc()->GetInPlaceFrame()) : nullptr;
    }
    static CTestView* InnerView(CTestItem* item)
    {
        CTestIPFrame* frame = FrameOf(item);
        return frame ? static_cast<CTestView*>(frame->GetActiveView()) : nullptr;
    }
    // Activates the container's object in place; the object's document is then changed to "edited".
    CTestItem* ActivateInPlace(CTestDoc* doc)
    {
        CTestItem* item = ItemOf(doc);
        // A failure is recorded but does not stop the helper, so the item is returned even when it
        // did not go in place.
        EXPECT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, ViewOf(doc)));
        Flush();
        return item;
    }

    // Runs the container's object with the verb and changes its text unsaved; the container is unmodified.
    CTestItem* RunEdited(CTestDoc* doc, LONG verb, const std::string& text)
    {
        // Cleared before the object runs, so that a flag found set later was caused by the object
        // saving back. If the object did not start, the item is returned unedited; callers assert
        // Server() before going on.
        doc->SetModifiedFlag(FALSE);
        CTestItem* item = ItemOf(doc);
        EXPECT_TRUE(item->DoVerb(verb, ViewOf(doc)));
        Flush();
        if (!item->Server())
            return item;
        item->Server()->m_text = text;
        item->Server()->SetModifiedFlag();
        return item;
    }

    // The order of these members is also their order of life: the resources, services and prompt
    // exist before the app and outlive it, and the temporary directory that holds the profile goes
    // last.
    QTemporaryDir m_dir;
    CTestResources m_res;
    CRecordingServices m_services;
    CFakeFilePrompt m_prompt;
    CWinApp m_app;
    COleTemplateServer m_server;
    // Not owned here: the app took the template over in the constructor. The main frame below is
    // different, as the fixture's destructor deletes it.
    CDocTemplate* m_pTemplate = nullptr;
    CTestMain* m_pMain = nullptr;
};

} // namespace

// A refused verb must leave no trace apart from one beep: the item stays loaded, no document is
// created, and the storage equals the copy taken before.
TEST_F(EmbeddingTest, OnlyALiveServerOfTheClassRunsTheObject)
{
    CTestDoc* doc = NewContainer();
    const std::size_t docs = m_pTemplate->GetDocuments().size();
    CTestItem* foreign = doc->AddObject("theirs", kForeignClass);
    const CStorage before = foreign->m_storage;
    for (LONG verb : { OLEIVERB_PRIMARY, OLEIVERB_OPEN }) {
        SCOPED_TRACE(verb);
        const int beeps = m_services.m_nBeeps;
        EXPECT_FALSE(foreign->DoVerb(verb, ViewOf(doc)));
        EXPECT_EQ(m_services.m_nBeeps, beeps + 1);
        EXPECT_EQ(foreign->GetItemState(), COleClientItem::loadedState);
        EXPECT_EQ(m_pTemplate->GetDocuments().size(), docs);
        EXPECT_TRUE(foreign->m_storage == before);
    }
    // A class whose factory was connected but never made live runs nothing either.
    const CLSID dormant = { 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9 };
    COleTemplateServer later;
    later.ConnectTemplate(dormant, m_pTemplate, FALSE);
    CTestItem* unregistered = doc->AddObject("late", dormant);
    EXPECT_FALSE(unregistered->DoVerb(OLEIVERB_OPEN, ViewOf(doc)));
    EXPECT_EQ(m_pTemplate->GetDocuments().size(), docs);
}

TEST_F(EmbeddingTest, OpenShowsTheObjectInItsOwnWindowWithTheEmbeddedMenu)
{
    CTestDoc* doc = NewContainer();
    CTestItem* item = ItemOf(doc);
    ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, ViewOf(doc)));
    Flush();
    EXPECT_EQ(item->GetItemState(), COleClientItem::openState);
    ASSERT_TRUE(item->Server());
    EXPECT_EQ(item->Server()->m_text, "inner");
    EXPECT_TRUE(item->Server()->IsEmbedded());
    EXPECT_EQ(item->Server()->GetTitle(), "Doc in " + doc->GetTitle());
    ASSERT_EQ(m_pMain->MDIGetActive()->GetActiveDocument(), item->Server());
    // The update command appears in the embedded menu and in none of the other menu templates, so
    // finding it proves which menu the object's window brought up.
    QMenu* file = OpenMenu(*m_pMain, "File");
    ASSERT_TRUE(file);
    EXPECT_TRUE(FindMenuItem(file, ID_FILE_UPDATE));
    // Closes the popup, which would otherwise stay open and take the input of the steps after it.
    QTest::keyClick(file, Qt::Key_Escape);
    // Asked again, the open object's window comes forward; no second one is made.
    m_pMain->MDIActivate(static_cast<CMDIChildWnd*>(ViewOf(doc)->GetParentFrame()));
    ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, ViewOf(doc)));
    Flush();
    EXPECT_EQ(m_pMain->MDIGetActive()->GetActiveDocument(), item->Server());
    EXPECT_EQ(item->Server()->GetViews().size(), 1u);
}

TEST_F(EmbeddingTest, FileUpdateWritesTheObjectBackWithItsPicture)
{
    CTestDoc* doc = NewContainer();
    CTestItem* item = ItemOf(doc);
    ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, ViewOf(doc)));
    Flush();
    item->Server()->m_text = "changed";
    item->Server()->SetModifiedFlag();
    // Cleared after the edit, so the flag found set at the end can come only from the update
    // itself.
    doc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(ChooseMenuItem(*m_pMain, { "File" }, ID_FILE_UPDATE));
    Flush();
    EXPECT_EQ(item->StoredText(), "changed");
    EXPECT_TRUE(item->m_storage.m_clsid == kOurClass);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(item->Server()->IsModified());
    EXPECT_NE(std::find(item->m_changes.begin(), item->m_changes.end(), OLE_SAVED), item->m_changes.end());
    // The picture the container draws while the object does not run: the object's own drawing.
    const QImage picture = ReadCachedPicture(item->m_storage);
    ASSERT_FALSE(picture.isNull());
    // 635 hundredths of a millimetre at 96 pixels an inch: 635 * 96 / 2540 = 24.
    EXPECT_EQ(picture.size(), QSize(24, 24));
    EXPECT_EQ(picture.pixelColor(12, 12), QColor(Qt::red));
    EXPECT_EQ(item->GetItemState(), COleClientItem::openState);
}

TEST_F(EmbeddingTest, ClosingTheObjectsWindowSavesItBackWithoutAsking)
{
    CTestDoc* doc = NewContainer();
    CTestItem* item = ItemOf(doc);
    ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, ViewOf(doc)));
    Flush();
    item->Server()->m_text = "closed with changes";
    item->Server()->SetModifiedFlag();
    // The object's window is the active one, so this Close ends the object and not the container,
    // whose document is the one left at the end.
    ASSERT_TRUE(ChooseMenuItem(*m_pMain, { "File" }, ID_FILE_CLOSE));
    Flush();
    EXPECT_TRUE(m_services.m_messages.empty());
    EXPECT_EQ(item->StoredText(), "closed with changes");
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    EXPECT_EQ(item->GetServerDoc(), nullptr);
    EXPECT_EQ(m_pTemplate->GetDocuments().size(), 1u);
}

TEST_F(EmbeddingTest, CloseSavesTheChangesOnlyWhenAsked)
{
    struct Case {
        OLECLOSE option;
        LONG verb;
        const char* stored;
    } cases[] = {
        { OLECLOSE_SAVEIFDIRTY, OLEIVERB_OPEN, "edited" },
        { OLECLOSE_SAVEIFDIRTY, OLEIVERB_PRIMARY, "edited" },
        { OLECLOSE_NOSAVE, OLEIVERB_OPEN, "inner" },
        { OLECLOSE_NOSAVE, OLEIVERB_PRIMARY, "inner" },
    };
    // Each option is tried with the object in its own window and in place. Every round closes its
    // container at the end, because the next one expects its own document to be the only one in
    // the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.verb);
        CTestDoc* doc = NewContainer();
        CTestItem* item = RunEdited(doc, c.verb, "edited");
        ASSERT_TRUE(item->Server());
        item->Close(c.option);
        Flush();
        EXPECT_EQ(item->StoredText(), c.stored);
        // The option alone decides whether the container ends up modified, as RunEdited cleared
        // its flag. Comparing with FALSE turns the BOOL into a bool, so both sides have the same
        // type.
        EXPECT_EQ(doc->IsModified() != FALSE, c.option == OLECLOSE_SAVEIFDIRTY);
        EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
        EXPECT_EQ(item->GetServerDoc(), nullptr);
        // The object's document went; the container stays.
        EXPECT_EQ(m_pTemplate->GetDocuments(), std::vector<CDocument*> { doc });
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
        Flush();
    }
}

TEST_F(EmbeddingTest, InPlaceTheObjectFrameStandsOverTheItemAndItsBarsInTheContainer)
{
    CTestDoc* doc = NewContainer();
    CTestItem* item = ActivateInPlace(doc);
    EXPECT_EQ(item->GetItemState(), COleClientItem::activeUIState);
    EXPECT_EQ(doc->GetInPlaceActiveItem(ViewOf(doc)), item);
    CTestIPFrame* frame = FrameOf(item);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->parentWidget(), ViewOf(doc)->viewport());
    const int b = CTestIPFrame::kBorder;
    // The frame is the item's rectangle widened by the border on each side: left 20 - 4 = 16, top
    // 30 - 4 = 26, width 100 + 8 = 108, height 70 + 8 = 78.
    EXPECT_EQ(frame->geometry(), QRect(20 - b, 30 - b, 100 + 2 * b, 70 + 2 * b));
    EXPECT_TRUE(frame->isVisible());
    ASSERT_TRUE(InnerView(item));
    EXPECT_EQ(InnerView(item)->GetDocument(), item->GetServerDoc());
    EXPECT_TRUE(InnerView(item)->hasFocus());
    // The container's bar that gives way is hidden; the object's bar stands in the container's frame.
    EXPECT_TRUE(m_pMain->m_wndToolBar.isHidden());
    EXPECT_FALSE(m_pMain->m_wndStatusBar.isHidden());
    ASSERT_TRUE(frame->m_pBar);
    EXPECT_EQ(frame->m_pBar->parentWidget(), m_pMain);
    // File and Window come from the container's menu, the other three from the object's. The
    // container's middle popup, which has no items, adds no title between Edit and View.
    EXPECT_EQ(MenuBarTitles(*m_pMain), (std::vector<std::string> { "File", "Edit", "View", "Window", "Help" }));

    item->Close();
    Flush();
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    EXPECT_FALSE(frame = FrameOf(item));
    EXPECT_FALSE(m_pMain->m_wndToolBar.isHidden());
    // The one bar left is the container's own, so the object's bar has been destroyed and not just
    // hidden.
    EXPECT_EQ(m_pMain->findChildren<CToolBar*>().size(), 1u);
    EXPECT_EQ(MenuBarTitles(*m_pMain), (std::vector<std::string> { "File", "Edit" }));
    // One entry with the text "inner" means that the object's document was deactivated exactly
    // once and the container's not at all.
    EXPECT_EQ(g_log, std::vector<std::string> { "deactivated inner" });
    EXPECT_EQ(m_pTemplate->GetDocuments().size(), 1u);
    EXPECT_TRUE(ViewOf(doc)->findChildren<COleIPFrameWnd*>().empty());
}

TEST_F(EmbeddingTest, InPlaceMergedMenusAndKeysReachTheirOwnSides)
{
    CTestDoc* doc = NewContainer();
    CTestItem* item = ActivateInPlace(doc);
    ASSERT_TRUE(ChooseMenuItem(*m_pMain, { "Edit" }, ID_OBJECT_CMD));
    ASSERT_TRUE(ChooseMenuItem(*m_pMain, { "File" }, ID_CONTAINER_CMD));
    // This and the next choice send the same id, 40003, from two popups. The popup's origin
    // decides who gets the command: Window belongs to the container and Help to the object.
    ASSERT_TRUE(ChooseMenuItem(*m_pMain, { "Window" }, ID_BOTH_CMD));
    ASSERT_TRUE(ChooseMenuItem(*m_pMain, { "Help" }, ID_BOTH_CMD));
    EXPECT_EQ(g_log,
        (std::vector<std::string> { "object " + std::to_string(ID_OBJECT_CMD),
            "container " + std::to_string(ID_CONTAINER_CMD), "container " + std::to_string(ID_BOTH_CMD),
            "object " + std::to_string(ID_BOTH_CMD) }));

    g_log.clear();
    CTestView* inner = InnerView(item);
    ASSERT_TRUE(inner);
    // The object's keys come first while the focus is in it; the container's table takes the rest.
    QTest::keyClick(inner, Qt::Key_T, Qt::ControlModifier);
    // The focus is in the object, but its table has no Ctrl+K, so the key falls through to the
    // container. Ctrl+B, found in both tables, goes to the object here and to the container once
    // the focus has moved to the container's view.
    QTest::keyClick(inner, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(inner, Qt::Key_B, Qt::ControlModifier);
    ViewOf(doc)->setFocus();
    QTest::keyClick(ViewOf(doc), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(g_log,
        (std::vector<std::string> { "object " + std::to_string(ID_OBJECT_CMD),
            "container " + std::to_string(ID_CONTAINER_CMD), "object " + std::to_string(ID_BOTH_CMD),
            "container " + std::to_string(ID_BOTH_CMD) }));

    // The object's toolbar button reaches the object.
    g_log.clear();
    FrameOf(item)->m_pBar->GetButtonAction(0)->trigger();
    EXPECT_EQ(g_log, std::vector<std::string> { "object " + std::to_string(ID_OBJECT_CMD) });
}

TEST_F(EmbeddingTest, InPlaceViewToolbarTogglesTheObjectsBarFirstThenTheContainers)
{
    CTestDoc* doc = NewContainer();
    CTestItem* item = ActivateInPlace(doc);
    CTestIPFrame* frame = FrameOf(item);
    // Both frames have a bar with the id AFX_IDW_TOOLBAR, and the object's frame answers first.
    // Had the command gone on to the container, its hidden bar would have been toggled back into
    // view.
    ASSERT_TRUE(ChooseMenuItem(*m_pMain, { "View" }, ID_VIEW_TOOLBAR));
    Flush();
    EXPECT_TRUE(frame->m_pBar->isHidden());
    EXPECT_TRUE(m_pMain->m_wndToolBar.isHidden()); // still given way, not toggled
    // The object has no status bar of its own: the container's answers.
    ASSERT_TRUE(ChooseMenuItem(*m_pMain, { "View" }, ID_VIEW_STATUS_BAR));
    Flush();
    EXPECT_TRUE(m_pMain->m_wndStatusBar.isHidden());
}

TEST_F(EmbeddingTest, ResizeBorderDragAsksTheContainerForTheNewPlace)
{
    struct Case {
        const char* name;
        bool refused;
    } cases[] = { { "agreed", false }, { "refused", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDoc* doc = NewContainer();
        CTestItem* item = ActivateInPlace(doc);
        // Set after the activation, so what is refused is the move asked for by the drag.
        item->m_bRefuseMove = c.refused;
        CTestIPFrame* frame = FrameOf(item);
        ASSERT_TRUE(frame);
        COleResizeBar& bar = frame->m_resizeBar;
        // The bottom right handle, dragged 30 right and 20 down.
        const QPoint corner(bar.width() - 2, bar.height() - 2);
        // A point in the corner touches two sides at once, so a drag from there changes both the
        // width and the height. The middle belongs to no side.
        EXPECT_EQ(bar.SidesAt(corner), 4 | 8);
        EXPECT_EQ(bar.SidesAt(QPoint(bar.width() / 2, bar.height() / 2)), 0);
        QTest::mousePress(&bar, Qt::LeftButton, {}, corner);
        QTest::mouseMove(&bar, corner + QPoint(30, 20));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, corner + QPoint(30, 20));
        // Only the dragged sides move: right 120 + 30 = 150 and bottom 100 + 20 = 120, with left
        // and top kept. After a refusal both the item and the frame must still have the old
        // rectangle.
        const CRect expected = c.refused ? CRect(20, 30, 120, 100) : CRect(20, 30, 150, 120);
        EXPECT_EQ(item->m_rect, expected);
        EXPECT_EQ(frame->GetItemRect(), expected);
        item->Close(OLECLOSE_NOSAVE);
        doc->OnCloseDocument();
        Flush();
    }
}

TEST_F(EmbeddingTest, TheObjectFrameScrollsWithTheContainersContents)
{
    CTestDoc* doc = NewContainer();
    CTestView* view = ViewOf(doc);
    // Far larger than the 800 by 600 main window, so both scroll bars have a range and accept the
    // values set below.
    view->SetScrollSizes(MM_TEXT, CSize(3000, 3000));
    CTestItem* item = ActivateInPlace(doc);
    const QPoint before = FrameOf(item)->pos();
    view->verticalScrollBar()->setValue(25);
    view->horizontalScrollBar()->setValue(10);
    // Scrolling right by 10 and down by 25 moves the contents left and up by as much, so a frame
    // at (16, 26) goes to (6, 1).
    EXPECT_EQ(FrameOf(item)->pos(), before - QPoint(10, 25));
    // Placed again from the item's position, it lands at the same spot.
    item->SetItemRects();
    // An offset that was lost or counted twice when the place is worked out afresh would show here
    // as a jump.
    EXPECT_EQ(FrameOf(item)->pos(), before - QPoint(10, 25));
}

TEST_F(EmbeddingTest, AnObjectThatMayNotGoInPlaceOpensInItsOwnWindow)
{
    CTestDoc* doc = NewContainer();
    CTestItem* item = ItemOf(doc);
    // PRIMARY asks for in-place activation first. When the item declines, the same verb still
    // succeeds by opening a window, so DoVerb returns true.
    item->m_bMayActivate = false;
    ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, ViewOf(doc)));
    Flush();
    EXPECT_EQ(item->GetItemState(), COleClientItem::openState);
    EXPECT_EQ(FrameOf(item), nullptr);
}

TEST_F(EmbeddingTest, FailingBarsEndTheActivationAndTheObjectOpensInstead)
{
    CTestDoc* doc = NewContainer();
    // The failure comes after the in-place frame has been created, so the activation has to be
    // undone: no such frame may remain in the container's view, and its toolbar must be visible
    // again.
    CTestIPFrame::s_bBarsFail = true;
    CTestItem* item = ItemOf(doc);
    ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, ViewOf(doc)));
    Flush();
    EXPECT_EQ(item->GetItemState(), COleClientItem::openState);
    EXPECT_FALSE(m_pMain->m_wndToolBar.isHidden());
    EXPECT_TRUE(ViewOf(doc)->findChildren<COleIPFrameWnd*>().empty());
}

TEST_F(EmbeddingTest, DeletingARunningItemEndsItsObjectUnsavedAndTellsTheViews)
{
    for (LONG verb : { OLEIVERB_OPEN, OLEIVERB_PRIMARY }) {
        SCOPED_TRACE(verb);
        CTestDoc* doc = NewContainer();
        CTestItem* item = ItemOf(doc);
        ASSERT_TRUE(item->DoVerb(verb, ViewOf(doc)));
        Flush();
        item->Server()->SetModifiedFlag();
        // Destroys the item while its object runs; the item's destructor takes it out of the
        // container. From here on the local pointer dangles and serves only as an address to
        // compare with.
        doc->m_objects.clear();
        Flush();
        EXPECT_EQ(ViewOf(doc)->m_removed, std::vector<const COleClientItem*> { item });
        EXPECT_FALSE(m_pMain->m_wndToolBar.isHidden());
        EXPECT_EQ(doc->GetClientItems().size(), 0u);
        doc->OnCloseDocument();
        Flush();
        EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    }
}

TEST_F(EmbeddingTest, ClosingTheContainerClosesItsObjectsWithTheirChangesFirst)
{
    for (LONG verb : { OLEIVERB_OPEN, OLEIVERB_PRIMARY }) {
        SCOPED_TRACE(verb);
        CTestDoc* doc = NewContainer();
        CTestItem* item = RunEdited(doc, verb, "kept");
        ASSERT_TRUE(item->Server());
        m_services.m_messages.clear();
        // Answers the container's question, not one about the object. The object's text has gone
        // into the item's storage by then, so "kept" is found there even though the container
        // itself is not saved.
        m_services.m_answers = { IDNO };
        EXPECT_TRUE(doc->SaveModified());
        EXPECT_EQ(item->StoredText(), "kept");
        EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
        // The object's change made the container modified, so its prompt came.
        EXPECT_EQ(m_services.m_messages.size(), 1u);
        Flush();
        EXPECT_EQ(m_pTemplate->GetDocuments(), std::vector<CDocument*> { doc });

        // Closing the window asks again and takes the container with its items.
        m_services.m_answers = { IDNO };
        // Runs the object again without an edit. The container is still modified, because the
        // first answer was No, so closing it asks once more and the count goes from one to two.
        ASSERT_TRUE(item->DoVerb(verb, ViewOf(doc)));
        Flush();
        m_pMain->MDIActivate(static_cast<CMDIChildWnd*>(ViewOf(doc)->GetParentFrame()));
        ViewOf(doc)->GetParentFrame()->close();
        Flush();
        EXPECT_EQ(m_services.m_messages.size(), 2u);
        EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    }
}

TEST_F(EmbeddingTest, TheObjectFrameTakesDragsOverItsBorderAndRefusesTheirDrops)
{
    CTestDoc* doc = NewContainer();
    CTestIPFrame* frame = FrameOf(ActivateInPlace(doc));
    ASSERT_TRUE(frame);
    QMimeData data;
    data.setText("dropped");
    // Inside the border, which is 4 pixels wide, and so outside the object's view.
    const QPoint border(1, 1);
    QDragEnterEvent enter(border, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame, &enter);
    // Qt sends the moves of a drag only to a widget that accepted its entering. The frame
    // therefore takes the enter event and does its refusing in the move and the drop.
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(border, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame, &move);
    EXPECT_FALSE(move.isAccepted());
    QDropEvent drop(QPointF(border), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
}

// Each separator in the object's menu takes the container's next group, and two in a row take two
// groups side by side, as in the second case. Groups for which the object has no place follow
// after its popups, so a lone Edit gives Edit, File, Window.
TEST(MergeMenus, ObjectGroupsTakeTheContainersBetweenThem)
{
    using I = CMenuItem;
    const auto popup = [](const char* name) { return I::Sub(name, { I::Item("x", 1) }); };
    struct Case {
        const char* name;
        CMenuTemplate container;
        CMenuTemplate object;
        std::vector<std::string> expected; // "c:" the container's, "o:" the object's
    } cases[] = {
        { "three groups each", { 6, { popup("File"), I::Sep(), I::Sub("", {}), I::Sep(), popup("Window") } },
            { 4, { I::Sep(), popup("Edit"), I::Sep(), popup("View"), popup("Format"), I::Sep(), popup("Help") } },
            { "c:File", "o:Edit", "o:View", "o:Format", "c:Window", "o:Help" } },
        { "container group in the middle",
            { 6, { popup("File"), I::Sep(), popup("Object"), I::Sep(), popup("Window") } },
            { 4, { I::Sep(), popup("Edit"), I::Sep(), I::Sep(), popup("Help") } },
            { "c:File", "o:Edit", "c:Object", "c:Window", "o:Help" } },
        { "object without places", { 6, { popup("File"), I::Sep(), I::Sep(), popup("Window") } },
            { 4, { popup("Edit") } }, { "o:Edit", "c:File", "c:Window" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        for (const CMergedPopup& p : MergeMenus(c.container, c.object))
            got.push_back((p.fromObject ? "o:" : "c:") + p.popup->text);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(CachedPicture, IsWrittenAsTheSystemsBitmapPresentationAndReadsBack)
{
    // Two different colours side by side, so swapped pixels or swapped red and blue channels would
    // be noticed when the picture is read back.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    CStorage storage;
    WriteCachedPicture(storage, picture, CSize(530, 265));
    const std::vector<BYTE>* pres = storage.GetStream("\002OlePres000");
    ASSERT_TRUE(pres);
    ASSERT_GT(pres->size(), 80u);
    // Ten 32-bit fields, 40 bytes, stand before the bitmap, and the last of them holds the size of
    // all that follows.
    const DWORD dibSize = static_cast<DWORD>(pres->size() - 40);
    // A standard format, the bitmap, no target device, the content aspect of every part, no advise flags.
    const std::vector<BYTE> head = CBytes()
                                       .Dword(0xFFFFFFFF)
                                       .Dword(8)
                                       .Dword(4)
                                       .Dword(1)
                                       .Dword(0xFFFFFFFF)
                                       .Dword(0)
                                       .Dword(0)
                                       .Dword(530)
                                       .Dword(265)
                                       .Dword(dibSize)
                                       // the bitmap's own header: its size, 2 wide, 1 high, one plane
                                       .Dword(40)
                                       .Dword(2)
                                       .Dword(1)
                                       .Word(1)
                                       .Get();
    // Compares the first 54 bytes: the 40 in front and 14 of the bitmap's own header. The size
    // check above guarantees that many are there; the pixels are covered by reading the picture
    // back.
    EXPECT_EQ(std::vector<BYTE>(pres->begin(), pres->begin() + static_cast<long>(head.size())), head);
    const QImage back = ReadCachedPicture(storage);
    ASSERT_EQ(back.size(), QSize(2, 1));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(back.pixelColor(1, 0), QColor(Qt::blue));
    // A second picture replaces the first.
    WriteCachedPicture(storage, QImage(3, 3, QImage::Format_RGB32), CSize(10, 10));
    // The pixels of the second image are never set, so only its size can be compared.
    EXPECT_EQ(ReadCachedPicture(storage).size(), QSize(3, 3));
}

TEST_F(EmbeddingTest, SavingAnEmbeddedDocumentUpdatesItsContainerAndAsksForNoFile)
{
    for (LONG verb : { OLEIVERB_OPEN, OLEIVERB_PRIMARY }) {
        SCOPED_TRACE(verb);
        CTestDoc* doc = NewContainer();
        CTestItem* item = RunEdited(doc, verb, "saved");
        ASSERT_TRUE(item->Server());
        const std::size_t prompts = m_prompt.m_requests.size();
        // Sent straight to the object's document, so the result does not depend on which menu or
        // window is active for the verb.
        EXPECT_TRUE(item->Server()->OnCmdMsg(ID_FILE_SAVE, 0, nullptr));
        EXPECT_EQ(m_prompt.m_requests.size(), prompts);
        EXPECT_EQ(item->StoredText(), "saved");
        EXPECT_TRUE(doc->IsModified());
        // Still without a path: the save went into the container's item and did not tie the
        // document to a file.
        EXPECT_TRUE(item->Server()->GetPathName().empty());
        item->Close();
        doc->OnCloseDocument();
        Flush();
    }
}

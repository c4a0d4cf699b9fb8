/*
 * Drives the running program with mouse, keys and menus to check how embedded objects are hit,
 * selected, edited in place or in a window of their own, and when their changes reach the
 * container and its file. The usual path is to start the fixture's diagram object with
 * DoubleClick, type into its view, end or save the editing, and compare InnerText of the item's
 * storage, or of the file read into a second CTezomaDoc, with what was typed. The item's state
 * tells the stages apart: loadedState at rest, activeUIState in place, openState in its own
 * window. Rounds that repeat within one test work on the same document, so each must leave the
 * container in front and painted for the next.
 */
#include "editing/editor.h"
#include "editing/find_dlg.h"
#include "editing/tezoma_view.h"
#include "embedding_fixture.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "platform/core/service_slot.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/ole_server_doc.h"
#include "platform/io/storage.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_resources.h"
#include "resources/resource.h"
#include "resources/texts.h"
#include "resources/toolbars.h"
#include "shell/child_frame.h"
#include "shell/in_place_frame.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/open_menu.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The statement of the fixture that holds the two objects.
SCB* ObjectsStatement(CTezomaDoc* doc)
{
    return doc->GetDiagram()->m_pRoot->m_pChild;
}

// The File menu shown offers Print and Print Preview, enabled.
void ExpectPrintCommandsEnabled()
{
    // A failed ASSERT in a helper returns from the helper only; the calling test records the
    // failure and goes on.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    ASSERT_TRUE(frame);
    // A QPointer, so that it reads null if the widget is destroyed while the menu is open.
    QPointer<QWidget> had = QApplication::focusWidget();
    QMenu* file = OpenMenu(*frame, "File");
    ASSERT_TRUE(file);
    for (UINT id : { ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW }) {
        SCOPED_TRACE(id);
        QAction* action = FindMenuItem(file, id);
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->isEnabled());
    }
    file->hide();
    // The offscreen platform gives the focus back to no one when a menu closes.
    if (had) {
        had->activateWindow();
        had->setFocus();
    }
}

} // namespace

TEST_F(EmbeddingGuiTest, ObjectsAreHitStrictlyInsideTheLaterWinningWhereTheyOverlap)
{
    CTezomaCntrItem* a = DiagramObject();
    CTezomaCntrItem* b = ForeignObject();
    ASSERT_TRUE(a && b);
    // Rectangles as the last paint left them; y points up, so top is the larger y.
    a->m_rect = CRect(100, -100, 300, -230);
    // The two rectangles overlap from 250 to 300 in x and from -150 down to -230 in y.
    b->m_rect = CRect(250, -150, 450, -280);
    // The expected winner in the overlap is the later item, so the cases hold only while the
    // diagram object comes first in the list.
    ASSERT_EQ(Doc()->GetItems().front(), a);
    struct Case {
        CPoint point;
        CTezomaCntrItem* expected;
    } cases[] = {
        { { 150, -150 }, a },
        { { 101, -101 }, a },
        { { 100, -150 }, nullptr }, // left edge
        { { 300, -120 }, nullptr }, // right edge
        { { 150, -100 }, nullptr }, // top edge
        { { 150, -230 }, nullptr }, // bottom edge
        { { 99, -150 }, nullptr },
        { { 280, -200 }, b }, // in both: the later one
        { { 400, -270 }, b },
        { { 500, -200 }, nullptr },
    };
    // The edges are exclusive. The point (300, -120) lies on the right edge of a and above the top
    // of b at -150, so neither takes it, while (280, -200) lies inside both and goes to b.
    for (const Case& c : cases)
        EXPECT_EQ(View()->HitTestItems(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(EmbeddingGuiTest, AClickSelectsTheObjectUnderThePointerAndItsFrameTurnsRed)
{
    CTezomaCntrItem* diagram = DiagramObject();
    CTezomaCntrItem* foreign = ForeignObject();
    // CentreOf can be trusted to hit because SetUp has painted, which is what places the items'
    // rectangles.
    Click(CentreOf(diagram));
    EXPECT_EQ(View()->GetSelectedClientItem(), diagram);
    EXPECT_TRUE(View()->IsSelected(diagram));
    // The selection shows at the next paint: the frame's top edge is red.
    const CRect frame = View()->LogicalToClient(diagram->GetRect());
    const QImage shown = View()->viewport()->grab().toImage();
    // The probe sits on the top edge, five pixels in from the left corner, so it reads the frame
    // line and not the object's content.
    EXPECT_EQ(shown.pixelColor(frame.left + 5, frame.top), QColor(Qt::red));
    Click(CentreOf(foreign));
    EXPECT_EQ(View()->GetSelectedClientItem(), foreign);
    const QImage after = View()->viewport()->grab().toImage();
    // The same pixel is read again: nothing has moved, so a colour other than red there means the
    // frame was drawn unselected.
    EXPECT_NE(after.pixelColor(frame.left + 5, frame.top), QColor(Qt::red));
    // A press beside every object selects none.
    Click(QPoint(5, 5));
    EXPECT_EQ(View()->GetSelectedClientItem(), nullptr);
    // Selecting is not an edit, so the clicks must leave the diagram unmodified.
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(EmbeddingGuiTest, ADoubleClickEditsTheDiagramInPlaceAndEscWritesItBack)
{
    CTezomaCntrItem* item = DiagramObject();
    const std::string before = InnerText(item->m_storage);
    // InnerText shows a nested object as "<object>", so the text of the innermost diagram does not
    // appear in this comparison.
    EXPECT_EQ(before, "Inner<object>");
    DoubleClick(CentreOf(item));
    ASSERT_EQ(item->GetItemState(), COleClientItem::activeUIState);
    CInPlaceFrame* frame = FrameOf(item);
    ASSERT_TRUE(frame);
    // The in-place frame is a child of the container's viewport, so it shares the client
    // coordinates that LogicalToClient gives.
    EXPECT_EQ(frame->parentWidget(), View()->viewport());
    CTezomaView* inner = InnerView(item);
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->hasFocus());
    EXPECT_EQ(inner->GetDocument(), item->GetServerDoc());
    // The container's text is as it was: the double click only ran the object.
    EXPECT_EQ(ObjectsStatement(Doc())->m_lines.front().size(), 3u);
    // While the object is active the bar joins menus of both sides: File is the container's and
    // Edit is the object's.
    EXPECT_EQ(
        MenuBarTitles(*Frame()), (std::vector<std::string> { "File", "Edit", "View", "Format", "Window", "Help" }));
    ASSERT_TRUE(Frame()->GetMenuTemplate());
    EXPECT_EQ(Frame()->GetMenuTemplate()->id, IDR_CNTR_INPLACE);
    // The container's File menu prints the container's diagram.
    ASSERT_TRUE(Frame()->MDIGetActive());
    EXPECT_EQ(Frame()->MDIGetActive()->GetActiveView(), View());
    ExpectPrintCommandsEnabled();
    EXPECT_TRUE(inner->hasFocus());

    QTest::keyClicks(inner, "Hi ");
    Flush();
    // Typing reaches only the object's own document at this point; the item's storage takes it
    // when the editing ends.
    EXPECT_TRUE(item->GetServerDoc()->IsModified());
    QTest::keyClick(inner, Qt::Key_Escape);
    Flush();
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    EXPECT_EQ(FrameOf(item), nullptr);
    EXPECT_TRUE(View()->hasFocus());
    // The caret starts at the front of the inner text, so the typed "Hi " stands before "Inner".
    EXPECT_EQ(InnerText(item->m_storage), "Hi Inner<object>");
    EXPECT_TRUE(Doc()->IsModified());
    // The diagram window's own menu again, no longer the merged one.
    ASSERT_TRUE(Frame()->GetMenuTemplate());
    EXPECT_EQ(Frame()->GetMenuTemplate()->id, IDR_TEZOMATYPE);
    EXPECT_TRUE(Frame()->m_wndToolBar.isVisible());

    // Saved and read again, the file holds the changed inner diagram.
    QTest::keyClick(View(), Qt::Key_S, Qt::ControlModifier);
    Flush();
    EXPECT_FALSE(Doc()->IsModified());
    // A second document reads the file from disk, so the checks below cannot be met by what the
    // running program still holds in memory.
    CTezomaDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(m_path));
    const std::vector<CTezomaCntrItem*> items = reread.GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(InnerText(items.front()->m_storage), "Hi Inner<object>");
    // The picture was not touched, so its storage must come through the save and the load equal to
    // the one in the running document.
    EXPECT_TRUE(items.back()->m_storage == ForeignObject()->m_storage);
}

TEST_F(EmbeddingGuiTest, ACtrlDoubleClickOpensTheObjectInItsOwnWindowAndUpdateWritesItBack)
{
    CTezomaCntrItem* item = DiagramObject();
    DoubleClick(CentreOf(item), Qt::ControlModifier);
    ASSERT_EQ(item->GetItemState(), COleClientItem::openState);
    // An object open in its own window has no in-place frame; its server document is shown by an
    // ordinary diagram window instead.
    EXPECT_EQ(FrameOf(item), nullptr);
    COleServerDoc* server = item->GetServerDoc();
    ASSERT_TRUE(server);
    CMDIChildWnd* child = Frame()->MDIGetActive();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetActiveDocument(), server);
    // The title ends in the name of the container's file, here "objects in text.tzd".
    EXPECT_EQ(server->GetTitle(), "Tezoma in objects in text.tzd");
    // The embedded-server menu: Update and Save Copy As, no Save.
    QMenu* file = OpenMenu(*Frame(), "File");
    ASSERT_TRUE(file);
    EXPECT_TRUE(FindMenuItem(file, ID_FILE_UPDATE));
    EXPECT_TRUE(FindMenuItem(file, ID_FILE_SAVE_COPY_AS));
    EXPECT_FALSE(FindMenuItem(file, ID_FILE_SAVE));
    // The key goes to the menu and closes it, so the helper that follows can open the File menu
    // again.
    QTest::keyClick(file, Qt::Key_Escape);
    ExpectPrintCommandsEnabled();

    auto* view = dynamic_cast<CTezomaView*>(child->GetActiveView());
    ASSERT_TRUE(view);
    QTest::keyClicks(view, "Open ");
    Flush();
    // The change is still only in the object's window; without Update the container has nothing
    // new to save.
    EXPECT_FALSE(Doc()->IsModified());
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "File" }, ID_FILE_UPDATE));
    Flush();
    EXPECT_EQ(InnerText(item->m_storage), "Open Inner<object>");
    EXPECT_TRUE(Doc()->IsModified());
    // Update moves the unsaved state outward: the object's document becomes clean and the
    // container becomes modified, while the window stays open.
    EXPECT_FALSE(server->IsModified());
    EXPECT_EQ(item->GetItemState(), COleClientItem::openState);
}

TEST_F(EmbeddingGuiTest, AnotherProgramsObjectRefusesToRunWithTheMessage)
{
    CTezomaCntrItem* foreign = ForeignObject();
    // A copy taken before the attempts, so that a refused start can be shown to leave the item's
    // contents as they were.
    const CStorage before = foreign->m_storage;
    const int beeps = m_services.m_nBeeps;
    for (Qt::KeyboardModifiers keys : { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier) }) {
        // Cleared in each round, so the count of one below belongs to this attempt alone.
        m_services.m_messages.clear();
        DoubleClick(CentreOf(foreign), keys);
        ASSERT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_EQ(m_services.m_messages.front().text, "This object cannot be opened on this system.");
    }
    // One beep for each of the two refused attempts, plain and with Ctrl.
    EXPECT_EQ(m_services.m_nBeeps, beeps + 2);
    EXPECT_EQ(foreign->GetItemState(), COleClientItem::loadedState);
    EXPECT_TRUE(foreign->m_storage == before);
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_FALSE(Doc()->IsModified());
}

namespace {

// The program's pictures without the button images of one toolbar, so that the toolbar cannot be made.
class CPicturesLacking : public CPictureProvider {
public:
    explicit CPicturesLacking(UINT bitmap)
        : m_nBitmap(bitmap)
    {
    }
    QIcon Icon(UINT id) const override { return m_real.Icon(id); }
    QPixmap Bitmap(UINT id) const override { return m_real.Bitmap(id); }
    std::vector<QIcon> ToolbarImages(UINT id) const override
    {
        // An empty list stands for missing images for the chosen id only; other toolbars keep
        // their real ones, so one bar fails at a time.
        return id == m_nBitmap ? std::vector<QIcon>() : m_real.ToolbarImages(id);
    }

private:
    UINT m_nBitmap;
    // Bound when this object is made, which must come before it is installed: made afterwards,
    // Pictures() could return this very object and the calls would forward to themselves without
    // end.
    const CPictureProvider& m_real = Pictures();
};

// The ids are kept in bar order, so comparing with ToolbarLayout checks the sequence as well as
// the set.
std::vector<UINT> IdsOf(const CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    return ids;
}

} // namespace

TEST_F(EmbeddingGuiTest, InPlaceTheObjectsBarsStandInTheMainWindowWithTheViewsOwnComboBoxes)
{
    // The verb is run directly here because DoubleClick ends in Flush, which could let a paint
    // through before the format is looked at.
    CTezomaCntrItem* item = DiagramObject();
    // No paint comes between the activation and the first look at the format.
    ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, View()));
    CInPlaceFrame* frame = FrameOf(item);
    CTezomaView* inner = InnerView(item);
    ASSERT_TRUE(frame && inner);
    ASSERT_TRUE(frame->m_wndToolBar && frame->m_wndFormatBar && frame->m_wndFootnoteBar);
    // The bars are children of the main window and not of the in-place frame, so the end of the
    // editing has to remove them from there.
    EXPECT_EQ(frame->m_wndToolBar->parentWidget(), Frame());
    EXPECT_EQ(frame->m_wndFormatBar->parentWidget(), Frame());
    EXPECT_EQ(IdsOf(*frame->m_wndToolBar), ToolbarLayout(IDR_INPLACEBAR));
    EXPECT_EQ(frame->m_wndToolBar->GetCount(), 36);
    EXPECT_EQ(IdsOf(*frame->m_wndFormatBar), ToolbarLayout(IDR_FORMATBAR));
    EXPECT_EQ(frame->m_wndFormatBar->GetCount(), 54);
    EXPECT_EQ(Frame()->toolBarArea(frame->m_wndToolBar), Qt::TopToolBarArea);
    // The footnote bar in the main window, the main window's own bars given way.
    EXPECT_TRUE(Frame()->isAncestorOf(frame->m_wndFootnoteBar));
    // isHidden asks whether the bar itself was hidden, so the answer does not depend on whether
    // its parents are shown.
    EXPECT_TRUE(Frame()->m_wndToolBar.isHidden());
    EXPECT_TRUE(Frame()->m_wndFormatBar.isHidden());
    EXPECT_TRUE(Frame()->m_wndFootnoteBar.isHidden());
    // Only the bars that the object replaces give way; the main window's status bar stays.
    EXPECT_FALSE(Frame()->m_wndStatusBar.isHidden());
    EXPECT_EQ(Frame()->m_pInPlaceFootnoteBar.data(), frame->m_wndFootnoteBar.data());
    EXPECT_EQ(Frame()->m_pInPlaceBarFrame.data(), Frame());

    // The view's own four boxes, filled as the main window's, on the object's bars.
    ASSERT_TRUE(inner->m_comboFace && inner->m_comboSize && inner->m_comboColor && inner->m_comboScale);
    EXPECT_EQ(inner->m_comboScale->parentWidget(), frame->m_wndToolBar.data());
    EXPECT_EQ(inner->m_comboFace->parentWidget(), frame->m_wndFormatBar.data());
    EXPECT_EQ(inner->GetCombo(ID_COMBO_FACE), inner->m_comboFace.data());
    EXPECT_EQ(inner->m_comboScale->GetLBText(inner->m_comboScale->GetCurSel()), "100%");
    // The counts are compared with the main window's boxes instead of fixed numbers, since the
    // list of faces depends on the fonts at hand.
    EXPECT_EQ(inner->m_comboSize->GetCount(), Frame()->m_comboSize.GetCount());
    EXPECT_EQ(inner->m_comboColor->GetCount(), Frame()->m_comboColor.GetCount());
    EXPECT_EQ(inner->m_comboFace->GetCount(), Frame()->m_comboFace.GetCount());
    // The format at the insertion point is read at once, and shown again at the next paint.
    CEditor& e = *inner->GetEditor();
    EXPECT_EQ(e.m_nPointSize, 10);
    EXPECT_EQ(e.m_nShownSize, 10);
    EXPECT_EQ(inner->m_comboSize->GetLBText(inner->m_comboSize->GetCurSel()), "10");
    EXPECT_TRUE(inner->m_bRefreshFormat);
    // A character typed before any paint takes that size.
    QTest::keyClick(inner, Qt::Key_Z);
    const CStringBlock& typed = inner->GetDiagram()->m_pRoot->m_lines.front().front();
    EXPECT_EQ(typed.m_text.substr(0, 1), "z");
    // The entry is checked for null first, because the next line reads its size through the
    // pointer.
    ASSERT_TRUE(GetAppFontTable()->GetEntry(typed.GetFormat()));
    // The font table holds ten times the point size, so the 10 shown in the box is stored as 100.
    EXPECT_EQ(GetAppFontTable()->GetEntry(typed.GetFormat())->m_nSize, 100);
    // The object's View menu with its words for hidden expansions.
    QMenu* view = OpenMenu(*Frame(), "View");
    ASSERT_TRUE(view);
    QAction* hide = FindMenuItem(view, ID_HIDE_HIDDEN_EXPANSIONS);
    ASSERT_TRUE(hide);
    EXPECT_EQ(hide->text(), "Hide");
    QTest::keyClick(view, Qt::Key_Escape);
    // Laid out, the footnote bar stands below the diagram windows.
    Flush();
    // Both points are mapped into the main window's coordinates. The bar's top must lie beyond the
    // last pixel row of the diagram area, at height - 1; an equal value would still mean an
    // overlap of one row.
    EXPECT_GT(frame->m_wndFootnoteBar->mapTo(Frame(), QPoint()).y(),
        Frame()->GetMdiArea()->mapTo(Frame(), QPoint(0, Frame()->GetMdiArea()->height() - 1)).y());
}

TEST_F(EmbeddingGuiTest, EveryActivationMakesFreshComboBoxesAndTheEndTakesThemAway)
{
    CTezomaCntrItem* item = DiagramObject();
    QPointer<CComboBox> first;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        DoubleClick(CentreOf(item));
        CTezomaView* inner = InnerView(item);
        ASSERT_TRUE(inner);
        ASSERT_TRUE(inner->m_comboFace);
        if (round == 0)
            first = inner->m_comboFace;
        else
            EXPECT_NE(inner->m_comboFace.data(), first.data());
        // These pointers turn null when their widgets are deleted, so the checks after Esc prove
        // that the bars are gone and not merely hidden.
        QPointer<CToolBar> bar = FrameOf(item)->m_wndToolBar;
        QPointer<CStatusBar> footnote = FrameOf(item)->m_wndFootnoteBar;
        QTest::keyClick(inner, Qt::Key_Escape);
        Flush();
        EXPECT_FALSE(bar);
        EXPECT_FALSE(footnote);
        EXPECT_FALSE(first);
        EXPECT_FALSE(Frame()->m_pInPlaceFootnoteBar);
        EXPECT_FALSE(Frame()->m_wndToolBar.isHidden());
        EXPECT_FALSE(Frame()->m_wndFootnoteBar.isHidden());
        // The main window's boxes serve the container's view again.
        EXPECT_EQ(View()->GetCombo(ID_COMBO_FACE), &Frame()->m_comboFace);
    }
}

TEST_F(EmbeddingGuiTest, InPlaceStatusBarTogglesTheObjectsFootnoteBarWhichShowsTheObjectsFootnote)
{
    CTezomaCntrItem* item = DiagramObject();
    DoubleClick(CentreOf(item));
    CInPlaceFrame* frame = FrameOf(item);
    CTezomaView* inner = InnerView(item);
    ASSERT_TRUE(frame && inner);
    // The footnote is written straight into the model, which tells no view, so UpdateFootnoteBar
    // has to be called by hand below.
    inner->GetDiagram()->m_pRoot->m_footnote = "inner note";
    // A marker in the main window's bar: if the inner view wrote to the wrong bar, "outer" would
    // be overwritten.
    Frame()->m_wndFootnoteBar.SetPaneText(0, "outer");
    inner->UpdateFootnoteBar();
    EXPECT_EQ(frame->m_wndFootnoteBar->GetPaneText(0), std::string(kFootnoteBarPrefix) + "inner note");
    EXPECT_EQ(Frame()->m_wndFootnoteBar.GetPaneText(0), "outer");
    QMenu* view = OpenMenu(*Frame(), "View");
    ASSERT_TRUE(view);
    ASSERT_TRUE(FindMenuItem(view, ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(FindMenuItem(view, ID_VIEW_STATUS_BAR)->isChecked());
    // The menu was opened only to read the check mark; it is closed before ChooseMenuItem opens it
    // again.
    view->hide();
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "View" }, ID_VIEW_STATUS_BAR));
    Flush();
    EXPECT_TRUE(frame->m_wndFootnoteBar->isHidden());
    // The command acts on the object's footnote bar and must not fall through to the main window's
    // status bar.
    EXPECT_FALSE(Frame()->m_wndStatusBar.isHidden());
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "View" }, ID_VIEW_TOOLBAR));
    Flush();
    EXPECT_TRUE(frame->m_wndToolBar->isHidden());
    // Each bar has its own switch, so hiding the object's toolbar leaves its format bar standing.
    EXPECT_FALSE(frame->m_wndFormatBar->isHidden());
}

TEST_F(EmbeddingGuiTest, ABarThatCannotBeMadeKeepsTheObjectOutOfPlace)
{
    for (UINT bitmap : { IDR_INPLACEBAR, IDR_FORMATBAR }) {
        SCOPED_TRACE(bitmap);
        const CPicturesLacking lacking(bitmap);
        // Declared after the provider it installs, so it is destroyed first and the former
        // pictures are back before that provider goes.
        const CScopedService<const CPictureProvider> installed(SetPictures, &lacking);
        CTezomaCntrItem* item = DiagramObject();
        DoubleClick(CentreOf(item));
        // Failing to make a bar does not refuse the object: it is opened in its own window
        // instead.
        EXPECT_EQ(item->GetItemState(), COleClientItem::openState);
        EXPECT_EQ(FrameOf(item), nullptr);
        // The frame of the failed attempt may be gone or still waiting to be deleted; either will
        // do as long as it is not shown.
        EXPECT_TRUE(View()->viewport()->findChildren<COleIPFrameWnd*>().empty()
            || View()->viewport()->findChildren<COleIPFrameWnd*>().front()->isHidden());
        EXPECT_FALSE(Frame()->m_wndToolBar.isHidden());
        item->Close();
        Flush();
        // The object's window had come to the front, so the container's is activated and painted
        // before the next round computes where to click.
        Frame()->MDIActivate(static_cast<CMDIChildWnd*>(View() ? View()->GetParentFrame() : nullptr));
        Paint();
    }
}

TEST_F(EmbeddingGuiTest, DraggingTheResizeBorderMovesTheObjectAndMarksTheDiagramModified)
{
    CTezomaCntrItem* item = DiagramObject();
    DoubleClick(CentreOf(item));
    CInPlaceFrame* frame = FrameOf(item);
    ASSERT_TRUE(frame);
    const CRect before = item->GetRect();
    EXPECT_FALSE(Doc()->IsModified());
    COleResizeBar& border = frame->m_wndResizeBar;
    // Two pixels in from the bottom right, so the press lands on the corner that sizes both ways:
    // a border 200 wide is pressed at x = 198.
    const QPoint corner(border.width() - 2, border.height() - 2);
    QTest::mousePress(&border, Qt::LeftButton, {}, corner);
    QTest::mouseMove(&border, corner + QPoint(96, 48));
    QTest::mouseRelease(&border, Qt::LeftButton, {}, corner + QPoint(96, 48));
    EXPECT_TRUE(Doc()->IsModified());
    // 96 by 48 more pixels at 96 pixels an inch is 300 by 150 logical units; y points up. (The next paint puts
    // the object back in its run's box; the frame keeps its size until the view moves it.)
    const CRect after = item->GetRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    // One pixel is 300 / 96, or 3.125 logical units, so a tolerance of 4 allows for rounding by
    // about one pixel.
    EXPECT_NEAR(after.right - before.right, 300, 4);
    // With y pointing up, a taller object has a smaller bottom, which is why the difference is
    // taken the other way round from the width.
    EXPECT_NEAR(before.bottom - after.bottom, 150, 4);
    // The frame follows the item's new rectangle, converted to the container's client pixels.
    EXPECT_EQ(frame->GetItemRect(), View()->LogicalToClient(after));
    // The repaint that follows leaves the frame the size it was given.
    Paint();
    EXPECT_EQ(frame->GetItemRect(), View()->LogicalToClient(after));
}

TEST_F(EmbeddingGuiTest, AnObjectInADiagramEditedInPlaceIsNotEditedInPlaceItself)
{
    DoubleClick(CentreOf(DiagramObject()));
    CTezomaView* inner = InnerView(DiagramObject());
    ASSERT_TRUE(inner);
    // The inner view must have painted before CentreOf can say where the nested object stands.
    Paint(inner);
    auto* innerDoc = dynamic_cast<CTezomaDoc*>(inner->GetDocument());
    ASSERT_TRUE(innerDoc && innerDoc->IsInPlaceActive());
    ASSERT_EQ(innerDoc->GetItems().size(), 1u);
    CTezomaCntrItem* nested = innerDoc->GetItems().front();
    EXPECT_FALSE(nested->CanActivate());
    // The refusal depends on the document around the item: the outer object sits in a diagram that
    // is not itself edited in place.
    EXPECT_TRUE(DiagramObject()->CanActivate());
    const std::size_t docs = Documents().size();
    for (Qt::KeyboardModifiers keys : { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier) }) {
        SCOPED_TRACE(keys == Qt::ControlModifier ? "open" : "in place");
        const int beeps = m_services.m_nBeeps;
        DoubleClick(CentreOf(nested, inner), keys, inner);
        // The press still selects the nested object; only the activation is refused.
        EXPECT_EQ(inner->GetSelectedClientItem(), nested);
        // It neither goes in place nor opens: a window of its own would end the editing around it.
        EXPECT_EQ(m_services.m_nBeeps, beeps + 1);
        EXPECT_EQ(nested->GetItemState(), COleClientItem::loadedState);
        EXPECT_EQ(Documents().size(), docs);
        // The refused attempt must not end the editing of the object around it.
        EXPECT_EQ(DiagramObject()->GetItemState(), COleClientItem::activeUIState);
    }
    // This refusal is a beep alone, unlike that of another program's object, which also shows a
    // message.
    EXPECT_TRUE(m_services.m_messages.empty());
}

TEST_F(EmbeddingGuiTest, AnotherWindowComingForwardEndsTheInPlaceEditingWithItsChanges)
{
    CTezomaCntrItem* item = DiagramObject();
    DoubleClick(CentreOf(item));
    ASSERT_TRUE(InnerView(item));
    QTest::keyClicks(InnerView(item), "W");
    Flush();
    // A second window on the same diagram comes forward and takes the activation from the one
    // holding the object.
    Frame()->OnCommand(ID_WINDOW_NEW);
    Flush();
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    EXPECT_EQ(InnerText(item->m_storage).substr(0, 1), "W");
    EXPECT_FALSE(Frame()->m_wndToolBar.isHidden());
    ASSERT_TRUE(Frame()->GetMenuTemplate());
    EXPECT_EQ(Frame()->GetMenuTemplate()->id, IDR_TEZOMATYPE);
    EXPECT_EQ(Frame()->GetActiveObjectFrame(), nullptr);
}

TEST_F(EmbeddingGuiTest, APressElsewhereClosesTheActiveObjectWithItsChanges)
{
    struct Case {
        const char* name;
        bool onOtherObject;
    } cases[] = { { "on the other object", true }, { "beside every object", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTezomaCntrItem* item = DiagramObject();
        DoubleClick(CentreOf(item));
        ASSERT_TRUE(InnerView(item));
        QTest::keyClicks(InnerView(item), "x");
        Flush();
        // The expected text is asked from the running object before the click, because the second
        // round starts from text that already holds the "x" of the first.
        const std::string typed = InnerText(item->GetServerDoc()->OnSaveEmbedding());
        Click(c.onOtherObject ? CentreOf(ForeignObject()) : QPoint(5, 5));
        EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
        EXPECT_EQ(InnerText(item->m_storage), typed);
        // The closing press also does its ordinary work: it selects the object under it, or clears
        // the selection where there is none.
        EXPECT_EQ(View()->GetSelectedClientItem(), c.onOtherObject ? ForeignObject() : nullptr);
        Paint();
    }
}

TEST_F(EmbeddingGuiTest, EscWithoutAnActiveObjectChangesNothing)
{
    Click(CentreOf(DiagramObject()));
    const int beeps = m_services.m_nBeeps;
    QTest::keyClick(View(), Qt::Key_Escape);
    Flush();
    EXPECT_EQ(View()->GetSelectedClientItem(), DiagramObject());
    EXPECT_EQ(DiagramObject()->GetItemState(), COleClientItem::loadedState);
    EXPECT_FALSE(Doc()->IsModified());
    // Esc with nothing to close is silent: it gives neither a beep nor a message and keeps the
    // selection.
    EXPECT_EQ(m_services.m_nBeeps, beeps);
    EXPECT_TRUE(m_services.m_messages.empty());
}

// Regression: the selected object could be freed with its text while the view kept pointing at it, and a double
// click then ran a freed item.
TEST_F(EmbeddingGuiTest, ADeletedSelectedObjectIsNoLongerSelectedAndADoubleClickRunsNothing)
{
    // The place is remembered while the object exists; after the deletion there is no item left to
    // compute it from.
    const QPoint at = CentreOf(DiagramObject());
    Click(at);
    ASSERT_TRUE(View()->GetSelectedClientItem());
    CEditor& e = *View()->GetEditor();
    SCB* objects = ObjectsStatement(Doc());
    // Read before the first deletion, while the two statements are still linked to each other.
    SCB* spare = objects->m_pNext;
    // The first deletion keeps the objects in the undelete buffer; the second replaces it and frees them.
    ASSERT_TRUE(e.DeleteStatement(objects));
    ASSERT_TRUE(e.DeleteStatement(spare));
    View()->ReportChange(HINT_PLACE_CARET);
    EXPECT_TRUE(Doc()->GetItems().empty());
    // The member itself is checked, since a pointer left over to a freed item is what a later
    // double click would follow.
    EXPECT_EQ(View()->m_pSelectedItem, nullptr);
    const std::size_t docs = Documents().size();
    DoubleClick(at);
    EXPECT_EQ(Documents().size(), docs);
    EXPECT_TRUE(m_services.m_messages.empty());
}

TEST_F(EmbeddingGuiTest, ClosingTheDiagramClosesItsRunningObjectWithItsChangesFirst)
{
    for (Qt::KeyboardModifiers keys : { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier) }) {
        SCOPED_TRACE(keys == Qt::ControlModifier ? "open" : "in place");
        CTezomaCntrItem* item = DiagramObject();
        DoubleClick(CentreOf(item), keys);
        // In its own window the object is edited by the active window's view; in place that window
        // is still the container's, so the inner view is needed.
        CTezomaView* objectView = keys == Qt::ControlModifier
            ? dynamic_cast<CTezomaView*>(Frame()->MDIGetActive()->GetActiveView())
            : InnerView(item);
        ASSERT_TRUE(objectView);
        QTest::keyClicks(objectView, "Q");
        Flush();
        m_services.m_messages.clear();
        // Yes to the save prompt: the file takes the object's change.
        m_services.m_answers = { IDYES };
        EXPECT_TRUE(Doc()->SaveModified());
        // Asking to save ends the running object first, which brings its change into the container
        // before the file is written.
        EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
        ASSERT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_NE(m_services.m_messages.front().text.find("objects in text.tzd"), std::string::npos);
        CTezomaDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(m_path));
        // Only the first letter is compared, since in the second round the text already holds the
        // "Q" of the first.
        EXPECT_EQ(InnerText(reread.GetItems().front()->m_storage).substr(0, 1), "Q");
        Frame()->MDIActivate(static_cast<CMDIChildWnd*>(View() ? View()->GetParentFrame() : nullptr));
        Flush();
        Paint();
    }
}

TEST_F(EmbeddingGuiTest, APaneThatGoesClosesTheObjectEditedInItWithItsChanges)
{
    auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
    ASSERT_TRUE(child);
    CSplitterWnd& splitter = child->m_wndSplitter;
    ASSERT_TRUE(splitter.SplitRow(splitter.height() / 2));
    Flush();
    // Row 1, column 0 is the pane below the split; both panes show the same document and so the
    // same items.
    auto* lower = dynamic_cast<CTezomaView*>(splitter.GetPane(1, 0));
    ASSERT_TRUE(lower);
    Paint(lower);
    CTezomaCntrItem* item = DiagramObject();
    DoubleClick(CentreOf(item, lower), {}, lower);
    // The object must be hosted by the lower pane, otherwise removing that row would not touch it
    // and the test would show nothing.
    ASSERT_EQ(FrameOf(item) ? FrameOf(item)->GetContainerView() : nullptr, lower);
    QTest::keyClicks(InnerView(item), "P");
    Flush();
    // The pane is destroyed while the object is still active in it, so the typed letter has to be
    // written back before the view goes.
    splitter.DeleteRow(1);
    Flush();
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    EXPECT_EQ(InnerText(item->m_storage).substr(0, 1), "P");
    EXPECT_FALSE(Frame()->m_wndToolBar.isHidden());
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(EmbeddingGuiTest, FindInADiagramEditedInPlaceSearchesThatDiagram)
{
    CTezomaCntrItem* item = DiagramObject();
    DoubleClick(CentreOf(item));
    CTezomaView* inner = InnerView(item);
    ASSERT_TRUE(inner);
    // Edit belongs to the object's menus: its view opens the dialog.
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_EDIT_FIND));
    Flush();
    // The dialog belongs to the inner view, which decides which diagram is searched.
    CFindDlg* dlg = inner->m_pFindDlg;
    ASSERT_TRUE(dlg);
    auto* what = qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_FIND_WHAT));
    auto* next = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(IDC_FIND_NEXT));
    ASSERT_TRUE(what && next);
    what->setFocus();
    QTest::keyClicks(what, "nner");
    QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
    Flush();
    // "nner" is only in the object's diagram; the container's view is left as it was.
    const CEditor* e = inner->GetEditor();
    ASSERT_TRUE(e->m_pSelRgn);
    EXPECT_EQ(e->m_caretSelStart.m_pStatement, inner->GetDiagram()->m_pRoot);
    // In "Inner" the match starts after the "I", at offset 1, and its four letters end at 5, the
    // offset just past the last one.
    EXPECT_EQ(e->m_caretSelStart.m_nOffset, 1);
    EXPECT_EQ(e->m_caretSelEnd.m_nOffset, 5);
    EXPECT_FALSE(View()->GetEditor()->m_pSelRgn);
    // Finding no character other than a space means the notice is blank, so the search reported
    // nothing to the user.
    EXPECT_EQ(dlg->GetNotice().find_first_not_of(' '), std::string::npos);
}

// Regression: a save of the diagram wrote what the object held when it started, not what was typed into it
// since, so the file lacked a change the user saw.
TEST_F(EmbeddingGuiTest, SavingTheDiagramWhileItsObjectRunsWritesTheObjectsChanges)
{
    for (Qt::KeyboardModifiers keys : { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier) }) {
        SCOPED_TRACE(keys == Qt::ControlModifier ? "open" : "in place");
        // Kept from the start, since View() follows the active view and may not give the container
        // once the object has its own window.
        CTezomaView* container = View();
        CTezomaCntrItem* item = DiagramObject();
        const COleClientItem::ItemState running
            = keys == Qt::ControlModifier ? COleClientItem::openState : COleClientItem::activeUIState;
        DoubleClick(CentreOf(item), keys);
        ASSERT_EQ(item->GetItemState(), running);
        CTezomaView* objectView = ObjectView(item);
        ASSERT_TRUE(objectView);
        QTest::keyClicks(objectView, "S");
        Flush();
        // The object is asked for its present contents, which serve as the expected text in both
        // rounds, whatever earlier rounds have typed.
        const std::string typed = InnerText(item->GetServerDoc()->OnSaveEmbedding());
        // The object's own window offers Update and no Save in its File menu, so the container has
        // to be in front for the save.
        if (keys == Qt::ControlModifier) {
            Frame()->MDIActivate(static_cast<CMDIChildWnd*>(container->GetParentFrame()));
            Flush();
        }
        // In place the File menu is the diagram's own.
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { "File" }, ID_FILE_SAVE));
        Flush();
        // A save takes the object's changes without ending its editing, and both documents count
        // as saved afterwards.
        EXPECT_EQ(item->GetItemState(), running);
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_FALSE(item->GetServerDoc()->IsModified());
        CTezomaDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(m_path));
        ASSERT_EQ(reread.GetItems().size(), 2u);
        EXPECT_EQ(InnerText(reread.GetItems().front()->m_storage), typed);
        // The object is still running after the save, so it is closed here to let the next round
        // start from loadedState.
        item->Close();
        Flush();
        Frame()->MDIActivate(static_cast<CMDIChildWnd*>(container->GetParentFrame()));
        Flush();
        Paint();
    }
}

TEST_F(EmbeddingGuiTest, SavingTheDiagramWritesTheChangesOfAnObjectRunningInsideARunningObject)
{
    CTezomaView* container = View();
    CTezomaCntrItem* item = DiagramObject();
    // The outer object is opened in its own window because an object inside a diagram edited in
    // place cannot be activated.
    DoubleClick(CentreOf(item), Qt::ControlModifier);
    ASSERT_EQ(item->GetItemState(), COleClientItem::openState);
    CTezomaView* objectView = ObjectView(item);
    ASSERT_TRUE(objectView);
    auto* objectDoc = dynamic_cast<CTezomaDoc*>(objectView->GetDocument());
    ASSERT_TRUE(objectDoc);
    ASSERT_EQ(objectDoc->GetItems().size(), 1u);
    CTezomaCntrItem* nested = objectDoc->GetItems().front();
    Paint(objectView);
    DoubleClick(CentreOf(nested, objectView), {}, objectView);
    ASSERT_EQ(nested->GetItemState(), COleClientItem::activeUIState);
    // The letter is typed two levels down, so it has to pass through the outer object's storage to
    // reach the container's file.
    QTest::keyClicks(ObjectView(nested), "N");
    Flush();
    Frame()->MDIActivate(static_cast<CMDIChildWnd*>(container->GetParentFrame()));
    Flush();
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "File" }, ID_FILE_SAVE));
    Flush();
    CTezomaDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(m_path));
    CTezomaDoc objectRead;
    // The outer object's storage from the file is opened as a document of its own, which gives
    // access to the item nested in it.
    ASSERT_TRUE(objectRead.OnOpenEmbedding(reread.GetItems().front()->m_storage));
    ASSERT_EQ(objectRead.GetItems().size(), 1u);
    EXPECT_EQ(InnerText(objectRead.GetItems().front()->m_storage), "NInnermost");
}

// Regression: the object edited in place stayed where it stood when the container's diagram was zoomed, over
// text that had moved under it.
TEST_F(EmbeddingGuiTest, AnObjectEditedInPlaceFollowsItsPlaceWhenTheDiagramIsZoomed)
{
    CTezomaCntrItem* item = DiagramObject();
    DoubleClick(CentreOf(item));
    ASSERT_TRUE(FrameOf(item));
    const CRect before = FrameOf(item)->GetItemRect();
    // One scale smaller and one larger, so the frame has to follow in both directions.
    for (UINT scale : { ID_SCALE_50, ID_SCALE_150 }) {
        SCOPED_TRACE(scale);
        // The command is sent to the container's view directly; while the object is active, the
        // View menu acts on the object.
        ASSERT_TRUE(View()->OnCmdMsg(scale, CN_COMMAND, nullptr));
        Paint();
        ASSERT_EQ(item->GetItemState(), COleClientItem::activeUIState);
        ASSERT_TRUE(FrameOf(item));
        EXPECT_EQ(FrameOf(item)->GetItemRect(), View()->LogicalToClient(item->GetRect()));
        // Guards against both sides of the comparison above standing still: at the new scale the
        // frame must differ from where it first stood.
        EXPECT_NE(FrameOf(item)->GetItemRect(), before);
    }
}

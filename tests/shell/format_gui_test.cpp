/*
 * Works the format commands, the zoom and the help items through the frame's toolbar, menus and
 * combo boxes, then compares the model with expected values. Helpers turn a statement into a
 * string of its runs and the font table into a multiset, so a whole state is checked in one
 * comparison. A format change moves runs from one font id to another, which is why RefsMatch()
 * follows so many steps. Idle() brings toolbar and combo box states up to date, and the helpers
 * run it before they click.
 */
#include "editing/face_table.h"
#include "editing/tezoma_view.h"
#include "gui_fixture.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/docview/app_services.h"
#include "resources/resource.h"
#include "shell/tezoma_doc.h"
#include "support/event_loop.h"
#include "support/font_ref_check.h"
#include "support/open_menu.h"
#include "support/tree_check.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

class FormatGuiTest : public GuiTest {
protected:
    FormatGuiTest()
    {
        EXPECT_TRUE(Start({ Sample() }));
        // Choose() later checks hasFocus(), which holds only in an active window, so the fixture
        // waits for the window system to activate the frame.
        Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    // Looked up anew on each call, so it follows the frame's active view. Editor(), Diagram() and,
    // through it, Table() use the result unchecked; call them only while a diagram window is open.
    CTezomaView* View() const { return dynamic_cast<CTezomaView*>(Frame()->GetActiveView()); }
    CEditor& Editor() const { return *View()->GetEditor(); }
    CDiagram& Diagram() const { return *View()->GetDiagram(); }
    CFontTable& Table() const { return *Diagram().m_pRoot->m_pFontTable; }
    CTezomaDoc* Doc() const { return dynamic_cast<CTezomaDoc*>(Frame()->GetActiveDocument()); }
    // The statement of the sample whose text begins so.
    SCB* Statement(const std::string& text) const
    {
        // rfind(text, 0) == 0 is a prefix test, as it tries position 0 only. Just the first run of
        // the first line is compared, so a text that runs on into a second run isn't found. The
        // last match walked wins; without one the result is null.
        SCB* found = nullptr;
        WalkStatements(Diagram().m_pRoot, true, [&](SCB& s, int) {
            if (!s.m_lines.empty() && !s.m_lines[0].empty() && s.m_lines[0][0].m_text.rfind(text, 0) == 0)
                found = &s;
        });
        return found;
    }
    // The runs of a statement: "text face size colour style" each, joined by " | ", lines by " / ".
    std::string Runs(const SCB* s) const
    {
        std::string out;
        for (const CRunLine& line : s->m_lines) {
            if (!out.empty())
                out += " / ";
            for (const CStringBlock& run : line) {
                if (&run != &line.front())
                    out += " | ";
                // Sizes are ten times what the size box shows, so "14" reads 140. In the style
                // number bold is 1, italic 2 and underline 4, so 7 is all three. A run's own
                // trailing space comes before the separator's, hence the two spaces in "Stock is
                // Arial 100 c0 s0".
                const int id = run.GetFormat();
                out += run.m_text + " " + Table().GetLogFont(id)->Face() + " " + std::to_string(Table().GetSize(id))
                    + " c" + std::to_string(Table().GetColorIndex(id)) + " s" + std::to_string(FontStyleOf(id));
            }
        }
        return out;
    }
    testing::AssertionResult RefsMatch() const
    {
        // The diagram's m_nRefFont is a reference outside the tree and has to be added by hand. A
        // mismatch means a format change kept a reference too many or gave one up too often.
        return CFontRefCheck().Tree(Diagram().m_pRoot).Extra(Diagram().m_nRefFont).Matches(Table());
    }
    // A text selection within one statement, as a drag leaves it.
    void SelectText(SCB* s, int fromRun, int fromOffset, int toRun, int toOffset)
    {
        // Offsets count within their run and the end is exclusive. From (0, 2) to (1, 2) over
        // "Stock is " and "on hand", the selection is "ock is " and "on".
        CARET start;
        start.m_pStatement = s;
        start.m_nRun = fromRun;
        start.m_nOffset = fromOffset;
        CARET end = start;
        end.m_nRun = toRun;
        end.m_nOffset = toOffset;
        CDC& dc = View()->PrepareClientDC();
        s->CaretToPoint(&dc, &start, CARET_CURRENT);
        s->CaretToPoint(&dc, &end, CARET_CURRENT);
        Editor().SetSelection(&dc, &start, &end);
    }
    // The idle update of the bars, as the event loop runs it before it waits.
    void Idle() { Frame()->OnIdleUpdateCmdUI(); }
    // Clicks the format toolbar's button of the command.
    void ClickButton(CToolBar& bar, UINT id)
    {
        // A button could still carry the state from before the caller's last change. A failed
        // ASSERT below leaves only this helper; the caller goes on, and its own checks report the
        // missing effect.
        Idle();
        QAction* action = bar.GetButtonAction(bar.CommandToIndex(id));
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled());
        QTest::mouseClick(bar.widgetForAction(action), Qt::LeftButton);
    }
    // Opens the combo box's list and picks the entry with the keys, as a person does.
    void Choose(CComboBox& combo, const QString& entry)
    {
        Idle();
        ASSERT_TRUE(combo.isEnabled()) << entry.toStdString();
        const int row = combo.findText(entry);
        ASSERT_GE(row, 0) << entry.toStdString();
        combo.showPopup();
        QAbstractItemView* list = combo.view();
        ASSERT_TRUE(list->isVisible());
        // The walk starts at the list's current row, which is -1 while the box has no entry, as
        // with mixed sizes. From 2 to 5 it sends three Downs and no Up, from 5 to 2 the reverse,
        // and from -1 to 0 one Down.
        int at = list->currentIndex().row();
        for (; at < row; ++at)
            QTest::keyClick(list, Qt::Key_Down);
        for (; at > row; --at)
            QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        // The list's close gave the keyboard back to the diagram.
        EXPECT_TRUE(View()->hasFocus()) << entry.toStdString();
    }
    // The font table's entries by what they are (face, size, colour, zoom, style) with their use counts,
    // wherever they stand. Font 0's count is left out: it is never given back, so it only grows.
    std::multiset<std::tuple<std::string, int, int, int, int, int>> Entries() const
    {
        // A multiset, since two slots may hold entries alike in all six values and a set would
        // hide one. Slots without an entry give null and are skipped.
        std::multiset<std::tuple<std::string, int, int, int, int, int>> entries;
        for (int id = 0; id < Table().GetSlotCount(); ++id)
            if (const CFontEntry* e = Table().GetEntry(id))
                entries.insert({ Table().GetLogFont(id)->Face(), e->m_nSize, e->m_nColor, e->m_nZoom, FontStyleOf(id),
                    id == 0 ? -1 : e->m_nUseCount });
        return entries;
    }
};

} // namespace

// The steps build on one another: the selection stays, and each expected string is the one before
// with one property changed. The outer pieces "St" and " hand" keep their format throughout, which
// shows that nothing outside the selection is touched.
TEST_F(FormatGuiTest, FormattingTextAcrossRunsThroughTheToolbarTheMenuAndTheComboBoxes)
{
    CMainFrame& f = *Frame();
    SCB* stock = Statement("Stock is");
    ASSERT_TRUE(stock);
    ASSERT_EQ(Runs(stock), "Stock is  Arial 100 c0 s0 | on hand Arial 100 c0 s1");
    // "ock is on" over both runs.
    SelectText(stock, 0, 2, 1, 2);
    ClickButton(f.m_wndFormatBar, ID_FORMAT_ITALIC);
    // Both ends of the selection fall inside a run, so two runs become four. Italic adds 2 to the
    // style of the inner two: 0 gives 2, and the bold 1 gives 3, so bold is kept.
    EXPECT_EQ(Runs(stock),
        "St Arial 100 c0 s0 | ock is  Arial 100 c0 s2 | on Arial 100 c0 s3 | "
        " hand Arial 100 c0 s1");
    EXPECT_TRUE(RefsMatch());
    EXPECT_TRUE(Doc()->IsModified());

    ASSERT_TRUE(ChooseMenuItem(f, { "Format", "Font Style" }, ID_FORMAT_UNDERLINE));
    EXPECT_EQ(Runs(stock),
        "St Arial 100 c0 s0 | ock is  Arial 100 c0 s6 | on Arial 100 c0 s7 | "
        " hand Arial 100 c0 s1");
    EXPECT_TRUE(RefsMatch());

    Choose(f.m_comboSize, "14");
    EXPECT_EQ(Runs(stock),
        "St Arial 100 c0 s0 | ock is  Arial 140 c0 s6 | on Arial 140 c0 s7 | "
        " hand Arial 100 c0 s1");
    EXPECT_TRUE(RefsMatch());
    // The caret stands at the selection's start in the new size.
    EXPECT_EQ(Editor().m_caretInsert.m_nRun, Editor().m_caretSelStart.m_nRun);
    EXPECT_EQ(f.m_comboSize.currentText(), "14");

    Choose(f.m_comboColor, "Red");
    EXPECT_EQ(Runs(stock),
        "St Arial 100 c0 s0 | ock is  Arial 140 c3 s6 | on Arial 140 c3 s7 | "
        " hand Arial 100 c0 s1");
    EXPECT_TRUE(RefsMatch());

    // Any face of the list other than Arial.
    const int other = f.m_comboFace.GetLBText(0) == "Arial" ? 1 : 0;
    ASSERT_LT(other, f.m_comboFace.GetCount());
    const std::string face = f.m_comboFace.GetLBText(other);
    Choose(f.m_comboFace, QString::fromStdString(face));
    EXPECT_EQ(Runs(stock),
        "St Arial 100 c0 s0 | ock is  " + face + " 140 c3 s6 | on " + face + " 140 c3 s7 | " + " hand Arial 100 c0 s1");
    EXPECT_TRUE(RefsMatch());
    EXPECT_EQ(f.m_comboFace.GetWindowText(), face);

    // Bold over runs of which one is bold already sets it for all; the button is checked then.
    ClickButton(f.m_wndFormatBar, ID_FORMAT_BOLD);
    // Of the two runs only "on" was bold, s7 against s6. Setting bold makes them alike in face,
    // size, colour and style, so they are joined into one run.
    EXPECT_EQ(Runs(stock), "St Arial 100 c0 s0 | ock is on " + face + " 140 c3 s7 |  hand Arial 100 c0 s1");
    EXPECT_TRUE(RefsMatch());
    Idle();
    EXPECT_TRUE(f.m_wndFormatBar.GetButtonAction(f.m_wndFormatBar.CommandToIndex(ID_FORMAT_BOLD))->isChecked());
}

TEST_F(FormatGuiTest, FormattingWholeStatementsAndTheirExpansions)
{
    CMainFrame& f = *Frame();
    SCB* order = Statement("Ship the order");
    const std::vector<std::string> children { "Stock is", "Payment", "Account on hold", "Carrier booked" };
    std::map<std::string, std::string> before;
    for (const std::string& c : children)
        before[c] = Runs(Statement(c));
    // The four statements below the first, by the Select Level command on one of them.
    Editor().m_caretInsert = CARET();
    Editor().m_caretInsert.m_pStatement = Statement("Payment");
    View()->PlaceCaret(&View()->PrepareClientDC(), CARET_TEXT_START);
    ASSERT_TRUE(ChooseMenuItem(f, { "Edit", "Select" }, ID_SELECT_LEVEL));
    ASSERT_EQ(Editor().GetSelectionKind(), SELKIND_STATEMENTS);
    // Runs differing in size and colour leave those boxes empty.
    EXPECT_EQ(f.m_comboSize.GetCurSel(), -1);
    EXPECT_EQ(f.m_comboColor.GetCurSel(), -1);

    // The selection must outlast each command, since the size, alignment and bracket commands that
    // follow rely on the same four statements. Dark Green is colour index 5.
    Choose(f.m_comboColor, "Dark Green");
    for (const std::string& c : children) {
        SCOPED_TRACE(c);
        const SCB* s = Statement(c);
        for (const CRunLine& line : s->m_lines)
            for (const CStringBlock& run : line)
                EXPECT_EQ(Table().GetColorIndex(run.GetFormat()), 5) << run.m_text;
    }
    EXPECT_EQ(Runs(order), "Ship the order Arial 100 c0 s0");
    EXPECT_TRUE(RefsMatch());
    Choose(f.m_comboSize, "9");
    for (const std::string& c : children) {
        SCOPED_TRACE(c);
        for (const CRunLine& line : Statement(c)->m_lines)
            for (const CStringBlock& run : line)
                EXPECT_EQ(Table().GetSize(run.GetFormat()), 90) << run.m_text;
    }
    EXPECT_TRUE(RefsMatch());
    EXPECT_EQ(f.m_comboSize.currentText(), "9");

    // Right alignment and round brackets from the Format menu, for the four.
    ASSERT_TRUE(ChooseMenuItem(f, { "Format", "Text Alignment" }, ID_ALIGN_RIGHT));
    ASSERT_TRUE(ChooseMenuItem(f, { "Format", "Brackets" }, ID_ROUND_BRACKETS));
    for (const std::string& c : children) {
        EXPECT_EQ(Statement(c)->m_nTextAlign, 2) << c;
        EXPECT_EQ(Statement(c)->m_nBracket, 2) << c;
    }
    EXPECT_EQ(order->m_nTextAlign, 0);
    EXPECT_EQ(order->m_nBracket, 0);
}

TEST_F(FormatGuiTest, ZoomingThroughEveryScaleAndBackLeavesTheFontsAsTheyWere)
{
    CMainFrame& f = *Frame();
    const std::string tree = DescribeTree(Diagram().m_pRoot, Table());
    const auto entries = Entries();
    const CSize size100 = Diagram().m_pRoot->m_sizeText;
    // The rows switch between the combo box and the menu, so both ways of setting the scale are
    // run. The last one returns to 100%, which the comparisons after the loop depend on.
    struct Step {
        const char* entry; // the scale combo box's entry, or null for the menu item
        UINT command;
        int scale;
    } steps[] = {
        { "200%", 0, 200 },
        { nullptr, ID_SCALE_150, 150 },
        { "75%", 0, 75 },
        { nullptr, ID_SCALE_50, 50 },
        { "25%", 0, 25 },
        { nullptr, ID_SCALE_10, 10 },
        { "100%", 0, 100 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scale);
        if (s.entry)
            Choose(f.m_comboScale, s.entry);
        else
            ASSERT_TRUE(ChooseMenuItem(f, { "View", "Scale" }, s.command));
        EXPECT_EQ(Diagram().m_nScale, s.scale);
        EXPECT_EQ(f.m_comboScale.GetWindowText(), std::to_string(s.scale) + "%");
        WalkStatements(Diagram().m_pRoot, true, [&](const SCB& st, int) {
            // The zoom is part of a font entry, so a change of scale puts the runs on entries made
            // for it; a run left behind would show the old m_nZoom.
            for (const CRunLine& line : st.m_lines)
                for (const CStringBlock& run : line)
                    EXPECT_EQ(Table().GetEntry(run.GetFormat())->m_nZoom, s.scale) << run.m_text;
        });
        EXPECT_TRUE(RefsMatch());
        // The text is measured again at the new size.
        if (s.scale != 100) {
            EXPECT_NE(Diagram().m_pRoot->m_sizeText.cy, size100.cy);
        }
    }
    EXPECT_EQ(DescribeTree(Diagram().m_pRoot, Table()), tree);
    // Equal entries and use counts show that the fonts made for the six other scales were given up
    // again.
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(Diagram().m_nRefFont, 0);
    EXPECT_EQ(Diagram().m_pRoot->m_sizeText, size100);
}

TEST_F(FormatGuiTest, HelpCommandsAskForTheirFilesInTheDataFolder)
{
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Help" }, ID_HELP_SEARCH));
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Help" }, ID_HELP_TUTORIAL));
    ASSERT_EQ(m_help.m_requests.size(), 2u);
    const std::string folder = m_app.GetDataFolder();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isAbsolute());
    EXPECT_EQ(m_help.m_requests[0].file, folder + "/tezoma.hlp");
    EXPECT_EQ(m_help.m_requests[0].command, HELP_PARTIALKEY);
    EXPECT_EQ(m_help.m_requests[1].file, folder + "/tztutor.hlp");
    EXPECT_EQ(m_help.m_requests[1].command, HELP_CONTEXT);
    EXPECT_EQ(m_help.m_requests[1].data, 0u);
    // No viewer is there for such files: the program's own help says it cannot open the file it names.
    {
        // The null service is meant for this block only, which is why viewer has a scope of its
        // own. The command then falls back to a message, which m_services records; its text names
        // the file without the folder.
        const CScopedService<CHelpService> viewer(SetHelpService, nullptr);
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Help" }, ID_HELP_TUTORIAL));
    }
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, "Unable to open the help file tztutor.hlp.");
    // Without a diagram window the view's two items are disabled.
    m_app.CloseAllDocuments(FALSE);
    Flush();
    QMenu* help = OpenMenu(*Frame(), "Help");
    EXPECT_FALSE(FindMenuItem(help, ID_HELP_SEARCH)->isEnabled());
    EXPECT_FALSE(FindMenuItem(help, ID_HELP_TUTORIAL)->isEnabled());
    EXPECT_TRUE(FindMenuItem(help, ID_HELP_INDEX)->isEnabled());
    help->hide();
}

TEST_F(FormatGuiTest, MenusAndBarsShowTheFormatCommandsStates)
{
    CMainFrame& f = *Frame();
    auto placeAt = [&](const std::string& text, int run) {
        // The old selection goes first, so that the caret alone decides what the items show.
        // CARET_CURRENT keeps the run set here, which is how run 1 is reached for the bold and the
        // italic text.
        View()->ClearSelection();
        CARET& insert = Editor().m_caretInsert;
        insert = CARET();
        insert.m_pStatement = Statement(text);
        insert.m_nRun = run;
        View()->PlaceCaret(&View()->PrepareClientDC(), CARET_CURRENT);
    };
    // The checked list names the items that must be on; the others tested must be off. The rows
    // run in order and leave their changes behind: the scale of 50 set in the third still holds in
    // the last two.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<UINT> checked;
        bool combosEnabled = true;
    } cases[] = {
        { "the caret in plain text", [&] { placeAt("Stock is", 0); },
            { ID_ALIGN_LEFT, ID_OPERATOR_CENTER, ID_OR_TEXT, ID_AND_TEXT, ID_SQUARE_BRACKETS, ID_SCALE_100 } },
        { "the caret in bold text", [&] { placeAt("Stock is", 1); },
            { ID_FORMAT_BOLD, ID_ALIGN_LEFT, ID_OPERATOR_CENTER, ID_OR_TEXT, ID_AND_TEXT, ID_SQUARE_BRACKETS,
                ID_SCALE_100 } },
        { "italic, centred, round brackets, the symbols, at 50 %",
            [&] {
                // Payment is changed in the model directly, before placeAt() puts the caret there.
                // Its values now differ from those of other statements on its level, which gives
                // the next row its mixed selection.
                SCB* s = Statement("Payment");
                s->m_nTextAlign = 1;
                s->m_nBracket = 2;
                s->m_bOrWord = s->m_bAndWord = 0;
                s->m_nOpAlign = 0;
                placeAt("Payment", 1);
                View()->SetScale(50);
            },
            { ID_FORMAT_ITALIC, ID_ALIGN_CENTER, ID_OPERATOR_LEFT, ID_OR_SYMBOL, ID_AND_SYMBOL, ID_ROUND_BRACKETS,
                ID_SCALE_50 } },
        { "a selection of statements whose attributes differ checks no item of those groups",
            [&] {
                placeAt("Stock is", 0);
                ExecuteCommand(f, ID_SELECT_LEVEL);
            },
            { ID_SCALE_50 } },
        { "no caret placed and nothing selected: the combo boxes are disabled; the groups the last selection mixed "
          "stay unchecked until the next selection",
            [&] {
                // The flag is cleared last, after placeAt() has gone through PlaceCaret(). The
                // scale item stays checked, since the scale belongs to the diagram and not to a
                // caret.
                placeAt("Stock is", 0);
                Editor().m_bCaretPlaced = FALSE;
            },
            { ID_SCALE_50 }, false },
    };
    const UINT items[] = { ID_FORMAT_BOLD, ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, ID_FORMAT_STRIKETHROUGH,
        ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT, ID_OPERATOR_LEFT, ID_OPERATOR_CENTER, ID_OR_TEXT, ID_OR_SYMBOL,
        ID_AND_TEXT, ID_AND_SYMBOL, ID_SQUARE_BRACKETS, ID_BOLD_SQUARE_BRACKETS, ID_ROUND_BRACKETS,
        ID_BOLD_ROUND_BRACKETS, ID_SCALE_200, ID_SCALE_150, ID_SCALE_100, ID_SCALE_75, ID_SCALE_50, ID_SCALE_25,
        ID_SCALE_10 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        for (UINT id : items) {
            const bool wanted = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            const bool scale = id >= ID_SCALE_200 && id <= ID_SCALE_25;
            // Each item as its menu shows it when opened, and never disabled.
            QMenu* menu = OpenMenuHolding(f, scale ? "View" : "Format", id);
            ASSERT_TRUE(menu) << id;
            QAction* item = FindMenuItem(menu, id);
            EXPECT_EQ(item->isChecked(), wanted) << id;
            EXPECT_TRUE(item->isEnabled()) << id;
            // An item in a submenu can leave more than one popup open. Closing the active one
            // makes its parent active, so the loop runs until none is left and the next menu opens
            // from a clear state.
            for (QWidget* open = QApplication::activePopupWidget(); open; open = QApplication::activePopupWidget())
                open->close();
        }
        // The format toolbar's buttons and the combo boxes, at idle.
        Idle();
        for (UINT id : { ID_FORMAT_BOLD, ID_FORMAT_ITALIC, ID_ALIGN_LEFT, ID_ALIGN_CENTER }) {
            const bool wanted = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            QAction* button = f.m_wndFormatBar.GetButtonAction(f.m_wndFormatBar.CommandToIndex(id));
            EXPECT_EQ(button->isChecked(), wanted) << id;
            EXPECT_TRUE(button->isEnabled()) << id;
        }
        for (CComboBox* combo : { &f.m_comboFace, &f.m_comboSize, &f.m_comboColor, &f.m_comboScale })
            EXPECT_EQ(combo->isEnabled(), c.combosEnabled) << combo->GetDlgCtrlID();
    }
}

TEST_F(FormatGuiTest, ComboBoxesSetByTheProgramRunNoHandler)
{
    CMainFrame& f = *Frame();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (CComboBox* combo : { &f.m_comboFace, &f.m_comboSize, &f.m_comboColor, &f.m_comboScale }) {
        // Qt sends activated for a user's pick, but currentIndexChanged also when a program sets
        // the index. A count of 0 for both thus shows that the signals are held back while the
        // boxes are updated. The spies sit behind pointers because a QObject can't be copied or
        // moved.
        spies.push_back(std::make_unique<QSignalSpy>(combo, &QComboBox::currentIndexChanged));
        spies.push_back(std::make_unique<QSignalSpy>(combo, &QComboBox::activated));
    }
    for (const char* text : { "Account on hold", "Payment", "Carrier booked", "Stock is" }) {
        SCOPED_TRACE(text);
        Editor().m_caretInsert = CARET();
        Editor().m_caretInsert.m_pStatement = Statement(text);
        View()->PlaceCaret(&View()->PrepareClientDC(), CARET_TEXT_START);
        Idle();
        // The box shows 10 where the table holds 100, hence the factor. Without a look at the
        // value, the spies would stay at 0 just as well for a box that was not updated.
        EXPECT_EQ(
            f.m_comboSize.currentText().toInt() * 10, Table().GetSize(Statement(text)->m_lines[0][0].GetFormat()));
    }
    View()->SetScale(25);
    EXPECT_EQ(f.m_comboScale.currentText(), "25%");
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0);
    // Nothing was applied: only the zoom marked the diagram.
    EXPECT_EQ(Runs(Statement("Stock is")), "Stock is  Arial 100 c0 s0 | on hand Arial 100 c0 s1");
    EXPECT_EQ(Diagram().m_nScale, 25);
}

TEST_F(FormatGuiTest, TextTypedAfterAFormatChangeWithoutASelectionTakesIt)
{
    CMainFrame& f = *Frame();
    SCB* carrier = Statement("Carrier booked");
    Editor().m_caretInsert = CARET();
    Editor().m_caretInsert.m_pStatement = carrier;
    View()->PlaceCaret(&View()->PrepareClientDC(), CARET_TEXT_END);
    View()->setFocus();
    Doc()->SetModifiedFlag(FALSE);

    // Bold for what comes next: no text changes and nothing the file stores.
    ClickButton(f.m_wndFormatBar, ID_FORMAT_BOLD);
    EXPECT_TRUE(Editor().m_bBold);
    EXPECT_EQ(Runs(carrier), "Carrier booked Arial 100 c0 s4");
    EXPECT_FALSE(Doc()->IsModified());
    // A size and a colour for what comes next: the document counts as changed.
    Choose(f.m_comboSize, "20");
    EXPECT_TRUE(Doc()->IsModified());
    Choose(f.m_comboColor, "Blue");
    EXPECT_EQ(Runs(carrier), "Carrier booked Arial 100 c0 s4");

    QTest::keyClicks(View(), " ok");
    // The new run starts from the underlined text before it and adds bold: 4 + 1 = 5. Size 20 and
    // Blue give 200 and index 1. Its format differs from the old run's, so the two stay apart.
    EXPECT_EQ(Runs(carrier), "Carrier booked Arial 100 c0 s4 |  ok Arial 200 c1 s5");
    EXPECT_TRUE(RefsMatch());
    // The combo boxes show the format of the typed text.
    EXPECT_EQ(f.m_comboSize.currentText(), "20");
    EXPECT_EQ(f.m_comboColor.currentText(), "Blue");

    // Bold off again; the next character is underlined only, in the same size and colour.
    ASSERT_TRUE(ChooseMenuItem(f, { "Format", "Font Style" }, ID_FORMAT_BOLD));
    View()->setFocus();
    QTest::keyClicks(View(), "!");
    // Taking bold off leaves 5 - 1 = 4. The style equals the first run's, but size and colour come
    // from the text typed just before, so "!" starts a third run.
    EXPECT_EQ(Runs(carrier), "Carrier booked Arial 100 c0 s4 |  ok Arial 200 c1 s5 | ! Arial 200 c1 s4");
    EXPECT_TRUE(RefsMatch());
}

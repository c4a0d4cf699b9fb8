/*
 * Drives the template and new-file commands of the Edit menu through a running main window and
 * checks the resulting files, statement trees and messages. The fixture points HOME at the test's
 * own folder before it opens a sample diagram, so the template folder starts out missing. A test
 * usually copies statements, queues an answer in m_prompt, chooses the menu item, and then reads
 * m_prompt.m_requests, m_services.m_messages and the tree's description. The answer has to be
 * queued before the command, because the prompt is answered while the command runs. Clipboard,
 * prompt folder and HOME outlive a test, so the destructor resets them.
 */
#include "editing/diagram_document.h"
#include "editing/tezoma_view.h"
#include "editing/transfer_item.h"
#include "gui_fixture.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/app_services.h"
#include "platform/docview/clipboard_formats.h"
#include "platform/docview/document.h"
#include "platform/docview/ole_data_object.h"
#include "resources/resource.h"
#include "selection_fixture.h"
#include "shell/tezoma_doc.h"
#include "support/open_menu.h"
#include "support/tree_check.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTest>
#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Holds the helpers that move statement blocks between diagram, clipboard and files, and those
// that turn a tree into text for comparison.
class TemplateTest : public GuiTest {
protected:
    // HOME is read in the initializer list, before the body overwrites it; the other way round the
    // destructor would restore the test's folder instead of the real one.
    TemplateTest()
        : m_home(qgetenv("HOME"))
    {
        // The per-user data folder, and with it the template folder, lies in the test's own folder.
        qputenv("HOME", m_dir.path().toUtf8());
        // Runs after HOME is changed, so that the program sees the test's folder from its start.
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(Start({ Sample() }));
        // The clipboard belongs to the application object, so statements copied by an earlier test
        // would otherwise still enable the paste commands.
        QGuiApplication::clipboard()->clear();
    }
    // Undoes what would carry over into the next test in the same process.
    ~TemplateTest() override
    {
        QGuiApplication::clipboard()->clear();
        SetFilePromptFolder({});
        qputenv("HOME", m_home);
    }

    // Worked out anew on each call, so it follows the HOME that is set at that moment.
    static QString Folder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/template"; }
    // Copies the statements from first to last of the active diagram as the Copy command puts them on the
    // clipboard, and leaves the selection.
    Bytes Copy(SCB* first, SCB* last)
    {
        // Both statements must belong to the active view's diagram. The function changes the
        // clipboard and gives back the bytes found there, which tests use as the expected file
        // content.
        CTezomaView* view = ActiveView();
        SelectStatementRun(*view, first, last);
        // The item is built from the selection, so this comes before the selection is cleared.
        std::unique_ptr<CTransferItem> item = view->GetDiagramDocument()->CreateTransferItem(ITEM_STATEMENTS, view);
        item->CopyToClipboard(FALSE);
        // Insert Template is disabled while statements are selected, so a selection left here
        // would block the command in the tests that copy first.
        view->ClearSelection();
        return OnClipboard();
    }
    // Reads the block back through the data object instead of keeping the bytes written, so a test
    // compares with what a paste would get.
    static Bytes OnClipboard()
    {
        COleDataObject data;
        data.AttachClipboard();
        return data.GetFileData(g_cfStatementsPrivate);
    }
    // Replaces the clipboard with a block of the test's choosing, which lets a test paste damaged
    // data that the Copy command would not produce.
    static void PutOnClipboard(const Bytes& block)
    {
        // Not deleted here: setMimeData hands the object over to the clipboard.
        auto* data = new QMimeData;
        data->setData(QString::fromStdString(ClipboardFormatMime(g_cfStatementsPrivate)),
            QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())));
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // A file that cannot be opened gives an empty result, just as an empty file does, so a
    // comparison is telling only against a block that is not empty.
    static Bytes FileBytes(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = file.readAll();
        return Bytes(all.begin(), all.end());
    }
    // Replaces an existing file. The ASSERT inside leaves only this helper when it fails, not the
    // calling test.
    static void WriteBytes(const std::string& path, const Bytes& bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    // Opens the real menu to read the item's state and hides it again, so that no popup stays in
    // the way of the next command. The id must be in the Edit menu, as the item found is used
    // without a check.
    bool Enabled(UINT id)
    {
        QMenu* edit = OpenMenu(*Frame(), "Edit");
        const bool on = FindMenuItem(edit, id)->isEnabled();
        edit->hide();
        return on;
    }
    // The lines of the tree's description, one per statement.
    std::vector<std::string> Described() const
    {
        // Index 0 is the first statement and the statements below it follow, so tests build the
        // expected tree by inserting ranges of these lines.
        std::vector<std::string> lines;
        std::stringstream all(DescribeTree(ActiveDoc()->GetDiagram()->m_pRoot, *GetAppFontTable()));
        for (std::string line; std::getline(all, line);)
            lines.push_back(line);
        return lines;
    }
    // The tree's outline with every format but 0 shown as (*): the new diagram's font slots may differ.
    static std::string MarkedOutline(const SCB* root)
    {
        // For example, "[Account on hold(12)]" becomes "[Account on hold(*)]", while the "(" that
        // opens an expansion is followed by "[" and stays as it is.
        const std::string in = Outline(root);
        std::string out;
        for (std::size_t i = 0; i < in.size(); ++i) {
            // The cast matters because isdigit is undefined for a negative char. A "(" and digit
            // in a statement's own text would be marked as well.
            if (in[i] == '(' && i + 1 < in.size() && std::isdigit(static_cast<unsigned char>(in[i + 1]))) {
                out += "(*)";
                // Leaves i on the closing bracket, which the loop's increment then steps over. The
                // bracket must be there for the search to end inside the string.
                i = in.find(')', i);
                continue;
            }
            out += in[i];
        }
        return out;
    }
    // Joins caption and text because the caption tells the sources apart: "tezoma" stands before
    // the framework's messages, "Tezoma" before the program's own.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const auto& m : m_services.m_messages)
            out.push_back(m.caption + ": " + m.text);
        return out;
    }

    // HOME as it was before the test, put back by the destructor.
    QByteArray m_home;
};

} // namespace

TEST_F(TemplateTest, ATemplateIsTheCopiedBlockByteForByteAndInsertsTheSameStatementsAboveTheCurrentOne)
{
    // "Ship the order" has four statements below it: stock, payment (with a footnote), hold (complemented,
    // its expansion hidden) and ship.
    const std::vector<std::string> before = Described();
    // The six lines are the first statement, stock, payment, hold, hold's expansion and ship, at
    // indexes 0 to 5. The ranges below depend on this.
    ASSERT_EQ(before.size(), 6u);
    const Bytes block = Copy(Statement("Stock"), Statement("Account"));
    // An empty block would make the file comparison further down pass for a file that was not
    // written at all.
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(Enabled(ID_PASTE_TO_TEMPLATE));
    const std::string path = Path("three.tzp");
    // One answer for the one prompt that the command is expected to show.
    m_prompt.m_answers = { path };
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_PASTE_TO_TEMPLATE));
    ASSERT_EQ(m_prompt.m_requests.size(), 1u);
    const CFilePromptRequest& save = m_prompt.m_requests[0];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(save.title, "Save Tezoma Template as");
    EXPECT_EQ(save.defaultExt, "tzp");
    EXPECT_EQ(save.initialName, "*.tzp");
    ASSERT_EQ(save.filters.size(), 1u);
    EXPECT_EQ(save.filters[0].second, "*.tzp");
    // The template has no wrapping of its own: it is exactly what the clipboard holds.
    EXPECT_EQ(FileBytes(path), block);
    EXPECT_TRUE(m_services.m_messages.empty());

    // The statements as written, and as another program might leave them: another marker, bytes after them.
    Bytes foreign = block;
    // The first byte is the marker; a reader that insisted on the copied value would refuse this
    // file.
    foreign[0] = 0x00;
    for (char c : std::string("trailing bytes"))
        foreign.push_back(static_cast<BYTE>(c));
    WriteBytes(Path("foreign.tzp"), foreign);
    for (const char* name : { "three.tzp", "foreign.tzp" }) {
        SCOPED_TRACE(name);
        // Opens a fresh copy on each turn, so the second file is not inserted into a tree that the
        // first has already changed.
        ASSERT_TRUE(m_app.OpenDocumentFile(Sample("again.tzd")));
        Flush();
        // Cleared so that the check for a modified document below can only be met by the
        // insertion.
        ActiveDoc()->SetModifiedFlag(FALSE);
        SCB* ship = Statement("Carrier");
        // The current statement is ship, at index 5, and the insertion goes in front of it.
        MoveInsertionTo(ActiveView(), ship);
        ASSERT_TRUE(Enabled(ID_INSERT_TEMPLATE));
        m_prompt.m_answers = { Path(name) };
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_INSERT_TEMPLATE));
        EXPECT_EQ(m_prompt.m_requests.back().title, "Select Tezoma Template");
        EXPECT_TRUE(m_prompt.m_requests.back().open);
        // Above the current statement, in the copied order, with expansions, formats, flags and footnotes.
        std::vector<std::string> expected = before;
        expected.insert(expected.begin() + 5, before.begin() + 1, before.begin() + 5);
        EXPECT_EQ(Described(), expected);
        EXPECT_TRUE(LinksConsistent(ActiveDoc()->GetDiagram()->m_pRoot));
        // The caret stays at the very start of the same statement object, so a second insertion
        // would follow the first.
        const CARET& insert = ActiveView()->GetEditor()->m_caretInsert;
        EXPECT_EQ(insert.m_pStatement, ship);
        EXPECT_EQ(insert.m_nLine, 0);
        EXPECT_EQ(insert.m_nRun, 0);
        EXPECT_EQ(insert.m_nOffset, 0);
        EXPECT_TRUE(ActiveDoc()->IsModified());
        EXPECT_TRUE(m_services.m_messages.empty());
        // Without changes to save, the close can go through without a question.
        ActiveDoc()->SetModifiedFlag(FALSE);
        Frame()->OnCommand(ID_FILE_CLOSE);
        Flush();
    }
}

TEST_F(TemplateTest, ADamagedTemplateKeepsWhatWasLinkedInALaidOutDiagram)
{
    // The block is whole when copied; the damage is done only to the bytes written to the file.
    const Bytes three = Copy(Statement("Stock"), Statement("Account"));
    // Cut short in the last statement's stream: the first two are read whole.
    WriteBytes(Path("damaged.tzp"), Bytes(three.begin(), three.end() - 10));
    const std::vector<std::string> before = Described();
    MoveInsertionTo(ActiveView(), Statement("Carrier"));
    // The flag is cleared first, because the command must set it even though it ends with an error
    // message.
    ActiveDoc()->SetModifiedFlag(FALSE);
    m_prompt.m_answers = { Path("damaged.tzp") };
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_INSERT_TEMPLATE));
    EXPECT_EQ(Messages(), std::vector<std::string> { "tezoma: Unexpected file format." });
    std::vector<std::string> expected = before;
    expected.insert(expected.begin() + 5, before.begin() + 1, before.begin() + 3);
    EXPECT_EQ(Described(), expected);
    SCB* root = ActiveDoc()->GetDiagram()->m_pRoot;
    EXPECT_TRUE(LinksConsistent(root));
    // The statements read before the error stay in the diagram, so there is something to save.
    EXPECT_TRUE(ActiveDoc()->IsModified());
    // Laid out: the inserted statement stands between its neighbours.
    SCB* inserted = Statement("Carrier")->m_pPrev;
    // Stops the test before the pointer is used; this is the copy of payment, and the copy of
    // stock stands before it.
    ASSERT_NE(inserted, nullptr);
    // m_y gets smaller down the page, so the inserted statement has a larger value than the one
    // below it and a smaller one than the one above.
    EXPECT_GT(inserted->m_y, Statement("Carrier")->m_y);
    EXPECT_LT(inserted->m_y, inserted->m_pPrev->m_y);
}

TEST_F(TemplateTest, InsertTemplateAsksForAFileAndChangesNothingWithoutOne)
{
    MoveInsertionTo(ActiveView(), Statement("Carrier"));
    const std::vector<std::string> before = Described();
    // An answer of nullopt is a cancelled prompt, which must stay silent; a path that cannot be
    // read as a file gives one message.
    struct Case {
        const char* what;
        std::optional<std::string> answer;
        std::vector<std::string> messages;
    } cases[] = {
        { "cancelled", std::nullopt, {} },
        { "a file that is not there", Path("missing.tzp"), { "Tezoma: Failed to find template" } },
        { "a folder", m_dir.path().toStdString(), { "Tezoma: Failed to find template" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and flag are reset on each turn, so that a case cannot pass or fail by what the
        // case before it left.
        m_services.m_messages.clear();
        ActiveDoc()->SetModifiedFlag(FALSE);
        m_prompt.m_answers = { c.answer };
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_INSERT_TEMPLATE));
        EXPECT_EQ(Messages(), c.messages);
        // Comparing the whole description also catches a statement that was added and left empty.
        EXPECT_EQ(Described(), before);
        EXPECT_FALSE(ActiveDoc()->IsModified());
    }
    // Without a template folder the prompt starts where the last one did, and no folder is made.
    EXPECT_EQ(m_prompt.m_requests.back().initialFolder, "");
    // Only saving a template makes the folder; inserting must not leave one behind.
    EXPECT_FALSE(QDir(Folder()).exists());
}

TEST_F(TemplateTest, InsertTemplateNeedsAnInsertionPointBelowTheFirstStatementAndNoSelection)
{
    // At the first statement.
    EXPECT_FALSE(Enabled(ID_INSERT_TEMPLATE));
    // Any statement below the first would do; the caret starts at the first one after opening.
    MoveInsertionTo(ActiveView(), Statement("Carrier"));
    EXPECT_TRUE(Enabled(ID_INSERT_TEMPLATE));
    // With statements selected.
    Copy(Statement("Stock"), Statement("Payment"));
    // The copy above has left no selection, so this one alone is what disables the command.
    ActiveView()->GetEditor()->SelectWholeStatement(Statement("Carrier"));
    EXPECT_FALSE(Enabled(ID_INSERT_TEMPLATE));
    ActiveView()->ClearSelection();
    // The insertion point is still below the first statement, so clearing the selection is enough
    // to enable the command again.
    EXPECT_TRUE(Enabled(ID_INSERT_TEMPLATE));
}

TEST_F(TemplateTest, TheTemplateFolderIsMadeWhenMissingAndLaterPromptsStartThere)
{
    // Kept to show later that pointing the prompts at the template folder does not change the
    // process's working folder.
    const QString cwd = QDir::currentPath();
    ASSERT_FALSE(QDir(Folder()).exists());
    // Without statements on the clipboard there is nothing to save.
    EXPECT_FALSE(Enabled(ID_PASTE_TO_TEMPLATE));
    // Both commands depend on statements being on the clipboard, which the fixture has emptied.
    EXPECT_FALSE(Enabled(ID_PASTE_TO_NEW_FILE));
    Copy(Statement("Stock"), Statement("Stock"));
    // Cancelled: the folder is there, nothing is written in it.
    m_prompt.m_answers = { std::nullopt };
    // The folder is made before the prompt is shown, so that the prompt can start in it;
    // cancelling does not take it away again.
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_PASTE_TO_TEMPLATE));
    ASSERT_TRUE(QDir(Folder()).exists());
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    ASSERT_EQ(m_prompt.m_requests.size(), 1u);
    EXPECT_EQ(m_prompt.m_requests[0].initialFolder, Folder().toStdString());
    // The program's current folder stays; the framework's own prompts start in the template folder.
    EXPECT_EQ(QDir::currentPath(), cwd);
    // No new answer is set here: what matters is the folder the request starts in, which the
    // earlier save command has changed.
    Frame()->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(m_prompt.m_requests.size(), 2u);
    EXPECT_EQ(m_prompt.m_requests[1].initialFolder, Folder().toStdString());
    // Insert Template starts there too.
    MoveInsertionTo(ActiveView(), Statement("Carrier"));
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_INSERT_TEMPLATE));
    EXPECT_EQ(m_prompt.m_requests.back().initialFolder, Folder().toStdString());
    // Neither the cancelled save nor the prompts after it count as failures.
    EXPECT_TRUE(m_services.m_messages.empty());
}

TEST_F(TemplateTest, ATemplateThatCannotBeWrittenLeavesNothingBehind)
{
    Copy(Statement("Stock"), Statement("Stock"));
    // Both paths fail when the file is created: the first lacks its folder, and the second is the
    // test folder itself.
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        { "in a folder that is not there", Path("nowhere/one.tzp") },
        { "a folder's name", Path("") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.m_messages.clear();
        m_prompt.m_answers = { c.path };
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_PASTE_TO_TEMPLATE));
        EXPECT_EQ(Messages(), std::vector<std::string> { "Tezoma: Failed to create template" });
    }
    // The failed save must not make the missing folder on its way.
    EXPECT_FALSE(QDir(m_dir.filePath("nowhere")).exists());
    // An existing template is replaced whole, once the prompt has had the user confirm it.
    const std::string kept = Path("kept.tzp");
    // Three bytes that are no template; any of them left in the file would show in the comparison
    // with the clipboard.
    WriteBytes(kept, { 1, 2, 3 });
    m_services.m_messages.clear();
    m_prompt.m_answers = { kept };
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_PASTE_TO_TEMPLATE));
    EXPECT_TRUE(m_services.m_messages.empty());
    EXPECT_EQ(FileBytes(kept), OnClipboard());
}

TEST_F(TemplateTest, ATemplateFolderThatCannotBeMadeIsReportedAndNothingIsAsked)
{
    // Makes the parent only, so that the next lines can put a plain file where the template folder
    // belongs.
    QDir().mkpath(QFileInfo(Folder()).path());
    QFile blocker(Folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The empty file stays on disk after the close and keeps a folder of that name from being
    // made.
    blocker.close();
    Copy(Statement("Stock"), Statement("Stock"));
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_PASTE_TO_TEMPLATE));
    EXPECT_EQ(Messages(), std::vector<std::string> { "Tezoma: Failed to create template directory" });
    // The command gives up before the prompt, as there is no folder for it to start in.
    EXPECT_TRUE(m_prompt.m_requests.empty());
}

TEST_F(TemplateTest, PasteToNewFileMakesAnUntitledDiagramOfTheCopiedStatements)
{
    // In the outlines "(*)" stands for a format other than 0 and the round brackets after a
    // statement hold its expansion.
    struct Case {
        const char* what;
        const char* first;
        const char* last;
        std::string outline;
    } cases[] = {
        { "one statement becomes the first statement, with its expansion", "Account", "Account",
            "[Account on hold(*)]{8002}([Credit review pending])" },
        { "several become the expansion of an empty first statement", "Stock", "Account",
            "[]([Stock is |on hand(*)]{60} [Payment (*)|cleared(*)/by the bank]{18} "
            "[Account on hold(*)]{8002}([Credit review pending]))" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept to prove that the paste opened another document and did not change the copied one.
        CDocument* source = ActiveDoc();
        Copy(Statement(c.first), Statement(c.last));
        const std::size_t documents = Documents().size();
        ASSERT_TRUE(Enabled(ID_PASTE_TO_NEW_FILE));
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_PASTE_TO_NEW_FILE));
        Flush();
        ASSERT_EQ(Documents().size(), documents + 1);
        CTezomaDoc* made = ActiveDoc();
        ASSERT_NE(made, source);
        // No path yet, although the diagram already counts as modified: closing it unsaved would
        // lose the pasted statements.
        EXPECT_TRUE(made->GetPathName().empty());
        EXPECT_TRUE(made->IsModified());
        SCB* root = made->GetDiagram()->m_pRoot;
        EXPECT_EQ(MarkedOutline(root), c.outline);
        EXPECT_TRUE(LinksConsistent(root));
        const CARET& insert = ActiveView()->GetEditor()->m_caretInsert;
        EXPECT_EQ(insert.m_pStatement, root);
        EXPECT_EQ(insert.m_nOffset, 0);
        EXPECT_TRUE(m_services.m_messages.empty());
        made->SetModifiedFlag(FALSE);
        // Closing the new diagram lets the next turn copy from the sample again.
        Frame()->OnCommand(ID_FILE_CLOSE);
        Flush();
    }
}

TEST_F(TemplateTest, PasteToNewFileOfDamagedDataLeavesAUsableDiagram)
{
    // Both blocks are taken before the loop, which overwrites the clipboard on each turn.
    const Bytes one = Copy(Statement("Stock"), Statement("Stock"));
    const Bytes three = Copy(Statement("Stock"), Statement("Account"));
    // An empty block is no error and gives an empty diagram. A damaged one gives a message but
    // still opens a diagram with the statements read whole: none when the only one is cut, two
    // when the last of three is.
    struct Case {
        const char* what;
        Bytes block;
        std::vector<std::string> messages;
        std::string outline;
    } cases[] = {
        { "no statements", { 0xFF, 0, 0 }, {}, "[]" },
        { "one statement cut short", Bytes(one.begin(), one.end() - 5), { "Tezoma: Failed to create new diagram" },
            "[]" },
        { "the last of three cut short", Bytes(three.begin(), three.end() - 10),
            { "Tezoma: Failed to create new diagram" },
            "[]([Stock is |on hand(*)]{60} [Payment (*)|cleared(*)/by the bank]{18})" },
        { "a count the data cannot hold", { 0xFF, 0xFF, 0xFF, 1, 2, 3 }, { "Tezoma: Failed to create new diagram" },
            "[]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.m_messages.clear();
        PutOnClipboard(c.block);
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_PASTE_TO_NEW_FILE));
        Flush();
        EXPECT_EQ(Messages(), c.messages);
        // The new document is the active one even after a failure, since the command does not take
        // it back.
        CTezomaDoc* made = ActiveDoc();
        SCB* root = made->GetDiagram()->m_pRoot;
        EXPECT_EQ(MarkedOutline(root), c.outline);
        EXPECT_TRUE(LinksConsistent(root));
        EXPECT_TRUE(made->IsModified());
        // The window takes typing at its caret.
        CTezomaView* view = ActiveView();
        view->setFocus();
        QTest::keyClicks(view, "ok");
        // Typed text lands at the start of the first statement, which shows that the caret, the
        // lines and the first run are in order after a failed read.
        EXPECT_EQ(root->m_lines.front().front().m_text.substr(0, 2), "ok");
        made->SetModifiedFlag(FALSE);
        Frame()->OnCommand(ID_FILE_CLOSE);
        Flush();
    }
}

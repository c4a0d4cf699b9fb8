/*
 * Checks the built-in resources that stand in for a Windows resource script: accelerator tables,
 * strings, menus, toolbars, combo tables, dialogs and pictures. Most tests list the expected
 * values in a local table and compare them with what a lookup by resource id returns; the others
 * check a rule over whole tables, such as unique keys or control ids. Small helpers at the top
 * turn lookups into values that are easy to compare. Texts are compared exactly, so spacing,
 * ampersands and tabs all count. No state is carried from one test to another here.
 */
#include "platform/commands/resource_provider.h"
#include "platform/core/service_slot.h"
#include "resources/accelerators.h"
#include "resources/dialogs.h"
#include "resources/menus.h"
#include "resources/pictures.h"
#include "resources/resource.h"
#include "resources/string_table.h"
#include "resources/tezoma_resources.h"
#include "resources/toolbars.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// The id must have a table, because the result is a reference into it. The check is an EXPECT
// since the ASSERT macros work only in functions that return void; it prints the id when the
// lookup fails.
const CAccelTable& Table(UINT id)
{
    const CAccelTable* t = TezomaResources().FindAccelerators(id);
    EXPECT_TRUE(t) << id;
    return *t;
}

// Flattens one menu level to texts in order, writing a separator as "-" so that its place is
// compared too. It does not descend: a popup gives only its own title. The menu tests use it both
// for a whole bar and for the items inside one popup.
std::vector<std::string> ItemTexts(const std::vector<CMenuItem>& items)
{
    std::vector<std::string> texts;
    for (const CMenuItem& i : items)
        texts.push_back(i.kind == CMenuItem::Separator ? "-" : i.text);
    return texts;
}

// Looks only at the top level and compares the title without its menu markup, so "File" matches
// "&File". Null means either that the menu does not exist or that it has no such popup. The
// pointer refers to the template's own item and is not to be freed.
const CMenuItem* Popup(UINT menu, const std::string& plain)
{
    const CMenuTemplate* m = TezomaResources().FindMenu(menu);
    if (!m)
        return nullptr;
    for (const CMenuItem& p : m->popups)
        if (p.kind == CMenuItem::Popup && MenuTextPlain(p.text) == plain)
            return &p;
    return nullptr;
}

} // namespace

TEST(AcceleratorTables, KeysGiveTheirCommandsInEachMode)
{
    // One key with its modifiers, then the command expected from each of four tables; 0 means the
    // key is not bound there. The columns are, in order, the main frame, the in-place server, the
    // embedded server and the in-place container. Ctrl+C, for example, gives ID_EDIT_COPY in the
    // first three and 0 in the last, whereas Ctrl+N gives ID_FILE_NEW in all four.
    struct Case {
        WORD key;
        BYTE modifiers;
        UINT t128, t4, t5, t6;
    } cases[] = {
        { 'N', FCONTROL, ID_FILE_NEW, ID_FILE_NEW, ID_FILE_NEW, ID_FILE_NEW },
        { 'S', FCONTROL, ID_FILE_SAVE, ID_FILE_SAVE, ID_FILE_SAVE, ID_FILE_SAVE },
        { 'P', FCONTROL, ID_FILE_PRINT, ID_FILE_PRINT, ID_FILE_PRINT, ID_FILE_PRINT },
        { 'C', FCONTROL, ID_EDIT_COPY, ID_EDIT_COPY, ID_EDIT_COPY, 0 },
        { VK_INSERT, FCONTROL, ID_EDIT_COPY, ID_EDIT_COPY, ID_EDIT_COPY, 0 },
        { VK_DELETE, FSHIFT, ID_EDIT_CUT, ID_EDIT_CUT, ID_EDIT_CUT, 0 },
        { VK_INSERT, FSHIFT, ID_EDIT_PASTE, ID_EDIT_PASTE, ID_EDIT_PASTE, 0 },
        { 'V', FCONTROL | FSHIFT, ID_PASTE_STATEMENT, ID_PASTE_STATEMENT, ID_PASTE_STATEMENT, 0 },
        { VK_BACK, FALT, ID_EDIT_UNDO, ID_EDIT_UNDO, ID_EDIT_UNDO, 0 },
        { VK_DELETE, 0, ID_DELETE_SELECTION, ID_DELETE_SELECTION, ID_DELETE_SELECTION, 0 },
        { 'A', FALT, ID_INSERT_AND, ID_INSERT_AND, ID_INSERT_AND, 0 },
        { 'A', FALT | FSHIFT, ID_INSERT_AND, ID_INSERT_AND, ID_INSERT_AND, 0 },
        { 'O', FALT, ID_INSERT_OR, ID_INSERT_OR, ID_INSERT_OR, 0 },
        { 'C', FALT | FSHIFT, ID_COMPLEMENT, ID_COMPLEMENT, ID_COMPLEMENT, 0 },
        { VK_RETURN, FCONTROL, ID_NEW_STATEMENT_BELOW, ID_NEW_STATEMENT_BELOW, ID_NEW_STATEMENT_BELOW, 0 },
        { VK_RETURN, FCONTROL | FALT, ID_NEW_STATEMENT_ABOVE, ID_NEW_STATEMENT_ABOVE, ID_NEW_STATEMENT_ABOVE, 0 },
        { VK_ESCAPE, 0, ID_CANCEL_EDIT_CNTR, ID_CANCEL_EDIT_CNTR, ID_CANCEL_EDIT_CNTR, ID_CANCEL_EDIT_CNTR },
        { VK_F1, FSHIFT, ID_CONTEXT_HELP, ID_CONTEXT_HELP, ID_CONTEXT_HELP, ID_CONTEXT_HELP },
        { VK_F6, 0, ID_NEXT_PANE, ID_NEXT_PANE, ID_NEXT_PANE, ID_NEXT_PANE },
        { VK_UP, 0, ID_LINE_UP, ID_LINE_UP, ID_LINE_UP, 0 },
        { VK_LEFT, FALT, ID_LINE_START, ID_LINE_START, ID_LINE_START, 0 },
        { VK_RIGHT, FSHIFT, ID_CHILD_STATEMENT, ID_CHILD_STATEMENT, ID_CHILD_STATEMENT, 0 },
        { VK_PRIOR, FSHIFT, ID_FIRST_OF_LEVEL, ID_FIRST_OF_LEVEL, ID_FIRST_OF_LEVEL, 0 },
        { VK_END, FSHIFT, ID_SHIFT_END, ID_SHIFT_END, ID_SHIFT_END, 0 },
        { VK_PRIOR, 0, ID_PAGE_UP, ID_PAGE_UP, ID_PAGE_UP, 0 },
        // Page Down is bound only in place and in the embedded window.
        { VK_NEXT, 0, 0, ID_PAGE_DOWN, ID_PAGE_DOWN, 0 },
        // The embedded window has no page-scrolling keys.
        { VK_UP, FCONTROL | FALT, ID_SCROLL_PAGE_UP, ID_SCROLL_PAGE_UP, 0, 0 },
        { VK_DOWN, FCONTROL | FALT, ID_SCROLL_PAGE_DOWN, ID_SCROLL_PAGE_DOWN, 0, 0 },
        { VK_LEFT, FCONTROL | FALT, ID_SCROLL_PAGE_LEFT, ID_SCROLL_PAGE_LEFT, 0, 0 },
        { VK_RIGHT, FCONTROL | FALT, ID_SCROLL_PAGE_RIGHT, ID_SCROLL_PAGE_RIGHT, 0, 0 },
        { 'B', FCONTROL, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        // The modifiers are cast to int because a BYTE would be printed as a character. The key is
        // a WORD and prints as a number, so Ctrl+N is traced with key 78.
        SCOPED_TRACE(testing::Message() << c.key << " " << int(c.modifiers));
        EXPECT_EQ(Table(IDR_MAINFRAME).Translate(c.key, c.modifiers), c.t128);
        EXPECT_EQ(Table(IDR_SRVR_INPLACE).Translate(c.key, c.modifiers), c.t4);
        EXPECT_EQ(Table(IDR_SRVR_EMBEDDED).Translate(c.key, c.modifiers), c.t5);
        EXPECT_EQ(Table(IDR_CNTR_INPLACE).Translate(c.key, c.modifiers), c.t6);
    }
    // The diagram window's template brings no table of its own: the main frame's serves.
    EXPECT_EQ(TezomaResources().FindAccelerators(IDR_TEZOMATYPE), nullptr);
    // Only six of the rows above expect a command from this table, so the count also notices
    // entries added or dropped for keys that have no row.
    EXPECT_EQ(Table(IDR_CNTR_INPLACE).entries.size(), 9u);
}

TEST(AcceleratorTables, NoKeyIsBoundTwice)
{
    for (const CAccelTable& t : AcceleratorTables()) {
        // The set starts afresh for each table, since the same key may appear in several tables.
        // Within one table the pair of key and flags must be unique: C with Ctrl and C with
        // Alt+Shift are two different bindings. Inserting a pair that is already there returns
        // false in second, which fails the check.
        std::set<std::pair<WORD, int>> seen;
        for (const ACCEL& a : t.entries)
            EXPECT_TRUE(seen.insert({ a.key, a.fVirt }).second) << t.id << ": key " << a.key;
    }
}

TEST(StringTable, CommandPromptsAndTooltipsAsGiven)
{
    CTezomaResources provider;
    // The string functions below take no provider argument, so one is installed for this test. The
    // provider is declared first and is therefore destroyed last, after the scoped object that
    // refers to it.
    const CScopedService<const CResourceProvider> installed(SetResources, &provider);
    // Texts are expected letter for letter, including the leading blank of ID_GO_HOME and the
    // double blank of ID_HIDE_HIDDEN_EXPANSIONS, so tidying them in the table breaks this test. An
    // empty string is a valid expectation: ID_HELP_TUTORIAL has a prompt without a tooltip, and
    // ID_SCALE_200 gives neither.
    struct Case {
        UINT id;
        const char* prompt;
        const char* tooltip;
    } cases[] = {
        { ID_SELECT_ALL, "Select the entire diagram", "Select All" },
        { ID_GO_HOME, " Move the insertion point to the first statement in the diagram", "Home" },
        { ID_HIDE_HIDDEN_EXPANSIONS, "Do NOT display  the hidden expansions", "Not Display Hidden Expansions" },
        { ID_OR_TEXT, "Display the OR operator as an \"OR\" with a box around it", "OR Text" },
        { ID_COMBO_SCALE, "Changes the scale of the diagram", "Scale" },
        { ID_COMBO_FACE, "Changes Font of selected text", "Text Font" },
        { ID_COMBO_SIZE, "Changes size of selected text", "Text Size" },
        { ID_COMBO_COLOR, "Changes color of selected text", "Text Color" },
        { ID_HELP_TUTORIAL, "A brief tutorial on diagramming", "" },
        { ID_EDIT_PASTE, "Insert Clipboard text contents at Insertion Point", "Paste Text" },
        { ID_INSERT_TEMPLATE, "Insert Template", "InsertTemplate" },
        { ID_PAGE_SETUP, "Arrange the page setup for printing", "Page Setup" },
        { ID_FILE_PRINT_SETUP, "Change the printer and printing options", "Print Setup" },
        { ID_COMPLEMENT, "Not Statement - Place or remove a line above a statement", "Complement" },
        { ID_SCALE_200, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CommandPrompt(c.id), c.prompt);
        EXPECT_EQ(CommandTooltip(c.id), c.tooltip);
    }
    EXPECT_EQ(LoadString(IDR_MAINFRAME), "Tezoma Bracket Outliner");
    EXPECT_EQ(LoadString(IDP_OLE_INIT_FAILED),
        "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    // LoadString returns the format with its placeholders unfilled. Code that formats it must pass
    // the unsigned long first and the string second.
    EXPECT_EQ(LoadString(IDS_DISK_FREE), "%lu KB Free on %s");
}

TEST(StringTable, EveryToolbarButtonHasPromptAndTooltip)
{
    for (UINT bar : { IDR_MAINBAR, IDR_FORMATBAR, IDR_INPLACEBAR })
        for (UINT id : ToolbarLayout(bar)) {
            SCOPED_TRACE(id);
            // Separators share one id and are not commands, so they need no string.
            if (id == ID_SEPARATOR)
                continue;
            auto it = StringTable().find(id);
            // This check must be fatal, because the next line dereferences the iterator. It ends
            // the whole test at the first button without a string.
            ASSERT_NE(it, StringTable().end());
            // Prompt and tooltip share one string, with a newline between them; a string without
            // the newline has no tooltip part.
            EXPECT_NE(it->second.find('\n'), std::string::npos);
        }
}

TEST(Menus, FileMenusOfEachMode)
{
    // The expected File popup from top to bottom. The tab splits the label from its key hint, and
    // the ampersand precedes the mnemonic letter. The order matters: IDR_TEZOMATYPE has Page Setup
    // and puts the preview before Print, while the embedded and container menus put Print first
    // and have no Page Setup.
    struct Case {
        UINT menu;
        std::vector<std::string> items;
    } cases[] = {
        { IDR_MAINFRAME, { "&New\tCtrl+N", "&Open...\tCtrl+O", "P&rint Setup...", "-", "Recent File", "-", "E&xit" } },
        { IDR_TEZOMATYPE,
            { "&New\tCtrl+N", "&Open...\tCtrl+O", "&Close", "&Save\tCtrl+S", "Save &As...", "-", "Page Setup...",
                "Print Pre&view", "&Print...\tCtrl+P", "P&rint Setup...", "-", "Recent File", "-", "E&xit" } },
        { IDR_SRVR_EMBEDDED,
            { "&New\tCtrl+N", "&Open...\tCtrl+O", "&Close", "&Update", "Save Copy &As...", "-", "&Print...\tCtrl+P",
                "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-", "E&xit" } },
        { IDR_CNTR_INPLACE,
            { "&New\tCtrl+N", "&Open...\tCtrl+O", "&Close", "&Save\tCtrl+S", "Save &As...", "-", "&Print...\tCtrl+P",
                "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-", "E&xit" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const CMenuItem* file = Popup(c.menu, "File");
        ASSERT_TRUE(file);
        EXPECT_EQ(ItemTexts(file->items), c.items);
    }
    // Under OLE in-place editing the container supplies the File menu, so the server's menu has
    // none. Popup would also return null if the menu itself were missing; the next test reads this
    // same menu and so covers that case.
    EXPECT_EQ(Popup(IDR_SRVR_INPLACE, "File"), nullptr);
}

TEST(Menus, TopLevelsOfEachMode)
{
    struct Case {
        UINT menu;
        std::vector<std::string> tops;
    } cases[] = {
        { IDR_MAINFRAME, { "&File", "&View", "&Help" } },
        { IDR_TEZOMATYPE, { "&File", "&Edit", "&View", "F&ormat", "&Window", "&Help" } },
        { IDR_SRVR_EMBEDDED, { "&File", "&Edit", "&View", "F&ormat", "&Window", "&Help" } },
        // Separators mark where a container's menus would merge; two empty entries where an object's would.
        { IDR_SRVR_INPLACE, { "-", "&Edit", "-", "&View", "F&ormat", "-", "&Help" } },
        { IDR_CNTR_INPLACE, { "&File", "-", "-", "&Window" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        // The top level is held as menu items too, so the same flattening applies. Adjacent
        // separators are kept as separate entries, and their number and position must match.
        EXPECT_EQ(ItemTexts(TezomaResources().FindMenu(c.menu)->popups), c.tops);
    }
}

TEST(Menus, InPlaceEditAndViewDifferAsGiven)
{
    const CMenuTemplate* diagram = TezomaResources().FindMenu(IDR_TEZOMATYPE);
    const CMenuTemplate* inplace = TezomaResources().FindMenu(IDR_SRVR_INPLACE);
    ASSERT_TRUE(FindMenuItem(*diagram, ID_PASTE_TO_NEW_FILE));
    EXPECT_EQ(FindMenuItem(*inplace, ID_PASTE_TO_NEW_FILE), nullptr);
    EXPECT_TRUE(FindMenuItem(*inplace, ID_PASTE_TO_TEMPLATE));
    // The same command carries different labels in the two menus, so an item is looked up by its
    // command id and its text compared afterwards.
    EXPECT_EQ(FindMenuItem(*diagram, ID_HIDE_HIDDEN_EXPANSIONS)->text, "Not Display");
    EXPECT_EQ(FindMenuItem(*inplace, ID_HIDE_HIDDEN_EXPANSIONS)->text, "Hide");
    // The operator items align their key hints with blanks (18, 20 and 5), not a tab.
    EXPECT_EQ(FindMenuItem(*diagram, ID_INSERT_AND)->text, "AND" + std::string(18, ' ') + "Alt+A");
    // The blanks do not line up by character count: the hints start after 21, 22 and 15 characters
    // for AND, OR and Complement. Making the columns equal would fail these checks.
    EXPECT_EQ(FindMenuItem(*diagram, ID_INSERT_OR)->text, "OR" + std::string(20, ' ') + "Alt+O");
    EXPECT_EQ(FindMenuItem(*diagram, ID_COMPLEMENT)->text, "Complement" + std::string(5, ' ') + "Alt+C");
    EXPECT_EQ(FindMenuItem(*diagram, ID_PASTE_STATEMENT)->text, "Paste Statement\tCtrl+Shft+V");
    EXPECT_EQ(FindMenuItem(*diagram, ID_EXPAND_STATEMENT)->text, "Create Bracket Right\tShift+R-Arrow");
}

TEST(Toolbars, LayoutsAndComboPlaces)
{
    // Sizes and indexes count separators as well as buttons, so the last entry of the 40 on the
    // main bar is index 39. Adding a separator shifts every later position, including the combo
    // places checked below.
    EXPECT_EQ(ToolbarLayout(IDR_MAINBAR).size(), 40u);
    EXPECT_EQ(ToolbarLayout(IDR_FORMATBAR).size(), 54u);
    EXPECT_EQ(ToolbarLayout(IDR_INPLACEBAR).size(), 36u);
    const std::vector<UINT> main = ToolbarLayout(IDR_MAINBAR);
    EXPECT_EQ(main[26], ID_DISPLAY_HIDDEN_EXPANSIONS);
    EXPECT_EQ(main[39], ID_CONTEXT_HELP);
    const std::vector<UINT> format = ToolbarLayout(IDR_FORMATBAR);
    EXPECT_EQ(format[44], ID_FORMAT_BOLD);
    EXPECT_EQ(format[53], ID_FOOTNOTE);
    for (const auto* combos : { &MainFrameCombos(), &InPlaceFrameCombos() })
        for (const CComboPlacement& c : *combos) {
            SCOPED_TRACE(c.id);
            // Each combo box takes the place of a separator, and its position indexes the layout
            // of the bar it names. Moving toolbar entries therefore means updating the placements
            // too. Here at() throws on a position past the end instead of reading outside the
            // vector.
            EXPECT_EQ(ToolbarLayout(c.bar).at(c.position), ID_SEPARATOR);
        }
    // The in-place bar is the main bar without its file, print and help buttons.
    std::vector<UINT> buttons;
    for (UINT id : main)
        if (id != ID_SEPARATOR && id != ID_FILE_NEW && id != ID_FILE_OPEN && id != ID_FILE_SAVE && id != ID_FILE_PRINT
            && id != ID_FILE_PRINT_PREVIEW && id != ID_CONTEXT_HELP)
            buttons.push_back(id);
    // Separators are dropped from both lists because the bars are grouped differently, but the
    // order of the buttons must agree. If each of the six excluded commands appears once on the
    // main bar, 40 - 6 = 34 entries remain against 36 here, so the in-place bar has two more
    // separators.
    std::vector<UINT> inplace;
    for (UINT id : ToolbarLayout(IDR_INPLACEBAR))
        if (id != ID_SEPARATOR)
            inplace.push_back(id);
    EXPECT_EQ(inplace, buttons);
}

TEST(ComboTables, ScaleAndColourEntries)
{
    const std::vector<CScaleEntry>& scales = ScaleEntries();
    // The size check is fatal because scales[2] is read further down.
    ASSERT_EQ(scales.size(), 7u);
    // Each listed scale maps to its place in the combo, largest first. A scale that is not in the
    // list, such as 33 or 0, gives index 0, so the result alone cannot tell it from 200.
    struct Case {
        int scale;
        int index;
    } cases[] = { { 200, 0 }, { 150, 1 }, { 100, 2 }, { 75, 3 }, { 50, 4 }, { 25, 5 }, { 10, 6 }, { 33, 0 }, { 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ScaleComboIndex(c.scale), c.index);
    }
    EXPECT_STREQ(scales[2].text, "100%");
    const char* names[] = { "Black", "Blue", "Green", "Red", "Dark Blue", "Dark Green", "Brown", "Magenta" };
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(g_colorNames[i].name, names[i]);
        // Colour numbers start at 1 while the array starts at 0: Black is entry 0 with number 1,
        // and Magenta is entry 7 with number 8.
        EXPECT_EQ(g_colorNames[i].number, i + 1);
    }
    // The null name after the eighth colour marks the end of the table, so its length can be found
    // without a separate count.
    EXPECT_EQ(g_colorNames[8].name, nullptr);
}

TEST(Dialogs, AboutAndSplashAsGiven)
{
    const CDialogTemplate* about = TezomaResources().FindDialog(IDD_ABOUTBOX);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->caption, "About Tezoma");
    EXPECT_EQ(about->cx, 227);
    EXPECT_EQ(about->cy, 210);
    std::vector<std::string> statics;
    // Statics without text are left out, so only the visible wording is compared, in the order the
    // template lists its controls.
    for (const CDialogControl& c : about->controls)
        if (c.kind == CDialogControl::Static && !c.text.empty())
            statics.push_back(c.text);
    // The extra parentheses keep the commas inside the braces from being read by the preprocessor
    // as separate macro arguments.
    EXPECT_EQ(statics,
        (std::vector<std::string> { "Tezoma Version 1.5", "build 693", "Available Memory:", "Free Disk Space:" }));
    ASSERT_TRUE(about->Find(IDC_MEMORY));
    ASSERT_TRUE(about->Find(IDC_DISK_SPACE));
    EXPECT_EQ(about->Find(1)->kind, CDialogControl::DefButton);
    const CDialogTemplate* splash = TezomaResources().FindDialog(IDD_SPLASH);
    ASSERT_TRUE(splash);
    EXPECT_FALSE(splash->hasCaption);
    // Fatal, since the next line reads the first control.
    ASSERT_EQ(splash->controls.size(), 1u);
    EXPECT_EQ(splash->controls[0].image, IDB_SPLASH);
}

TEST(Dialogs, ControlIdsAreUniqueWithinEachDialog)
{
    for (const CDialogTemplate& d : DialogTemplates()) {
        std::set<int> ids;
        for (const CDialogControl& c : d.controls) {
            // The id -1 is shared by controls that are never looked up individually, so it may
            // repeat. Any other id must be unique within its dialog, or Find could not tell the
            // controls apart. Different dialogs may reuse an id, hence a new set for each.
            if (c.id != -1) {
                EXPECT_TRUE(ids.insert(c.id).second) << d.id << ": control " << c.id;
            }
        }
    }
    // Page Setup: ten rows of ten controls each, text rows 1 to 6 limited to 30 characters.
    const CDialogTemplate* setup = TezomaResources().FindDialog(IDD_PAGE_SETUP);
    ASSERT_TRUE(setup);
    for (const CPageSetupRowIds& r : PageSetupRows()) {
        SCOPED_TRACE(r.item);
        const CDialogControl* text = setup->Find(r.shownOrText);
        ASSERT_TRUE(text);
        // Items 3 to 8 are the six text rows, so text row 1 is item 3. Their limit must be 30, and
        // from item 9 on it must be 0. For items below 3 the control only has to exist.
        if (r.item >= 3) {
            EXPECT_EQ(text->maxChars, r.item < 9 ? 30 : 0);
        }
        // These nine ids and the shownOrText control checked above make up the ten controls of a
        // row.
        for (int id : { r.header, r.footer, r.line, r.left, r.center, r.right, r.size, r.bold, r.underline })
            EXPECT_TRUE(setup->Find(id)) << id;
    }
}

TEST(Pictures, SizesAndOneDistinctImagePerButton)
{
    EXPECT_EQ(CTezomaPictures::DrawBitmap(IDB_SPLASH).size(), QSize(519, 315));
    EXPECT_EQ(CTezomaPictures::DrawBitmap(IDB_ABOUT).size(), QSize(285, 65));
    EXPECT_EQ(CTezomaPictures::DrawIcon(IDR_MAINFRAME, 32).size(), QSize(32, 32));
    for (UINT bar : { IDR_MAINBAR, IDR_FORMATBAR, IDR_INPLACEBAR }) {
        int buttons = 0;
        // Separators have no image, so the image list is shorter than the layout. An index into
        // one is not an index into the other once a separator has been passed.
        for (UINT id : ToolbarLayout(bar))
            buttons += id != ID_SEPARATOR;
        EXPECT_EQ(static_cast<int>(TezomaPictures().ToolbarImages(bar).size()), buttons) << bar;
    }
    // Each button has a drawing of its own: none is blank and no two are alike.
    std::vector<QImage> seen;
    for (UINT id : ToolbarLayout(IDR_MAINBAR)) {
        if (id == ID_SEPARATOR)
            continue;
        const QImage image = CTezomaPictures::DrawButton(id, 1);
        EXPECT_EQ(image.size(), QSize(16, 15));
        // Counts the pixels that are not fully transparent. Out of 16 x 15 = 240, at least 13 must
        // be drawn, so a blank image or a few stray dots fail.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(inked, 12) << id;
        // QImage compares by content, so each new drawing is checked against all earlier ones on
        // the main bar. A new button needs a picture that differs from the rest in at least one
        // pixel.
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << id;
        seen.push_back(image);
    }
}

/*
 * Checks how a command id finds its handler, and the small parsers for accelerator keys, menu
 * texts and the command line. Two target classes stacked on CCmdTarget supply command maps whose
 * handlers write to a shared log, so a test can tell which class took the command. OnCmdMsg
 * dispatches directly, while UpdateCommandUI and ExecuteCommand first work out whether the command
 * is enabled.
 */
#include "platform/commands/accel.h"
#include "platform/commands/cmd_target.h"
#include "platform/commands/menu.h"
#include "platform/docview/win_app.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Shared by all handlers and tests here, so it must be cleared before a dispatch whose entries are
// checked.
std::vector<std::string> g_log;

class CBase : public CCmdTarget {
public:
    void OnA() { g_log.push_back("base A"); }
    void OnB() { g_log.push_back("base B"); }
    void OnUpdateB(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnRange(UINT id) { g_log.push_back("range " + std::to_string(id)); }

    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CBase>;
        // Built on the first call and then shared by all objects of the class, so the entries
        // can't depend on the state of one object.
        static const CCommandMap map(&CCmdTarget::GetCommandMap(),
            {
                C::On(1, &CBase::OnA),
                C::On(2, &CBase::OnB, &CBase::OnUpdateB),
                C::OnRange(10, 19, &CBase::OnRange),
            });
        return map;
    }
};

class CDerived : public CBase {
public:
    void OnA2() { g_log.push_back("derived A"); }
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }

    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CDerived>;
        // Id 1 replaces the base's entry and id 3 gets an update handler without a command
        // handler. Ids 2 and 10 to 19 aren't listed and are found in the base.
        static const CCommandMap map(&CBase::GetCommandMap(),
            {
                C::On(1, &CDerived::OnA2),
                C::OnUpdate(3, &CDerived::OnUpdateChecked),
            });
        return map;
    }
};

} // namespace

TEST(CommandMap, DerivedEntriesOverrideAndBaseEntriesRemain)
{
    CDerived target;
    struct Case {
        UINT id;
        std::vector<std::string> log;
        bool taken;
    } cases[] = {
        { 1, { "derived A" }, true },
        { 2, { "base B" }, true }, // OnCmdMsg runs it; only ExecuteCommand asks the update handler
        { 12, { "range 12" }, true }, { 19, { "range 19" }, true }, { 20, {}, false },
        { 3, {}, false }, // an update handler alone is no command handler
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_log.clear();
        EXPECT_EQ(target.OnCmdMsg(c.id, CN_COMMAND, nullptr) != FALSE, c.taken);
        EXPECT_EQ(g_log, c.log);
    }
}

// An update handler has the last word if there is one; otherwise a command is enabled exactly when
// a command handler exists. Id 15 is enabled by the range handler of the base, while id 3 gets its
// check mark and still ends up disabled.
TEST(CommandMap, UpdateStepDecidesWhetherACommandRuns)
{
    CDerived target;
    struct Case {
        UINT id;
        bool enabled;
        int check;
    } cases[] = {
        { 1, true, 0 }, // handler, no update handler: enabled
        { 2, false, 0 }, // the update handler refuses
        { 3, false, 1 }, // the update handler only checks; no handler anywhere: disabled
        { 15, true, 0 }, { 99, false, 0 }, // nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CCmdUI ui;
        ui.m_nID = c.id;
        UpdateCommandUI(target, ui);
        EXPECT_EQ(ui.m_bEnabled, c.enabled);
        EXPECT_EQ(ui.m_nCheck, c.check);
        g_log.clear();
        // ExecuteCommand has to reach the same decision as UpdateCommandUI, so a disabled command
        // can't run by another route, such as a key. For id 2 the handler exists, yet the log
        // stays empty.
        EXPECT_EQ(ExecuteCommand(target, c.id) != FALSE, c.enabled);
        EXPECT_EQ(g_log.empty(), !c.enabled);
    }
}

TEST(CommandMap, StatusPanesKeepTheirStateWithoutAHandler)
{
    CDerived target;
    CCmdUI ui;
    ui.m_nID = 99;
    // The third argument turns off the disabling of commands without a handler. With the default,
    // the same id 99 ends up disabled in the test above.
    UpdateCommandUI(target, ui, false);
    EXPECT_FALSE(ui.m_bEnableChanged);
    EXPECT_TRUE(ui.m_bEnabled);
}

// The modifiers must match as a whole: Ctrl+Shift+N doesn't fall back to Ctrl+N, and Alt+O needs a
// second entry to work with Shift as well. FVIRTKEY is part of the table entry but not of the
// modifiers passed in. A result of 0 means that no entry matched.
TEST(AccelTable, KeysNeedExactlyTheirModifiers)
{
    const CAccelTable table { 1,
        {
            { FVIRTKEY | FCONTROL, 'N', 100 },
            { FVIRTKEY | FALT, 'O', 101 },
            { FVIRTKEY | FALT | FSHIFT, 'O', 101 },
            { FVIRTKEY, VK_DELETE, 102 },
            { FVIRTKEY | FSHIFT, VK_DELETE, 103 },
            { FVIRTKEY | FCONTROL | FALT, VK_RETURN, 104 },
        } };
    struct Case {
        WORD key;
        BYTE modifiers;
        WORD cmd;
    } cases[] = {
        { 'N', FCONTROL, 100 },
        { 'N', FCONTROL | FSHIFT, 0 },
        { 'N', 0, 0 },
        { 'O', FALT, 101 },
        { 'O', FALT | FSHIFT, 101 },
        { 'O', FALT | FCONTROL, 0 },
        { VK_DELETE, 0, 102 },
        { VK_DELETE, FSHIFT, 103 },
        { VK_RETURN, FCONTROL | FALT, 104 },
        { VK_RETURN, FCONTROL, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << int(c.modifiers));
        EXPECT_EQ(table.Translate(c.key, c.modifiers), c.cmd);
    }
}

// The key hint begins at a tab. Blanks don't start one, which is why the last text comes back
// whole. A single & is dropped and a doubled one leaves one behind.
TEST(MenuText, PlainTextDropsMnemonicsAndKeyHints)
{
    EXPECT_EQ(MenuTextPlain("&Open...\tCtrl+O"), "Open...");
    EXPECT_EQ(MenuTextPlain("Print Pre&view"), "Print Preview");
    EXPECT_EQ(MenuTextPlain("Save && Close"), "Save & Close");
    EXPECT_EQ(MenuTextPlain("AND                  Alt+A"), "AND                  Alt+A");
}

TEST(CommandLine, SwitchesAreNeverTakenForPaths)
{
    struct Case {
        std::vector<std::string> args;
        CCommandLineInfo::Shell shell;
        std::string file;
    } cases[] = {
        { {}, CCommandLineInfo::FileNew, "" },
        { { "-Embedding" }, CCommandLineInfo::Embedded, "" },
        { { "/Embedding" }, CCommandLineInfo::Embedded, "" },
        { { "-embedding" }, CCommandLineInfo::Embedded, "" },
        { { "-Automation" }, CCommandLineInfo::Automated, "" },
        { { "/Automation" }, CCommandLineInfo::Automated, "" },
        { { "a.tzd" }, CCommandLineInfo::FileOpen, "a.tzd" },
        // The whole text after the program name, joined with single blanks, one pair of quotes stripped.
        { { "my", "diagram.tzd" }, CCommandLineInfo::FileOpen, "my diagram.tzd" },
        { { "\"my", "diagram.tzd\"" }, CCommandLineInfo::FileOpen, "my diagram.tzd" },
        { { "-Embedding", "x" }, CCommandLineInfo::FileOpen, "-Embedding x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh object for each case, so no file name or shell command is left from the one
        // before.
        CCommandLineInfo info;
        info.Parse(c.args);
        EXPECT_EQ(info.m_nShellCommand, c.shell);
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}

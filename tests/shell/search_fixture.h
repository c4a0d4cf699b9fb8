#pragma once

#include "gui_fixture.h"
#include "support/tree_builder.h"

#include <string>
#include <vector>

class CFindDlg;
class CReplaceDlg;
class CSearchDlg;
class QAbstractButton;

// A new diagram window whose tree a test sets from an outline and texts, with the Find and Replace dialogs
// driven through their controls.
class SearchTest : public GuiTest {
protected:
    SearchTest();

    // Replaces the active diagram's tree by the outline ("r(a b(c))") and gives each named statement its text:
    // lines split by '/', runs by '|', a run starting with '*' bold. The view starts again on the new tree,
    // its insertion point at the root. The statements named in hidden have hidden expansions.
    void SetDiagram(const std::string& outline, const std::vector<std::pair<std::string, std::string>>& texts,
        const std::vector<std::string>& hidden = {});
    SCB* S(const std::string& name) const { return m_tree[name]; }
    // The name the outline gave the statement, or "?".
    std::string NameOf(const SCB* s) const;

    // Opens the dialog from the Edit menu; null when the command did not open one.
    CFindDlg* OpenFind();
    CReplaceDlg* OpenReplace();
    // Sets a dialog's field or check box as the user does: the field's text (Windows-1252) is typed over, a
    // box clicked when it is not already as wanted.
    static void Type(CSearchDlg& dlg, int id, const std::string& text);
    static void Check(CSearchDlg& dlg, int id, bool on);
    static void Click(CSearchDlg& dlg, int id);
    static bool IsChecked(CSearchDlg& dlg, int id);

    // "name line,run,offset-line,run,offset" of the view's selection, or "none".
    std::string Selection() const;
    // The selected text of a selection within one line.
    std::string SelectedText() const;
    std::string TextOf(const std::string& name) const;

    CTreeBuilder m_tree;
};

/*
 * Builds a diagram in the running application from short strings, works its menus and dialogs with
 * simulated input, and turns texts and selections back into strings that tests can compare.
 * SetDiagram fills m_tree, the map from names to statements that TextOf and NameOf read, so it
 * comes before them and makes earlier statement pointers stale. Dialogs are opened through the
 * Edit menu and then fetched from the active view.
 */
#include "search_fixture.h"

#include "editing/find_dlg.h"
#include "editing/replace_dlg.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "platform/docview/document.h"
#include "platform/qt/qt_text.h"
#include "resources/resource.h"
#include "shell/tezoma_doc.h"
#include "support/open_menu.h"
#include "support/type_text.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <sstream>

// Uses EXPECT_TRUE because ASSERT_TRUE contains a return statement that a constructor does not
// allow.
SearchTest::SearchTest()
{
    EXPECT_TRUE(Start());
}

// In a description a slash separates lines, a bar separates runs, and a star at the start of a run
// makes it bold: "x|*ab|y ab" gives one line of three runs. An empty description gives no lines at
// all.
void SearchTest::SetDiagram(const std::string& outline, const std::vector<std::pair<std::string, std::string>>& texts,
    const std::vector<std::string>& hidden)
{
    CDiagram* diagram = ActiveDoc()->GetDiagram();
    CDiagram::DeleteChain(diagram->m_pRoot);
    m_tree = CTreeBuilder();
    diagram->m_pRoot = m_tree.Build(outline);
    diagram->m_pRevealed = nullptr;
    CDiagram::Relink(diagram->m_pRoot, nullptr, nullptr);
    for (const auto& [name, description] : texts) {
        SCB* s = m_tree[name];
        CFontTable* table = s->m_pFontTable;
        s->m_lines.clear();
        std::stringstream lines(description);
        for (std::string line; std::getline(lines, line, '/');) {
            CRunLine& runs = s->m_lines.emplace_back();
            std::stringstream parts(line);
            for (std::string part; std::getline(parts, part, '|');) {
                const bool bold = !part.empty() && part[0] == '*';
                const int format = bold ? FS_BOLD : 0;
                table->GetFont(format);
                CStringBlock run = CStringBlock::MakeText(bold ? part.substr(1) : part);
                run.SetFormat(format, table);
                runs.push_back(std::move(run));
            }
            // std::getline yields no part for an empty line, so "a//b" would leave its middle line
            // without runs; it gets one empty run instead.
            if (runs.empty())
                runs.push_back(CStringBlock::MakeText());
        }
    }
    for (const std::string& name : hidden)
        m_tree[name]->m_flags |= SCB_HIDDEN;
    ActiveView()->OnInitialUpdate();
    Flush();
}

std::string SearchTest::NameOf(const SCB* s) const
{
    for (const auto& [name, statement] : m_tree.m_names)
        if (statement == s)
            return name;
    return "?";
}

CFindDlg* SearchTest::OpenFind()
{
    if (!ChooseMenuItem(*Frame(), { "Edit" }, ID_EDIT_FIND))
        return nullptr;
    Flush();
    return ActiveView()->m_pFindDlg;
}

CReplaceDlg* SearchTest::OpenReplace()
{
    if (!ChooseMenuItem(*Frame(), { "Edit" }, ID_EDIT_REPLACE))
        return nullptr;
    Flush();
    return ActiveView()->m_pReplaceDlg;
}

void SearchTest::Type(CSearchDlg& dlg, int id, const std::string& text)
{
    auto* edit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(id));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    // Deleting first means that an empty text leaves the field empty rather than with its old
    // content.
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, ToQString(text));
}

void SearchTest::Check(CSearchDlg& dlg, int id, bool on)
{
    if (IsChecked(dlg, id) != on)
        Click(dlg, id);
}

void SearchTest::Click(CSearchDlg& dlg, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

bool SearchTest::IsChecked(CSearchDlg& dlg, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id));
    return button && button->isChecked();
}

std::string SearchTest::Selection() const
{
    const CEditor* e = ActiveView()->GetEditor();
    if (!e->m_pSelRgn)
        return "none";
    auto where = [](const CARET& c) {
        return std::to_string(c.m_nLine) + "," + std::to_string(c.m_nRun) + "," + std::to_string(c.m_nOffset);
    };
    return NameOf(e->m_caretSelStart.m_pStatement) + " " + where(e->m_caretSelStart) + "-" + where(e->m_caretSelEnd);
}

std::string SearchTest::SelectedText() const
{
    const CEditor* e = ActiveView()->GetEditor();
    if (!e->m_pSelRgn)
        return {};
    const CARET& a = e->m_caretSelStart;
    const CARET& b = e->m_caretSelEnd;
    std::string out;
    // Just the start line is read, so the selection has to end on it. Over several runs the first
    // is cut at the start offset, the last at the end offset, and those between count whole.
    const CRunLine& line = a.m_pStatement->m_lines[static_cast<std::size_t>(a.m_nLine)];
    for (int r = a.m_nRun; r <= b.m_nRun; ++r) {
        const std::string& text = line[static_cast<std::size_t>(r)].m_text;
        const int from = r == a.m_nRun ? a.m_nOffset : 0;
        const int to = r == b.m_nRun ? b.m_nOffset : static_cast<int>(text.size());
        out += text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    }
    return out;
}

std::string SearchTest::TextOf(const std::string& name) const
{
    std::string out;
    for (const CRunLine& line : m_tree[name]->m_lines) {
        // The first line is told by its address, not by out being empty, so an empty first line is
        // still followed by a slash: two empty lines give "/".
        if (&line != &m_tree[name]->m_lines.front())
            out += "/";
        for (const CStringBlock& run : line)
            out += run.IsObject() ? "<obj>" : run.m_text;
    }
    return out;
}

/*
 * Makes a statement selection by placing the editor's anchor and active carets at the two ends of
 * the run and having the editor commit it.
 */
#include "selection_fixture.h"

#include "editing/tezoma_view.h"
#include "model/scb.h"

#include <gtest/gtest.h>

void SelectStatementRun(CTezomaView& view, SCB* first, SCB* last)
{
    CEditor& e = *view.GetEditor();
    CDC& dc = view.PrepareClientDC();
    e.m_caretAnchor = CARET();
    e.m_caretAnchor.m_pStatement = first;
    first->CaretToPoint(&dc, &e.m_caretAnchor, CARET_TEXT_START);
    e.m_caretActive = CARET();
    e.m_caretActive.m_pStatement = last;
    last->CaretToPoint(&dc, &e.m_caretActive, CARET_TEXT_END);
    // A failed ASSERT leaves this function only; the caller runs on.
    ASSERT_TRUE(e.CommitSelection(&dc));
    first->m_bSelected = TRUE;
    ASSERT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
}

#include "editing/footnote_dlg.h"
#include "editing/tezoma_view.h"
#include "editing/view_frame.h"
#include "model/scb.h"
#include "platform/core/services.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/win_app.h"
#include "resources/resource.h"
#include "resources/texts.h"

#include <optional>
#include <string>

std::vector<CCommandMap::Entry> CTezomaView::FootnoteCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    return {
        C::On(ID_FOOTNOTE, &CTezomaView::OnFootnote, &CTezomaView::OnUpdateFootnote),
        C::On(ID_VIEW_FOOTNOTE_BAR, &CTezomaView::OnViewFootnoteBar, &CTezomaView::OnUpdateViewFootnoteBar),
    };
}

CStatusBar* CTezomaView::GetFootnoteBar()
{
    if (!m_pFootnoteBar)
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* frame = dynamic_cast<IViewFrame*>(w)) {
                m_pFootnoteBar = frame->GetFootnoteBar();
                break;
            }
    return m_pFootnoteBar;
}

void CTezomaView::UpdateFootnoteBar()
{
    if (!m_pEditor || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    CStatusBar* bar = GetFootnoteBar();
    if (!bar)
        return;
    const std::optional<std::string>& note = m_pEditor->m_caretInsert.m_pStatement->m_footnote;
    bar->SetPaneText(0, kFootnoteBarPrefix + note.value_or(std::string()));
}

void CTezomaView::OnFootnote()
{
    SCB* s = m_pEditor ? m_pEditor->m_caretInsert.m_pStatement : nullptr;
    if (!s)
        return;
    const bool hadNote = s->m_footnote.has_value();
    // A statement without a footnote offers one blank, selected, for the user to type over.
    constexpr const char* kBlankPreset = " ";
    CFootnoteDlg dlg(AfxGetMainWnd());
    dlg.m_strFootnote = hadNote ? *s->m_footnote : kBlankPreset;
    if (dlg.DoModal() != IDOK)
        return;
    // The dialog's own loop ran: the statement may have gone with another view's edit meanwhile.
    if (!m_pEditor || !m_pEditor->IsInTree(s))
        return;
    std::string note = dlg.m_bDelete ? std::string() : dlg.m_strFootnote;
    // The untouched blank is the dialog's offer, not a footnote the user wrote.
    if (!hadNote && note == kBlankPreset)
        note.clear();
    s->m_footnote = note.empty() ? std::nullopt : std::optional<std::string>(std::move(note));
    if (CDocument* doc = GetDocument())
        doc->SetModifiedFlag();
    UpdateCaret();
}

void CTezomaView::OnUpdateFootnote(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CTezomaView::OnViewFootnoteBar()
{
    CStatusBar* bar = GetFootnoteBar();
    if (!bar)
        return;
    // The bar's own visibility decides, whether or not the frame around it is shown.
    const BOOL show = bar->isHidden() ? TRUE : FALSE;
    if (auto* frame = dynamic_cast<CFrameWnd*>(bar->window()))
        frame->ShowControlBar(bar, show, FALSE);
}

void CTezomaView::OnUpdateViewFootnoteBar(CCmdUI* pCmdUI)
{
    CStatusBar* bar = GetFootnoteBar();
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar && !bar->isHidden() ? 1 : 0);
}

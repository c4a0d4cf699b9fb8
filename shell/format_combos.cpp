/*
 * Makes and fills the format and scale combo boxes for both kinds of frame. A frame first creates
 * each box on its toolbar, then fills all four together, since items can only go into boxes that
 * exist.
 */
#include "shell/format_combos.h"

#include "editing/face_table.h"
#include "platform/commands/resource_provider.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/frame_wnd.h"
#include "platform/qt/qt_combo_box.h"
#include "resources/texts.h"
#include "resources/toolbars.h"

#include <string>

BOOL CreateFormatCombo(CComboBox& combo, CToolBar& bar, const CComboPlacement& place, CFrameWnd& notify)
{
    if (!combo.Create(CBS_DROPDOWNLIST | (place.sorted ? CBS_SORT : 0), place.width, place.dropHeight, place.id))
        return FALSE;
    combo.setToolTip(QString::fromStdString(CommandTooltip(place.id)));
    combo.setStatusTip(QString::fromStdString(CommandPrompt(place.id)));
    // The callbacks hold the frame by reference, so it must outlive the combo box or at least its
    // last notification.
    combo.m_onSelChange = [&notify](UINT id) { notify.OnControlNotify(id, CBN_SELCHANGE); };
    combo.m_onCloseUp = [&notify](UINT id) { notify.OnControlNotify(id, CBN_CLOSEUP); };
    return bar.SetPositionWidget(place.position, &combo, place.id);
}

QFont FormatComboFont()
{
    QFont font(kComboFontFace);
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void FillFormatCombos(IComboBox& face, IComboBox& size, IComboBox& color, IComboBox& scale)
{
    for (int i = 0; i < g_faceCount; ++i) {
        // The face list is sorted, so a new name may land anywhere in it; the face index must go
        // to the position AddString returns, not to i.
        const int at = face.AddString(g_faceTable[i].m_szName);
        face.SetItemData(at, static_cast<DWORD>(g_faceTable[i].m_nIndex));
    }
    for (int points = kFirstComboSize; points <= kLastComboSize; ++points) {
        const int at = size.AddString(std::to_string(points));
        size.SetItemData(at, static_cast<DWORD>(points));
    }
    for (const CScaleEntry& e : ScaleEntries()) {
        const int at = scale.AddString(e.text);
        scale.SetItemData(at, static_cast<DWORD>(e.data));
    }
    // Chosen only after the entries are in; 100 gives item 2.
    scale.SetCurSel(ScaleComboIndex(100));
    for (const COLORNAME* c = g_colorNames; c->name; ++c) {
        const int at = color.AddString(c->name);
        color.SetItemData(at, static_cast<DWORD>(c->number));
    }
}

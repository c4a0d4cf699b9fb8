/*
 * Saves and loads a diagram in one fixed order: header, fonts, then the statement tree that uses
 * them.
 */
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/header.h"
#include "model/scb.h"
#include "model/stored_font_map.h"
#include "platform/io/archive.h"

void CDiagram::Serialize(CArchive& ar, int version)
{
    CFontTable& table = *GetAppFontTable();
    if (ar.IsStoring()) {
        CStoredFontMap fonts;
        fonts.MarkTree(m_pRoot);
        ar << static_cast<BYTE>(version);
        m_pHeader->Serialize(ar);
        fonts.Write(ar, table);
        m_pRoot->SerializeTree(ar, version, fonts);
        return;
    }

    // The version byte that storing puts first is not read here, so the caller must have consumed
    // it and passed its value.
    m_pHeader->Serialize(ar);
    CStoredFontMap fonts;
    // The first version of the format knew 50 base fonts.
    fonts.Read(ar, table, version == 1 ? 50 : CStoredFontMap::kBases);
    ReplaceRoot(TRUE)->SerializeTree(ar, version, fonts);
    Relink(m_pRoot, nullptr, nullptr);
}

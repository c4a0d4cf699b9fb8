/*
 * Fills the table of font faces and looks names up in it. Both versions of FillFaceTable clear the
 * table, enter Arial first so that it gets index 0, and pass each further family through
 * EnumAllFaces. Entries are filled without gaps, so counting and searching stop at the first empty
 * name.
 */
#include "editing/face_table.h"

#include "platform/draw/font_enum.h"

#include <cstring>

// EnumAllFaces never fills the extra entry, so even a full table ends with an empty name.
FACEREC g_faceTable[kMaxFaces + 1];
int g_faceCount = 0;

int EnumAllFaces(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM data)
{
    auto* table = reinterpret_cast<FACEREC*>(data);
    int stored = 0;
    while (stored < kMaxFaces && table[stored].m_szName[0])
        ++stored;
    if (stored >= kMaxFaces)
        return 0;
    const std::size_t length = strnlen(lf->lfFaceName, sizeof lf->lfFaceName);
    if (length > kMaxFaceLength)
        return 1;
    // An equal name is met before the first free entry, so a duplicate is dropped and the first
    // one keeps its pitch. Arial, when reported again, is not entered twice.
    for (int i = 0; i < kMaxFaces; ++i) {
        FACEREC& entry = table[i];
        if (!entry.m_szName[0]) {
            std::memcpy(entry.m_szName, lf->lfFaceName, length + 1);
            entry.m_nPitchAndFamily = lf->lfPitchAndFamily;
            entry.m_nIndex = i;
            break;
        }
        if (std::strcmp(entry.m_szName, lf->lfFaceName) == 0)
            break;
    }
    return 1;
}

namespace {

void ClearTable()
{
    for (FACEREC& entry : g_faceTable)
        entry = FACEREC();
}

void EnterDefaultFace()
{
    LOGFONT lf;
    lf.SetFace("Arial");
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    EnumAllFaces(&lf, nullptr, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(g_faceTable));
}

int CountFaces()
{
    g_faceCount = 0;
    while (g_faceCount < kMaxFaces && g_faceTable[g_faceCount].m_szName[0])
        ++g_faceCount;
    return g_faceCount;
}

} // namespace

int FillFaceTable()
{
    ClearTable();
    EnterDefaultFace();
    EnumFontFamilies(&EnumAllFaces, reinterpret_cast<LPARAM>(g_faceTable));
    return CountFaces();
}

int FillFaceTable(const std::vector<std::pair<std::string, BYTE>>& families)
{
    ClearTable();
    EnterDefaultFace();
    for (const auto& [name, pitch] : families) {
        if (name.size() > kMaxFaceLength)
            continue;
        LOGFONT lf;
        lf.SetFace(name);
        lf.lfPitchAndFamily = pitch;
        // Zero means that the table is full, so the remaining families are not tried.
        if (!EnumAllFaces(&lf, nullptr, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(g_faceTable)))
            break;
    }
    return CountFaces();
}

int FindFace(const std::string& name)
{
    for (int i = 0; i < kMaxFaces && g_faceTable[i].m_szName[0]; ++i)
        if (name == g_faceTable[i].m_szName)
            return i;
    return -1;
}

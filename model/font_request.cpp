/*
 * Turns a font description into a format id and back. FindOrAddFont looks for the wanted style,
 * then for its base, and adds a base only when neither is found. DescribeFont fills a request from
 * an existing id, which a caller can alter and pass back. An id is the base's id plus the style
 * bits.
 */
#include "model/font_request.h"

#include "model/font_table.h"

int FindOrAddFont(CFontTable& table, const CFontRequest& request)
{
    // The table keeps faces cut to what a description holds; look for the face as it would be stored.
    const std::string stored = request.face.substr(0, LF_FACESIZE - 1);
    const char* face = stored.c_str();
    if (request.style != 0) {
        const int variant = table.FindFont(face, request.style, request.colour, request.size, request.zoom);
        if (variant >= 0)
            return variant;
    }
    int base = table.FindFont(face, 0, request.colour, request.size, request.zoom);
    if (base < 0) {
        LOGFONT lf;
        lf.lfHeight = request.height;
        lf.lfWeight = FW_NORMAL;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = 0;
        lf.lfQuality = PROOF_QUALITY;
        lf.lfPitchAndFamily = request.pitchAndFamily;
        lf.SetFace(stored);
        base = table.AddFont(&lf, request.colour, request.size, request.zoom);
    }
    if (request.style != 0)
        table.GetFont(base + request.style);
    return base + request.style;
}

int EntryColourOf(const CFontTable& table, int id)
{
    const CFontEntry* entry = table.GetEntry(id);
    return entry ? entry->m_nColor : table.GetColorIndex(id);
}

CFontRequest DescribeFont(const CFontTable& table, int id)
{
    const LOGFONT* base = table.GetLogFont(id);
    if (!base)
        base = table.GetLogFont(0);
    CFontRequest request;
    request.face = base->Face();
    request.pitchAndFamily = base->lfPitchAndFamily;
    request.colour = EntryColourOf(table, id);
    request.size = table.GetSize(id);
    const CFontEntry* entry = table.GetEntry(id);
    request.zoom = entry ? entry->m_nZoom : 100;
    request.style = FontStyleOf(id);
    // Each division drops its fraction in turn: size 100 at zoom 150 gives 35, then 52, so the
    // height is -52.
    request.height = -((request.size * 35 / 100) * request.zoom / 100);
    return request;
}

/*
 * Fills a LOGFONT from a height, weight, pitch and face; MakeFont creates a CFont from one and
 * hands its ownership to the caller.
 */
#include "support/test_fonts.h"

LOGFONT MakeLogFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitchAndFamily;
    lf.SetFace(face);
    return lf;
}

std::unique_ptr<CFont> MakeFont(LONG height, LONG weight, const char* face)
{
    const LOGFONT lf = MakeLogFont(height, weight, VARIABLE_PITCH | FF_SWISS, face);
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&lf);
    return font;
}

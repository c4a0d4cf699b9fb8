#include "platform/draw/font_enum.h"

#include "platform/qt/qt_text.h"

#include <QFontDatabase>

namespace {

// What the font system tells of a family, in the system's pitch and family terms.
BYTE PitchAndFamilyOf(const QString& family)
{
    const BYTE pitch = QFontDatabase::isFixedPitch(family) ? FIXED_PITCH : VARIABLE_PITCH;
    const QString f = family.toLower();
    if (pitch == FIXED_PITCH || f.contains("mono") || f.contains("courier"))
        return FIXED_PITCH | FF_MODERN;
    if (f.contains("sans") || f.contains("arial") || f.contains("helvetica"))
        return pitch | FF_SWISS;
    if (f.contains("serif") || f.contains("times") || f.contains("roman"))
        return pitch | FF_ROMAN;
    return pitch | FF_DONTCARE;
}

} // namespace

int EnumFontFamilies(FONTENUMPROC proc, LPARAM data)
{
    int result = 1;
    for (const QString& family : QFontDatabase::families()) {
        const std::optional<std::string> name = FromQString(family);
        // A face cut to what a description holds would name a font that does not exist.
        if (!name || name->size() > kMaxFaceLength)
            continue;
        LOGFONT lf;
        lf.SetFace(*name);
        lf.lfPitchAndFamily = PitchAndFamilyOf(family);
        TEXTMETRIC tm;
        result = proc(&lf, &tm, QFontDatabase::isSmoothlyScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, data);
        if (result == 0)
            break;
    }
    return result;
}
